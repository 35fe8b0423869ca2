// Captures, exchange estimate, leaf search, legal moves and root order of the own engine.
#include "kmengine.h"

namespace {
inline bool istEigen(bool schwarz, int code) {
    return schwarz ? code > 1 : code < 0;
}
inline bool istGegner(bool schwarz, int code) {
    return schwarz ? code < 0 : code > 1;
}
} // namespace

// Collects one side's captures, one entry per target square, naming the mover with the smallest
// absolute code. Own king safety is not tested, so a capture may be illegal. Meeting the enemy
// king ends the scan at once with koenigSchlagbar set, which tells the caller that the move before
// was illegal.
void KmEngine::schlagZuege(bool schwarz, bool* koenigSchlagbar, Zug* liste) {
    *koenigSchlagbar = false;
    // Callers may look at the list after a king capture; it then reads as empty.
    liste[0] = Zug();
    // Per target: index into liste and the mover's absolute code.
    int index[122];
    int mover[122];
    for (int& i : index) i = -1;
    int n = 0;
    // Value of the pawn standing on ziel, rising as it nears promotion. White moves towards lower
    // squares and black towards higher ones, so the bands mirror each other: a white pawn on 45
    // and a black one on 75 both count fBauernwert2, and a pawn short of its bands counts 120.
    auto pawnValue = [&](int ziel) {
        const int code = fBrett[ziel];
        if (code < 0) {
            if (ziel >= 52 && ziel <= 59) return fBauernwert3;
            if (ziel >= 42 && ziel <= 51) return fBauernwert2;
            if (ziel < 42) return fBauernwert1;
            return 120;
        }
        if (ziel >= 62 && ziel <= 69) return fBauernwert3;
        if (ziel >= 70 && ziel <= 79) return fBauernwert2;
        if (ziel >= 80 && ziel <= 89) return fBauernwert1;
        return 120;
    };
    // Returns false when the target is a king.
    auto nimm = [&](int von, int ziel, int art) -> bool {
        const int code = fBrett[ziel];
        if (qAbs(code) == Figur::Koenig) return false;
        const int wert = qAbs(code) == Figur::Bauer ? pawnValue(ziel) : qAbs(code);
        if (index[ziel] < 0) {
            if (n >= kZuglisteGroesse - 1) return true;
            index[ziel] = n;
            mover[ziel] = art;
            Zug& z = liste[n++];
            z.von = qint8(von);
            z.nach = quint8(ziel);
            z.wert = qint16(wert);
            z.flags = 0;
        } else if (art < mover[ziel]) {
            mover[ziel] = art;
            liste[index[ziel]].von = qint8(von);
        }
        return true;
    };
    const int vor = schwarz ? 10 : -10;
    for (int f : gFelderListe) {
        const int code = fBrett[f];
        if (!istEigen(schwarz, code)) continue;
        const int art = qAbs(code);
        if (art == Figur::Bauer) {
            for (int seite : {1, -1}) {
                const int s = f + vor + seite;
                if (istGegner(schwarz, fBrett[s]) && !nimm(f, s, art)) {
                    *koenigSchlagbar = true;
                    return;
                }
            }
        } else if (art == Figur::Springer || art == Figur::Koenig) {
            for (int j = 0; j < 8; ++j) {
                const int s = f + (art == Figur::Koenig ? gRichtungen[j] : gSpringerSpruenge[j]);
                if (istGegner(schwarz, fBrett[s]) && !nimm(f, s, art)) {
                    *koenigSchlagbar = true;
                    return;
                }
            }
        } else {
            // The first four directions are straight, the last four diagonal. The walk along them
            // has no bounds test and relies on the non-empty border to stop it.
            const int erste = art == Figur::Laeufer ? 4 : 0;
            const int letzte = art == Figur::Turm ? 4 : 8;
            for (int r = erste; r < letzte; ++r) {
                const int d = gRichtungen[r];
                int s = f + d;
                while (fBrett[s] == 0) s += d;
                if (istGegner(schwarz, fBrett[s]) && !nimm(f, s, art)) {
                    *koenigSchlagbar = true;
                    return;
                }
            }
        }
    }
    liste[n] = Zug();
    sortiereZuege(liste);
}

