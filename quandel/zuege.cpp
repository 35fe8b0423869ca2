// The quandel engine's rules: attack tests, castling rights, move lists, rule counters.
#include "quandel.h"

#include <cstdlib>

// Indexed by target minus origin plus 120, so differences from -119 to 119 use the places 1 to
// 239. QuandelInitAngriffe must have filled it before the first attack test.
QuandelAngriffEintrag gQuandelAngriff[240];
// One bit per piece code, matched against maske in the attack table: 1 king, 2 queen, 4 rook, 8
// bishop, 16 knight. The pawn's 32 is in no mask, because pawn attacks depend on the colour and
// are tested apart.
const uint32_t QuandelTypBit[7] = {0, 1, 2, 4, 8, 16, 32};
QuandelZug gQuandelAktZug = {0, 8, 8, 0, 0};
QuandelZug gQuandelZugliste[kQuandelMaxListe];
int32_t gQuandelZuganzahl = 0;
int32_t gQuandelListenPos = 0;

namespace {
inline QuandelAngriffEintrag& angriff(int diff) {
    return gQuandelAngriff[diff + 120];
}

inline bool istFigur(int feld, uint32_t typ, int farbe) {
    const QuandelFeld& f = gQuandelBrett[feld];
    return f.figur == typ && int(f.farbe) == farbe;
}

// The index may be negative: moves from before ply 0 lie below entry 0.
inline QuandelZug& stapel(int i) {
    return gQuandelSpielzug[i];
}

// Two ranks are 2 * 16 = 32 apart, which tells a double step such as 100 to 68 from other pawn
// moves.
inline bool istDoppelschritt(const QuandelZug& z) {
    return z.figur == Bauer && z.sonder == 0 && std::abs(z.nach - z.von) == 32;
}

// Appends to a fixed list and never writes past its end.
struct Liste {
    QuandelZug* z;
    int n;
    void dazu(const QuandelZug& zug) {
        if (n < kQuandelMaxListe) z[n++] = zug;
    }
    // A promotion carries the new piece in figur and 1 in sonder, so the moving pawn is no longer
    // named in the entry. The loop relies on the codes from Dame to Springer being consecutive and
    // adds four entries.
    void umwandlungen(QuandelZug zug) {
        zug.sonder = 1;
        for (uint32_t t = Dame; t <= Springer; ++t) {
            zug.figur = t;
            dazu(zug);
        }
    }
};

// Yields captures, castling, quiet moves and en passant, in this order. The moves may leave the
// mover's own king attacked, except castling, whose king squares QuandelZugMoeglich tests; callers
// have to sort out the rest.
template <typename Ziel> void erzeuge(Ziel& l) {
    const int m = gQuandelAmZug;
    const int o = gQuandelGegner;
    const int schritt = gQuandelBauernschritt[m];
    // The mover's pieces other than pawns, from slot 15 down: the cheapest attacker first.
    struct Angreifer {
        uint32_t figur;
        uint32_t bit;
        int feld;
    };
    Angreifer angreifer[16];
    int anzahl = 0;
    for (int a = 15; a >= 0; --a) {
        const QuandelFigur& f = gQuandelFiguren[m][a];
        if (f.figur != Leer && f.figur != Bauer)
            angreifer[anzahl++] = {f.figur, QuandelTypBit[f.figur & 7], f.feld};
    }
    // Captures, most valuable victim first.
    for (int slot = 1; slot < 16; ++slot) {
        // Slot 0 holds the king, which is never a victim, so the loop starts at 1.
        const QuandelFigur& opfer = gQuandelFiguren[o][slot];
        if (opfer.figur == Leer) continue;
        const int t = opfer.feld;
        const uint32_t geschlagen = gQuandelBrett[t].figur;
        // Looks back from the target: with a step of 16, a pawn that takes on 52 stands on 35 or
        // 37.
        for (const int s : {t - schritt - 1, t - schritt + 1}) {
            if (!quandelAufBrett(s) || !istFigur(s, Bauer, m)) continue;
            const QuandelZug z = {Bauer, int16_t(s), int16_t(t), geschlagen, 0};
            if (t < 8 || t > 111)
                l.umwandlungen(z);
            else
                l.dazu(z);
        }
        for (int i = 0; i < anzahl; ++i) {
            // Two squares of the board are never more than 119 apart.
            const Angreifer& a = angreifer[i];
            const QuandelAngriffEintrag& e = angriff(t - a.feld);
            // The mask tells whether this piece could cover the difference on an empty board;
            // sliders then walk the line in between. A rook on 0 with a victim on 48 finds
            // richtung 16 and passes 16 and 32, which must be empty.
            if ((a.bit & e.maske) == 0) continue;
            if (a.figur != Koenig && a.figur != Springer) {
                int s = a.feld + e.richtung;
                while (s != t && gQuandelBrett[s].figur == Leer) s += e.richtung;
                if (s != t) continue;
            }
            l.dazu({a.figur, int16_t(a.feld), int16_t(t), geschlagen, 0});
        }
    }
    // Castling, short then long.
    for (int art = 0; art < 2; ++art) {
        const int16_t* paar = gQuandelRochadeFelder[2 * m + art];
        const QuandelZug z = {Koenig, paar[1], paar[0], 0, 1};
        if (QuandelZugMoeglich(&z)) l.dazu(z);
    }
    // Quiet moves.
    for (int a = 15; a >= 0; --a) {
        const QuandelFigur& f = gQuandelFiguren[m][a];
        const int von = f.feld;
        switch (f.figur) {
        case Leer:
            break;
        case Koenig:
        case Springer: {
            const int16_t* tabelle = f.figur == Koenig ? gQuandelRichtungen : gQuandelSpringer;
            for (int k = 7; k >= 0; --k) {
                const int t = von + tabelle[k];
                if (quandelAufBrett(t) && gQuandelBrett[t].figur == Leer)
                    l.dazu({f.figur, int16_t(von), int16_t(t), 0, 0});
            }
            break;
        }
        case Bauer: {
            const int t = von + schritt;
            if (!quandelAufBrett(t) || gQuandelBrett[t].figur != Leer) break;
            const QuandelZug z = {Bauer, int16_t(von), int16_t(t), 0, 0};
            if (t < 8 || t > 111) {
                l.umwandlungen(z);
                break;
            }
            l.dazu(z);
            const bool zweiteReihe = m == 0 ? (von >= 16 && von < 24) : (von >= 96 && von < 104);
            const int t2 = t + schritt;
            if (zweiteReihe && gQuandelBrett[t2].figur == Leer)
                l.dazu({Bauer, int16_t(von), int16_t(t2), 0, 0});
            break;
        }
        default: {
            // Directions 0 to 3 are straight and 4 to 7 diagonal: a rook takes the first half, a
            // bishop the second, a queen all eight.
            const int erste = f.figur == Laeufer ? 4 : 0;
            const int letzte = f.figur == Turm ? 3 : 7;
            for (int k = letzte; k >= erste; --k) {
                const int d = gQuandelRichtungen[k];
                for (int t = von + d; quandelAufBrett(t) && gQuandelBrett[t].figur == Leer; t += d)
                    l.dazu({f.figur, int16_t(von), int16_t(t), 0, 0});
            }
            break;
        }
        }
    }
    // En passant, only right after the double step.
    const QuandelZug& letzter = stapel(gQuandelPly - 1);
    if (istDoppelschritt(letzter)) {
        // The target is the skipped square: after 100 to 68 it is 84, reached from 67 or 69.
        // geschlagen stays 0 because the taken pawn does not stand on the target.
        const int16_t ziel = int16_t((letzter.von + letzter.nach) / 2);
        for (const int s : {letzter.nach - 1, letzter.nach + 1}) {
            if (!quandelAufBrett(s)) continue;
            const QuandelZug z = {Bauer, int16_t(s), ziel, 0, 1};
            if (QuandelZugMoeglich(&z)) l.dazu(z);
        }
    }
}
} // namespace

