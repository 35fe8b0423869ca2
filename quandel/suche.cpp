// The quandel engine's search: iterative deepening, alpha-beta with quiescence, staged moves.
#include "quandel.h"

#include <QRandomGenerator>
#include <cstdlib>
#include <utility>

// Finds a move by searching from ply 0 with growing depth. QuandelIterativeSuche resets the tables
// and calls QuandelSuche once per depth; QuandelSuche writes each candidate into the stack slot of
// its ply, and QuandelProbiereZug makes it, searches the replies through QuandelSuche, takes it
// back and updates bounds and best line. Scores are seen from the side to move and change sign
// from ply to ply. Board, piece lists, side to move and gQuandelPly = 0 must be set beforehand.
int32_t gQuandelAspiration = 1200;
const std::atomic<bool>* gQuandelAbbruch = nullptr;
QuandelZug gQuandelHauptvariante[kQuandelMaxPly + 1];
QuandelZug gQuandelKiller[kQuandelPfad][2];
uint8_t gQuandelKoenigBedroht[kQuandelPfad];
// Square of a pawn one step from promotion, belonging to the side to move at that ply, or -1. A
// side moves every second ply, so a move at p fills entry p + 2.
int16_t gQuandelBauer7[kQuandelPfad + 2];
int32_t gQuandelWurzelWert = 0;
QuandelZugInfo gQuandelWurzelInfo = {false, 0, 0};
int32_t gQuandelFuenfzigKorrektur = 0;
int32_t gQuandelListenEnde[2] = {0, 0};
QElapsedTimer gQuandelStartZeit;
unsigned gQuandelSekundenBisher = 0;
int32_t gQuandelIteration = 0;
int32_t gQuandelWurzelZuege = 0;
bool gQuandelStopp = false;
bool gQuandelSucheLaeuft = false;
QuandelZug gQuandelErsetzterZug = {0, -1, -1, 0, 0};
uint64_t gQuandelKnoten = 0;

namespace {
// Per thread, like the rest of the program's random numbers.
thread_local QRandomGenerator gZufall(1u);
unsigned gUhrZaehler = 0;

inline QuandelZug& stapel(int i) {
    return gQuandelSpielzug[i];
}
inline bool istZug(const QuandelZug& z) {
    return z.figur != Leer;
}
// Score of being mated at ply p: -25728 at 0, -25344 at 3, so the losing side prefers the later
// mate.
inline int32_t mattWert(int p) {
    return (p - 201) * 128;
}

inline bool koenigAngegriffen(int farbe) {
    return QuandelFeldAngegriffen(1 - farbe, gQuandelFiguren[farbe][0].feld);
}

inline bool istBauerVon(int feld, int farbe) {
    return quandelAufBrett(feld) && gQuandelBrett[feld].figur == Bauer &&
           int(gQuandelBrett[feld].farbe) == farbe;
}

inline bool aufLetzterReihe(int feld) {
    return feld < 8 || feld > 111;
}

} // namespace

void QuandelSaeZufall(unsigned saat) {
    gZufall.seed(saat);
}

// Tries the pawn move in the slot as each promotion piece in turn, queen first, until one ends the
// node. Afterwards the slot holds the plain pawn move again.
bool QuandelProbiereUmwandlungen(QuandelKnoten* k) {
    QuandelZug& z = stapel(gQuandelPly);
    z.sonder = 1;
    bool ende = false;
    for (uint32_t t = Dame; t <= Springer && !ende; ++t) {
        z.figur = t;
        ende = QuandelProbiereZug(k);
    }
    z.sonder = 0;
    z.figur = Bauer;
    return ende;
}

