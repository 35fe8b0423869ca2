/*
 * Keeps the board, makes and takes back moves, and generates the moves that search and evaluation
 * work on. The board is one array with squares numbered row times 10 plus column, both from 2 to
 * 9, inside a border that stops moving pieces. erzeuge writes a list ended by an entry with von ==
 * 0, and macheZug and nimmZugZurueck apply its entries by index. En passant depends on the move
 * stored one level up in fEbenen, so that entry must be set before generating. feldAngegriffen
 * answers the check and castling questions, and koenigsZonen prepares the king lists that the
 * evaluation reads.
 */
#include "kmengine.h"

KmEngine::KmEngine() {
    // Everything starts as border, then the playing squares are cleared. The sliding loops have no
    // bounds check and rely on this frame.
    fBrett.fill(Figur::Rand);
    for (int f : gFelderListe) fBrett[f] = 0;
    fWurzelzuege[0] = Zug();
    for (auto& w : fFeldwerteWeiss) w = 0;
    for (auto& w : fFeldwerteSchwarz) w = 0;
    fKoenigszoneSchwarz.append(0);
    fKoenigszoneWeiss.append(0);
}

KmEngine::~KmEngine() = default;

void KmEngine::setzeTiefe(int tiefe) {
    fTiefe = fTiefengrenze = qMin(tiefe, 16);
}

// Copies the root moves and returns how many are worth at least -1800, which can be fewer than
// were copied. If moves exist but none reaches that value, it returns 1. One slot is kept for the
// end entry, so a capacity of 10 takes up to 9 moves.
int KmEngine::getZugliste(Zug* out, int kapazitaet) const {
    if (kapazitaet < 1) return 0;
    int n = 0;
    int spielbar = 0;
    const int grenze = qMin(kapazitaet, kZuglisteGroesse) - 1;
    for (; n < grenze && fWurzelzuege[n].von != 0; ++n) {
        out[n] = fWurzelzuege[n];
        if (fWurzelzuege[n].wert >= -1800) ++spielbar;
    }
    out[n] = Zug();
    if (n > 0 && spielbar == 0) spielbar = 1;
    return spielbar;
}

Zug KmEngine::getBesterZug(int i) const {
    if (i == 0) return fBesteZuege[0];
    if (i == 1) return fBesteZuege[1];
    return fBesteZuege[2];
}

// Prepares a new search. The levels are cleared before the opponent's last move goes into level 0,
// where erzeuge at level 1 looks for an en passant chance.
void KmEngine::init(Zug letzterZug, int zeitMs, int schnittEbene) {
    for (auto& e : fEbenen) e = KmEbene();
    fEbenen[0].gespielt = letzterZug;
    fSchnittebene = schnittEbene;
    fZugfolgen.clear();
    fZugzahlen.clear();
    fZeitgrenze = zeitMs;
    fZeitabbruch = 0;
    fZeitAus = false;
    leereTabellen();
}

void KmEngine::leereTabellen() {
    fStellungen3.clear();
    fStellungen5.clear();
    fStellungen7.clear();
}

// Changes the board and nothing else: castling rights, king squares and fEbenen are left to the
// caller. The piece on the target square is overwritten, so the caller has to save it first for
// nimmZugZurueck.
void KmEngine::macheZug(int i, Zug* liste) {
    const Zug& z = liste[i];
    const int von = zugVon(z);
    const int nach = z.nach;
    fBrett[nach] = fBrett[von];
    fBrett[von] = 0;
    if (z.flags & ZugFlag::Rochade) {
        // The rook goes to the square the king passed over. For 26 to 24 it moves from 22 to 25,
        // for 26 to 28 from 29 to 27.
        const bool links = von > nach;
        const int ecke = von < 91 ? (links ? 22 : 29) : (links ? 92 : 99);
        const int ziel = links ? nach + 1 : nach - 1;
        fBrett[ziel] = fBrett[ecke];
        fBrett[ecke] = 0;
    } else if (z.flags & ZugFlag::SpringerWandlung) {
        // A knight promotion carries the Wandlung flag as well, so this case must be tested before
        // the general one.
        fBrett[nach] = fBrett[nach] < 0 ? -Figur::Springer : Figur::Springer;
    } else if (z.flags & ZugFlag::Wandlung) {
        fBrett[nach] = fBrett[nach] < 0 ? -fWandlungsfigur : fWandlungsfigur;
    } else if (z.flags & ZugFlag::EnPassant) {
        // The captured pawn stands behind the target square: below it for a white capturer, above
        // it for a black one.
        fBrett[fBrett[nach] < 0 ? nach + 10 : nach - 10] = 0;
    }
}