void QuandelInitAngriffe() {
    // Cleared first because the knight masks are added up: a second call would otherwise turn 16
    // into 32.
    for (auto& e : gQuandelAngriff) e = {0, 0};
    for (int r = 0; r < 8; ++r) {
        const int d = gQuandelRichtungen[r];
        for (int k = 1; k <= 7; ++k) {
            // Straight lines get queen 2 + rook 4 = 6, diagonals queen 2 + bishop 8 = 10. The loop
            // below adds the king's 1 for the neighbouring squares, so one step along a file ends
            // at 7.
            angriff(k * d).maske = r < 4 ? 6 : 10;
            angriff(k * d).richtung = d;
        }
    }
    for (int r = 0; r < 8; ++r) {
        angriff(gQuandelRichtungen[r]).maske += 1;
        angriff(gQuandelSpringer[r]).maske += 16;
        angriff(gQuandelSpringer[r]).richtung = gQuandelSpringer[r];
    }
}

bool QuandelKannAngreifen(uint32_t figur, int farbe, int16_t von, int16_t nach) {
    return quandelErreicht(figur, farbe, von, nach);
}

// Tells whether farbe attacks feld, whatever stands there, so it serves for empty squares and for
// defended pieces alike. Pinned attackers count too. A piece on feld itself does not, since
// difference 0 has an empty mask.
bool QuandelFeldAngegriffen(int farbe, int16_t feld) {
    const int schritt = gQuandelBauernschritt[farbe];
    for (const int s : {feld - schritt - 1, feld - schritt + 1})
        if (quandelAufBrett(s) && istFigur(s, Bauer, farbe)) return true;
    for (int a = 15; a >= 0; --a) {
        const QuandelFigur& f = gQuandelFiguren[farbe][a];
        if (f.figur == Leer || f.figur == Bauer) continue;
        // Two squares of the board are never more than 119 apart.
        const QuandelAngriffEintrag& e = angriff(feld - f.feld);
        if ((QuandelTypBit[f.figur & 7] & e.maske) == 0) continue;
        if (f.figur == Koenig || f.figur == Springer) return true;
        int s = f.feld + e.richtung;
        while (s != feld && gQuandelBrett[s].figur == Leer) s += e.richtung;
        if (s == feld) return true;
    }
    return false;
}

