#include "fenstellung.h"
#include "notation.h"

namespace {

void leeresBrett(Brett& b) {
    b.fill(Figur::Rand);
    for (int f : gFelderListe) b[f] = 0;
}

// Index of a piece kind for counting: 0..5 black, 6..11 white, in the order of
// figurenZahlMoeglich.
int artIndex(int code) {
    int i = 0;
    switch (qAbs(code)) {
    case Figur::Bauer:
        i = 0;
        break;
    case Figur::Springer:
        i = 1;
        break;
    case Figur::Laeufer:
        i = 2;
        break;
    case Figur::Turm:
        i = 3;
        break;
    case Figur::Dame:
        i = 4;
        break;
    default:
        i = 5;
        break;
    }
    return code < 0 ? i + 6 : i;
}

int codeFuer(QChar c) {
    switch (c.unicode()) {
    case 'p':
        return 120;
    case 'n':
        return 360;
    case 'b':
        return 361;
    case 'r':
        return 600;
    case 'q':
        return 1100;
    case 'k':
        return 1800;
    case 'P':
        return -120;
    case 'N':
        return -360;
    case 'B':
        return -361;
    case 'R':
        return -600;
    case 'Q':
        return -1100;
    case 'K':
        return -1800;
    default:
        return 0;
    }
}

// Reads a decimal token (optional sign) starting at pos; false when it is no number.
bool leseZahl(const QString& fen, int& pos, int& wert) {
    while (pos < fen.size() && fen.at(pos) == QLatin1Char(' ')) ++pos;
    int ende = pos;
    while (ende < fen.size() && fen.at(ende) != QLatin1Char(' ')) ++ende;
    bool ok = false;
    wert = fen.mid(pos, ende - pos).toInt(&ok, 10);
    if (!ok) return false;
    pos = ende;
    return true;
}

} // namespace

bool figurenZahlMoeglich(const int anzahl[6]) {
    const int bauern = anzahl[0];
    const int gewandelt = qMax(0, anzahl[1] - 2) + qMax(0, anzahl[2] - 2) +
                          qMax(0, anzahl[3] - 2) + qMax(0, anzahl[4] - 1);
    int summe = 0;
    for (int i = 0; i < 6; ++i) summe += anzahl[i];
    return anzahl[5] <= 1 && bauern <= 8 && summe <= 16 && bauern + gewandelt <= 8;
}

FenStellung::FenStellung() {
    leeresBrett(fBrett);
}

