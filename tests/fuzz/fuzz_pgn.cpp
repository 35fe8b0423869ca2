// The PGN reader as loading a game meets it: a file's text is split into games, each game's
// moves are read and replayed through the Controller the way the main window loads them.
#include "fuzzhilfen.h"
#include "globals.h"
#include "pgn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > 16384) return -1;
    Controller& c = fuzz::controller();
    Pgn* pgn = c.getPgn();
    QString text = QString::fromLatin1(reinterpret_cast<const char*>(daten), int(groesse));
    QList<PgnKopf> partien;
    if (!pgn->PartienAusPgn(text, partien)) return 0;
    int gespielt = 0;
    for (const PgnKopf& kopf : partien) {
        // Each range lies inside the text it was read from.
        fuzz::pruefe(kopf.start >= 0 && kopf.start < text.size() + 1);
        fuzz::pruefe(kopf.ende == -1 || (kopf.ende >= kopf.start && kopf.ende < text.size()));
        if (gespielt++ == 4) break;
        QList<Zug> zuege;
        if (!pgn->ZuglisteAusPgn(kopf, zuege).isEmpty()) continue;
        // The game's start as loading sets it: its FEN tag, else the standard position.
        c.setStartFen(QString());
        if (c.setFen(kopf.fen.isEmpty() ? gStartFen : kopf.fen) != 0) continue;
        c.neuesSpiel(0);
        bool schwarz = c.getAmZug() == 1;
        // Each move costs a small search of its own; loading stops at the first refused one.
        for (const Zug& gelesen : zuege.mid(0, 80)) {
            Zug z = Pgn::zugFuerSeite(gelesen, schwarz);
            const int figur = (z.flags & ZugFlag::Wandlung) ? int(qAbs(z.wert)) : Figur::Dame;
            QString meldung, zeile;
            bool ende = false;
            if (!c.bewegeFigur(z, figur, 0, meldung, zeile, ende)) break;
            schwarz = !schwarz;
        }
        QString fen;
        c.getFen(schwarz, fen);
    }
    return 0;
}