// True when no recorded move ended on feld, so a piece standing there has not moved. The walk back
// ends at the first entry with figur Leer, so one has to lie below the oldest move.
bool QuandelFigurBewegt(int16_t feld) {
    for (int i = gQuandelPly - 1; stapel(i).figur != Leer; --i)
        if (stapel(i).nach == feld) return false;
    return true;
}

// Bit 1 is the long side with the rook on heim - 4, bit 2 the short side with the rook on heim +
// 3. The rights are worked out from board and move stack each time, so taking a move back needs no
// restoring here.
int QuandelRochadeRechte(int farbe) {
    const int16_t heim = farbe == 0 ? 4 : 116;
    if (!istFigur(heim, Koenig, farbe) || !QuandelFigurBewegt(heim)) return 0;
    int rechte = 0;
    if (istFigur(heim - 4, Turm, farbe) && QuandelFigurBewegt(int16_t(heim - 4))) rechte |= 1;
    if (istFigur(heim + 3, Turm, farbe) && QuandelFigurBewegt(int16_t(heim + 3))) rechte |= 2;
    // Rights given up before the start position are not won back by the placement.
    return rechte & gQuandelStartRochade[farbe];
}

// Tests a move against the board as it stands. Except for castling it does not ask whether the
// mover's king is left attacked; QuandelZugLaesstSchach does that.
bool QuandelZugMoeglich(const QuandelZug* zug) {
    const int m = gQuandelAmZug;
    const int o = gQuandelGegner;
    const int von = zug->von;
    const int nach = zug->nach;
    if (!quandelAufBrett(von) || !quandelAufBrett(nach)) return false;
    if (zug->sonder != 0 && zug->figur == Koenig) {
        const int heim = m == 0 ? 4 : 116;
        if (von != heim || (nach != heim + 2 && nach != heim - 2)) return false;
        const int bit = nach > von ? 2 : 1;
        const int zwischen = (von + nach) / 2;
        // The cheap tests first: the squares must be empty.
        if (gQuandelBrett[nach].figur != Leer || gQuandelBrett[zwischen].figur != Leer)
            return false;
        // Castling long from 4 to 2 also needs 1 empty for the rook. That square may be attacked,
        // so it is missing from the tests below.
        if (bit == 1 && gQuandelBrett[nach - 1].figur != Leer) return false;
        if ((QuandelRochadeRechte(m) & bit) == 0) return false;
        return !QuandelFeldAngegriffen(o, int16_t(von)) &&
               !QuandelFeldAngegriffen(o, int16_t(zwischen)) &&
               !QuandelFeldAngegriffen(o, int16_t(nach));
    }
    if (zug->sonder != 0 && zug->figur == Bauer) {
        const QuandelZug& letzter = stapel(gQuandelPly - 1);
        if (!istDoppelschritt(letzter) || int(gQuandelBrett[letzter.nach].farbe) != o) return false;
        if (!istFigur(von, Bauer, m) || std::abs(von - letzter.nach) != 1) return false;
        return nach == (letzter.von + letzter.nach) / 2;
    }
    // What is left with sonder set is a promotion: figur is the new piece, while the board still
    // shows a pawn.
    const uint32_t typ = zug->sonder != 0 ? uint32_t(Bauer) : zug->figur;
    if (!istFigur(von, typ, m)) return false;
    const QuandelFeld& ziel = gQuandelBrett[nach];
    // Settles quiet moves as well: with geschlagen 0 the target must be empty, which the pawn
    // steps below rely on.
    if (ziel.figur != zug->geschlagen) return false;
    if (zug->geschlagen != 0 && int(ziel.farbe) != o) return false;
    if (typ == Bauer) {
        const int diff = nach - von;
        const int schritt = gQuandelBauernschritt[m];
        if (zug->geschlagen != 0) return std::abs(diff - schritt) == 1;
        if (diff == schritt) return true;
        if (diff != 2 * schritt) return false;
        const bool zweiteReihe = m == 0 ? (von >= 16 && von < 24) : (von >= 96 && von < 104);
        return zweiteReihe && gQuandelBrett[von + schritt].figur == Leer;
    }
    return quandelErreicht(typ, m, von, nach);
}