int FenStellung::leseFen(bool* schwarzAmZug, const QString& fen) {
    fRochaden = 0;
    fLetzterZug = Zug();
    fHalbzugZaehler = 0;
    fZugNummer = 0;
    leeresBrett(fBrett);

    const int laenge = fen.size();
    int anzahl[12] = {};
    int s = 22;
    int p = 0;
    bool platziert = false;
    while (s <= 99) {
        while (s % 10 < 2) ++s;
        if (s > 99) break;
        if (p >= laenge) return laenge >= 18 ? laenge : -1;
        const QChar c = fen.at(p++);
        if (c == QLatin1Char(' ')) {
            if (p >= 18) {
                platziert = true;
                break;
            }
            return -1;
        }
        if (c == QLatin1Char('/')) {
            if (s % 10 == 2) continue;
            return p >= 18 ? p : -1;
        }
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            s += c.unicode() - '0';
            continue;
        }
        const int code = codeFuer(c);
        if (code == 0) return p - 1 >= 17 ? p - 1 : -1;
        // More pieces than a legal game can have is an error: dropping the extra
        // piece silently would load a different position.
        const int art = artIndex(code);
        ++anzahl[art];
        if (!figurenZahlMoeglich(anzahl + (art < 6 ? 0 : 6))) return p - 1;
        if (s <= 99) fBrett[s] = code;
        ++s;
    }
    if (!platziert && p < 18) return -1;

    // Side to move.
    int q = p;
    while (q < laenge && fen.at(q) == QLatin1Char(' ')) ++q;
    if (q >= laenge - 1) return q;
    *schwarzAmZug = fen.at(q).toUpper() == QLatin1Char('B');
    ++q;

    // Castling rights.
    while (q < laenge && fen.at(q) == QLatin1Char(' ')) ++q;
    while (q < laenge) {
        const QChar c = fen.at(q);
        if (c == QLatin1Char(' ')) break;
        if (c == QLatin1Char('-')) {
            ++q;
            break;
        }
        if (c == QLatin1Char('K'))
            fRochaden = Rochaderechte::setze(fRochaden, Rochaderechte::weissKurz, true);
        else if (c == QLatin1Char('Q'))
            fRochaden = Rochaderechte::setze(fRochaden, Rochaderechte::weissLang, true);
        else if (c == QLatin1Char('k'))
            fRochaden = Rochaderechte::setze(fRochaden, Rochaderechte::schwarzKurz, true);
        else if (c == QLatin1Char('q'))
            fRochaden = Rochaderechte::setze(fRochaden, Rochaderechte::schwarzLang, true);
        else
            return q;
        ++q;
    }

    // En passant.
    while (q < laenge - 1 && fen.at(q) == QLatin1Char(' ')) ++q;
    if (q < laenge && fen.at(q) == QLatin1Char('-')) {
        ++q;
    } else {
        int e = -1;
        if (!feldNummer(fen.mid(q, 2), &e)) return q;
        q += 2;
        Zug z;
        if (fBrett[e] == 0) {
            const int reihe = e / 10;
            if (reihe == 4 && !*schwarzAmZug && fBrett[e + 10] == Figur::Bauer) {
                z.von = qint8(e - 10);
                z.nach = quint8(e + 10);
            } else if (reihe == 7 && *schwarzAmZug && fBrett[e - 10] == -Figur::Bauer) {
                z.von = qint8(e + 10);
                z.nach = quint8(e - 10);
            }
            if (z.von != 0 && fBrett[zugVon(z)] == 0) {
                z.flags = ZugFlag::Doppelschritt;
                fLetzterZug = z;
            }
        }
    }

    // Halfmove clock and fullmove number.
    int wert = 0;
    int start = q;
    while (start < laenge && fen.at(start) == QLatin1Char(' ')) ++start;
    if (!leseZahl(fen, q, wert)) return start < laenge ? start : laenge;
    fHalbzugZaehler = wert;
    start = q;
    while (start < laenge && fen.at(start) == QLatin1Char(' ')) ++start;
    if (!leseZahl(fen, q, wert)) return start < laenge ? start : laenge;
    fZugNummer = wert;
    return 0;
}

QString FenStellung::schreibeFen(bool schwarzAmZug, quint32 rochaden, Zug letzterZug, int halbzug,
                                 int zugNummer) const {
    QString s;
    int leer = 0;
    auto schreibeLeere = [&] {
        if (leer > 0) s += QString::number(leer);
        leer = 0;
    };
    for (int f = 22; f <= 99; ++f) {
        if (f % 10 == 0 && f > 22) {
            schreibeLeere();
            s += QLatin1Char('/');
        }
        const int code = fBrett[f];
        if (code == Figur::Rand) continue;
        if (code == 0) {
            ++leer;
            continue;
        }
        const QString b = figurBuchstabe(code);
        if (b.isEmpty()) continue;
        schreibeLeere();
        s += b;
    }
    schreibeLeere();

    s += schwarzAmZug ? QStringLiteral(" b ") : QStringLiteral(" w ");
    s += rochadeText(rochaden);
    s += QLatin1Char(' ');

    QString ep = QStringLiteral("-");
    if (letzterZug.flags & ZugFlag::Doppelschritt) {
        const int von = zugVon(letzterZug);
        int passiert = 0;
        if (schwarzAmZug && von >= 82 && von <= 89)
            passiert = von - 10;
        else if (!schwarzAmZug && von >= 32 && von <= 39)
            passiert = von + 10;
        if (passiert != 0 && fBrett[passiert] == 0 && fBrett[von] == 0 &&
            qAbs(fBrett[letzterZug.nach]) == Figur::Bauer)
            ep = feldName(passiert);
    }
    s += ep;
    s +=
        QLatin1Char(' ') + QString::number(halbzug) + QLatin1Char(' ') + QString::number(zugNummer);
    return s;
}