// Estimates what the side attacking the piece on feld wins by capturing there. Attackers of both
// colours are listed line by line, then the captures are played out, cheapest available piece
// first. Neither side may stop early; the result is held between 0 and the value of the piece.
// With a black 300 on the square, a white -120 attacking and a black 500 defending, gewinn goes to
// 300, then to 180.
int KmEngine::tauschSchaetzung(int feld) {
    const int P = fBrett[feld];
    // Segments of attackers, each ended by 0; position 0 is a permanent 0.
    int e[64];
    int n = 1;
    e[0] = 0;
    for (int r = 0; r < 8; ++r) {
        const int d = gRichtungen[r];
        const bool gerade = r < 4;
        int s = feld + d;
        bool eingetragen = false;
        // Walks on behind each attacker, so pieces stacked on one line enter the same segment from
        // front to back; a rear one may capture only after those before it are gone.
        for (;;) {
            while (fBrett[s] == 0) s += d;
            const int code = fBrett[s];
            if (code == Figur::Rand) break;
            const int art = qAbs(code);
            int eintrag = 0;
            if (art == Figur::Dame || (art == Figur::Turm && gerade) ||
                (art == Figur::Laeufer && !gerade)) {
                eintrag = code;
            } else if (art == Figur::Koenig && s == feld + d) {
                eintrag = code;
            } else if (art == Figur::Bauer && s == feld + d && !gerade &&
                       ((code < 0 && (d == 9 || d == 11)) || (code > 0 && (d == -9 || d == -11)))) {
                eintrag = code < 0 ? -bauernWert(s) : bauernWert(s);
            } else {
                break;
            }
            if (n >= 62) break;
            e[n++] = eintrag;
            eingetragen = true;
            s += d;
        }
        if (eingetragen) e[n++] = 0;
    }
    for (int j : gSpringerSpruenge) {
        const int code = fBrett[feld + j];
        if (qAbs(code) == Figur::Springer && n < 62) {
            e[n++] = code;
            e[n++] = 0;
        }
    }

    const bool pSchwarz = P >= 0;
    bool gegner = false;
    for (int i = 1; i < n; ++i)
        if (e[i] != 0 && (e[i] >= 0) != pSchwarz) gegner = true;
    if (!gegner) return 0;

    int gewinn = 0;
    int cur = P;
    bool schlaegerSchwarz = !pSchwarz; // black entries are positive
    int p = 0;
    for (;;) {
        bool gewaehlt = false;
        bool andereVorn = false;
        int kleinster = 1801;
        int i = 1;
        while (i < n) {
            if (e[i] == 0) {
                ++i;
                continue;
            }
            const bool schwarzEintrag = e[i] > 0;
            if (schwarzEintrag == schlaegerSchwarz) {
                if (qAbs(e[i]) < kleinster) {
                    kleinster = qAbs(e[i]);
                    p = i;
                    gewaehlt = true;
                }
            } else {
                andereVorn = true;
            }
            while (i < n && e[i] != 0) ++i;
            ++i;
        }
        schlaegerSchwarz = !schlaegerSchwarz;
        // Entries carry their colour as sign, so adding cur alternately raises and lowers the
        // gain. When no capturer was found, p still points to an entry already cleared and cur
        // becomes 0, which makes the turn a pass.
        if (gewaehlt) gewinn += pSchwarz ? cur : -cur;
        cur = e[p];
        e[p] = 0;
        const int hinten = p + 1 < n ? e[p + 1] : 0;
        const bool weiter = (hinten != 0 && (hinten > 0) == schlaegerSchwarz) || andereVorn;
        if (!weiter) break;
    }
    if (gewinn <= 0) return 0;
    return qMin(gewinn, qAbs(P));
}

// Last ply of a line: weighs captures only, each by its listed value less the exchange estimate
// for the mover on its new square. Starting at 0 lets the side decline them all. A capture worth
// 180 whose mover is then lost for 120 gives 60.
void KmEngine::blattSuche(bool schwarz, int ebene, bool* koenigSchlagbar, int* wert, int schranke) {
    const int r = ebene + 1;
    KmEbene& e = fEbenen[r];
    // No legality test happens here, so the leaf must not report a missing legal move; legaleZuege
    // would read that as mate or stalemate.
    e.keinLegalerZug = 0;
    e.schnitt = 0;
    Zug liste[kZuglisteGroesse];
    schlagZuege(schwarz, koenigSchlagbar, liste);
    if (*koenigSchlagbar) {
        *wert = 1800;
        e.bester = Zug();
        e.bester.wert = 1800;
        return;
    }
    *wert = 0;
    e.bester = Zug();
    int versucht = 0;
    for (int i = 0; liste[i].von != 0; ++i) {
        ++versucht;
        const int verlust = tauschNachZug(liste[i]);
        const int w = liste[i].wert - verlust;
        if (w > *wert) {
            *wert = w;
            e.bester = liste[i];
            e.wert = verlust;
            if (fEbenen[ebene].gespielt.wert - *wert <= schranke && r >= fSchnittebene) {
                e.schnitt = 1;
                break;
            }
        }
    }
    e.knoten += versucht;
    fEbenen[r + 1].bester = Zug();
}