int QuandelErzeugeZuegeIn(QuandelZug* liste) {
    Liste l{liste, 0};
    erzeuge(l);
    return l.n;
}

void QuandelErzeugeZugliste() {
    gQuandelZuganzahl = QuandelErzeugeZuegeIn(gQuandelZugliste);
    gQuandelListenPos = 0;
}

// Adds the current move's four promotions behind the existing entries, where QuandelNaechsterZug
// reaches them later. The list gets copies, so clearing sonder afterwards changes only the current
// move.
void QuandelUmwandlungsEintraege() {
    Liste l{gQuandelZugliste, gQuandelZuganzahl};
    l.umwandlungen(gQuandelAktZug);
    gQuandelZuganzahl = l.n;
    gQuandelAktZug.sonder = 0;
}

void QuandelNaechsterZug() {
    if (gQuandelListenPos < gQuandelZuganzahl)
        gQuandelAktZug = gQuandelZugliste[gQuandelListenPos++];
    else
        gQuandelAktZug = gQuandelNullzug;
}

// Plays the move, tests the mover's king and takes the move back. The sides are not swapped in
// between, so gQuandelAmZug still names the mover; the king's square is read after the move, so a
// king move is judged on its target.
bool QuandelZugLaesstSchach(QuandelZug* zug) {
    QuandelMacheZug(zug);
    const bool schach =
        QuandelFeldAngegriffen(gQuandelGegner, gQuandelFiguren[gQuandelAmZug][0].feld);
    QuandelNimmZugZurueck(zug);
    return schach;
}

namespace {
// Pawn moves, captures, castling and promotions cannot be undone by later moves, so no earlier
// position returns across them. An empty entry ends the run as well.
inline bool umkehrbar(const QuandelZug& z) {
    return z.figur != Leer && z.figur != Bauer && z.geschlagen == 0 && z.sonder == 0;
}
} // namespace

// Counts half-moves, so fifty full moves are 100. The entry at gQuandelPly is included and must
// already hold the move last made.
int QuandelFuenfzigZuege() {
    int n = 0;
    for (int i = gQuandelPly; i > -kQuandelHistorie && umkehrbar(stapel(i)); --i) ++n;
    return n;
}

// Counts the present position too, so the least result is 1. Earlier positions are compared only
// at an even distance, where the same side is to move.
int QuandelWiederholungen() {
    int unten = gQuandelPly; // first entry that is not reversible
    while (unten > -kQuandelHistorie && umkehrbar(stapel(unten))) --unten;
    if (gQuandelPly - unten < 4) return 1;
    // Walk back through the run, following each moved piece; a position counts when every
    // piece stands where it stands now.
    struct Spur {
        int16_t jetzt;
        int16_t damals;
    };
    Spur spuren[32];
    int anzahl = 0;
    int abweichend = 0;
    int treffer = 1;
    for (int k = gQuandelPly; k > unten; --k) {
        const QuandelZug& z = stapel(k);
        int j = 0;
        while (j < anzahl && spuren[j].damals != z.nach) ++j;
        if (j == anzahl) {
            if (anzahl == 32) return treffer; // cannot happen with 32 pieces at most
            spuren[anzahl++] = {z.nach, z.nach};
        }
        // abweichend counts the pieces that are away from their present squares. After the knight
        // moves 6-37, 118-85, 37-6, 85-118 the walk back gives 1, 2, 1, 0, so the position four
        // half-moves earlier matches and the result is 2.
        if (spuren[j].damals == spuren[j].jetzt) ++abweichend;
        spuren[j].damals = z.von;
        if (spuren[j].damals == spuren[j].jetzt) --abweichend;
        // Now at the position after entry k - 1.
        if (((gQuandelPly - (k - 1)) & 1) == 0 && abweichend == 0) ++treffer;
    }
    return treffer;
}

