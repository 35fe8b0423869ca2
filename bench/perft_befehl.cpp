// kormeta-bench perft: leaf counts of the own engine's legal move tree.
#include "befehle.h"
#include "fenstellung.h"
#include "kmengine.h"
#include "notation.h"

#include <QElapsedTimer>
#include <cstdio>
#include <memory>

namespace {
// The two switches are taken out wherever they stand, so exactly the FEN and the depth must
// remain.
int perftBefehl(const QStringList& eingabe) {
    QStringList args = eingabe;
    const bool teilen = args.removeAll(QStringLiteral("--divide")) > 0;
    const bool marken = args.removeAll(QStringLiteral("--marks")) > 0;
    bool ok = false;
    // ok stays false unless there are two arguments, so the one test below catches a wrong count,
    // a depth that is no number and one out of range.
    const int tiefe = args.size() == 2 ? args.at(1).toInt(&ok) : 0;
    if (!ok || tiefe < 1 || tiefe > 12) {
        std::fprintf(stderr,
                     "usage: kormeta-bench perft [--divide] [--marks] \"<FEN>\" <depth 1..12>\n");
        return 2;
    }
    FenStellung fen;
    bool schwarz = false;
    const int r = fen.leseFen(&schwarz, args.at(0));
    if (r != 0) {
        std::printf("error %d\n", r);
        return 1;
    }
    Brett brett;
    fen.holeBrett(brett);
    auto engine = std::make_unique<KmEngine>();
    engine->setzeBrett(brett);
    // The castling rights are handed over separately, since the board array holds only the pieces.
    engine->setzeRochaden(fen.rochaden());

    QElapsedTimer uhr;
    uhr.start();
    quint64 knoten = 0;
    // With both switches given, --marks wins and no list per move is printed.
    if (marken) {
        const PerftMarken m = engine->perftMarken(schwarz, tiefe, fen.letzterZug());
        knoten = m.knoten;
        std::printf("checks %llu\nmates %llu\nstalemates %llu\n", (unsigned long long)m.schach,
                    (unsigned long long)m.matt, (unsigned long long)m.patt);
    } else if (teilen) {
        QList<QPair<Zug, quint64>> teilung;
        knoten = engine->perft(schwarz, tiefe, fen.letzterZug(), &teilung);
        // One line per root move with the leaves below it; comparing these lines with another
        // engine's narrows a wrong total down to one move.
        for (const auto& t : teilung)
            std::printf("%s %llu\n", zugText(zugWort(t.first), 0).toLatin1().constData(),
                        (unsigned long long)t.second);
    } else {
        knoten = engine->perft(schwarz, tiefe, fen.letzterZug(), nullptr);
    }
    const qint64 ms = uhr.elapsed();
    // A run under one millisecond counts as 1 ms to avoid dividing by zero: 400 nodes in 0 ms
    // print as 400000 nps.
    std::printf("nodes %llu\nms %lld\nnps %llu\n", (unsigned long long)knoten, (long long)ms,
                (unsigned long long)(knoten * 1000 / quint64(ms > 0 ? ms : 1)));
    return 0;
}

BefehlAnmeldung anmeldung("perft", perftBefehl);
} // namespace
