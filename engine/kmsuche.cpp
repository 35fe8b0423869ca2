// Depth-first search of the own engine with its root bookkeeping.
#include "kmengine.h"
#include "notation.h"

#include <algorithm>

namespace {
// Nodes between two readings of the clock: a reading costs far less than the nodes between,
// and the nodes between take well under a millisecond.
constexpr int kUhrTakt = 256;
} // namespace

// suche calls this at ply 1 after the root moves are ordered. With fZeitMindestzuege above 0 the
// clock runs but stays disarmed until the root loop has tried that many moves.
void KmEngine::starteDurchgangsUhr() {
    fZeitAus = false;
    fZeitabbruch = 0;
    fUhrScharf = fZeitMindestzuege <= 0;
    fUhrTakt = kUhrTakt;
    if (fUhr)
        fDurchgangsStart = fUhr();
    else
        fDurchgangsUhr.start();
}

qint64 KmEngine::durchgangsZeit() const {
    return fUhr ? fUhr() - fDurchgangsStart : fDurchgangsUhr.elapsed();
}

// Once fZeitAus is set it stays set until the next pass starts, so every level unwinds. While
// armed, 255 calls only count down and the 256th reads the clock; while disarmed the countdown
// stands still.
bool KmEngine::zeitImBaumUm() {
    if (fZeitAus) return true;
    if (!fUhrScharf || --fUhrTakt > 0) return false;
    fUhrTakt = kUhrTakt;
    if (durchgangsZeit() > fZeitgrenze) fZeitAus = true;
    return fZeitAus;
}

