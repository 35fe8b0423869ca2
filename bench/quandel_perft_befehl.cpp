// kormeta-bench perft --engine quandel: leaf counts of the second engine's move tree.
#include "befehle.h"
#include "quandel.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {
// The low three bits hold the file and the bits from the fourth up the rank: 52 is 3 * 16 + 4, so
// file E and rank 3 + 1, giving "E4".
QString feldText(int q) {
    return QString(QChar('A' + (q & 7))) + QString::number((q >> 4) + 1);
}

// From and to square in capitals; a promotion adds its piece letter.
QString zugText(const QuandelZug& z) {
    QString text = feldText(z.von) + QLatin1Char('-') + feldText(z.nach);
    // The range check comes before the lookup so that other piece numbers never index the letter
    // table.
    if (z.sonder != 0 && z.figur >= Dame && z.figur <= Springer)
        text += QLatin1Char("??QRBN"[z.figur]);
    return text;
}

int quandelPerftBefehl(const QStringList& eingabe) {
    QStringList args = eingabe;
    const bool teilen = args.removeAll(QStringLiteral("--divide")) > 0;
    bool ok = false;
    const int tiefe = args.size() == 2 ? args.at(1).toInt(&ok) : 0;
    if (!ok || tiefe < 1 || tiefe > 12) {
        std::fprintf(
            stderr,
            "usage: kormeta-bench perft --engine quandel [--divide] \"<FEN>\" <depth 1..12>\n");
        return 2;
    }
    QuandelInitAngriffe();
    // The position is set up only after the attack tables are initialised; a refused one ends the
    // command before any counting.
    if (!QuandelNeueStellung(true, args.at(0))) {
        std::printf("error: position refused\n");
        return 1;
    }
    QElapsedTimer uhr;
    uhr.start();
    // Both ways of counting start at ply 0 with the side to move in gQuandelAmZug.
    gQuandelPly = 0;
    quint64 knoten = 0;
    if (teilen) {
        QuandelZug liste[kQuandelMaxListe];
        const int n = QuandelErzeugeZuegeIn(liste);
        for (int i = 0; i < n; ++i) {
            // The root move is played from slot 0 of the engine's move stack, while liste keeps
            // the generated move for the printout.
            QuandelZug& z = gQuandelSpielzug[0];
            z = liste[i];
            // Rejected before the move is made, so there is nothing to undo.
            if (QuandelZugLaesstSchach(&z)) continue;
            QuandelMacheZug(&z);
            std::swap(gQuandelAmZug, gQuandelGegner);
            gQuandelPly = 1;
            // The sides are swapped and the ply raised by hand before the subtree is counted.
            // Afterwards ply, sides and move are put back in reverse order, so the next root move
            // starts from the same position.
            const quint64 teil = QuandelPerft(tiefe - 1);
            gQuandelPly = 0;
            std::swap(gQuandelAmZug, gQuandelGegner);
            QuandelNimmZugZurueck(&gQuandelSpielzug[0]);
            knoten += teil;
            std::printf("%s %llu\n", zugText(liste[i]).toLatin1().constData(),
                        (unsigned long long)teil);
        }
    } else {
        knoten = QuandelPerft(tiefe);
    }
    // The ply is left at -1 once counting is over, in both modes.
    gQuandelPly = -1;
    const qint64 ms = uhr.elapsed();
    std::printf("nodes %llu\nms %lld\nnps %llu\n", (unsigned long long)knoten, (long long)ms,
                (unsigned long long)(knoten * 1000 / quint64(ms > 0 ? ms : 1)));
    return 0;
}

BefehlAnmeldung anmeldung("perft:quandel", quandelPerftBefehl);
} // namespace