// Tries the captures on ziel, pawns first and the king in slot 0 last. For White and ziel 68 (e5)
// the pawn squares are 68 - 16 - 1 = 51 and 53, d4 and f4.
bool QuandelBauernSchlaege(int16_t ziel, QuandelKnoten* k) {
    const int m = gQuandelAmZug;
    QuandelZug& z = stapel(gQuandelPly);
    const uint32_t opfer = gQuandelBrett[ziel].figur;
    const int schritt = gQuandelBauernschritt[m];
    for (const int s : {ziel - schritt - 1, ziel - schritt + 1}) {
        if (!istBauerVon(s, m)) continue;
        z = {Bauer, int16_t(s), ziel, opfer, 0};
        if (aufLetzterReihe(ziel)) {
            if (QuandelProbiereUmwandlungen(k)) return true;
        } else if (QuandelProbiereZug(k)) {
            return true;
        }
    }
    for (int a = gQuandelListenEnde[m]; a >= 0; --a) {
        const QuandelFigur& f = gQuandelFiguren[m][a];
        if (f.figur == Leer || f.figur == Bauer) continue;
        if (!quandelErreicht(f.figur, m, f.feld, ziel)) continue;
        z = {f.figur, f.feld, ziel, opfer, 0};
        if (QuandelProbiereZug(k)) return true;
    }
    return false;
}

bool QuandelLeiseZuege(int16_t feld, QuandelKnoten* k) {
    const int m = gQuandelAmZug;
    const QuandelFeld& q = gQuandelBrett[feld];
    const uint32_t typ = q.figur;
    QuandelZug& z = stapel(gQuandelPly);
    switch (typ) {
    case Leer:
        return false;
    case Koenig:
    case Springer: {
        const int16_t* tabelle = typ == Koenig ? gQuandelRichtungen : gQuandelSpringer;
        for (int i = 7; i >= 0; --i) {
            const int t = feld + tabelle[i];
            if (!quandelAufBrett(t) || gQuandelBrett[t].figur != Leer) continue;
            z = {typ, feld, int16_t(t), 0, 0};
            if (QuandelProbiereZug(k)) return true;
        }
        return false;
    }
    case Bauer: {
        const int schritt = gQuandelBauernschritt[m];
        const int t = feld + schritt;
        if (!quandelAufBrett(t) || gQuandelBrett[t].figur != Leer) return false;
        z = {Bauer, feld, int16_t(t), 0, 0};
        if (aufLetzterReihe(t)) return QuandelProbiereUmwandlungen(k);
        if (QuandelProbiereZug(k)) return true;
        const bool zweiteReihe = m == 0 ? (feld >= 16 && feld < 24) : (feld >= 96 && feld < 104);
        const int t2 = t + schritt;
        if (!zweiteReihe || gQuandelBrett[t2].figur != Leer) return false;
        z = {Bauer, feld, int16_t(t2), 0, 0};
        return QuandelProbiereZug(k);
    }
    default: {
        // Directions 0 to 3 are the rook's and 4 to 7 the bishop's, so the queen runs through all
        // eight.
        const int erste = typ == Laeufer ? 4 : 0;
        const int letzte = typ == Turm ? 3 : 7;
        for (int i = letzte; i >= erste; --i) {
            const int d = gQuandelRichtungen[i];
            for (int t = feld + d; quandelAufBrett(t) && gQuandelBrett[t].figur == Leer; t += d) {
                z = {typ, feld, int16_t(t), 0, 0};
                if (QuandelProbiereZug(k)) return true;
            }
        }
        return false;
    }
    }
}

