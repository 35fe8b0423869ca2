/*
 * Turns the opening list into one byte string plus a name table, both in list order, so the n-th
 * '|'-ended run of moves belongs to name n, counted from 0. Each opening is found by its "1."; its
 * name is sought backwards from there and its moves are read forwards until something is no
 * square.
 */
#include "ecoliste.h"
#include "notation.h"

#include <QDebug>

namespace {

bool istCode(const QString& t, int p) {
    return p >= 0 && p + 3 < t.size() && t.at(p) >= QLatin1Char('A') &&
           t.at(p) <= QLatin1Char('E') && t.at(p + 1).isDigit() && t.at(p + 2).isDigit() &&
           t.at(p + 3) == QLatin1Char(' ');
}

// The -1 also serves the parser as the end of a move list.
int quadrat(const QString& t, int pos) {
    int f = -1;
    if (pos + 2 > t.size()) return -1;
    return feldNummer(t.mid(pos, 2), &f) ? f : -1;
}

void ueberspringeBlanks(const QString& t, int& pos) {
    while (pos < t.size() && t.at(pos) == QLatin1Char(' ')) ++pos;
}

} // namespace

void parseEcoText(const QString& text, QByteArray& zuege, QHash<int, QString>& namen) {
    zuege.clear();
    int k = 0;
    int pos = 0;
    const int laenge = text.size();
    for (;;) {
        // A code with its blank needs room before the "1.", so a hit at index 0 to 2 is passed
        // over.
        int eins = text.indexOf(QLatin1String("1."), pos);
        while (eins >= 0 && eins < 3) eins = text.indexOf(QLatin1String("1."), eins + 1);
        if (eins < 0) break;

        QString name;
        // Searching backwards makes the nearest code win; the name starts with that code and ends
        // at the line end or the "1.", whichever comes first.
        for (int p = eins - 3; p >= 0; --p) {
            if (istCode(text, p)) {
                int ende = text.indexOf(QLatin1Char('\n'), p);
                if (ende < 0 || ende > eins) ende = eins;
                name = text.mid(p, ende - p);
                namen[k] = name;
                break;
            }
        }
        if (name.isEmpty()) qDebug() << "Fehler EcoTextDateiParsen " << k << "; _ecoText= " << name;

        pos = eins + 2;
        const int s = pos;
        bool offen = false;
        for (;;) {
            if (pos >= laenge - 4) {
                offen = true; // the final '|' after the loop ends this opening
                break;
            }
            ueberspringeBlanks(text, pos);
            const int a = quadrat(text, pos);
            if (a < 0) {
                // A pair advances pos by at least four, so 3 or less means not one move was read.
                if (pos - s <= 3)
                    qDebug() << "Fehler3 EcoTextDateiParsen " << k << "; _ecoText= " << name;
                break;
            }
            pos += 2;
            ueberspringeBlanks(text, pos);
            const int b = quadrat(text, pos);
            if (b < 0) {
                qDebug() << "Fehler2 EcoTextDateiParsen " << k << "; _ecoText= " << name;
                break;
            }
            // Appended only once both squares are known, so half a move never shifts the pairs.
            zuege.append(char(a));
            zuege.append(char(b));
            pos += 2;
        }
        // k stays unchanged here, since this opening still lacks its '|'.
        if (offen) continue;
        ++k;
        zuege.append('|');
    }
    zuege.append('|');
}
