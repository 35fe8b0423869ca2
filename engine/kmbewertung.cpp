// Evaluation of the own engine: phases, square tables and the terms of a move.
#include "kmengine.h"

#include <cmath>

namespace {
// Black pieces carry positive codes and white ones negative, so dropping the sign leaves the kind
// of piece for both colours.
inline int pieceArt(int code) {
    return qAbs(code);
}
} // namespace

// With both flags set, fPhase becomes Startphase1 while fStartphase2 still ends up true. drohung
// reads that flag and not fPhase, so both are set together here. The endgame is not chosen here
// but in bereiteBewertungVor.
void KmEngine::setzePhase(bool startphase1, bool startphase2) {
    fPhase =
        startphase1 ? Phase::Startphase1 : (startphase2 ? Phase::Startphase2 : Phase::Mittelphase);
    fStartphase2 = startphase2;
}

// Returns a one-letter mark and writes the full name into name. The case labels are plain numbers,
// so renumbering Phase would change the texts without a compiler error.
QString KmEngine::phasenText(QString& name) const {
    switch (fPhase) {
    case 0:
        name = QStringLiteral("Startphase 1");
        return QStringLiteral("S");
    case 1:
        name = QStringLiteral("Startphase 2");
        return QStringLiteral("T");
    case 2:
        name = QStringLiteral("Mittelphase");
        return QStringLiteral("M");
    case 3:
        name = QStringLiteral("Finale");
        return QStringLiteral("F");
    case 4:
        name = QStringLiteral("Wandlung");
        return QStringLiteral("W");
    default:
        name = QStringLiteral("undefiniert");
        return QStringLiteral("-");
    }
}

// Squares are numbered row times 10 plus column, so division and remainder split them. The result
// is four times the straight-line distance, cut to an integer: a straight step gives 4, a diagonal
// one 5 (from 5.65), a knight's jump 8 (from 8.94). The limits in tauschWert are in these units.
int KmEngine::feldAbstand(int a, int b) {
    const int dr = b / 10 - a / 10;
    const int df = b % 10 - a % 10;
    return int(4.0 * std::sqrt(double(dr * dr + df * df)));
}