// Exact reverse of macheZug for the same list entry. geschlagen is what stood on the target square
// before the move; for en passant that is 0, and the pawn is put back separately.
void KmEngine::nimmZugZurueck(int i, int geschlagen, Zug* liste) {
    const Zug& z = liste[i];
    const int von = zugVon(z);
    const int nach = z.nach;
    fBrett[von] = fBrett[nach];
    fBrett[nach] = geschlagen;
    if (z.flags & ZugFlag::Rochade) {
        const bool links = von > nach;
        const int ecke = von < 91 ? (links ? 22 : 29) : (links ? 92 : 99);
        const int ziel = links ? nach + 1 : nach - 1;
        fBrett[ecke] = fBrett[ziel];
        fBrett[ziel] = 0;
    } else if (z.flags & ZugFlag::Wandlung) {
        // Covers both kinds of promotion, since both carry this flag. The promoted piece still
        // shows the colour by its sign.
        fBrett[von] = fBrett[von] < 0 ? -Figur::Bauer : Figur::Bauer;
    } else if (z.flags & ZugFlag::EnPassant) {
        if (fBrett[von] < 0)
            fBrett[nach + 10] = Figur::Bauer;
        else
            fBrett[nach - 10] = -Figur::Bauer;
    }
}

// A pawn gains value as it nears the last row; the digit in the member names equals the steps
// left. A white pawn on row 5 has three to go and is worth fBauernwert3, a black one reaches the
// same value on row 6.
int KmEngine::bauernWert(int feld) const {
    if (fBrett[feld] <= 0) {
        if (feld > 61) return 120;
        if (feld >= 52) return fBauernwert3;
        if (feld >= 42) return fBauernwert2;
        return fBauernwert1;
    }
    if (feld < 60) return 120;
    if (feld < 70) return fBauernwert3;
    if (feld < 80) return fBauernwert2;
    return fBauernwert1;
}

void KmEngine::erzeugeZuege(bool schwarz, int ebene, bool* schach, bool* koenigSchlagbar,
                            Zug* liste, bool stopBeiKoenig) {
    erzeuge(schwarz, ebene, schach, koenigSchlagbar, liste, stopBeiKoenig, true);
}

namespace {
// Codes 0 and 1 belong to neither side. The border code has to fail both tests and yet differ from
// 0, or sliding pieces would capture the border or run past it.
inline bool istEigen(bool schwarz, int code) {
    return schwarz ? code > 1 : code < 0;
}
inline bool istGegner(bool schwarz, int code) {
    return schwarz ? code < 0 : code > 1;
}
} // namespace

