// The quandel engine's evaluation: tables built once per think, moves valued from them.
#include "quandel.h"

#include <algorithm>
#include <cstdlib>

// Values a position for the side to move and prices single moves as the change they bring.
// QuandelBewerte comes first: it sums material, turns the placement into control values, control
// into line reach and reach into piece-square values, then adds pawn structure. QuandelBewerteZug
// reads those tables, so its prices rest on the position they were built from, even deeper in the
// search. Only the pawn files follow the moves, with one entry per ply. King, bishop and knight
// against king bypasses the tables and uses a formula over the current piece lists.
int32_t gQuandelFeldwert[2][7][128];
int16_t gQuandelKontrolle[2][128];
// The second index is 0 for straight lines and 1 for diagonals.
int32_t gQuandelReichweite[2][2][128];
// QuandelBewerte fills ply 0 and QuandelBewerteZug derives ply p + 1 from ply p, so the moves
// leading to a node must be valued in order.
QuandelBauernEintrag gQuandelBauernlinien[kQuandelPfad][2];
int32_t gQuandelMaterialSumme = 0;
int32_t gQuandelUeberschuss = 0;
int32_t gQuandelSchwacheSeite = 1;
bool gQuandelKoenigsjagd = false;
QuandelPhase gQuandelPhase = Anfang;
bool gQuandelLaeuferSpringer = false;
bool gQuandelDunklerLaeufer = false;
// Both slots are overwritten for each matching piece of either colour, so they are meaningful only
// while gQuandelLaeuferSpringer is set, when one bishop and one knight are left.
int32_t gQuandelSpringerSlot = 0;
int32_t gQuandelLaeuferSlot = 0;

