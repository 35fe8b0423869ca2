// The quandel engine's board, piece lists and move making.
#include "quandel.h"

#include <utility>

// Holds the position twice, as a board of squares and as a piece list per colour, and keeps the
// two in step while moves are made and taken back. Each occupied square stores its piece's list
// slot, and each list entry stores its square. After placing pieces on the board,
// QuandelBaueFigurenListen must run before any move is made. Moves must be taken back in reverse
// order with the same side in gQuandelAmZug, since neither routine changes the side or the ply.
QuandelFeld gQuandelBrett[128];
QuandelFigur gQuandelFiguren[2][16];
namespace {
// Game history below entry 0, the running search from entry 0 up.
QuandelZug gStapel[kQuandelHistorie + kQuandelPfad];
} // namespace
// Negative indices reach the game history, down to -kQuandelHistorie.
QuandelZug* const gQuandelSpielzug = gStapel + kQuandelHistorie;
int32_t gQuandelPly = -1;
int32_t gQuandelAmZug = 0;
int32_t gQuandelGegner = 1;
int32_t gQuandelPartieAmZug = 0;
int gQuandelStartRochade[2] = {0, 0};
// Square 8 lies off the 0x88 board, so this cannot equal a real move.
const QuandelZug gQuandelNullzug = {0, 8, 8, 0, 0};

// King target, then king start: 6 and 4 are g1 and e1, 118 and 116 are g8 and e8.
const int16_t gQuandelRochadeFelder[4][2] = {{6, 4}, {2, 4}, {118, 116}, {114, 116}};
const int16_t gQuandelBauernschritt[2] = {16, -16};
const int16_t gQuandelSpringer[8] = {14, -14, 18, -18, 31, -31, 33, -33};
// Straight directions must stay in the first four places and diagonals in the last four;
// QuandelBewerte tells rook from bishop lines by position.
const int16_t gQuandelRichtungen[8] = {1, -1, 16, -16, 17, -17, 15, -15};
// Indexed by piece type. QuandelBewerteZug writes the pawn's 256 out as a number, so a change here
// must be matched there.
int16_t gQuandelFigurWert[7] = {0, 4096, 2304, 1216, 773, 768, 256};

// Slot numbers and piece lists keep their old contents until QuandelBaueFigurenListen runs.
void QuandelLeereBrett() {
    for (int s = 0; s < 128; ++s) {
        if (!quandelAufBrett(s)) continue;
        gQuandelBrett[s].figur = 0;
        gQuandelBrett[s].farbe = 0;
    }
}

// Going through the types in order puts the king in slot 0, where the evaluation looks for it.
void QuandelBaueFigurenListen() {
    for (auto& f : gQuandelBrett) f.index = 16;
    for (auto& liste : gQuandelFiguren)
        for (auto& f : liste) f = {0, 0};
    int frei[2] = {0, 0};
    // Files from the edge inwards, each square paired with its mirror through the centre.
    for (uint32_t typ = Koenig; typ <= Bauer; ++typ) {
        for (int datei = 0; datei < 4; ++datei) {
            for (int reihe = 0; reihe < 8; ++reihe) {
                const int s0 = reihe * 16 + datei;
                for (const int s : {s0, s0 ^ 119}) {
                    QuandelFeld& f = gQuandelBrett[s];
                    if (f.figur != typ) continue;
                    const int c = int(f.farbe & 1);
                    if (frei[c] >= 16) continue; // refused earlier; never overrun a list
                    gQuandelFiguren[c][frei[c]] = {int16_t(s), typ};
                    f.index = uint32_t(frei[c]);
                    ++frei[c];
                }
            }
        }
    }
}

// For a king going to g1 (6) the rook goes from 7 to 5; for c1 (2) it goes from 0 to 3.
void QuandelRochadeTurm(int16_t nach, int16_t* turmNach, int16_t* turmVon) {
    if ((nach & 4) != 0) {
        *turmNach = int16_t(nach - 1);
        *turmVon = int16_t(nach + 1);
    } else {
        *turmNach = int16_t(nach + 1);
        *turmVon = int16_t(nach - 2);
    }
}

void QuandelMacheZug(QuandelZug* zug) {
    const int von = zug->von;
    const int nach = zug->nach;
    // Done before the swap, while the victim is still on nach. Only figur is cleared: the slot
    // number stays in the square's record and travels to von with the swap, which lets the
    // take-back find the list entry again.
    if (zug->geschlagen != 0) {
        QuandelFeld& ziel = gQuandelBrett[nach];
        ziel.figur = 0;
        gQuandelFiguren[ziel.farbe & 1][ziel.index & 15].figur = 0;
    }
    std::swap(gQuandelBrett[von], gQuandelBrett[nach]);
    gQuandelFiguren[gQuandelAmZug][gQuandelBrett[nach].index & 15].feld = int16_t(nach);
    if (zug->sonder != 0) QuandelSonderZug(zug, false);
}

void QuandelNimmZugZurueck(QuandelZug* zug) {
    const int von = zug->von;
    const int nach = zug->nach;
    // Swapping first brings the emptied record back to nach, so its index names the captured
    // piece's slot.
    std::swap(gQuandelBrett[von], gQuandelBrett[nach]);
    gQuandelFiguren[gQuandelAmZug][gQuandelBrett[von].index & 15].feld = int16_t(von);
    if (zug->geschlagen != 0) {
        QuandelFeld& ziel = gQuandelBrett[nach];
        ziel.figur = zug->geschlagen;
        ziel.farbe = uint32_t(gQuandelGegner);
        QuandelFigur& f = gQuandelFiguren[gQuandelGegner][ziel.index & 15];
        f.figur = zug->geschlagen;
        f.feld = int16_t(nach);
    }
    if (zug->sonder != 0) QuandelSonderZug(zug, true);
}

void QuandelSonderZug(QuandelZug* zug, bool zurueck) {
    switch (zug->figur) {
    case Koenig: {
        int16_t turmNach = 0;
        int16_t turmVon = 0;
        QuandelRochadeTurm(zug->nach, &turmNach, &turmVon);
        // The same swap serves both directions; only the square written to the rook's list entry
        // differs.
        std::swap(gQuandelBrett[turmVon], gQuandelBrett[turmNach]);
        const int16_t ziel = zurueck ? turmVon : turmNach;
        gQuandelFiguren[gQuandelAmZug][gQuandelBrett[ziel].index & 15].feld = ziel;
        break;
    }
    case Bauer: {
        // Rank of von with the file of nach: e5 (68) to d6 (83) gives 64 + 3 = 67, the pawn on d5.
        const int e = (zug->von & 112) + (zug->nach & 7);
        QuandelFeld& f = gQuandelBrett[e];
        if (!zurueck) {
            f.figur = 0;
            gQuandelFiguren[f.farbe & 1][f.index & 15].figur = 0;
        } else {
            f.figur = Bauer;
            f.farbe = uint32_t(gQuandelGegner);
            QuandelFigur& fig = gQuandelFiguren[gQuandelGegner][f.index & 15];
            fig.figur = Bauer;
            fig.feld = int16_t(e);
        }
        break;
    }
    default: {
        // Promotion: the piece stands on nach after making, on von after taking back.
        const int s = zurueck ? zug->von : zug->nach;
        const uint32_t typ = zurueck ? uint32_t(Bauer) : zug->figur;
        gQuandelBrett[s].figur = typ;
        gQuandelFiguren[gQuandelAmZug][gQuandelBrett[s].index & 15].figur = typ;
        break;
    }
    }
}