// True means the node tries no further moves, because of a cutoff or a stop; false means go on to
// the next one, also when this move was skipped or illegal. The move is read from the stack slot
// of the current ply, and the board is back as it was on return.
bool QuandelProbiereZug(QuandelKnoten* k) {
    const int p = gQuandelPly;
    const int m = gQuandelAmZug;
    const int o = gQuandelGegner;
    QuandelZug& z = stapel(p);
    if (p >= kQuandelMaxPly) return true;

    if (k->stufe == 0) {
        for (int i = 0; i <= kQuandelMaxPly; ++i) k->eigeneLinie[i] = k->linie[i];
        k->info.pvFolge = k->eltern->pvFolge && istZug(k->linie[p + 1]);
        k->nullfenster = false;
    } else {
        if (z == k->linie[p]) return false; // tried as the line move already
        if (p > 0 && !k->ruhesuche && k->stufe != 1 &&
            (z == gQuandelKiller[p][0] || z == gQuandelKiller[p][1]))
            return false;
        k->eigeneLinie[p + 1] = gQuandelNullzug;
        k->info.pvFolge = false;
        // On the main line, once a move has reached alpha, later ones are first searched with the
        // narrowest window, just to show that they are no better.
        k->nullfenster = k->eltern->pvFolge && k->bester >= k->alpha;
    }

    for (;;) {
        // Whole seconds change slowly: the clock is read at every 64th move only.
        if ((++gUhrZaehler & 63) == 0)
            gQuandelSekundenBisher = unsigned(gQuandelStartZeit.elapsed() / 1000);
        k->neueTiefe = k->tiefe - 1;

        if (k->stufe == 0 && gQuandelWurzelWert > kQuandelMattGrenze)
            k->info.wert = (201 - p) * 128;
        else
            k->info.wert = QuandelBewerteZug(&z, gQuandelWurzelWert) - k->eltern->wert;

        const bool schach = quandelErreicht(z.figur, m, z.nach, gQuandelFiguren[o][0].feld);
        gQuandelKoenigBedroht[p + 1] = schach ? 1 : 0;
        if (schach) k->neueTiefe = k->tiefe;

        if (z.figur == Bauer && (z.nach < 24 || z.nach >= 96)) {
            gQuandelBauer7[p + 2] = z.nach;
            k->neueTiefe = k->tiefe;
        } else {
            gQuandelBauer7[p + 2] = gQuandelBauer7[p];
        }

        const int x = (gQuandelBauer7[p + 2] == -1 && z.geschlagen == 0) ? 1 : 0;
        // Near the horizon a move whose estimate stays below alpha is not made at all, though the
        // estimate still counts for the best score. At tiefe 2 a quiet move without an advanced
        // pawn has neueTiefe 1 and can be dropped, while a capture is still searched there.
        if (p > 0 && !schach && k->neueTiefe <= x && k->info.wert < k->alpha) {
            if (k->info.wert > k->bester) k->bester = k->info.wert;
            return false;
        }

        QuandelMacheZug(&z);
        ++gQuandelKnoten;
        if (koenigAngegriffen(m)) {
            QuandelNimmZugZurueck(&z);
            return false;
        }
        // If the recorded pawn has itself just moved on to promote, its entry no longer holds.
        if (gQuandelBauer7[p + 2] != -1 && !istBauerVon(gQuandelBauer7[p + 2], m))
            gQuandelBauer7[p + 2] = -1;

        if (p == 0) {
            ++gQuandelWurzelZuege;
            // Adds -2 to 1, so that nearly equal root moves do not always rank the same; the
            // replies inherit it through their estimates.
            k->info.wert += int32_t(gZufall.bounded(4u)) - 2;
        }
        k->info.ergebnis = k->info.wert;

        bool gesucht = false;
        if (k->neueTiefe < -4 && !schach) {
            gesucht = true;
        } else if (p == 1) {
            if (QuandelWiederholungen() > 1) {
                k->info.ergebnis = 0;
                gesucht = true;
            } else {
                const int f = QuandelFuenfzigZuege();
                // The side replying at ply 1 gains the correction once for counts 20 to 95 and
                // three times from 96, so a root side that is ahead loses value as the count
                // grows. At a root value of 400 this is 100 and 300.
                const int faktor = f > 95 ? 3 : (f > 19 ? 1 : 0);
                k->info.wert += faktor * gQuandelFuenfzigKorrektur;
                k->info.ergebnis += faktor * gQuandelFuenfzigKorrektur;
            }
        } else if (p > 2 && QuandelWiederholungen() > 1) {
            k->info.ergebnis = 0;
            gesucht = true;
        }
        if (!gesucht) {
            gQuandelPly = p + 1;
            std::swap(gQuandelAmZug, gQuandelGegner);
            if (k->nullfenster)
                k->info.ergebnis =
                    -QuandelSuche(-k->alpha - 1, -k->alpha, k->neueTiefe, &k->info, k->eigeneLinie);
            else
                k->info.ergebnis =
                    -QuandelSuche(-k->beta, -k->alpha, k->neueTiefe, &k->info, k->eigeneLinie);
            // The move was made with the mover in gQuandelAmZug, so side and ply are restored
            // before it is taken back.
            std::swap(gQuandelAmZug, gQuandelGegner);
            gQuandelPly = p;
        }
        QuandelNimmZugZurueck(&z);

        // A stop raised deeper down leaves an unfinished score; it is dropped, but only after
        // board and side are restored.
        if (gQuandelStopp) return true;
        // Clock and abort flag count from depth 5 on, so they cannot cut depths 1 to 4 short. A
        // stop set here follows a complete score, which is still used below.
        if (gQuandelIteration >= 5) {
            gQuandelStopp = gQuandelSekundenBisher > gQuandelBudget;
            if (gQuandelAbbruch && gQuandelAbbruch->load(std::memory_order_relaxed))
                gQuandelStopp = true;
        }

        if (k->info.ergebnis > k->bester) {
            k->bester = k->info.ergebnis;
            // The best line: the child's line with this move; a line move whose reply line
            // came back unchanged keeps no stale continuation.
            for (int i = 0; i <= kQuandelMaxPly; ++i) k->linie[i] = k->eigeneLinie[i];
            k->linie[p] = z;
            if (k->eigeneLinie[p] == z) k->linie[p + 1] = gQuandelNullzug;
            if (p == 0) {
                if (gQuandelIteration >= 2 && k->bester > kQuandelMattGrenze)
                    k->bester = kQuandelMatt;
                gQuandelWurzelWert = k->bester;
            }
        }

        if (k->alpha >= k->bester) return gQuandelStopp;
        if (k->bester == kQuandelMatt) {
            gQuandelStopp = true;
            return true;
        }
        if (k->beta < k->bester) return true;
        k->alpha = k->bester;
        if (!k->nullfenster) return gQuandelStopp;
        if (gQuandelStopp) return true;
        k->nullfenster = false; // search the same move again with the full window
    }
}