namespace {
const int8_t QuandelZentrumsAbstand[8] = {3, 2, 1, 0, 0, 1, 2, 3};
const int8_t QuandelVorrueckTabelle[8] = {0, 0, 0, 0, 3, 6, 12, 12};
const int8_t QuandelFreibauerTabelle[8] = {0, 0, 10, 20, 40, 60, 70, 0};
const int8_t QuandelBauernReihe[8] = {0, 0, 0, 2, 4, 8, 30, 0};
const int8_t QuandelBauernLinie[8] = {0, 0, 2, 5, 6, 2, 0, 0};

// By rank (rank 1 first) and file; high in the dark corners a1 and h8.
const int16_t QuandelEckTabelle[8][8] = {
    {930, 840, 750, 660, 570, 480, 390, 360}, {840, 780, 690, 600, 510, 420, 340, 390},
    {750, 690, 480, 420, 390, 220, 420, 480}, {660, 600, 420, 400, 400, 390, 510, 570},
    {570, 510, 390, 400, 400, 420, 600, 660}, {480, 420, 220, 390, 420, 480, 690, 750},
    {390, 340, 420, 510, 600, 690, 780, 840}, {360, 390, 480, 570, 660, 750, 840, 930},
};

int32_t gStarkeSeite = 0; // the side with bishop and knight

inline int cd(int x) {
    return QuandelZentrumsAbstand[x & 7];
}
inline int datei(int s) {
    return s & 7;
}
inline int reihe(int s) {
    return s >> 4;
}
inline int relReihe(int s, int c) {
    return c == 0 ? reihe(s) : 7 - reihe(s);
}
inline int manh(int a, int b) {
    return std::abs(datei(a) - datei(b)) + std::abs(reihe(a) - reihe(b));
}
inline int cheb(int a, int b) {
    return std::max(std::abs(datei(a) - datei(b)), std::abs(reihe(a) - reihe(b)));
}
inline int bits(unsigned x) {
    return __builtin_popcount(x & 0xFF);
}

// Ranks and files off the board count as holding no pawn, so callers can probe f - 1 or f + 1 at
// the edge without a check of their own.
inline bool bauerAuf(int c, int rel, int f) {
    if (rel < 0 || rel > 7 || f < 0 || f > 7) return false;
    const int s = (c == 0 ? rel : 7 - rel) * 16 + f;
    return gQuandelBrett[s].figur == Bauer && int(gQuandelBrett[s].farbe) == c;
}

// Pawn-structure part of a colour's value.
int32_t struktur(const QuandelBauernEintrag& e) {
    const unsigned linien = e.linien;
    const unsigned doppelt = e.doppelt;
    // A file is isolated when neither neighbour holds a pawn. Pawns on the a- and c-files alone
    // give linien 5, both isolated, so -40; a single doubled and isolated file costs 8 + 20 + 40 =
    // 68.
    const unsigned isoliert = linien & ~((linien << 1) | (linien >> 1)) & 0xFF;
    return -8 * bits(doppelt) - 20 * bits(isoliert) - 40 * bits(doppelt & isoliert);
}

// Higher is better for the strong side: the weak king near a corner of the bishop's colour, the
// other pieces close to it. With a dark bishop, weak king a1, strong king b3 and both minor pieces
// two king steps away, the value is 930 - 36 - 12 - 2 = 880.
int32_t laeuferSpringerFormel() {
    const int schwach = 1 - gStarkeSeite;
    const int w = gQuandelFiguren[schwach][0].feld;
    const int k = gQuandelFiguren[gStarkeSeite][0].feld;
    const int springer = gQuandelFiguren[gStarkeSeite][gQuandelSpringerSlot].feld;
    const int laeufer = gQuandelFiguren[gStarkeSeite][gQuandelLaeuferSlot].feld;
    // XOR 112 flips the rank, so with a light-squared bishop the high corners of the table become
    // a8 and h1.
    const int ecke = gQuandelDunklerLaeufer ? w : (w ^ 112);
    return QuandelEckTabelle[reihe(ecke)][datei(ecke)] - 12 * manh(k, w) - 6 * cheb(springer, w) -
           cheb(laeufer, w);
}

// Counts on the live board, so a pawn that is about to leave the file is still included as long as
// the move has not been made.
int bauernAufLinie(int c, int f) {
    int n = 0;
    for (int r = 1; r <= 6; ++r) {
        const QuandelFeld& q = gQuandelBrett[r * 16 + f];
        if (q.figur == Bauer && int(q.farbe) == c) ++n;
    }
    return n;
}

// A pawn leaves file f: the file drops out of doppelt when exactly two pawns stood there,
// out of linien when it held just the one.
void verlasseLinie(QuandelBauernEintrag& e, int c, int f) {
    const uint8_t bit = uint8_t(1u << f);
    // With three or more pawns nothing changes: the count is not 2, and the doppelt bit that is
    // still set protects the linien bit.
    if (bauernAufLinie(c, f) == 2)
        e.doppelt &= uint8_t(~bit);
    else if ((e.doppelt & bit) == 0)
        e.linien &= uint8_t(~bit);
}
} // namespace