// Has to run after setzePhase and before bewerteZug, which reads the phase and square tables
// prepared here.
void KmEngine::bereiteBewertungVor() {
    fFigurenSchwarz = 0;
    fFigurenWeiss = 0;
    for (int f = 22; f <= 99; ++f) {
        const int code = fBrett[f];
        if (code == 0 || code == Figur::Rand) continue;
        if (code == Figur::Koenig) fKoenigSchwarz = f;
        if (code == -Figur::Koenig) fKoenigWeiss = f;
        fMaterial += code;
        // Queens, rooks, bishops and knights count as pieces; kings and pawns fall to the default.
        switch (code) {
        case 600:
        case 1100:
        case 360:
        case 361:
            ++fFigurenSchwarz;
            break;
        case -600:
        case -1100:
        case -360:
        case -361:
            ++fFigurenWeiss;
            break;
        default:
            break;
        }
    }
    // Six or fewer pieces of both sides together turn the middlegame into the endgame. The opening
    // phases stay as they are, however few pieces remain.
    if (fPhase == Phase::Mittelphase && fFigurenSchwarz + fFigurenWeiss < 7) fPhase = Phase::Finale;
    // These values feed erzeuge and bauernWert. The middlegame has no branch of its own and keeps
    // what the members already hold.
    if (fPhase == Phase::Startphase1) {
        fBauernzugVierte = 0;
        fBauernzugDritte = 0;
        fBauernwert3 = 120;
        fBauernwert2 = 130;
    } else if (fPhase == Phase::Startphase2) {
        fBauernzugVierte = 10;
        fBauernzugDritte = 20;
        fBauernwert3 = 130;
        fBauernwert2 = 150;
    } else if (fPhase == Phase::Finale) {
        fBauernzugBasis = 2;
    }
    // Both tables must start at zero, because the later steps add to entries or test them for
    // zero.
    for (int i = 0; i < 100; ++i) fFeldwerteWeiss[i] = fFeldwerteSchwarz[i] = 0;

    if (fPhase == Phase::Startphase1 || fPhase == Phase::Startphase2) {
        // Development: pieces belong on their own three ranks for now.
        for (int row = 2; row <= 9; ++row)
            for (int col = 2; col <= 9; ++col) {
                const int f = row * 10 + col;
                const bool rand = col == 2 || col == 9;
                // The table is written from White's side, with home rows 7 to 9; the rows beyond
                // cost 25. A knight going from 98 to 77 gains 12 - (-7) = 19, while going to the
                // edge square 79 gains -7 - (-7) = 0.
                int w = -25;
                if (row == 7)
                    w = rand ? -7 : 12;
                else if (row == 8)
                    w = rand ? -7 : 0;
                else if (row == 9)
                    w = -7;
                fFeldwerteWeiss[f] = w;
                // Mirror rank for rank.
                fFeldwerteSchwarz[(11 - row) * 10 + col] = w;
            }
        // Lifts the four centre squares out of the -25 area, so that a piece may go there without
        // loss.
        if (fPhase == Phase::Startphase2)
            for (int f : {55, 56, 65, 66}) fFeldwerteWeiss[f] = fFeldwerteSchwarz[f] = 8;
        return;
    }

    for (int f : {55, 56, 65, 66}) fFeldwerteWeiss[f] = fFeldwerteSchwarz[f] = 8;
    for (int f : {44, 45, 46, 47, 57, 67, 77, 76, 75, 74, 64, 54})
        fFeldwerteWeiss[f] = fFeldwerteSchwarz[f] = 4;
    // Adds 50 minus 8 per square of distance, up to four rows and columns around the king. The
    // king's own square gets 50, a straight neighbour 42, and the far corner of the window 50 -
    // 45.25, which is cut to 4 if the entry was zero.
    auto anziehung = [](qint32* tabelle, int koenig) {
        const int kr = koenig / 10;
        const int kf = koenig % 10;
        for (int row = qMax(kr - 4, 2); row <= qMin(kr + 4, 9); ++row)
            for (int col = qMax(kf - 4, 2); col <= qMin(kf + 4, 9); ++col) {
                const int dr = row - kr;
                const int df = col - kf;
                qint32& e = tabelle[row * 10 + col];
                e = qint32(double(e) + 50.0 - 8.0 * std::sqrt(double(dr * dr + df * df)));
            }
    };
    // Each side is drawn to the other side's king, so table and king are crossed.
    anziehung(fFeldwerteWeiss, fKoenigSchwarz);
    anziehung(fFeldwerteSchwarz, fKoenigWeiss);
    const int grund = fPhase == Phase::Mittelphase ? -10 : -3;
    for (qint32* t : {fFeldwerteWeiss, fFeldwerteSchwarz}) {
        // Zero means that neither the centre values nor the pull of the king reached the square,
        // since the pull adds at least 4. An edge square near the enemy king therefore keeps its
        // bonus.
        for (int col = 2; col <= 9; ++col)
            for (int row : {2, 9})
                if (t[row * 10 + col] == 0) t[row * 10 + col] = grund;
        for (int row = 3; row <= 8; ++row)
            for (int col : {2, 9})
                if (t[row * 10 + col] == 0) t[row * 10 + col] = -3;
    }
}

