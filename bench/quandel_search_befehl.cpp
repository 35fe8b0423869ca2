// kormeta-bench search --engine quandel: one think of the second engine with its budget.
#include "befehle.h"
#include "quandel.h"
#include "thrquandel.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {
int quandelSearchBefehl(const QStringList& eingabe) {
    QStringList args = eingabe;
    int sekunden = 4;
    const int s = args.indexOf(QStringLiteral("--seconds"));
    if (s >= 0) {
        bool ok = false;
        sekunden = s + 1 < args.size() ? args.at(s + 1).toInt(&ok) : -1;
        if (!ok || sekunden < 0 || sekunden > 99) sekunden = -1;
        args.erase(args.begin() + s, args.begin() + qMin(s + 2, args.size()));
    }
    if (sekunden < 0 || args.size() != 1) {
        std::fprintf(stderr,
                     "usage: kormeta-bench search --engine quandel [--seconds 0..99] \"<FEN>\"\n");
        return 2;
    }
    const QString ergebnis = ThrQuandel::rechne(QByteArray(), args.at(0), sekunden, nullptr);
    const qint64 ms = ergebnis.section(QLatin1Char('|'), 13, 13).toLongLong();
    std::printf("%s\n", ergebnis.toLatin1().constData());
    std::printf("depth %d\nnodes %llu\nms %lld\nnps %llu\nbudget %u\n", int(gQuandelIteration),
                (unsigned long long)gQuandelKnoten, (long long)ms,
                (unsigned long long)(gQuandelKnoten * 1000 / quint64(ms > 0 ? ms : 1)),
                gQuandelBudget);
    return 0;
}

BefehlAnmeldung anmeldung("search:quandel", quandelSearchBefehl);
} // namespace