// Needs finished piece lists with each king in slot 0, and gQuandelAmZug and gQuandelGegner set.
// The steps build on each other: control must be complete before reach sums it, and the pawn step
// adjusts values that the piece-square step has written.
int32_t QuandelBewerte() {
    // 1. Material and counts.
    int anzahl[2] = {0, 0};
    int32_t material[2] = {0, 0};
    int laeufer[2] = {0, 0};
    int springer[2] = {0, 0};
    int phase = 0;
    for (int c = 0; c < 2; ++c) {
        // Starting at slot 1 leaves the king out, so the material limits below compare only the
        // other pieces.
        for (int slot = 1; slot < 16; ++slot) {
            const QuandelFigur& f = gQuandelFiguren[c][slot];
            if (f.figur == Leer) continue;
            ++anzahl[c];
            material[c] += gQuandelFigurWert[f.figur];
            switch (f.figur) {
            case Dame:
                phase += 4;
                break;
            case Turm:
                phase += 2;
                break;
            case Laeufer:
                phase += 1;
                ++laeufer[c];
                gQuandelLaeuferSlot = slot;
                break;
            case Springer:
                phase += 1;
                ++springer[c];
                gQuandelSpringerSlot = slot;
                break;
            default:
                break;
            }
        }
    }
    gQuandelMaterialSumme = material[0] + material[1];
    // Stays 0 until both sides together exceed 8192. A full set with the initial piece values sums
    // to 19732, which gives 11540 >> 8 = 45.
    gQuandelUeberschuss = std::max(0, gQuandelMaterialSumme - 8192) >> 8;
    gQuandelSchwacheSeite = material[0] < material[1] ? 0 : 1;
    const int32_t differenz = std::abs(material[0] - material[1]);
    // Half of the sum less the difference is exactly the weaker side's material. A rook against a
    // bishop qualifies: 773 is within the limit and the difference 1216 - 773 = 443 just reaches
    // it. Equal material never does, so the default of side 1 above has no effect then.
    gQuandelKoenigsjagd = ((gQuandelMaterialSumme - differenz) >> 1) <= 1546 && differenz >= 443;
    // A full set counts 24: each side has 4 for the queen, 4 for the rooks and 4 for the minor
    // pieces.
    gQuandelPhase = phase > 16 ? Anfang : (phase >= 9 ? Mitte : Ende);

    const int me = gQuandelAmZug;
    const int op = gQuandelGegner;

    // 2. King, bishop and knight against king.
    gQuandelLaeuferSpringer = false;
    // Pawns are counted too, so bishop and knight must be the only pieces beside the kings. This
    // branch returns before the tables are rebuilt; QuandelBewerteZug must then stay on its
    // formula path, as they may still describe an earlier position.
    if (anzahl[0] + anzahl[1] == 2) {
        for (int c = 0; c < 2; ++c) {
            if (laeufer[c] == 1 && springer[c] == 1) {
                gQuandelLaeuferSpringer = true;
                gStarkeSeite = c;
                const int s = gQuandelFiguren[c][gQuandelLaeuferSlot].feld;
                // File and rank of equal parity mean a dark square: a1 is 0 and gives 0, while f1
                // is 5 and gives 1, a light square.
                gQuandelDunklerLaeufer = ((s ^ (s >> 4)) & 1) == 0;
                const int32_t wert = 1541 + laeuferSpringerFormel();
                return me == c ? wert : -wert;
            }
        }
    }

    // 3. Control values.
    for (int s = 0; s < 128; ++s) {
        if (!quandelAufBrett(s)) continue;
        const int f = datei(s);
        const int r = reihe(s);
        // The centre term is 8 on d4, 5 one step away, 2 at two and 0 beyond. The advance term
        // grows with material: on the seventh rank it is 12 * 53 >> 5 = 19 at a surplus of 45, but
        // 3 at a surplus of 0. Black gets the same number on the mirrored rank.
        const int wert = std::max(0, 8 - 3 * (cd(f) + cd(r))) +
                         ((QuandelVorrueckTabelle[r] * (gQuandelUeberschuss + 8)) >> 5);
        gQuandelKontrolle[0][s] = int16_t(wert);
        gQuandelKontrolle[1][s ^ 112] = int16_t(wert);
    }

    // 4. Pressure on a king that can no longer castle short.
    if (gQuandelUeberschuss > 0) {
        // At a surplus of 45 each square next to the king gains 159 >> 3 = 19. This has to precede
        // the reach step, which is how lines towards the king become worth more to the attacking
        // side.
        const int16_t zusatz = int16_t((3 * gQuandelUeberschuss + 24) >> 3);
        for (int c = 0; c < 2; ++c) {
            const int o = 1 - c;
            if ((QuandelRochadeRechte(o) & 2) != 0) continue;
            const int k = gQuandelFiguren[o][0].feld;
            for (const int16_t d : gQuandelRichtungen)
                if (quandelAufBrett(k + d)) gQuandelKontrolle[c][k + d] += zusatz;
        }
    }

    // 5. Line reach.
    for (int c = 0; c < 2; ++c) {
        for (int s = 0; s < 128; ++s) {
            if (!quandelAufBrett(s)) continue;
            gQuandelReichweite[c][0][s] = 0;
            gQuandelReichweite[c][1][s] = 0;
            for (int k = 7; k >= 0; --k) {
                const int d = gQuandelRichtungen[k];
                const int art = k < 4 ? 0 : 1;
                const uint32_t eigene = art == 0 ? uint32_t(Turm) : uint32_t(Laeufer);
                int32_t summe = 0;
                bool halb = false;
                // The blocking square itself still counts in full. A pawn of either colour ends
                // the line, while a king, a knight or the other kind of slider only halves what
                // lies behind; queens and pieces of the same kind let the line through. Control 8,
                // then 8 under a knight, then 5 gives 8 + 8 + 2 = 18, stored as 4.
                for (int t = s + d; quandelAufBrett(t); t += d) {
                    const int32_t w = gQuandelKontrolle[c][t];
                    summe += halb ? (w >> 1) : w;
                    const uint32_t typ = gQuandelBrett[t].figur;
                    if (typ == Bauer) break;
                    if (typ != Leer && typ != Dame && typ != eigene) halb = true;
                }
                gQuandelReichweite[c][art][s] += summe >> 2;
            }
        }
    }

    // 6. Piece-square values.
    int koenig[2] = {gQuandelFiguren[0][0].feld, gQuandelFiguren[1][0].feld};
    for (int c = 0; c < 2; ++c) {
        for (int s = 0; s < 128; ++s) {
            if (!quandelAufBrett(s)) continue;
            const int f = datei(s);
            const int r = reihe(s);
            const int rr = relReihe(s, c);
            int32_t* w = nullptr;
            if (gQuandelKoenigsjagd) {
                int32_t k;
                if (c == gQuandelSchwacheSeite) {
                    // Draws the weak king's value down towards the edge: 128 in the centre, but 80
                    // - 36 - 16 = 28 in a corner.
                    k = (8 - cd(rr)) * 16 - 12 * cd(f);
                    if (cd(rr) == 3) k -= 16;
                } else {
                    // Rewards walking towards the weak king, 4 per step of file or rank. The
                    // target is that king's square when the tables were built and does not follow
                    // it during the search.
                    k = (32 - manh(s, koenig[1 - c])) * 4;
                    if (cd(rr) > 1 || cd(f) == 3) k -= 16;
                }
                gQuandelFeldwert[c][Koenig][s] = k;
                for (uint32_t t = Dame; t <= Springer; ++t) gQuandelFeldwert[c][t][s] = 0;
            } else {
                // While material is above the surplus limit the king has no square preference;
                // below it a corner costs 12 and the centre nothing.
                gQuandelFeldwert[c][Koenig][s] = gQuandelUeberschuss > 0 ? 0 : -2 * (cd(f) + cd(r));
                const int32_t gerade = gQuandelReichweite[c][0][s];
                const int32_t schraeg = gQuandelReichweite[c][1][s];
                gQuandelFeldwert[c][Dame][s] = (gerade + schraeg) >> 2;
                gQuandelFeldwert[c][Turm][s] = gerade;
                gQuandelFeldwert[c][Laeufer][s] = schraeg;
                int32_t sp = 0;
                for (const int16_t d : gQuandelSpringer)
                    if (quandelAufBrett(s + d)) sp += gQuandelKontrolle[c][s + d];
                gQuandelFeldwert[c][Springer][s] = (sp >> 1) - 3 * (cd(f) + cd(r));
            }
            // The file weight grows with the advance. An e-pawn is worth 6 * 3 - 12 = 6 on its
            // second rank and 6 * 5 - 12 + 2 = 20 on its fourth, so the double step gains 14
            // before the structure bonuses.
            w = &gQuandelFeldwert[c][Bauer][s];
            *w = (rr == 0 || rr == 7)
                     ? 0
                     : QuandelBauernLinie[f] * (rr + 2) - 12 + QuandelBauernReihe[rr];
            gQuandelFeldwert[c][Leer][s] = 0;
        }
    }

    // 7. Pawn structure and passed pawns.
    unsigned P[2][8] = {};
    for (int c = 0; c < 2; ++c) {
        for (int rr = 1; rr <= 6; ++rr)
            for (int f = 0; f < 8; ++f)
                if (bauerAuf(c, rr, f)) P[c][rr] |= 1u << f;
        uint8_t linien = 0;
        uint8_t doppelt = 0;
        for (int f = 0; f < 8; ++f) {
            int n = 0;
            for (int rr = 1; rr <= 6; ++rr) n += (P[c][rr] >> f) & 1;
            if (n >= 1) linien |= uint8_t(1u << f);
            if (n >= 2) doppelt |= uint8_t(1u << f);
        }
        gQuandelBauernlinien[0][c] = {linien, doppelt};
    }
    const int32_t turmBonus = gQuandelPhase == Ende ? 30 : (gQuandelPhase == Mitte ? 25 : 20);
    for (int c = 0; c < 2; ++c) {
        const int o = 1 - c;
        unsigned frei = 0xFF;
        unsigned reihen = 0;
        unsigned unten = 0;
        for (int rr = 1; rr <= 6; ++rr) {
            // Keeps the files on which colour c has no pawn on a lower rank, there or next door.
            // An enemy pawn on such a square has no c pawn ahead that could block or capture it,
            // so it is passed. Clearing is permanent as the loop climbs, and unten is updated last
            // so that a rank does not affect itself.
            frei &= ~(unten | (unten << 1) | (unten >> 1)) & 0xFF;
            // Once a passed enemy pawn is met its file stays marked for the higher ranks, the
            // squares behind that pawn. A passed black pawn on d4 marks d4 to d7, and the rr == 6
            // case below extends this to d8. Rooks of both colours gain there.
            reihen |= frei & P[o][7 - rr];
            for (int f = 0; f < 8; ++f) {
                const int s = (c == 0 ? rr : 7 - rr) * 16 + f;
                int bonus = 0;
                if (bauerAuf(c, rr, f - 1) || bauerAuf(c, rr, f + 1)) bonus += 10;
                if (bauerAuf(c, rr, f)) bonus += 5;
                if (bauerAuf(c, rr - 1, f - 1) && f <= 3)
                    bonus += 5;
                else if (bauerAuf(c, rr - 1, f + 1) && f >= 6)
                    bonus += 5;
                if (bauerAuf(c, rr + 1, f - 1) && f >= 5) bonus += 5;
                if (bauerAuf(c, rr + 1, f + 1) && f <= 2) bonus += 5;
                // The cap keeps the centre files ahead: a pawn beside the square earns 10 on the
                // c-file but only 5 on the a-file.
                bonus = std::min(bonus, (f >= 2 && f <= 5) ? 10 : 5);
                gQuandelFeldwert[c][Bauer][s] += bonus;
                // Replaces the ordinary value instead of adding to it. 7 - rr is the rank seen
                // from the pawn's own side, so a passed black pawn on d4 (rr 3) gets entry 4,
                // which is 40.
                if ((frei >> f) & 1)
                    gQuandelFeldwert[o][Bauer][s] = QuandelFreibauerTabelle[7 - rr];
                if ((reihen >> f) & 1) {
                    gQuandelFeldwert[0][Turm][s] += turmBonus;
                    gQuandelFeldwert[1][Turm][s] += turmBonus;
                    if (rr == 6) {
                        const int weiter = s + gQuandelBauernschritt[c];
                        gQuandelFeldwert[0][Turm][weiter] += turmBonus;
                        gQuandelFeldwert[1][Turm][weiter] += turmBonus;
                    }
                }
            }
            unten = P[c][rr];
        }
    }

    // 8. Result for the side to move.
    int32_t wert = struktur(gQuandelBauernlinien[0][me]) - struktur(gQuandelBauernlinien[0][op]);
    // The lists include the kings here, whose equal piece values cancel between the two sides.
    for (int c = 0; c < 2; ++c) {
        int32_t summe = 0;
        for (const QuandelFigur& f : gQuandelFiguren[c]) {
            if (f.figur == Leer) continue;
            summe += gQuandelFigurWert[f.figur] + gQuandelFeldwert[c][f.figur][f.feld];
        }
        wert += c == me ? summe : -summe;
    }
    return wert;
}