// Expects the move to be on the board already, because the moved piece is read from its target
// square. geschlagen is the code that stood there before. The terms ending in Vor must hold the
// counts from before the move, as most terms are differences against them. The result is added to
// zug->wert, not assigned.
void KmEngine::bewerteZug(bool schwarz, Zug* zug, int geschlagen, BewerteterZug* bz) {
    qint32* t = bz->terme;
    for (int i : {1, 2, 3, 4, 6, 8, 10, 12, 14, 21, 22, 23, 24}) t[i] = 0;
    const int von = zugVon(*zug);
    const int nach = zug->nach;
    const int art = pieceArt(fBrett[nach]);

    // An even exchange is valued by tauschWert alone, and a nonzero result ends the valuation. A
    // quiet move earns its threat term only if the opponent has no threat of its own.
    if (zug->flags & ZugFlag::Schlag) {
        const int ta = tauschWert(schwarz, nach, geschlagen);
        t[Term::ta] = ta;
        zug->wert = qint16(zug->wert + ta);
        if (ta != 0) return;
    } else if (drohung(!schwarz) == 0) {
        t[Term::dr] = drohung(schwarz);
    }

    if (fPhase == Phase::Startphase1 || fPhase == Phase::Startphase2) {
        t[Term::er] = oeffnungsBonus(zug);
    } else if (fPhase == Phase::Finale || fPhase == Phase::Wandlung) {
        t[Term::fi] = endspielTerm(zug, schwarz);
    } else if (fPhase == Phase::Mittelphase) {
        // Measures the change in pawn structure, held within -31 and 31: a gain of 50 counts as
        // 31.
        int bk = bauernStruktur(schwarz) - t[Term::bauernVor];
        if (bk > 30) bk = 31;
        if (bk < -30) bk = -31;
        t[Term::bk] = bk;
    }

    if (art != Figur::Bauer && art != Figur::Koenig) {
        const qint32* eigen = schwarz ? fFeldwerteSchwarz : fFeldwerteWeiss;
        // The gain is the table value of the target minus that of the origin. In the opening
        // phases a queen gets no credit for a better square but still pays for a worse one.
        int ww = eigen[nach] - eigen[von];
        if (art == Figur::Dame && ww > 0 && fPhase <= Phase::Startphase2) ww = 0;
        t[Term::ww] = ww;
    }

    // Fills the three part terms that the switch over the kind of piece sums up, so it must come
    // first.
    beweglichkeit(schwarz, bz);

    int r = 0;
    if (fPhase == Phase::Startphase2) {
        t[Term::ngk] = 0;
    } else if (t[Term::zonenAngriffeVor] != 20000) {
        // r goes in as a request for the edge value and comes back as that value, or 0 outside the
        // endgame.
        r = 1;
        schachTerm(schwarz, &t[Term::nek], &r);
        t[Term::gkr] = r;
        // Fewer attacked squares around the own king than before is a gain: 3 before and 1 now
        // gives 20. The marker 20000 is no count and must not enter the subtraction.
        t[Term::nek] = t[Term::nek] == 20000 ? 0 : (t[Term::zonenAngriffeVor] - t[Term::nek]) * 10;
    }

    // A piece that leaves its home square also takes its moves from there out of the count, so its
    // own part is dropped and the parts of the other pieces remain.
    switch (art) {
    case Figur::Bauer:
        t[Term::turmTeil] = 0;
        t[Term::gf] = t[Term::laeuferTeil] + t[Term::springerTeil];
        break;
    case Figur::Springer:
        t[Term::springerTeil] = 0;
        t[Term::gf] = t[Term::turmTeil] + t[Term::laeuferTeil];
        break;
    case Figur::Laeufer:
        t[Term::laeuferTeil] = 0;
        t[Term::gf] = t[Term::turmTeil] + t[Term::springerTeil];
        break;
    case Figur::Turm:
        // Along a row square numbers differ by at most 7, so a difference above 9 means the rook
        // has left its row.
        if (qAbs(von - nach) > 9) t[Term::turmTeil] = 0;
        t[Term::gf] = t[Term::turmTeil] + t[Term::laeuferTeil] + t[Term::springerTeil];
        break;
    default:
        t[Term::gf] = t[Term::turmTeil] + t[Term::laeuferTeil] + t[Term::springerTeil];
        break;
    }
    if (art == Figur::Koenig) {
        const bool recht = schwarz ? (Rochaderechte::hat(fRochaden, Rochaderechte::schwarzLang) ||
                                      Rochaderechte::hat(fRochaden, Rochaderechte::schwarzKurz))
                                   : (Rochaderechte::hat(fRochaden, Rochaderechte::weissLang) ||
                                      Rochaderechte::hat(fRochaden, Rochaderechte::weissKurz));
        // While a castling right is left, more freedom for the king brings no bonus, but less
        // freedom still costs.
        if (recht && t[Term::fek] > 0) t[Term::fek] = 0;
        auto ecke = [](int f) { return f == 22 || f == 29 || f == 92 || f == 99; };
        if (ecke(von))
            t[Term::fek] += 16;
        else if (ecke(nach))
            t[Term::fek] -= 16;
    }

    // r above 30 is the 48 from gegnerKoenigAmRand. Halving the other terms lets the edge value or
    // the endgame term dominate. The shift rounds down, so 15 becomes 7 and -15 becomes -8.
    if (fPhase == Phase::Wandlung || r > 30) {
        for (int i :
             {Term::gf, Term::ww, Term::be, Term::fek, Term::dr, Term::ngk, Term::nek, Term::bk})
            t[i] >>= 1;
    } else if (fPhase == Phase::Startphase1 || fPhase == Phase::Startphase2) {
        for (int i : {Term::ngk, Term::nek, Term::fek}) t[i] >>= 1;
        const bool gegnerHaelfte = schwarz ? nach >= 61 : nach <= 59;
        if (t[Term::be] > 1 && gegnerHaelfte) t[Term::be] >>= 1;
    }

    const int s = t[Term::ww] + t[Term::er] + t[Term::be] + t[Term::ngk] + t[Term::nek] +
                  t[Term::fek] + t[Term::gf] + t[Term::fi] + t[Term::gkr] + t[Term::dr] +
                  t[Term::bk];
    zug->wert = qint16(zug->wert + stauche(s));
}

