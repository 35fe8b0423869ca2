// kormeta-bench search --engine quandel: thinks of the second engine with their time budget.
#include "befehle.h"
#include "quandel.h"
#include "thrquandel.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {
// Figures of one think, copied out of the engine's globals so the suite can add them up.
struct Lauf {
    quint64 knoten;
    qint64 ms;
};

// One think as the engine task runs it, printed as result text and figures.
Lauf denke(const QString& fen, int sekunden) {
    // The result is one text with fields split by '|'. Field 13, counted from 0, is read as the
    // time in milliseconds; a missing field gives 0.
    const QString ergebnis = ThrQuandel::rechne(QByteArray(), fen, sekunden, nullptr);
    const qint64 ms = ergebnis.section(QLatin1Char('|'), 13, 13).toLongLong();
    std::printf("%s\n", ergebnis.toLatin1().constData());
    std::printf("depth %d\nnodes %llu\nms %lld\nnps %llu\nbudget %u\n", int(gQuandelIteration),
                (unsigned long long)gQuandelKnoten, (long long)ms,
                (unsigned long long)(gQuandelKnoten * 1000 / quint64(ms > 0 ? ms : 1)),
                gQuandelBudget);
    // Flushed after each think so that a long suite shows its progress even when the output goes
    // to a pipe or file.
    std::fflush(stdout);
    return {gQuandelKnoten, ms};
}

int quandelSearchBefehl(const QStringList& eingabe) {
    QStringList args = eingabe;
    int sekunden = 4;
    const int s = args.indexOf(QStringLiteral("--seconds"));
    if (s >= 0) {
        bool ok = false;
        // A missing value, a text that is no number and a number outside 0 to 99 all end up as -1,
        // which leads to the usage text below.
        sekunden = s + 1 < args.size() ? args.at(s + 1).toInt(&ok) : -1;
        if (!ok || sekunden < 0 || sekunden > 99) sekunden = -1;
        // The end is capped because --seconds may be the last argument with no value behind it.
        args.erase(args.begin() + s, args.begin() + qMin(s + 2, args.size()));
    }
    if (sekunden < 0 || args.size() != 1) {
        std::fprintf(stderr, "usage: kormeta-bench search --engine quandel [--seconds 0..99] "
                             "(\"<FEN>\" | --suite)\n");
        return 2;
    }
    if (args.at(0) != QLatin1String("--suite")) {
        denke(args.at(0), sekunden);
        return 0;
    }
    const QStringList fens = suiteStellungen();
    if (fens.isEmpty()) {
        std::fprintf(stderr, "suite.fen not found in %s\n", KORMETA_BENCH_DIR);
        return 1;
    }
    quint64 knoten = 0;
    qint64 ms = 0;
    for (const QString& fen : fens) {
        std::printf("position %s\n", fen.toLatin1().constData());
        const Lauf l = denke(fen, sekunden);
        knoten += l.knoten;
        ms += l.ms;
    }
    // The total rate comes from the sums and is no mean of the single rates: 3000 nodes in 1 ms
    // and 1000 in 3 ms give 4000 nodes in 4 ms, so 1000000 nps.
    std::printf("total nodes %llu\ntotal ms %lld\ntotal nps %llu\n", (unsigned long long)knoten,
                (long long)ms, (unsigned long long)(knoten * 1000 / quint64(ms > 0 ? ms : 1)));
    return 0;
}

BefehlAnmeldung anmeldung("search:quandel", quandelSearchBefehl);
} // namespace
