/*
 * Turns the engine's square numbers, moves, piece codes and castling rights into text, and text
 * back into squares. The functions share one numbering: the tens digit 2 to 9 is the row and the
 * units digit 2 to 9 the column, so 22 is A8 and 99 is H1. The move functions read a Zugwort with
 * the start square in its low byte and the target in the next.
 */
#include "notation.h"

const std::array<int, 64> gFelderListe = [] {
    std::array<int, 64> f{};
    int i = 0;
    for (int reihe = 2; reihe <= 9; ++reihe)
        for (int linie = 2; linie <= 9; ++linie) f[i++] = reihe * 10 + linie;
    return f;
}();
const std::array<int, 8> gRichtungen = {1, -1, 10, -10, 9, 11, -9, -11};
const std::array<int, 8> gSpringerSpruenge = {-21, -19, -12, -8, 8, 12, 19, 21};

// turm is written only when the result is true: first the rook's start, then its target. A king
// going from 26 to 28 (E8 to G8) moves the rook from 29 to 27.
bool rochadeTurmzug(Zugwort zug, quint32 flags, quint8 turm[2]) {
    if (!(flags & ZugFlag::Rochade)) return false;
    const int von = zug & 0xFF;
    const int nach = (zug >> 8) & 0xFF;
    if (von == 26) {
        if (nach == 28) {
            turm[0] = 29;
            turm[1] = 27;
        } else {
            turm[0] = 22;
            turm[1] = 25;
        }
    } else if (nach == 98) {
        turm[0] = 99;
        turm[1] = 97;
    } else {
        turm[0] = 92;
        turm[1] = 95;
    }
    return true;
}

// 22 becomes 22 - 18 - 4 = 0 and 99 becomes 63. With normal false the board is turned first: 22
// turns into 121 - 22 = 99 and so gives 63.
int feldIndex64(int feld, bool normal) {
    if (!normal) feld = 121 - feld;
    return feld - 18 - 2 * (feld / 10);
}

QString feldName(int feld) {
    QString s;
    s += QChar(feld % 10 + 63);
    s += QChar(58 - feld / 10);
    return s;
}

QString zugText(Zugwort zug, quint32 flags) {
    const int von = zug & 0xFF;
    if (von == 0) return QStringLiteral("00_00");
    QString s = feldName(von);
    s += (flags & ZugFlag::Schlag) ? QLatin1Char('x') : QLatin1Char('-');
    s += feldName((zug >> 8) & 0xFF);
    if (flags & ZugFlag::Schach) s += QLatin1Char('+');
    if (flags & ZugFlag::EnPassant) s += QLatin1String("ep");
    return s;
}

bool feldNummer(const QString& text, int* feld) {
    *feld = -1;
    if (text.size() != 2) return false;
    const QString t = text.toUpper();
    if (t.at(0).unicode() >= 256 || t.at(1).unicode() >= 256) return false;
    // '?' lies two below 'A', so A gives column 2. E2 becomes 6 + (9 - 1) * 10 = 86.
    const int f = t.at(0).unicode() - '?';
    const int r = t.at(1).unicode() - '1';
    if (f < 0 || r < 0) return false;
    const int n = f + (9 - r) * 10;
    if (n < 22 || n > 99) return false;
    *feld = n;
    return true;
}

// Positive codes give small letters, negative ones capitals; 360 and 361 keep knight and bishop
// apart.
QString figurBuchstabe(int code) {
    switch (code) {
    case 120:
        return QStringLiteral("p");
    case 360:
        return QStringLiteral("n");
    case 361:
        return QStringLiteral("b");
    case 600:
        return QStringLiteral("r");
    case 1100:
        return QStringLiteral("q");
    case 1800:
        return QStringLiteral("k");
    case -120:
        return QStringLiteral("P");
    case -360:
        return QStringLiteral("N");
    case -361:
        return QStringLiteral("B");
    case -600:
        return QStringLiteral("R");
    case -1100:
        return QStringLiteral("Q");
    case -1800:
        return QStringLiteral("K");
    default:
        return QString();
    }
}

int figurWert(char buchstabe) {
    switch (buchstabe) {
    case 'B':
        return 361;
    case 'K':
        return 1800;
    case 'N':
        return 360;
    case 'Q':
        return 1100;
    case 'R':
        return 600;
    default:
        return 120;
    }
}

QString rochadeText(quint32 rochaden) {
    QString s;
    if (Rochaderechte::hat(rochaden, Rochaderechte::weissKurz)) s += QLatin1Char('K');
    if (Rochaderechte::hat(rochaden, Rochaderechte::weissLang)) s += QLatin1Char('Q');
    if (Rochaderechte::hat(rochaden, Rochaderechte::schwarzKurz)) s += QLatin1Char('k');
    if (Rochaderechte::hat(rochaden, Rochaderechte::schwarzLang)) s += QLatin1Char('q');
    return s.isEmpty() ? QStringLiteral("-") : s;
}

// Selection sort that closes the gaps as it goes: aus never passes i, and entry i moves to the
// place the best one left. Values 10, 50 (unplayable) and 30 end as 30, 10 and the terminator.
void sortiereZugliste(Zug* liste) {
    int aus = 0;
    for (int i = 0; liste[i].von > 0; ++i) {
        if (liste[i].flags & ZugFlag::Unspielbar) continue;
        int best = i;
        for (int j = i + 1; liste[j].von > 0; ++j) {
            if (liste[j].flags & ZugFlag::Unspielbar) continue;
            if (liste[j].wert > liste[best].wert) best = j;
        }
        const Zug alt = liste[i];
        liste[aus] = liste[best];
        liste[best] = alt;
        ++aus;
    }
    liste[aus].von = 0;
}