// Beyond 48 in either direction only a third of the excess counts: 78 becomes 58 and -78 becomes
// -58. This limits how far positional terms can outweigh material.
int KmEngine::stauche(int summe) {
    if (summe > 48) return int(48.0 + double(summe - 48) / 3.0);
    if (summe < -48) return int(double(summe + 48) / 3.0 - 48.0);
    return summe;
}

// Like stauche, but beyond 24 only a quarter counts: 41 becomes 29.
int KmEngine::weiche(int x) {
    if (x > 24) return 25 + (x - 25) / 4;
    if (x < -24) return (x + 25) / 4 - 25;
    return x;
}

// Counts moves by purpose from a list that ends with von == 0. Squares hit in the enemy king's
// zone are removed from the member list so that each counts once; koenigsZonen has to rebuild that
// list before the next count.
void KmEngine::zaehleKoenigsumfeld(Zug* liste, bool schwarz, int* mobil, int* zone, int* koenig,
                                   int* turm, int* laeufer, int* springer) {
    *zone = *koenig = *turm = *laeufer = *springer = 0;
    int n = 0;
    int c6 = 0;
    QList<int>& gegnerZone = schwarz ? fKoenigszoneWeiss : fKoenigszoneSchwarz;
    const int gegnerKoenig = gegnerZone.isEmpty() ? 0 : gegnerZone.first();
    // The zone list holds only empty neighbours of the king, so own pieces already standing beside
    // him are counted separately here.
    if (istSpielfeld(gegnerKoenig)) {
        for (int d : gRichtungen) {
            const int code = fBrett[gegnerKoenig + d];
            if (schwarz ? code > 1 : code < 0) ++*zone;
        }
    }
    const qint32* eigen = schwarz ? fFeldwerteSchwarz : fFeldwerteWeiss;
    const bool entwicklung = fPhase == Phase::Startphase2 || fPhase == Phase::Mittelphase;
    for (int i = 0; liste[i].von != 0; ++i) {
        const Zug& z = liste[i];
        const int von = zugVon(z);
        const int nach = z.nach;
        if (eigen[nach] >= 6) ++c6;
        if (!(z.flags & ZugFlag::EnPassant)) {
            const int pos = gegnerZone.indexOf(nach);
            if (pos >= 0) {
                ++*zone;
                gegnerZone.removeAt(pos);
            }
        }
        const int art = qAbs(fBrett[von]);
        if (art == Figur::Koenig) {
            if (!(z.flags & ZugFlag::Rochade)) ++*koenig;
        } else if (entwicklung) {
            // Developing moves count from the home squares only, and for a rook only when it
            // leaves the back row.
            if (art == Figur::Turm && (schwarz ? von <= 29 : von > 90) && qAbs(von - nach) > 9)
                ++*turm;
            else if (art == Figur::Laeufer &&
                     (schwarz ? (von == 24 || von == 27) : (von == 94 || von == 97)))
                ++*laeufer;
            else if (art == Figur::Springer &&
                     (schwarz ? (von == 23 || von == 28) : (von == 93 || von == 98)))
                ++*springer;
        }
        ++n;
    }
    *mobil = 3 * n + c6;
    if (*laeufer > 3) *laeufer = 3;
    if (*koenig > 3) *koenig = 3;
}

