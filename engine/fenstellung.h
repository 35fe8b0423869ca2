#pragma once
// Translates between a position and FEN text.

#include "brett.h"
#include <QString>

// Whether one side's piece counts (pawns, knights, bishops, rooks, queens, kings) can
// arise in a game: one king, at most 8 pawns and 16 pieces, and every promoted piece
// (beyond one queen and two of each other kind) took the place of a pawn.
bool figurenZahlMoeglich(const int anzahl[6]);

class FenStellung {
public:
    FenStellung();

    void holeBrett(Brett& out) const { out = fBrett; }
    void setzeBrett(const Brett& in) { fBrett = in; }
    quint32 rochaden() const { return fRochaden; }
    Zug letzterZug() const { return fLetzterZug; }
    int halbzugZaehler() const { return fHalbzugZaehler; }
    int zugNummer() const { return fZugNummer; }

    // 0 = valid; > 0 = position of the error; -1 = the text is no FEN at all.
    int leseFen(bool* schwarzAmZug, const QString& fen);
    // The game's rule for a FEN it takes: leseFen's result, or, for a text that reads,
    // its length when stellungsFehler finds the position impossible.
    static int pruefeFen(const QString& fen);
    // 0, or why no game reaches the position: 1 not one king a side, 2 the side not to move
    // stands in check.
    static int stellungsFehler(const Brett& brett, bool schwarz);
    QString schreibeFen(bool schwarzAmZug, quint32 rochaden, Zug letzterZug, int halbzug,
                        int zugNummer) const;

private:
    Brett fBrett;
    quint32 fRochaden = 0;
    Zug fLetzterZug;
    qint32 fHalbzugZaehler = 0;
    qint32 fZugNummer = 0;
};