// Generates moves without checking whether the own king is left in check. liste needs room for
// kZuglisteGroesse entries. When the enemy king can be captured, the list ends unsorted and
// without castling, and schach stays false; with stopBeiKoenig it also breaks off at once.
void KmEngine::erzeuge(bool schwarz, int ebene, bool* schach, bool* koenigSchlagbar, Zug* liste,
                       bool stopBeiKoenig, bool sortieren) {
    *schach = false;
    *koenigSchlagbar = false;
    int n = 0;
    // The last slot is reserved for the end entry; moves beyond that are dropped.
    constexpr int voll = kZuglisteGroesse - 1;
    auto neu = [&](int von, int nach, int wert, quint32 flags) {
        if (n >= voll) return;
        Zug& z = liste[n++];
        z.von = qint8(von);
        z.nach = quint8(nach);
        z.wert = qint16(wert);
        z.flags = flags;
    };
    const bool rechte = schwarz ? (Rochaderechte::hat(fRochaden, Rochaderechte::schwarzLang) ||
                                   Rochaderechte::hat(fRochaden, Rochaderechte::schwarzKurz))
                                : (Rochaderechte::hat(fRochaden, Rochaderechte::weissLang) ||
                                   Rochaderechte::hat(fRochaden, Rochaderechte::weissKurz));
    // While castling is still possible, king moves are marked down by 20 and sort behind equal
    // moves of other pieces.
    const int k = rechte ? -20 : 0;
    const int bauer = schwarz ? Figur::Bauer : -Figur::Bauer;
    const int vor = schwarz ? 10 : -10;

    // En passant only right after the opponent's double step.
    const Zug& letzter = fEbenen[ebene - 1].gespielt;
    // After a white double step from 84 to 64, a black pawn on 65 or 63 captures to 74. The
    // capturing pawn stands beside the target pawn but lands on the square passed over.
    if (letzter.flags & ZugFlag::Doppelschritt) {
        const int t = letzter.nach;
        if (t >= 22 && t <= 99) {
            const int passiert = t + vor;
            if (fBrett[t + 1] == bauer)
                neu(t + 1, passiert, fBauernzugVierte + 120, ZugFlag::Schlag | ZugFlag::EnPassant);
            if (fBrett[t - 1] == bauer)
                neu(t - 1, passiert, fBauernzugVierte + 120, ZugFlag::Schlag | ZugFlag::EnPassant);
        }
    }

    auto schlagWert = [&](int ziel, int code) {
        return qAbs(code) == Figur::Bauer ? bauernWert(ziel) : qAbs(code);
    };

    int eigenerKoenig = 0;
    for (int f : gFelderListe) {
        const int code = fBrett[f];
        if (!istEigen(schwarz, code)) continue;
        const int art = qAbs(code);
        if (art == Figur::Laeufer || art == Figur::Turm || art == Figur::Dame) {
            // The first four entries of gRichtungen are the straight directions and the last four
            // the diagonals. feldAngegriffen depends on the same order.
            const int erste = art == Figur::Laeufer ? 4 : 0;
            const int letzte = art == Figur::Turm ? 4 : 8;
            for (int r = erste; r < letzte; ++r) {
                const int d = gRichtungen[r];
                int s = f + d;
                while (fBrett[s] == 0) {
                    neu(f, s, 0, 0);
                    s += d;
                }
                const int ziel = fBrett[s];
                if (istGegner(schwarz, ziel)) {
                    // A king capture is reported through the flag and not listed. Pawns differ:
                    // their capture of a king does enter the list.
                    if (qAbs(ziel) == Figur::Koenig) {
                        *koenigSchlagbar = true;
                        if (stopBeiKoenig) {
                            liste[n] = Zug();
                            return;
                        }
                    } else {
                        neu(f, s, schlagWert(s, ziel), ZugFlag::Schlag);
                    }
                }
            }
        } else if (art == Figur::Springer || art == Figur::Koenig) {
            const bool koenig = art == Figur::Koenig;
            if (koenig) eigenerKoenig = f;
            for (int j = 0; j < 8; ++j) {
                const int s = f + (koenig ? gRichtungen[j] : gSpringerSpruenge[j]);
                const int ziel = fBrett[s];
                if (ziel == 0) {
                    neu(f, s, koenig ? k : 0, 0);
                } else if (istGegner(schwarz, ziel)) {
                    if (qAbs(ziel) == Figur::Koenig) {
                        *koenigSchlagbar = true;
                        if (stopBeiKoenig) {
                            liste[n] = Zug();
                            return;
                        }
                        // The rest of this piece's steps are skipped; the scan goes on with
                        // the next square.
                        break;
                    } else {
                        neu(f, s, (koenig ? k : 0) + schlagWert(s, ziel), ZugFlag::Schlag);
                    }
                }
            }
        } else if (art == Figur::Bauer) {
            // Value and possibilities by the rows still to go.
            int v = fBauernzugBasis;
            bool doppel = false;
            bool wandlung = false;
            // May lie outside the playing squares for a pawn on its last rows, and is read only in
            // the branches where it cannot.
            const int zweiVor = f + 2 * vor;
            if (!schwarz) {
                if (f >= 82) {
                    doppel = true;
                } else if (f >= 62) {
                } else if (f >= 52) {
                    // Three steps from the last row, the advance earns its extra value unless a
                    // pawn stands two squares ahead. One row later any piece there prevents it.
                    if (qAbs(fBrett[zweiVor]) != Figur::Bauer) v = fBauernzugVierte;
                } else if (f >= 42) {
                    if (fBrett[zweiVor] == 0) v = fBauernzugDritte;
                } else {
                    v = fBauernzugWandlung;
                    wandlung = true;
                }
            } else {
                if (f < 40) {
                    doppel = true;
                } else if (f < 60) {
                } else if (f < 70) {
                    if (qAbs(fBrett[zweiVor]) != Figur::Bauer) v = fBauernzugVierte;
                } else if (f < 80) {
                    if (fBrett[zweiVor] == 0) v = fBauernzugDritte;
                } else {
                    v = fBauernzugWandlung;
                    wandlung = true;
                }
            }
            // Remembers where this pawn's moves begin, so that a promotion can repeat just these.
            const int anfang = n;
            const quint32 wf = wandlung ? quint32(ZugFlag::Wandlung) : 0u;
            const int ahead = f + vor;
            if (fBrett[ahead] == 0) {
                neu(f, ahead, v, wf);
                if (doppel && fBrett[zweiVor] == 0) neu(f, zweiVor, v, ZugFlag::Doppelschritt);
            }
            bool koenigGeschlagen = false;
            for (int seite : {1, -1}) {
                const int s = ahead + seite;
                const int ziel = fBrett[s];
                if (!istGegner(schwarz, ziel)) continue;
                const int art2 = qAbs(ziel);
                if (art2 == Figur::Bauer) {
                    neu(f, s, v + bauernWert(s), ZugFlag::Schlag | wf);
                } else {
                    neu(f, s, v + k + art2, ZugFlag::Schlag | wf);
                    if (art2 == Figur::Koenig) {
                        *koenigSchlagbar = true;
                        koenigGeschlagen = true;
                        if (stopBeiKoenig) break;
                    }
                }
            }
            // The break above leaves only the loop over the two sides, so the early end has to be
            // completed here.
            if (koenigGeschlagen && stopBeiKoenig) {
                liste[n] = Zug();
                return;
            }
            if (wandlung) {
                // Each promotion once more as a knight promotion.
                for (int j = n - 1; j >= anfang; --j) {
                    const Zug q = liste[j];
                    neu(zugVon(q), q.nach, q.wert - 740, q.flags | ZugFlag::SpringerWandlung);
                }
            }
        }
    }
    // The list must be closed here because the function can return on the next line. Castling
    // moves later overwrite this entry, which is why it is written again after them.
    liste[n] = Zug();
    if (*koenigSchlagbar) return;

    if (eigenerKoenig != 0) {
        bool angegriffen = false;
        feldAngegriffen(!schwarz, eigenerKoenig, &angegriffen);
        *schach = angegriffen;
    }
    // Castling out of check is not allowed, so this part needs the result of the check test.
    if (!*schach) {
        const int turm = schwarz ? Figur::Turm : -Figur::Turm;
        const int koenig = schwarz ? Figur::Koenig : -Figur::Koenig;
        struct Ecke {
            int feld;
            Rochaderechte::Byte recht;
        };
        const Ecke alle[2] = {
            schwarz ? Ecke{22, Rochaderechte::schwarzLang} : Ecke{92, Rochaderechte::weissLang},
            schwarz ? Ecke{29, Rochaderechte::schwarzKurz} : Ecke{99, Rochaderechte::weissKurz}};
        for (const Ecke& e : alle) {
            if (!Rochaderechte::hat(fRochaden, e.recht) || fBrett[e.feld] != turm) continue;
            // Walks from the rook's corner to the first piece, which must be the own king on 26 or
            // 96. This proves in one pass that the squares between are empty.
            const int schritt = (e.feld == 22 || e.feld == 92) ? 1 : -1;
            int s = e.feld + schritt;
            while (fBrett[s] == 0) s += schritt;
            if (fBrett[s] != koenig || (s != 26 && s != 96)) continue;
            int wert = 0;
            // Down to level 4 the square the king crosses is tested: for 96 to 94 that is 95.
            // Deeper levels skip the costly test and give no bonus. The goal square is not tested,
            // as with other king moves.
            if (ebene <= 4) {
                bool angegriffen = false;
                feldAngegriffen(!schwarz, s - schritt, &angegriffen);
                if (angegriffen) continue;
                wert = ebene <= 2 ? 20 : 0;
            }
            neu(s, s - 2 * schritt, wert, ZugFlag::Rochade);
        }
        liste[n] = Zug();
    }
    if (sortieren) sortiereZuege(liste);
}