// Returns the best score for the side to move. On entry linie holds the line to try first, on
// return the best one found. The field stufe tells QuandelProbiereZug the stage: 0 for the line
// move, 1 for killers, 2 for the rest.
int32_t QuandelSuche(int32_t alpha, int32_t beta, int32_t tiefe, QuandelZugInfo* eltern,
                     QuandelZug* linie) {
    const int p = gQuandelPly;
    const int m = gQuandelAmZug;
    const int o = gQuandelGegner;
    // At the ply limit the node keeps its static value.
    if (p >= kQuandelMaxPly) return -eltern->ergebnis;

    QuandelKnoten k;
    k.alpha = alpha;
    k.beta = beta;
    k.tiefe = tiefe;
    k.eltern = eltern;
    k.linie = linie;
    k.info = {false, 0, 0};
    k.neueTiefe = 0;
    for (int i = 0; i <= kQuandelMaxPly; ++i) k.eigeneLinie[i] = gQuandelNullzug;

    // A side in check is searched with all its moves even at depth 0, since standing still is no
    // choice for it.
    k.ruhesuche = tiefe < 1 && gQuandelKoenigBedroht[p] == 0;
    if (k.ruhesuche) {
        k.bester = -eltern->ergebnis;
        if (k.bester > k.alpha) {
            if (k.bester >= k.beta) return k.bester;
            k.alpha = k.bester;
        }
    } else {
        k.bester = mattWert(p);
    }

    const QuandelZug vorher = stapel(p - 1);
    const bool vorherZug = istZug(vorher);
    // A king is not captured, so after a king move or an empty slot there is no recapture stage.
    const int zielVorher = vorher.figur > Koenig ? vorher.nach : -1;
    QuandelZug& z = stapel(p);
    bool ende = false;

    // The line move first; it was legal here in the last iteration, but a line can outlive
    // its position, so it is checked.
    k.stufe = 0;
    if (istZug(linie[p]) && QuandelZugMoeglich(&linie[p])) {
        z = linie[p];
        ende = QuandelProbiereZug(&k);
    }
    // Recaptures on the square the opponent just moved to.
    k.stufe = 2;
    if (!ende && zielVorher >= 0 && gQuandelBrett[zielVorher].figur != Leer &&
        int(gQuandelBrett[zielVorher].farbe) == o)
        ende = QuandelBauernSchlaege(int16_t(zielVorher), &k);
    // Killers.
    if (!ende && !k.ruhesuche && vorherZug) {
        k.stufe = 1;
        for (int i = 0; i < 2 && !ende; ++i) {
            const QuandelZug& killer = gQuandelKiller[p][i];
            if (!quandelAufBrett(killer.nach) || !istZug(killer)) continue;
            if (!QuandelZugMoeglich(&killer)) continue;
            z = killer;
            ende = QuandelProbiereZug(&k);
        }
    }
    // Captures, most valuable victim first.
    k.stufe = 2;
    for (int slot = 1; slot <= gQuandelListenEnde[o] && !ende; ++slot) {
        const QuandelFigur& opfer = gQuandelFiguren[o][slot];
        if (opfer.figur == Leer || opfer.feld == zielVorher) continue;
        ende = QuandelBauernSchlaege(opfer.feld, &k);
    }
    if (!ende) {
        if (k.ruhesuche) {
            const int b7 = gQuandelBauer7[p];
            if (b7 >= 0 && istBauerVon(b7, m)) ende = QuandelLeiseZuege(int16_t(b7), &k);
        } else {
            for (int art = 0; art < 2 && !ende; ++art) {
                const int16_t* paar = gQuandelRochadeFelder[2 * m + art];
                z = {Koenig, paar[1], paar[0], 0, 1};
                if (QuandelZugMoeglich(&z)) ende = QuandelProbiereZug(&k);
            }
            for (int a = gQuandelListenEnde[m]; a >= 0 && !ende; --a) {
                const QuandelFigur& f = gQuandelFiguren[m][a];
                if (f.figur == Leer) continue;
                ende = QuandelLeiseZuege(f.feld, &k);
            }
        }
    }
    // After e7-e5 (100 to 68) the target is 84 and the capturing pawn must stand on 67 or 69. The
    // results are not needed, as no stage follows.
    if (!ende && vorher.figur == Bauer && vorher.sonder == 0 &&
        std::abs(vorher.nach - vorher.von) == 32) {
        const int16_t ziel = int16_t((vorher.von + vorher.nach) / 2);
        for (const int s : {vorher.nach - 1, vorher.nach + 1}) {
            if (!quandelAufBrett(s)) continue;
            z = {Bauer, int16_t(s), ziel, 0, 1};
            if (QuandelZugMoeglich(&z)) QuandelProbiereZug(&k);
        }
    }

    if (gQuandelStopp) return k.bester;
    if (k.bester == mattWert(p) && !koenigAngegriffen(m)) return 0; // stalemate
    if (istZug(linie[p]) && !(vorherZug && vorher.nach == linie[p].nach)) {
        QuandelZug* killer = gQuandelKiller[p];
        // With A and B stored, a new move C gives A, C; if C succeeds again the order becomes C,
        // A. A move to the square the opponent just moved to is not stored.
        if (!istZug(killer[0]) || linie[p] == killer[1]) {
            killer[1] = killer[0];
            killer[0] = linie[p];
        } else if (linie[p] != killer[0]) {
            killer[1] = linie[p];
        }
    }
    return k.bester;
}