// Level 6 makes erzeuge take the en passant move from fEbenen[5] and skip the attack test for
// castling. The list is not stopped at a capturable king, since the counts need it whole. Two more
// king moves than before give 2 * 15 = 30.
void KmEngine::beweglichkeit(bool schwarz, BewerteterZug* bz) {
    Zug liste[kZuglisteGroesse];
    bool schach = false;
    bool kk = false;
    erzeugeZuege(schwarz, 6, &schach, &kk, liste, false);
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    zaehleKoenigsumfeld(liste, schwarz, &a, &b, &c, &d, &e, &f);
    qint32* t = bz->terme;
    t[Term::be] = weiche(a - t[Term::mobilVor]);
    t[Term::ngk] = (b - t[Term::zoneVor]) * 10;
    t[Term::fek] = (c - t[Term::koenigVor]) * 15;
    t[Term::turmTeil] = (d - t[Term::turmVor]) * 5;
    t[Term::laeuferTeil] = (e - t[Term::laeuferVor]) * 7;
    t[Term::springerTeil] = (f - t[Term::springerVor]) * 20;
}

void KmEngine::schachTerm(bool schwarz, int* zonenAngriffe, int* randWert) {
    *zonenAngriffe = 0;
    Zug liste[kZuglisteGroesse];
    bool schach = false;
    bool kk = false;
    erzeugeZuege(!schwarz, 6, &schach, &kk, liste, true);
    // The own king can be captured, so the list was cut short and a count would mean nothing.
    // randWert keeps its incoming value.
    if (kk) {
        *zonenAngriffe = 20000;
        return;
    }
    if (fPhase == Phase::Finale && *randWert != 0)
        *randWert = gegnerKoenigAmRand(schwarz, liste);
    else
        *randWert = 0;
    const QList<int>& zone = schwarz ? fKoenigszoneSchwarz : fKoenigszoneWeiss;
    // Several attackers of one square count once, and unlike in zaehleKoenigsumfeld the member
    // list stays intact.
    QList<int> gezaehlt;
    for (int i = 0; liste[i].von != 0; ++i) {
        const int nach = liste[i].nach;
        if (zone.contains(nach) && !gezaehlt.contains(nach)) {
            gezaehlt.append(nach);
            ++*zonenAngriffe;
        }
    }
}

