// Perft over the own engine: counts the leaves of the legal move tree.
#include "kmengine.h"

// Both squares of the move are checked, because a right is lost when a rook leaves its corner and
// also when it is captured there: a rook going from 99 to 29 clears weissKurz and schwarzKurz. The
// piece itself needs no test, since a move touching one of these squares means that the king or
// rook leaves it, is taken there or has already gone.
quint32 KmEngine::rechteNachZug(quint32 rechte, const Zug& z) {
    for (int f : {zugVon(z), int(z.nach)}) {
        switch (f) {
        case 22:
            rechte = Rochaderechte::setze(rechte, Rochaderechte::schwarzLang, false);
            break;
        case 29:
            rechte = Rochaderechte::setze(rechte, Rochaderechte::schwarzKurz, false);
            break;
        case 92:
            rechte = Rochaderechte::setze(rechte, Rochaderechte::weissLang, false);
            break;
        case 99:
            rechte = Rochaderechte::setze(rechte, Rochaderechte::weissKurz, false);
            break;
        case 26:
            rechte = Rochaderechte::setze(rechte, Rochaderechte::schwarzLang, false);
            rechte = Rochaderechte::setze(rechte, Rochaderechte::schwarzKurz, false);
            break;
        case 96:
            rechte = Rochaderechte::setze(rechte, Rochaderechte::weissLang, false);
            rechte = Rochaderechte::setze(rechte, Rochaderechte::weissKurz, false);
            break;
        default:
            break;
        }
    }
    return rechte;
}

// Counts leaves by playing each move, testing the king and taking the move back. The king squares
// are found here, as the walk below only updates them. A depth below 1 counts the position as one
// leaf; a missing king gives 0. With teilung, each legal root move is appended with its own count,
// and these add up to the result.
quint64 KmEngine::perft(bool schwarz, int tiefe, Zug letzterZug,
                        QList<QPair<Zug, quint64>>* teilung) {
    for (auto& e : fEbenen) e = KmEbene();
    fEbenen[0].gespielt = letzterZug;
    fKoenigSchwarz = fKoenigWeiss = 0;
    for (int f : gFelderListe) {
        if (fBrett[f] == Figur::Koenig) fKoenigSchwarz = f;
        if (fBrett[f] == -Figur::Koenig) fKoenigWeiss = f;
    }
    if (tiefe < 1 || fKoenigSchwarz == 0 || fKoenigWeiss == 0) return tiefe < 1 ? 1 : 0;
    if (!teilung) return perftKnoten(schwarz, 1, tiefe);

    // Divide: the same walk, one count per root move.
    Zug liste[kZuglisteGroesse];
    bool schach = false;
    bool kk = false;
    erzeuge(schwarz, 1, &schach, &kk, liste, false, false);
    // The side to move could take the king, so the position itself is illegal and has no leaves.
    if (kk) return 0;
    quint64 summe = 0;
    const quint32 rechte = fRochaden;
    for (int i = 0; liste[i].von != 0; ++i) {
        const Zug z = liste[i];
        const int geschlagen = fBrett[z.nach];
        macheZug(i, liste);
        int& koenig = schwarz ? fKoenigSchwarz : fKoenigWeiss;
        const int alterKoenig = koenig;
        // The king's square must follow a king move before the attack test, or the square it left
        // would be tested.
        if (koenig == zugVon(z)) koenig = z.nach;
        bool angegriffen = false;
        feldAngegriffen(!schwarz, koenig, &angegriffen);
        if (!angegriffen) {
            quint64 n = 1;
            if (tiefe > 1) {
                fEbenen[1].gespielt = z;
                fRochaden = rechteNachZug(rechte, z);
                n = perftKnoten(!schwarz, 2, tiefe - 1);
                fRochaden = rechte;
            }
            teilung->append(qMakePair(z, n));
            summe += n;
        }
        koenig = alterKoenig;
        nimmZugZurueck(i, geschlagen, liste);
    }
    return summe;
}