// Selection sort by falling value, ended by the entry with von == 0. The start value lies below
// -20000, so moves rated that low still take part.
void KmEngine::sortiereZuege(Zug* liste) {
    for (int i = 0; liste[i].von != 0; ++i) {
        int best = -1;
        int bestWert = -20001;
        for (int j = i; liste[j].von != 0; ++j) {
            if (liste[j].wert > bestWert) {
                bestWert = liste[j].wert;
                best = j;
            }
        }
        if (best > i) std::swap(liste[i], liste[best]);
    }
}

// Looks outward from the square instead of going through the attacker's moves. What stands on the
// square itself is not read, so it works for empty and occupied squares alike.
void KmEngine::feldAngegriffen(bool schwarz, int feld, bool* angegriffen) const {
    *angegriffen = false;
    if (!istSpielfeld(feld)) return;
    for (int r = 0; r < 8; ++r) {
        const int d = gRichtungen[r];
        int s = feld + d;
        while (fBrett[s] == 0) s += d;
        const int code = fBrett[s];
        // The first piece met blocks the line, whichever side it belongs to.
        if (!istEigen(schwarz, code)) continue;
        const int art = qAbs(code);
        const bool gerade = r < 4;
        if (art == Figur::Dame || (art == Figur::Turm && gerade) ||
            (art == Figur::Laeufer && !gerade)) {
            *angegriffen = true;
            return;
        }
        // Kings and pawns reach one step only, so they matter just on the neighbouring square.
        if (s == feld + d) {
            if (art == Figur::Koenig) {
                *angegriffen = true;
                return;
            }
            // A black pawn attacks downwards (from a smaller square number), a white one upwards.
            if (art == Figur::Bauer && !gerade && (schwarz ? d < 0 : d > 0)) {
                *angegriffen = true;
                return;
            }
        }
    }
    const int springer = schwarz ? Figur::Springer : -Figur::Springer;
    for (int j : gSpringerSpruenge) {
        // Knight jumps from the corners reach index 1 from square 22 and index 120 from square 99,
        // so the border must be two squares deep.
        if (fBrett[feld + j] == springer) {
            *angegriffen = true;
            return;
        }
    }
}

