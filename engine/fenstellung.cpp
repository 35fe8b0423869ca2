#include "fenstellung.h"
#include "kmengine.h"
#include "notation.h"

namespace {

void leeresBrett(Brett& b) {
    b.fill(Figur::Rand);
    for (int f : gFelderListe) b[f] = 0;
}

// Index of a piece kind for counting: 0..5 black, 6..11 white, in the order of
// figurenZahlMoeglich.
int artIndex(int code) {
    const int i = figurArt(code);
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
    const int gewandelt = qMax(0, anzahl[1] - 2) + qMax(0, anzahl[2] - 2) + qMax(0, anzahl[3] - 2) +
                          qMax(0, anzahl[4] - 1);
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
    // A text whose first field holds no "/" is no FEN at all; position 0 cannot be
    // reported as a positive error position either.
    const int feldEnde = fen.indexOf(QLatin1Char(' ')) < 0 ? laenge : fen.indexOf(QLatin1Char(' '));
    const bool fenArtig = fen.left(feldEnde).contains(QLatin1Char('/'));
    const auto fehler = [fenArtig](int pos) { return fenArtig && pos > 0 ? pos : -1; };

    // Placement: eight ranks of exactly eight squares, a8 first.
    int anzahl[12] = {};
    int reihe = 0;
    int spalte = 0;
    bool zifferVorher = false;
    int p = 0;
    for (; p < laenge && fen.at(p) != QLatin1Char(' '); ++p) {
        const QChar c = fen.at(p);
        if (c == QLatin1Char('/')) {
            if (spalte != 8 || reihe == 7) return fehler(p + 1);
            ++reihe;
            spalte = 0;
            zifferVorher = false;
            continue;
        }
        if (c >= QLatin1Char('1') && c <= QLatin1Char('8')) {
            spalte += c.unicode() - '0';
            if (zifferVorher || spalte > 8) return fehler(p);
            zifferVorher = true;
            continue;
        }
        const int code = codeFuer(c);
        if (code == 0 || spalte >= 8) return fehler(p);
        // No pawn can stand on the first or the last rank.
        if (qAbs(code) == Figur::Bauer && (reihe == 0 || reihe == 7)) return fehler(p);
        // More pieces than a legal game can have is an error: dropping the extra
        // piece silently would load a different position.
        const int art = artIndex(code);
        ++anzahl[art];
        if (!figurenZahlMoeglich(anzahl + (art < 6 ? 0 : 6))) return fehler(p);
        fBrett[22 + 10 * reihe + spalte] = code;
        ++spalte;
        zifferVorher = false;
    }
    if (reihe != 7 || spalte != 8) return fehler(p);

    // Side to move: w or b, then a blank.
    int q = p;
    while (q < laenge && fen.at(q) == QLatin1Char(' ')) ++q;
    if (q >= laenge - 1) return q;
    const QChar seite = fen.at(q).toLower();
    if (seite != QLatin1Char('w') && seite != QLatin1Char('b')) return q;
    *schwarzAmZug = seite == QLatin1Char('b');
    ++q;
    if (fen.at(q) != QLatin1Char(' ')) return q;

    // Castling rights: "-" or each of K Q k q at most once.
    while (q < laenge && fen.at(q) == QLatin1Char(' ')) ++q;
    if (q >= laenge) return laenge;
    if (fen.at(q) == QLatin1Char('-')) {
        ++q;
    } else {
        for (; q < laenge && fen.at(q) != QLatin1Char(' '); ++q) {
            const int i = QStringLiteral("qkQK").indexOf(fen.at(q));
            const auto b = Rochaderechte::Byte(i);
            if (i < 0 || Rochaderechte::hat(fRochaden, b)) return q;
            fRochaden = Rochaderechte::setze(fRochaden, b, true);
        }
    }
    if (q < laenge && fen.at(q) != QLatin1Char(' ')) return q;

    // En passant: "-" or a square name; the square counts only where the double step fits.
    while (q < laenge && fen.at(q) == QLatin1Char(' ')) ++q;
    if (q >= laenge) return laenge;
    if (fen.at(q) == QLatin1Char('-')) {
        ++q;
    } else {
        const QString name = fen.mid(q, 2).toLower();
        int e = -1;
        if (name.size() != 2 || name.at(0) < QLatin1Char('a') || name.at(0) > QLatin1Char('h') ||
            name.at(1) < QLatin1Char('1') || name.at(1) > QLatin1Char('8') || !feldNummer(name, &e))
            return q;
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
    if (q < laenge && fen.at(q) != QLatin1Char(' ')) return q;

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

    // Six fields and nothing after them.
    while (q < laenge && fen.at(q) == QLatin1Char(' ')) ++q;
    if (q < laenge) return q;
    return 0;
}

int FenStellung::stellungsFehler(const Brett& b, bool schwarz) {
    // A position the rules cannot reach would make every later move wrong:
    // exactly one king per side, and the side not to move must not be in check.
    int weisseKoenige = 0, schwarzeKoenige = 0, koenigNichtAmZug = 0;
    for (int s : gFelderListe) {
        if (b[s] == -Figur::Koenig) ++weisseKoenige;
        if (b[s] == Figur::Koenig) ++schwarzeKoenige;
        if (b[s] == (schwarz ? -Figur::Koenig : Figur::Koenig)) koenigNichtAmZug = s;
    }
    if (weisseKoenige != 1 || schwarzeKoenige != 1) return 1;
    KmEngine engine;
    engine.setzeBrett(b);
    bool imSchach = false;
    engine.feldAngegriffen(schwarz, koenigNichtAmZug, &imSchach);
    return imSchach ? 2 : 0;
}

int FenStellung::pruefeFen(const QString& fen) {
    FenStellung f;
    bool schwarz = false;
    const int r = f.leseFen(&schwarz, fen);
    if (r != 0) return r;
    if (stellungsFehler(f.fBrett, schwarz) != 0) return fen.size();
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