// Recurses one level: level 1 plays the root moves, level 2 the replies, and blattSuche weighs the
// captures after those. A move is legal if the next level cannot capture the king, reported
// through gks. On level 1 the legal moves and their flags become fWurzelzuege.
void KmEngine::legaleZuege(bool schwarz, int ebene, bool* koenigSchlagbar, int* wert) {
    const int r = ebene + 1;
    Zug liste[kZuglisteGroesse];
    bool schach = false;
    bool kk = false;
    erzeugeZuege(schwarz, r, &schach, &kk, liste, true);
    // Being in check here is a property of the move played one level up, so the flag goes into
    // that level's record.
    if (schach) fEbenen[ebene].gespielt.flags |= ZugFlag::Schach;
    *wert = -20000;
    *koenigSchlagbar = kk;
    if (r == 1) fWurzelzuege[0] = Zug();
    if (kk) {
        *wert = 1800;
        fEbenen[r].keinLegalerZug = 0;
        return;
    }
    fEbenen[r].keinLegalerZug = 1;
    // A mate found on level 1 adds 3600; the mated side returns 0 because it had no legal move, so
    // the bonus stays whole.
    const int bonus = (3 - r) * 1800;
    int anzahl = 0;
    for (int i = 0; liste[i].von != 0; ++i) {
        const int geschlagen = fBrett[liste[i].nach];
        macheZug(i, liste);
        fEbenen[r].gespielt = liste[i];
        bool gks = false;
        int gw = 0;
        if (r == 1)
            legaleZuege(!schwarz, 1, &gks, &gw);
        else
            blattSuche(!schwarz, 2, &gks, &gw, -20000);
        if (!gks) {
            // Still 1 when no reply survived the king test. The check flag, set by the level below
            // in fEbenen, then tells mate from stalemate; liste[i] does not have it, because the
            // record is a separate copy.
            if (fEbenen[r + 1].keinLegalerZug) {
                liste[i].flags |= ZugFlag::KeinGegenzug;
                if (fEbenen[r].gespielt.flags & ZugFlag::Schach) {
                    liste[i].flags |= ZugFlag::Matt | ZugFlag::Schach;
                    liste[i].wert = qint16(liste[i].wert + bonus);
                } else {
                    liste[i].flags |= ZugFlag::Patt;
                }
            }
            fEbenen[r].keinLegalerZug = 0;
            liste[i].wert = qint16(liste[i].wert - gw);
            if (liste[i].wert > *wert) *wert = liste[i].wert;
        }
        nimmZugZurueck(i, geschlagen, liste);
        if (r == 1) {
            if (schwarz) liste[i].flags |= ZugFlag::Schwarz;
            if (fEbenen[1].gespielt.flags & ZugFlag::Schach) liste[i].flags |= ZugFlag::Schach;
            if (gks) {
                liste[i].flags |= ZugFlag::Unspielbar;
            } else if (anzahl < kZuglisteGroesse - 1) {
                fWurzelzuege[anzahl++] = liste[i];
                fWurzelzuege[anzahl] = Zug();
                if (liste[i].flags & ZugFlag::Matt) *koenigSchlagbar = true;
            }
        }
    }
    if (fEbenen[r].keinLegalerZug) {
        *wert = 0;
        if (r == 1) fWurzelzuege[0] = Zug();
    }
}

// Brings newly generated moves into the order the previous pass left in fWurzelzuege, then empties
// that list for the new pass. Old moves are looked up from vorn on and swapped forward; one that
// was not generated ends the reordering. Finale becomes Wandlung when an old pawn move was worth
// at least -29, decided afresh on each call.
void KmEngine::ordneWurzelZuege(Zug* erzeugt) {
    if (fPhase == Phase::Wandlung) fPhase = Phase::Finale;
    if (fWurzelzuege[0].von == 0) return;
    int vorn = 0;
    for (int j = 0; fWurzelzuege[j].von > 0; ++j) {
        const Zug& alt = fWurzelzuege[j];
        if (fPhase == Phase::Finale && qAbs(fBrett[zugVon(alt)]) == Figur::Bauer && alt.wert >= -29)
            fPhase = Phase::Wandlung;
        int k = vorn;
        while (erzeugt[k].von != 0 && (erzeugt[k].von != alt.von || erzeugt[k].nach != alt.nach))
            ++k;
        if (erzeugt[k].von == 0) break;
        std::swap(erzeugt[vorn], erzeugt[k]);
        ++vorn;
    }
    fWurzelzuege[0] = Zug();
}
