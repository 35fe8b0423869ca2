// The quandel engine's game control: start position, game moves, time budget, think.
#include "quandel.h"

#include <algorithm>

// Keeps the game position in step with the move stack and starts the engine's thinking. Stack
// slots below zero hold played moves, the latest at -1; slots from zero up hold the move being
// made or searched, so gQuandelPly rests at -1 between moves. QuandelNeueStellung must run first,
// because it clears the stack and sets board, side to move and piece lists. Entered moves come
// through QuandelSetzeZug, found ones through QuandelDenke; both are made on slot 0 and then
// shifted down.
int32_t gQuandelSekunden = 0;
int32_t gQuandelHalbzuege = 0;
unsigned gQuandelBudget = 0;
QuandelZug gQuandelEingabeZug = {0, 8, 8, 0, 0};
int16_t gQuandelMaxTiefe = 31;

namespace {
inline QuandelZug& stapel(int i) {
    return gQuandelSpielzug[i];
}

// The castling letters count only where king and rook still stand at home.
void setzeStartRochade(const QuandelFenZusatz& z) {
    for (int c = 0; c < 2; ++c) {
        const int heim = c == 0 ? 4 : 116;
        int rechte = 0;
        const QuandelFeld& k = gQuandelBrett[heim];
        if (k.figur == Koenig && int(k.farbe) == c) {
            const QuandelFeld& a = gQuandelBrett[heim - 4];
            const QuandelFeld& h = gQuandelBrett[heim + 3];
            if (a.figur == Turm && int(a.farbe) == c) rechte |= 1;
            if (h.figur == Turm && int(h.farbe) == c) rechte |= 2;
        }
        gQuandelStartRochade[c] = rechte & z.rochade[c];
    }
}

// An en-passant square in the FEN stands for the double step that was just played; it is
// kept as that move below the start, so that the generator sees it as the last move.
bool setzeEnPassant(const QuandelFenZusatz& z) {
    const int ep = z.enPassant;
    if (ep < 0) return false;
    const int m = gQuandelAmZug;
    const int o = gQuandelGegner;
    const int reihe = ep >> 4;
    if (reihe != (m == 0 ? 5 : 2)) return false;
    // With White to move and e6 given, ep is 84, so the black pawn must stand on 68 (e5) and have
    // come from 100 (e7), which has to be empty like e6 itself.
    const int nach = ep - gQuandelBauernschritt[m];
    const int von = ep + gQuandelBauernschritt[m];
    const QuandelFeld& bauer = gQuandelBrett[nach];
    if (bauer.figur != Bauer || int(bauer.farbe) != o) return false;
    if (gQuandelBrett[ep].figur != Leer || gQuandelBrett[von].figur != Leer) return false;
    stapel(-2) = gQuandelNullzug;
    stapel(-1) = {Bauer, int16_t(von), int16_t(nach), 0, 0};
    return true;
}
} // namespace

bool QuandelNeueStellung(bool /*neu*/, QString fen) {
    gQuandelPly = -1;
    for (int i = -kQuandelHistorie; i < kQuandelPfad; ++i) stapel(i) = gQuandelNullzug;
    QuandelLeereBrett();
    bool schwarz = false;
    QuandelFenZusatz zusatz;
    const bool gut = SetPieces(&schwarz, fen, &zusatz);
    gQuandelAmZug = gQuandelPartieAmZug = schwarz ? 1 : 0;
    gQuandelGegner = schwarz ? 0 : 1;
    QuandelBaueFigurenListen();
    gQuandelHalbzuege = 0;
    if (!gut) {
        // Nothing of a refused position may be searched: leave an empty board.
        QuandelLeereBrett();
        QuandelBaueFigurenListen();
        gQuandelStartRochade[0] = gQuandelStartRochade[1] = 0;
        return false;
    }
    setzeStartRochade(zusatz);
    setzeEnPassant(zusatz);
    return true;
}

bool QuandelSetzeZug(int16_t von, int16_t nach, int umwandlung) {
    gQuandelEingabeZug = gQuandelNullzug;
    ++gQuandelPly;
    QuandelErzeugeZugliste();
    for (QuandelNaechsterZug(); gQuandelAktZug.figur != Leer; QuandelNaechsterZug()) {
        if (gQuandelAktZug.von == von && gQuandelAktZug.nach == nach) {
            gQuandelEingabeZug = gQuandelAktZug;
            break;
        }
    }
    --gQuandelPly;
    if (gQuandelEingabeZug.figur == Leer) return false;
    // The list can hold moves that leave the own king in check; such a move is refused and the
    // input move cleared again.
    if (QuandelZugLaesstSchach(&gQuandelEingabeZug)) {
        gQuandelEingabeZug = gQuandelNullzug;
        return false;
    }
    // Castling and en passant set sonder too, but keep king or pawn as figur; a promotion carries
    // the new piece there.
    const bool umwandlungsZug = gQuandelEingabeZug.sonder != 0 &&
                                gQuandelEingabeZug.figur >= Dame &&
                                gQuandelEingabeZug.figur <= Springer;
    // A promotion without a piece given stays the queen of the first entry.
    if (umwandlungsZug && umwandlung >= int(Dame) && umwandlung <= int(Springer))
        gQuandelEingabeZug.figur = uint32_t(umwandlung);
    // While a search is running the move is only checked and kept in gQuandelEingabeZug; the board
    // belongs to the search.
    if (gQuandelSucheLaeuft) return true;
    QuandelFuehreZugAus();
    QuandelSchiebeHistorie();
    return true;
}

void QuandelFuehreZugAus() {
    stapel(gQuandelPly + 1) = gQuandelEingabeZug;
    QuandelMacheSpielZug(&stapel(gQuandelPly + 1));
}

void QuandelMacheSpielZug(QuandelZug* zug) {
    gQuandelPly += 1;
    gQuandelHalbzuege += 1;
    QuandelMacheZug(zug);
    std::swap(gQuandelAmZug, gQuandelGegner);
    gQuandelPartieAmZug = gQuandelAmZug;
}

// Shifts the game record down one slot, so the move just made on slot 0 lands at -1 and
// gQuandelPly returns to -1. Copying starts at the lowest slot, so no entry is overwritten before
// it is read.
void QuandelSchiebeHistorie() {
    for (int i = -kQuandelHistorie + 1; i <= gQuandelPly; ++i) stapel(i - 1) = stapel(i);
    gQuandelPly -= 1;
    stapel(-kQuandelHistorie) = gQuandelNullzug;
}

// For 10 seconds and 40 half-moves this gives 400 / 28 = 14, plus 14 / 6 = 2, so 16. The extra
// share shrinks as n grows and ends at 60; the divisor stays positive because grenze is at least
// n.
void QuandelZeitBudget() {
    const int64_t n = gQuandelHalbzuege;
    const int64_t t = std::max(gQuandelSekunden, 0);
    const int64_t grenze = std::max<int64_t>(n, 40);
    int64_t budget = (grenze * t) / (grenze - n / 2 + 8);
    if (n < 60) budget += budget / (n / 10 + 2);
    gQuandelBudget = unsigned(budget);
}

void QuandelDenke() {
    gQuandelPly = 0;
    QuandelZeitBudget();
    QuandelIterativeSuche(gQuandelMaxTiefe);
    gQuandelPly = -1;
    stapel(0) = gQuandelHauptvariante[0];
    if (stapel(0).figur != Leer) {
        QuandelMacheSpielZug(&stapel(0));
        QuandelSchiebeHistorie();
    }
}
