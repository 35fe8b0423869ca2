// The history's side of the opening book: book moves and the line the game follows.
#include "globals.h"
#include "history.h"

namespace {
// The game's moves as from/to byte pairs, entries 1 up to the last.
QByteArray spielPaare(const QList<HistorieEintrag>& eintraege) {
    QByteArray g;
    for (int i = 1; i < eintraege.size(); ++i) {
        g.append(char(eintraege.at(i).zug.von));
        g.append(char(eintraege.at(i).zug.nach));
    }
    return g;
}
} // namespace

Zug history::getBuchZug(int& linie) const {
    linie = -1;
    Zug wahl;
    if (fEcoZuege.isEmpty()) return wahl;
    // The position shown decides, not moves that a new move would cut off.
    const QByteArray g = spielPaare(fEintraege.mid(0, qMin(gHistorienIndex, getAnzahl()) + 1));
    int schwelle = 2;
    int letzterVon = -1, letzterNach = -1;
    int laufStart = 0;
    int k = 0;
    int start = 0;
    const int n = fEcoZuege.size();
    while (start < n) {
        int ende = fEcoZuege.indexOf('|', start);
        if (ende < 0) ende = n;
        const int laenge = ende - start;
        if (laenge > g.size() && fEcoZuege.mid(start, g.size()) == g) {
            const int von = quint8(fEcoZuege.at(start + g.size()));
            const int nach = quint8(fEcoZuege.at(start + g.size() + 1));
            const int rest = laenge - g.size();
            if (von != letzterVon || nach != letzterNach) {
                letzterVon = von;
                letzterNach = nach;
                laufStart = k;
            }
            if (rest >= schwelle) {
                wahl.von = qint8(von);
                wahl.nach = quint8(nach);
                linie = laufStart;
                if (rest <= 2) {
                    schwelle = rest;
                } else {
                    const int r = zufallsZahl(0, 1000);
                    if (r > 499)
                        schwelle = rest;
                    else
                        schwelle = rest >= 13 ? rest - 6 : rest - 2;
                }
            }
        }
        ++k;
        start = ende + 1;
    }
    return wahl;
}

bool history::findeEco(int& linie) const {
    return findeEcoBis(getAnzahl(), linie);
}

// As findeEco, for the moves up to entry bis only.
bool history::findeEcoBis(int bis, int& linie) const {
    linie = -1;
    if (fEcoZuege.isEmpty()) return false;
    const QByteArray g = spielPaare(fEintraege.mid(0, bis + 1)) + '|';
    bool weiter = false;
    int k = 0;
    int start = 0;
    const int n = fEcoZuege.size();
    while (start < n) {
        int ende = fEcoZuege.indexOf('|', start);
        if (ende < 0) ende = n - 1;
        if (fEcoZuege.mid(start, g.size()) == g) {
            linie = k;
            return true;
        }
        // The first difference on the game's '|': the game is a proper prefix of the line.
        const int inhalt = g.size() - 1;
        if (ende - start > inhalt && fEcoZuege.mid(start, inhalt) == g.left(inhalt)) weiter = true;
        ++k;
        start = ende + 1;
    }
    return weiter;
}

QString history::ecoTextBis(int index) const {
    for (int bis = qMin(index, getAnzahl()); bis >= 1; --bis) {
        int linie = -1;
        findeEcoBis(bis, linie);
        if (linie >= 0) return fEcoNamen ? fEcoNamen->value(linie) : QString();
    }
    return QString();
}