// Call it before the move is made, with gQuandelPly at 0 or more and below kQuandelPfad - 1, since
// entry p is read and p + 1 written. The result is the gain for the side to move, without looking
// at replies.
int32_t QuandelBewerteZug(QuandelZug* zug, int32_t wurzelWert) {
    const int me = gQuandelAmZug;
    const int op = gQuandelGegner;
    const int p = gQuandelPly;

    if (gQuandelLaeuferSpringer) {
        // Only the lone king has anything to capture here, so the flat value is for winning the
        // bishop or knight.
        if (zug->geschlagen != 0) return 773;
        // The formula reads live piece squares, so the move is made and taken back around the
        // second call. The difference is a gain for the strong side and changes sign for the lone
        // king.
        const int32_t vorher = laeuferSpringerFormel();
        QuandelMacheZug(zug);
        const int32_t nachher = laeuferSpringerFormel();
        QuandelNimmZugZurueck(zug);
        const int32_t d = nachher - vorher;
        return me == gStarkeSeite ? d : -d;
    }

    gQuandelBauernlinien[p + 1][0] = gQuandelBauernlinien[p][0];
    gQuandelBauernlinien[p + 1][1] = gQuandelBauernlinien[p][1];
    QuandelBauernEintrag& neuMe = gQuandelBauernlinien[p + 1][me];
    QuandelBauernEintrag& neuOp = gQuandelBauernlinien[p + 1][op];
    const QuandelBauernEintrag& altMe = gQuandelBauernlinien[p][me];
    const QuandelBauernEintrag& altOp = gQuandelBauernlinien[p][op];

    const uint32_t figur = zug->figur;
    const int von = zug->von;
    const int nach = zug->nach;
    int32_t v = gQuandelFeldwert[me][figur][nach] - gQuandelFeldwert[me][figur][von];

    const uint32_t geschlagen = zug->geschlagen;
    if (geschlagen != 0) {
        v += gQuandelFigurWert[geschlagen] + gQuandelFeldwert[op][geschlagen][nach];
        // wurzelWert is seen from gQuandelPartieAmZug, so a negative value puts that side behind.
        // The side behind by 256 or more pays 32 for capturing a piece, which discourages trades;
        // with little material left every capture pays it, though only once.
        const int hinten = wurzelWert < 0 ? gQuandelPartieAmZug : 1 - gQuandelPartieAmZug;
        const bool zurueck = geschlagen != Bauer && std::abs(wurzelWert) >= 256 && me == hinten;
        if (zurueck || gQuandelMaterialSumme < 3092) v -= 32;
    }

    // A promotion carries the new piece in figur, so a special move with a pawn in figur can only
    // be en passant.
    const bool enPassant = zug->sonder != 0 && figur == Bauer;
    if ((figur == Bauer && geschlagen != 0) || enPassant) {
        const uint8_t ziel = uint8_t(1u << datei(nach));
        // A pawn arriving on a file that already has one makes it doubled; otherwise the file
        // becomes occupied. Captures change file, so this cannot disturb the bit that
        // verlasseLinie then clears for the old one.
        if (neuMe.linien & ziel)
            neuMe.doppelt |= ziel;
        else
            neuMe.linien |= ziel;
        verlasseLinie(neuMe, me, datei(von));
        v += struktur(neuMe) - struktur(altMe);
    }
    if (geschlagen == Bauer || enPassant) {
        // Here the old value comes first: damage to the opponent's structure is a gain for the
        // mover.
        verlasseLinie(neuOp, op, datei(nach));
        v += struktur(altOp) - struktur(neuOp);
    }

    if (zug->sonder != 0) {
        if (enPassant) {
            // The captured pawn stands one step behind the target square, and geschlagen is 0 for
            // en passant, so its value has not been added above.
            v += 256 + gQuandelFeldwert[op][Bauer][nach - gQuandelBauernschritt[me]];
        } else if (figur == Koenig) {
            int16_t turmNach = 0;
            int16_t turmVon = 0;
            QuandelRochadeTurm(zug->nach, &turmNach, &turmVon);
            v += gQuandelFeldwert[me][Turm][turmNach] - gQuandelFeldwert[me][Turm][turmVon];
            v += (nach & 4) != 0 ? 32 : 4;
        } else {
            // Adding the new piece's value on von cancels the term subtracted at the start,
            // because it was a pawn that stood there. What remains is the new piece on nach less
            // the pawn on von; a queen gains 2304 - 256 = 2048 before square values.
            v += gQuandelFigurWert[figur] + gQuandelFeldwert[me][figur][von] - 256 -
                 gQuandelFeldwert[me][Bauer][von];
            // Must be a copy, as neuMe is changed on the next line.
            const QuandelBauernEintrag vorher = neuMe;
            verlasseLinie(neuMe, me, datei(von));
            v += struktur(neuMe) - struktur(vorher);
        }
    }
    return v;
}