// Tests whether the enemy king can still get away from his nearest edge. An example is a king on
// 45, three columns and two rows from the edges, in check with 35 as his one flight square. His
// row distance can only fall from 2 to 1, so the result is 48.
int KmEngine::gegnerKoenigAmRand(bool schwarz, Zug* gegnerZuege) {
    const int k = schwarz ? fKoenigWeiss : fKoenigSchwarz;
    const int kr = k / 10;
    const int kf = k % 10;
    const int cf = kf < 6 ? 2 : 9;
    const int cr = kr < 6 ? 2 : 9;
    const int df0 = qAbs(cf - kf);
    const int dr0 = qAbs(cr - kr);
    bool angegriffen = false;
    feldAngegriffen(schwarz, k, &angegriffen);
    // A king in check cannot stay, so his present distance does not count as reachable. This is
    // what makes the value 48 possible.
    int maxF = angegriffen ? 0 : df0;
    int maxR = angegriffen ? 0 : dr0;
    for (int i = 0; gegnerZuege[i].von != 0; ++i) {
        const Zug& z = gegnerZuege[i];
        if (qAbs(fBrett[zugVon(z)]) != Figur::Koenig) continue;
        bool ziel = false;
        feldAngegriffen(schwarz, z.nach, &ziel);
        if (ziel) continue;
        maxF = qMax(maxF, qAbs(cf - z.nach % 10));
        maxR = qMax(maxR, qAbs(cr - z.nach / 10));
    }
    const int rf = maxF < df0 ? 48 : (maxF == df0 ? 20 : 0);
    // -1 says that the king can move away from the row edge. It keeps this case apart, so that at
    // equal distances the column value decides.
    const int rr = maxR < dr0 ? 48 : (maxR == dr0 ? 20 : -1);
    if (df0 < dr0) return rf;
    if (df0 > dr0) return rr < 0 ? 0 : rr;
    return (rr == 48 || rr == 20) ? rr : rf;
}

// Rewards pawns on neighbouring files that each stand one row further than the last. Black pawns
// on rows 3, 4 and 5 of adjacent files form two links, worth 2 * 20 - 10 = 30; four links or more
// give 70.
int KmEngine::bauernStruktur(bool schwarz) const {
    int L[10] = {};
    const int bauer = schwarz ? Figur::Bauer : -Figur::Bauer;
    for (int f = 1; f <= 8; ++f)
        for (int row = 3; row <= 8; ++row)
            if (fBrett[row * 10 + f + 1] == bauer) {
                // Rows are counted from the own side, with 3 as the starting row. An empty file
                // stays 0 and differs from a pawn by at least 3, so it breaks a chain, and the
                // zero in L[9] closes the last one.
                L[f] = schwarz ? row : 11 - row;
                break;
            }
    int summe = 0;
    int s = 0;
    int lauf = 0;
    for (int d : {-1, 1}) {
        for (int i = 1; i <= 8; ++i) {
            const int x = L[i] - L[i + 1];
            if (x == d) {
                ++lauf;
            } else {
                if (lauf > 0) {
                    L[s] = 0;
                    summe += lauf >= 4 ? 70 : 20 * lauf - 10;
                    if (x == -d) s = i + 1;
                }
                lauf = 0;
            }
        }
        L[s] = 0;
    }
    return summe;
}

// Returns the weight of the best threat, or 0. A capturable king comes first, and captures that
// net less than a pawn after tauschNachZug are passed over.
int KmEngine::drohung(bool schwarz) {
    Zug liste[kZuglisteGroesse];
    bool kk = false;
    schlagZuege(schwarz, &kk, liste);
    if (kk) return fStartphase2 ? 1 : 15;
    if (liste[0].von == 0) return 0;
    int r = 0;
    const qint32* bedroht = schwarz ? fFeldwerteWeiss : fFeldwerteSchwarz;
    for (int i = 0; liste[i].von != 0; ++i) {
        const int nach = liste[i].nach;
        const int g = liste[i].wert - tauschNachZug(liste[i]);
        if (g < 120) continue;
        if (fStartphase2) {
            if (schwarz ? nach <= 59 : nach >= 61) return 10;
            continue;
        }
        // Outside the second opening phase a threat counts only where the target square is worth
        // more than 12 in the table of the threatened side.
        if (bedroht[nach] <= 12) continue;
        if (g >= 600) return 22;
        if (g >= 360)
            r = 18;
        else
            r = qMax(r, 12);
    }
    return r;
}