namespace {
// Perft's legality test without making most moves: out of check, only king moves, pinned
// pieces and en passant can expose the king.
struct Legalitaet {
    int m, o, koenig;
    bool schach;
    int gefesselt[8];
    int anzahl = 0;

    // Looks along the eight lines from the king for an own piece with a fitting enemy slider
    // behind it; one pinned piece per line at most, so eight places are enough. In check the
    // search is skipped, because legal then plays every move out. The result holds only for the
    // position it was built in.
    Legalitaet() : m(gQuandelAmZug), o(gQuandelGegner), koenig(gQuandelFiguren[m][0].feld) {
        schach = QuandelFeldAngegriffen(o, int16_t(koenig));
        if (schach) return;
        for (int k = 0; k < 8; ++k) {
            const int d = gQuandelRichtungen[k];
            int t = koenig + d;
            while (quandelAufBrett(t) && gQuandelBrett[t].figur == Leer) t += d;
            if (!quandelAufBrett(t) || int(gQuandelBrett[t].farbe) != m) continue;
            const int eigene = t;
            t += d;
            while (quandelAufBrett(t) && gQuandelBrett[t].figur == Leer) t += d;
            if (!quandelAufBrett(t) || int(gQuandelBrett[t].farbe) != o) continue;
            const uint32_t typ = gQuandelBrett[t].figur;
            if (typ == Dame || typ == (k < 4 ? uint32_t(Turm) : uint32_t(Laeufer)))
                gefesselt[anzahl++] = eigene;
        }
    }

    // A pinned piece may still move along its line, so it is played out instead of refused. En
    // passant is too, since two pawns leave their squares and the pin search looks past only one
    // piece.
    bool legal(QuandelZug* z) const {
        if (schach || (z->sonder != 0 && z->figur == Bauer)) return !QuandelZugLaesstSchach(z);
        // Castling has had its king squares tested already. For other king moves the target alone
        // decides: out of check no slider aims at the king, so the king cannot be hiding the
        // square behind it.
        if (z->figur == Koenig) return z->sonder != 0 || !QuandelFeldAngegriffen(o, z->nach);
        for (int i = 0; i < anzahl; ++i)
            if (gefesselt[i] == z->von) return !QuandelZugLaesstSchach(z);
        return true;
    }
};

struct Zaehler {
    const Legalitaet* test;
    uint64_t n;
    void dazu(QuandelZug zug) {
        if (test->legal(&zug)) ++n;
    }
    // Whether the king is exposed does not depend on the new piece, so one test stands for all
    // four promotions.
    void umwandlungen(QuandelZug zug) {
        zug.sonder = 1;
        zug.figur = Dame;
        if (test->legal(&zug)) n += 4;
    }
};
} // namespace