int32_t QuandelIterativeSuche(int16_t maxTiefe) {
    gQuandelStartZeit.start();
    gQuandelSekundenBisher = 0;
    gQuandelKnoten = 0;
    for (auto& paar : gQuandelKiller) paar[0] = paar[1] = gQuandelNullzug;

    const int me = gQuandelAmZug;
    for (auto& b : gQuandelBauer7) b = -1;
    gQuandelKoenigBedroht[0] = 0;
    // Entry 0 is for the side to move, 1 for the opponent. With several such pawns the one on the
    // highest file is kept.
    for (int f = 0; f < 8; ++f) {
        if (istBauerVon(96 + f, 0)) gQuandelBauer7[me == 0 ? 0 : 1] = int16_t(96 + f);
    }
    for (int f = 0; f < 8; ++f) {
        if (istBauerVon(16 + f, 1)) gQuandelBauer7[me == 1 ? 0 : 1] = int16_t(16 + f);
    }

    for (int c = 0; c < 2; ++c) {
        gQuandelListenEnde[c] = 0;
        // The highest used slot, 0 for a bare king, is found once per search; the move loops skip
        // empty slots below it.
        for (int slot = 15; slot > 0; --slot) {
            if (gQuandelFiguren[c][slot].figur != Leer) {
                gQuandelListenEnde[c] = slot;
                break;
            }
        }
    }
    for (auto& z : gQuandelHauptvariante) z = gQuandelNullzug;

    const int32_t wert = QuandelBewerte();
    gQuandelWurzelWert = wert;
    gQuandelWurzelInfo = {istZug(gQuandelHauptvariante[0]), -wert, -wert};
    gQuandelFuenfzigKorrektur = wert >> 2;

    gQuandelErsetzterZug = gQuandelNullzug;
    gQuandelErsetzterZug.von = gQuandelErsetzterZug.nach = -1;
    QuandelZug bisher = gQuandelErsetzterZug;
    gQuandelSucheLaeuft = true;
    gQuandelStopp = false;

    for (int d = 1;; ++d) {
        int32_t alpha = -kQuandelMatt;
        int32_t beta = kQuandelMatt;
        // Depth 1 has no earlier score to lean on and uses the full range; after a score of 300
        // the next window is -900 to 1500.
        if (d > 1) {
            alpha = gQuandelWurzelWert - gQuandelAspiration;
            beta = gQuandelWurzelWert + gQuandelAspiration;
        }
        gQuandelIteration = d;
        gQuandelWurzelZuege = 0;
        gQuandelWurzelInfo.pvFolge = istZug(gQuandelHauptvariante[0]);
        const int32_t r = QuandelSuche(alpha, beta, d, &gQuandelWurzelInfo, gQuandelHauptvariante);
        // With no legal root move nothing has updated the root value, so the mate or stalemate
        // score is taken over.
        if (gQuandelWurzelZuege == 0) gQuandelWurzelWert = r;
        const QuandelZug& beste = gQuandelHauptvariante[0];
        if (beste.von != bisher.von || beste.nach != bisher.nach) {
            gQuandelErsetzterZug = bisher;
            bisher = beste;
        }
        // The depth limit is tested after the search, so depth 1 is searched whatever maxTiefe is.
        // A single legal move needs no deeper look.
        if (gQuandelStopp || d >= maxTiefe || r > kQuandelMattGrenze || r < -kQuandelMattGrenze ||
            gQuandelWurzelZuege <= 1)
            break;
    }
    gQuandelSucheLaeuft = false;
    return gQuandelWurzelWert;
}