// Negamax over move values: a move is worth its own evaluation minus the best the opponent can
// reply, so each node returns its result from the view of its side to move. ebene is the ply of
// the move that led here, schranke the caller's best value so far. A true koenigSchlagbar tells
// the caller that its move was illegal; at the root it also reports a mate.
void KmEngine::suche(bool schwarz, int ebene, bool* koenigSchlagbar, int* wert, int schranke) {
    const int L = fTiefengrenze;
    const int r = ebene + 1;
    if (r > 1 && zeitImBaumUm()) {
        // The caller drops what this node would have found.
        *wert = 0;
        *koenigSchlagbar = false;
        return;
    }
    KmEbene& knoten = fEbenen[r];
    knoten.schnitt = 0;
    Zug liste[kZuglisteGroesse];
    bool schach = false;
    bool kk = false;
    erzeugeZuege(schwarz, r, &schach, &kk, liste, true);

    BewerteterZug bz;
    if (r == 1) {
        std::copy(std::begin(fWurzelzuege), std::end(fWurzelzuege), fVorigeWurzelzuege);
        ordneWurzelZuege(liste);
        starteDurchgangsUhr();
        // Without a list of the pass before, the clock waits for a legal root move.
        if (fVorigeWurzelzuege[0].von == 0) fUhrScharf = false;
    }
    // An illegal position is left at once below; its values before the moves are never read.
    if (r <= 2 && !kk) {
        koenigsZonen(!schwarz);
        koenigsZonen(schwarz);
        zaehleKoenigsumfeld(liste, schwarz, &bz.terme[Term::mobilVor], &bz.terme[Term::zoneVor],
                            &bz.terme[Term::koenigVor], &bz.terme[Term::turmVor],
                            &bz.terme[Term::laeuferVor], &bz.terme[Term::springerVor]);
        int kein = 0;
        schachTerm(schwarz, &bz.terme[Term::zonenAngriffeVor], &kein);
        bz.terme[Term::bauernVor] = bauernStruktur(schwarz);
    }
    // Written into the caller's record: the caller learns only from here that its move gives
    // check, and it needs the flag to tell mate from stalemate.
    if (schach) fEbenen[ebene].gespielt.flags |= ZugFlag::Schach;

    // Positions after moves at plies 3, 5 and 7 are remembered, and only in deep passes. Each ply
    // has its own table because a value holds only for the depth searched beneath it.
    QHash<QByteArray, int>* tabelle = nullptr;
    if (r == 3 && fTiefe > 4)
        tabelle = &fStellungen3;
    else if (r == 5 && fTiefe > 6)
        tabelle = &fStellungen5;
    else if (r == 7 && fTiefe > 8)
        tabelle = &fStellungen7;

    *wert = -20000;
    *koenigSchlagbar = kk;
    if (kk) {
        *wert = 1800;
        knoten.bester = Zug();
        knoten.bester.wert = 1800;
        knoten.keinLegalerZug = 0;
        return;
    }
    knoten.bester = Zug();
    knoten.bester.wert = -20000;
    knoten.keinLegalerZug = 1;

    // The line of the best move so far, from the record below this one.
    Zug linie[20];
    int linienWerte[20];
    int linienLaenge = 0;

    int anzahlWurzel = 0;
    if (r == 1) fWurzelzuege[0] = Zug();

    int i = 0;
    bool halt = false;
    for (; liste[i].von != 0 && !halt; ++i) {
        Zug& z = liste[i];
        const int geschlagen = fBrett[z.nach];
        macheZug(i, liste);
        if (r <= 2) {
            koenigsZonen(schwarz);
            koenigsZonen(!schwarz);
            bewerteZug(schwarz, &z, geschlagen, &bz);
            bz.zug = z;
            if (r == 1) {
                // Noise is added only at the root: with fZufall at 30, 30 * 14 / 100 = 4 gives a
                // draw from -4 to 4. The zu term records it beside the value it changed.
                const int spanne = fZufall * 14 / 100;
                int rauschen = zufallsZahl(-spanne, spanne);
                if ((z.flags & ZugFlag::Schlag) && bz.terme[Term::ta] == 0) rauschen += 40;
                z.wert = qint16(z.wert + rauschen);
                bz.terme[Term::zu] = rauschen;
                bz.zug = z;
                for (int k = 2; k <= fTiefe + 2 && k < 20; ++k) fEbenen[k].knoten = 0;
            }
            // A stop request does not drop the pass as the clock does: it lowers the limit to 4
            // and lets the search run out. This node keeps its L; nodes entered from now on read
            // the new limit.
            if (abbruchGesetzt() && fTiefe > 4) fTiefe = fTiefengrenze = 4;
        }
        // Must stand before the child runs: the child adds the check flag to this record and
        // measures its cut against the value in it.
        knoten.gespielt = z;

        int c = 0;
        bool kindKoenig = false;
        bool ausTabelle = false;
        bool geschnitten = false;
        QByteArray schluessel;
        if (tabelle) {
            stellungsSchluessel(schluessel);
            const auto it = tabelle->constFind(schluessel);
            if (it != tabelle->constEnd()) {
                z.flags |= ZugFlag::AusTabelle;
                c = it.value();
                ausTabelle = true;
            }
        }
        if (!ausTabelle) {
            // With fTiefengrenze at 4, plies 1 to 3 run in suche and the moves of ply 3 hand over
            // to blattSuche.
            if (r < L - 1)
                suche(!schwarz, r, &kindKoenig, &c, *wert);
            else
                blattSuche(!schwarz, r, &kindKoenig, &c, *wert);
            if (fZeitAus) {
                // The clock ended the pass inside this move: it has no value at this depth.
                nimmZugZurueck(i, geschlagen, liste);
                // Lower nodes return without a value, since their callers test fZeitAus first. The
                // root counts only completed moves: a stop inside the fifth, at i = 4, gives 4.
                if (r > 1) return;
                fZeitabbruch = i;
                break;
            }
            // A cut child returns only a bound, enough to show that this move cannot beat the best
            // one. Skipping here also keeps the bound out of the table.
            if (fEbenen[r + 1].schnitt && r >= 2) {
                nimmZugZurueck(i, geschlagen, liste);
                continue;
            }
            geschnitten = fEbenen[r + 1].schnitt != 0;
            if (!kindKoenig && fEbenen[r + 1].keinLegalerZug) {
                if (knoten.gespielt.flags & ZugFlag::Schach) {
                    z.flags |= ZugFlag::Matt | ZugFlag::Schach;
                    // The bonus shrinks with the ply, so a nearer mate wins: with fTiefe at 5, ply
                    // 1 adds 4 * 1800 = 7200 and ply 3 only 3600.
                    z.wert = qint16(z.wert + (fTiefe - r) * 1800);
                    if (r > 2) halt = true;
                } else {
                    z.flags |= ZugFlag::Patt;
                    if (r <= 3) z.wert = qint16(schwarz ? -fMaterial : fMaterial);
                }
            } else if (tabelle && !kindKoenig) {
                tabelle->insert(schluessel, qint16(c));
            }
        }

        if (!kindKoenig) {
            z.wert = qint16(z.wert - c);
            knoten.keinLegalerZug = 0;
            if (z.wert > *wert) {
                *wert = z.wert;
                knoten.bester = z;
                knoten.wert = c;
                if (r == 2) fBesteAntwort = bz;
                linienLaenge = 0;
                // Copied at once, because the next sibling overwrites the records below; it is
                // written back after the loop.
                for (int k = r + 1; k < 20 && fEbenen[k].bester.von != 0; ++k) {
                    linie[linienLaenge] = fEbenen[k].bester;
                    linienWerte[linienLaenge] = fEbenen[k].wert;
                    ++linienLaenge;
                }
                // The caller's move is worth its own value minus this node's best. If that move
                // has 30 and the best reply reaches -10, it stands at 40; against a schranke of 50
                // it can only fall further, so the remaining replies are skipped.
                if (fEbenen[ebene].gespielt.wert - *wert <= schranke && r >= fSchnittebene) {
                    halt = true;
                    knoten.schnitt = 1;
                }
            }
        }
        nimmZugZurueck(i, geschlagen, liste);

        if (r == 1) {
            if (schwarz) z.flags |= ZugFlag::Schwarz;
            if (fEbenen[1].gespielt.flags & ZugFlag::Schach) z.flags |= ZugFlag::Schach;
            if (kindKoenig) {
                z.flags |= ZugFlag::Unspielbar;
            } else {
                if (z.flags & ZugFlag::Matt) *koenigSchlagbar = true;
                QList<int> zahlen;
                zahlen << zugVon(z) << z.nach;
                for (int k = 2; k <= fTiefe + 2 && k < 20; ++k) zahlen << fEbenen[k].knoten;
                fZugzahlen.append(zahlen);
                if (!geschnitten) {
                    QList<BewerteterZug> folge;
                    BewerteterZug erster = bz;
                    erster.zug = z;
                    erster.terme[Term::GM] = c;
                    folge.append(erster);
                    for (int k = 2; k <= fTiefe + 2 && k < 20; ++k) {
                        BewerteterZug b;
                        if (k == 2) b = fBesteAntwort;
                        if (k > 2)
                            for (auto& term : b.terme) term = 0;
                        b.zug = fEbenen[k].bester;
                        b.terme[Term::GM] = fEbenen[k].wert;
                        folge.append(b);
                        if (b.zug.von == 0) break;
                    }
                    fZugfolgen.append(folge);
                    if (anzahlWurzel < kZuglisteGroesse - 1) {
                        fWurzelzuege[anzahlWurzel++] = z;
                        fWurzelzuege[anzahlWurzel] = Zug();
                    }
                }
            }
            // Illegal moves count as tried here. Arming also needs a result to fall back on: a
            // legal move of this pass or the list of the pass before.
            if (i + 1 >= fZeitMindestzuege &&
                (!knoten.keinLegalerZug || fVorigeWurzelzuege[0].von != 0)) {
                fUhrScharf = true;
                if (durchgangsZeit() > fZeitgrenze) {
                    halt = true;
                    fZeitAus = true;
                    fZeitabbruch = i + 1;
                }
            }
        }
    }
    knoten.knoten += i;

    if (r == 1 && fZeitAus && knoten.keinLegalerZug) {
        // Cut inside the first root move: the pass before stands.
        std::copy(std::begin(fVorigeWurzelzuege), std::end(fVorigeWurzelzuege), fWurzelzuege);
        *wert = fWurzelzuege[0].von != 0 ? fWurzelzuege[0].wert : 0;
        knoten.bester = fWurzelzuege[0];
        return;
    }
    if (!knoten.keinLegalerZug) {
        if (r == 1) {
            sortiereZugliste(fWurzelzuege);
            // With fSchnittebene above 2 no node at ply 2 is cut, so the root values are
            // comparable with each other. If only two moves are listed, the third entry is the
            // empty terminator.
            if (fWurzelzuege[0].von != 0 && fWurzelzuege[1].von != 0 && fSchnittebene > 2) {
                fBesteZuege[0] = fWurzelzuege[0];
                fBesteZuege[1] = fWurzelzuege[1];
                fBesteZuege[2] = fWurzelzuege[2];
            }
        }
        int k = r + 1;
        for (int j = 0; j < linienLaenge && k < 20; ++j, ++k) {
            fEbenen[k].bester = linie[j];
            fEbenen[k].wert = linienWerte[j];
        }
        if (k < 20) fEbenen[k].bester = Zug();
    } else {
        *wert = 0;
        // Mate and stalemate both return 0 with keinLegalerZug still 1; the caller tells them
        // apart by the check flag.
        knoten.bester = Zug();
        if (r == 1) fWurzelzuege[0] = Zug();
    }
}