quint64 KmEngine::perftKnoten(bool schwarz, int ply, int tiefe) {
    Zug liste[kZuglisteGroesse];
    bool schach = false;
    bool kk = false;
    // Order does not change a count, so the walk leaves the list unsorted.
    erzeuge(schwarz, ply, &schach, &kk, liste, false, false);
    if (kk) return 0;
    quint64 summe = 0;
    const quint32 rechte = fRochaden;
    int& koenig = schwarz ? fKoenigSchwarz : fKoenigWeiss;
    const int alterKoenig = koenig;
    for (int i = 0; liste[i].von != 0; ++i) {
        const Zug& z = liste[i];
        // Not in check, a piece off every line through its own king cannot expose it: the
        // attack test would only confirm what is known.
        const int von = zugVon(z);
        const int dr = von / 10 - alterKoenig / 10;
        const int df = von % 10 - alterKoenig % 10;
        // With the king on 96, a piece leaving 84 has dr -1 and df -2, so it shares no row, column
        // or diagonal with the king. En passant is left out because it also removes a pawn from
        // another square.
        const bool sicher = !schach && von != alterKoenig && dr != 0 && df != 0 && dr != df &&
                            dr != -df && !(z.flags & ZugFlag::EnPassant);
        // On the last ply such a move counts without being played.
        if (sicher && tiefe == 1) {
            ++summe;
            continue;
        }
        // Beyond ply 4 the generator leaves the crossed square to the caller.
        if ((z.flags & ZugFlag::Rochade) && ply > 4) {
            bool angegriffen = false;
            // For a king going from 96 to 98 this is 97. The test comes before macheZug, so
            // skipping the move leaves nothing to take back.
            feldAngegriffen(!schwarz, (zugVon(z) + z.nach) / 2, &angegriffen);
            if (angegriffen) continue;
        }
        const int geschlagen = fBrett[z.nach];
        macheZug(i, liste);
        if (alterKoenig == zugVon(z)) koenig = z.nach;
        bool angegriffen = false;
        if (!sicher) feldAngegriffen(!schwarz, koenig, &angegriffen);
        if (!angegriffen) {
            if (tiefe == 1) {
                ++summe;
            } else {
                fEbenen[ply].gespielt = z;
                fRochaden = rechteNachZug(rechte, z);
                summe += perftKnoten(!schwarz, ply + 1, tiefe - 1);
                // The next sibling must start from the rights of this node, not from those after
                // z.
                fRochaden = rechte;
            }
        }
        koenig = alterKoenig;
        nimmZugZurueck(i, geschlagen, liste);
    }
    return summe;
}

PerftMarken KmEngine::perftMarken(bool schwarz, int tiefe, Zug letzterZug) {
    PerftMarken m;
    if (tiefe < 1) {
        m.knoten = 1;
        return m;
    }
    perftMarkenKnoten(schwarz, tiefe, letzterZug, m);
    return m;
}

// Runs legaleZuege at each node and reads the marks from its root list. The list is copied out
// first, since the recursion fills fWurzelzuege again for the child position. Marks are counted at
// depth 1 only, and a mating move counts both as check and as mate.
void KmEngine::perftMarkenKnoten(bool schwarz, int tiefe, Zug letzterZug, PerftMarken& m) {
    init(letzterZug, 1000, 9);
    bool ks = false;
    int wert = 0;
    legaleZuege(schwarz, 0, &ks, &wert);
    Zug liste[kZuglisteGroesse];
    getZugliste(liste);
    if (tiefe == 1) {
        for (int i = 0; liste[i].von != 0; ++i) {
            ++m.knoten;
            if (liste[i].flags & ZugFlag::Schach) ++m.schach;
            if (liste[i].flags & ZugFlag::Matt) ++m.matt;
            if (liste[i].flags & ZugFlag::Patt) ++m.patt;
        }
        return;
    }
    const quint32 rechte = fRochaden;
    for (int i = 0; liste[i].von != 0; ++i) {
        const int geschlagen = fBrett[liste[i].nach];
        macheZug(i, liste);
        fRochaden = rechteNachZug(rechte, liste[i]);
        perftMarkenKnoten(!schwarz, tiefe - 1, liste[i], m);
        fRochaden = rechte;
        nimmZugZurueck(i, geschlagen, liste);
    }
}