namespace {
// The last ply of perft only counts, so its moves are found piece by piece in one pass
// (captures with the quiet moves) instead of victim by victim; the set is the same.
uint64_t zaehleBlaetter(const Legalitaet& test) {
    const int m = test.m;
    const int o = test.o;
    const int schritt = gQuandelBauernschritt[m];
    Zaehler z{&test, 0};
    const auto gegner = [o](int t) {
        const QuandelFeld& f = gQuandelBrett[t];
        return f.figur != Leer && f.figur != Koenig && int(f.farbe) == o;
    };
    for (int a = 15; a >= 0; --a) {
        const QuandelFigur& f = gQuandelFiguren[m][a];
        const int von = f.feld;
        switch (f.figur) {
        case Leer:
            break;
        case Koenig:
        case Springer: {
            const int16_t* tabelle = f.figur == Koenig ? gQuandelRichtungen : gQuandelSpringer;
            for (int k = 0; k < 8; ++k) {
                const int t = von + tabelle[k];
                if (!quandelAufBrett(t)) continue;
                if (gQuandelBrett[t].figur == Leer)
                    z.dazu({f.figur, int16_t(von), int16_t(t), 0, 0});
                else if (gegner(t))
                    z.dazu({f.figur, int16_t(von), int16_t(t), gQuandelBrett[t].figur, 0});
            }
            break;
        }
        case Bauer: {
            for (const int t : {von + schritt - 1, von + schritt + 1}) {
                if (!quandelAufBrett(t) || !gegner(t)) continue;
                const QuandelZug zug = {Bauer, int16_t(von), int16_t(t), gQuandelBrett[t].figur, 0};
                if (t < 8 || t > 111)
                    z.umwandlungen(zug);
                else
                    z.dazu(zug);
            }
            const int t = von + schritt;
            if (!quandelAufBrett(t) || gQuandelBrett[t].figur != Leer) break;
            const QuandelZug zug = {Bauer, int16_t(von), int16_t(t), 0, 0};
            if (t < 8 || t > 111) {
                z.umwandlungen(zug);
                break;
            }
            z.dazu(zug);
            const bool zweiteReihe = m == 0 ? (von >= 16 && von < 24) : (von >= 96 && von < 104);
            if (zweiteReihe && gQuandelBrett[t + schritt].figur == Leer)
                z.dazu({Bauer, int16_t(von), int16_t(t + schritt), 0, 0});
            break;
        }
        default: {
            const int erste = f.figur == Laeufer ? 4 : 0;
            const int letzte = f.figur == Turm ? 3 : 7;
            for (int k = erste; k <= letzte; ++k) {
                const int d = gQuandelRichtungen[k];
                int t = von + d;
                for (; quandelAufBrett(t) && gQuandelBrett[t].figur == Leer; t += d)
                    z.dazu({f.figur, int16_t(von), int16_t(t), 0, 0});
                if (quandelAufBrett(t) && gegner(t))
                    z.dazu({f.figur, int16_t(von), int16_t(t), gQuandelBrett[t].figur, 0});
            }
            break;
        }
        }
    }
    for (int art = 0; art < 2; ++art) {
        const int16_t* paar = gQuandelRochadeFelder[2 * m + art];
        const QuandelZug zug = {Koenig, paar[1], paar[0], 0, 1};
        if (QuandelZugMoeglich(&zug)) z.dazu(zug);
    }
    const QuandelZug& letzter = stapel(gQuandelPly - 1);
    if (istDoppelschritt(letzter)) {
        const int16_t ziel = int16_t((letzter.von + letzter.nach) / 2);
        for (const int s : {letzter.nach - 1, letzter.nach + 1}) {
            if (!quandelAufBrett(s)) continue;
            const QuandelZug zug = {Bauer, int16_t(s), ziel, 0, 1};
            if (QuandelZugMoeglich(&zug)) z.dazu(zug);
        }
    }
    return z.n;
}
} // namespace

// Counts the legal move sequences of the given length; depth 0 gives 1. From the usual start
// position depth 1 gives 16 pawn and 4 knight moves, 20 in all.
uint64_t QuandelPerft(int tiefe) {
    if (tiefe <= 0) return 1;
    const Legalitaet test;
    if (tiefe == 1) {
        return zaehleBlaetter(test);
    }
    QuandelZug liste[kQuandelMaxListe];
    const int n = QuandelErzeugeZuegeIn(liste);
    uint64_t summe = 0;
    const int m = test.m;
    const int o = test.o;
    for (int i = 0; i < n; ++i) {
        if (!test.legal(&liste[i])) continue;
        // The move has to be on the stack before the recursion, because the next level reads entry
        // gQuandelPly - 1 for en passant and castling rights.
        QuandelZug& z = gQuandelSpielzug[gQuandelPly];
        z = liste[i];
        QuandelMacheZug(&z);
        gQuandelAmZug = o;
        gQuandelGegner = m;
        ++gQuandelPly;
        summe += QuandelPerft(tiefe - 1);
        // Ply and sides go back before the move is undone, so QuandelNimmZugZurueck meets the same
        // state as QuandelMacheZug did.
        --gQuandelPly;
        gQuandelAmZug = m;
        gQuandelGegner = o;
        QuandelNimmZugZurueck(&gQuandelSpielzug[gQuandelPly]);
    }
    return summe;
}