// Must run after a king has moved, because macheZug does not update the stored king square. The
// board is searched only if that square no longer holds the king, starting from the side's own
// back row.
void KmEngine::koenigsZonen(bool schwarz) {
    const int koenig = schwarz ? Figur::Koenig : -Figur::Koenig;
    int& feld = schwarz ? fKoenigSchwarz : fKoenigWeiss;
    if (!istSpielfeld(feld) || fBrett[feld] != koenig) {
        if (schwarz) {
            for (int f = 22; f <= 99; ++f)
                if (fBrett[f] == koenig) {
                    feld = f;
                    break;
                }
        } else {
            for (int f = 99; f >= 22; --f)
                if (fBrett[f] == koenig) {
                    feld = f;
                    break;
                }
        }
    }
    QList<int>& zone = schwarz ? fKoenigszoneSchwarz : fKoenigszoneWeiss;
    zone.clear();
    // The king's own square has to be the first entry, since zaehleKoenigsumfeld takes it from
    // there.
    zone.append(feld);
    if (!istSpielfeld(feld)) return;
    for (int d : gRichtungen)
        if (fBrett[feld + d] == 0) zone.append(feld + d);
}

// Packs the board into 32 bytes, two squares to a byte, and appends them to key without clearing
// it. Only the placement of the pieces is included, not the side to move, castling rights or en
// passant.
void KmEngine::stellungsSchluessel(QByteArray& key) const {
    auto code = [](int wert) -> int {
        switch (wert) {
        case 120:
            return 1;
        case 360:
            return 2;
        case 361:
            return 3;
        case 600:
            return 4;
        case 1100:
            return 5;
        case 1800:
            return 6;
        case -120:
            return 7;
        case -360:
            return 8;
        case -361:
            return 9;
        case -600:
            return 10;
        case -1100:
            return 11;
        case -1800:
            return 12;
        default:
            return 0;
        }
    };
    // The first square of a pair takes the low four bits. A black pawn (1) followed by a white
    // king (12) gives 12 * 16 + 1 = 193.
    for (int i = 0; i < 64; i += 2)
        key.append(char(code(fBrett[gFelderListe[i + 1]]) * 16 + code(fBrett[gFelderListe[i]])));
}