// Values an even exchange after the capture on ziel. 0 means there is none, and bewerteZug then
// goes on with its other terms.
int KmEngine::tauschWert(bool schwarz, int ziel, int geschlagen) {
    Zug liste[kZuglisteGroesse];
    bool kk = false;
    schlagZuege(!schwarz, &kk, liste);
    int j = 0;
    while (liste[j].von != 0 && liste[j].nach != ziel) ++j;
    if (liste[j].von == 0) return 0;
    const int von = zugVon(liste[j]);
    const int figur = fBrett[von];
    const int eigene = fBrett[ziel];
    // Plays the recapture on the board for the estimate. Both squares must be put back before any
    // return.
    fBrett[ziel] = figur;
    fBrett[von] = 0;
    const int e = tauschSchaetzung(ziel);
    fBrett[von] = figur;
    fBrett[ziel] = eigene;
    if (e != 0 && e != 1) return 0;
    // The two codes have opposite signs, so an even trade sums to 0, or to 1 or -1 for 360 against
    // 361.
    const int summe = eigene + geschlagen;
    if (summe < -1 || summe > 1) return 0;
    const int d = feldAbstand(ziel, schwarz ? fKoenigSchwarz : fKoenigWeiss);
    const int art = qAbs(geschlagen);
    // Up to three squares from the own king the trade is welcome. The -1 for the next ring is
    // small but not zero, so it still ends the valuation.
    if (d <= 12) return art == Figur::Bauer ? 10 : (art >= 1100 ? 30 : 20);
    if (d <= 15) return -1;
    if (art == Figur::Bauer) return -10;
    if (art >= 1100) return -30;
    const bool gegnerSchwarz = !schwarz;
    const bool hinten = figur == (gegnerSchwarz ? Figur::Bauer : -Figur::Bauer) &&
                        (gegnerSchwarz ? von <= 49 : von > 70);
    const bool recht = gegnerSchwarz ? (Rochaderechte::hat(fRochaden, Rochaderechte::schwarzLang) ||
                                        Rochaderechte::hat(fRochaden, Rochaderechte::schwarzKurz))
                                     : (Rochaderechte::hat(fRochaden, Rochaderechte::weissLang) ||
                                        Rochaderechte::hat(fRochaden, Rochaderechte::weissKurz));
    return hinten && recht ? 10 : -20;
}

// Squares ending in 6 and 5 are the two centre files: 86 to 66 earns 15, 86 to 76 earns 10. Other
// double steps cost 15, as do single steps on files 2, 7 and 9.
int KmEngine::oeffnungsBonus(Zug* zug) const {
    const int von = zugVon(*zug);
    const int nach = zug->nach;
    const int art = qAbs(fBrett[nach]);
    if (art == Figur::Dame) return -35;
    if (art != Figur::Bauer) return 0;
    const bool doppel = qAbs(von - nach) == 20;
    if (von == 86 || von == 36) return doppel ? 15 : 10;
    if (von == 85 || von == 35) return doppel ? 12 : 6;
    const int linie = von % 10;
    return (doppel || linie == 2 || linie == 7 || linie == 9) ? -15 : 0;
}

// A pawn with no piece of either colour ahead on its file gets 16 more, so a free double step is
// worth 46. Pawns on the neighbouring files are not looked at.
int KmEngine::endspielTerm(Zug* zug, bool schwarz) const {
    const int von = zugVon(*zug);
    const int nach = zug->nach;
    const int art = qAbs(fBrett[nach]);
    if (art == Figur::Bauer) {
        const int basis = (zug->flags & ZugFlag::Doppelschritt) ? 30 : 20;
        const int schritt = schwarz ? 10 : -10;
        for (int s = nach + schritt; s >= 22 && s <= 99; s += schritt)
            if (fBrett[s] != 0) return basis;
        return basis + 16;
    }
    // With at most two pieces left, the king is rewarded for closing in on the enemy king and
    // charged for moving off.
    if (art == Figur::Koenig && fPhase == Phase::Finale &&
        (schwarz ? fFigurenSchwarz : fFigurenWeiss) <= 2) {
        const int k = schwarz ? fKoenigWeiss : fKoenigSchwarz;
        const int d = feldAbstand(von, k) - feldAbstand(nach, k);
        return d > 0 ? 20 : (d < 0 ? -20 : 0);
    }
    return 0;
}
