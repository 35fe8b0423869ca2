// The quandel engine's FEN reader.
#include "quandel.h"

#include <QDebug>

namespace {
uint32_t typAusBuchstabe(QChar c) {
    switch (c.toUpper().toLatin1()) {
    case 'K':
        return Koenig;
    case 'Q':
        return Dame;
    case 'R':
        return Turm;
    case 'B':
        return Laeufer;
    case 'N':
        return Springer;
    case 'P':
        return Bauer;
    default:
        return Leer;
    }
}

bool istZahl(const QString& fen, int von, int bis) {
    if (bis <= von) return false;
    for (int i = von; i < bis; ++i)
        if (!fen.at(i).isDigit() || fen.at(i).unicode() > 127) return false;
    return true;
}

int ueberspringeLeer(const QString& fen, int i) {
    while (i < fen.size() && fen.at(i) == QLatin1Char(' ')) ++i;
    return i;
}
} // namespace

int FEN2BrettQua(bool* schwarz, QString fen, QuandelFenZusatz* zusatz) {
    QuandelFenZusatz eigen;
    QuandelFenZusatz& z = zusatz ? *zusatz : eigen;
    z = QuandelFenZusatz();
    const int laenge = fen.size();

    // Piece placement, a8 first. Every square is checked before it is written.
    int reihe = 7;
    int datei = 0;
    int i = 0;
    bool fremdesZeichen = false;
    bool unterBrett = false;
    for (; i < laenge; ++i) {
        const QChar c = fen.at(i);
        if (c == QLatin1Char(' ')) break;
        const uint32_t typ = c.unicode() < 128 ? typAusBuchstabe(c) : uint32_t(Leer);
        if (typ != Leer) {
            if (datei > 7) {
                z.brettFehler = true; // more than eight squares in a rank
                fremdesZeichen = true;
                break;
            }
            // Every piece is placed; SetPieces refuses counts no game can reach.
            QuandelFeld& f = gQuandelBrett[reihe * 16 + datei];
            f.figur = typ;
            f.farbe = c.isUpper() ? 0u : 1u;
            ++datei;
        } else if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            datei += c.digitValue();
            if (datei > 8) {
                z.brettFehler = true;
                fremdesZeichen = true;
                break;
            }
        } else if (c == QLatin1Char('/')) {
            if (datei != 8) z.brettFehler = true; // a short rank would shift the rest
            --reihe;
            datei = 0;
            if (reihe < 0) {
                ++i;
                unterBrett = true;
                break;
            }
        } else {
            fremdesZeichen = true;
            break;
        }
    }
    if (reihe != 0 || datei != 8) z.brettFehler = true;
    {
        const int n = i < laenge ? i + 1 : laenge;
        if (n <= 17) return -1;
        if (i >= laenge) return n;
        if (fremdesZeichen) return n - 1;
        if (!unterBrett) ++i; // the blank
    }

    // Side to move.
    i = ueberspringeLeer(fen, i);
    if (i >= laenge) return i;
    *schwarz = fen.at(i).toUpper() == QLatin1Char('B');
    if (i == laenge - 1) return i;
    ++i;

    // Castling.
    i = ueberspringeLeer(fen, i);
    if (i >= laenge) return i;
    if (fen.at(i) == QLatin1Char('-')) {
        ++i;
        if (i < laenge && fen.at(i) != QLatin1Char(' ')) return i;
    } else {
        for (; i < laenge && fen.at(i) != QLatin1Char(' '); ++i) {
            switch (fen.at(i).toLatin1()) {
            case 'K':
                z.rochade[0] |= 2;
                break;
            case 'Q':
                z.rochade[0] |= 1;
                break;
            case 'k':
                z.rochade[1] |= 2;
                break;
            case 'q':
                z.rochade[1] |= 1;
                break;
            default:
                return i;
            }
        }
    }

    // En passant.
    i = ueberspringeLeer(fen, i);
    if (i >= laenge) return i;
    if (fen.at(i) == QLatin1Char('-')) {
        ++i;
    } else {
        if (i + 1 >= laenge) return i;
        const QChar d = fen.at(i);
        const QChar r = fen.at(i + 1);
        if (d < QLatin1Char('a') || d > QLatin1Char('h') || r < QLatin1Char('1') ||
            r > QLatin1Char('8'))
            return i;
        z.enPassant = (r.toLatin1() - '1') * 16 + (d.toLatin1() - 'a');
        i += 2;
    }
    if (i < laenge && fen.at(i) != QLatin1Char(' ')) return i;

    // Halfmove clock and fullmove number: checked, not used.
    for (int feldNr = 0; feldNr < 2; ++feldNr) {
        i = ueberspringeLeer(fen, i);
        int ende = i;
        while (ende < laenge && fen.at(ende) != QLatin1Char(' ')) ++ende;
        if (!istZahl(fen, i, ende)) return i;
        i = ende;
    }
    return 0;
}

bool SetPieces(bool* schwarz, QString fen, QuandelFenZusatz* zusatz) {
    QuandelFenZusatz eigen;
    QuandelFenZusatz& z = zusatz ? *zusatz : eigen;
    const int r = FEN2BrettQua(schwarz, fen, &z);
    if (r != 0)
        qWarning() << "board void SetPieces() FEN2BrettQua Rückgabe= " << r << "; p_StrFEN= " << fen
                   << "; p_IsSchwarz= " << (*schwarz ? "true" : "false");
    if (z.brettFehler) return false;
    // Per side the counts a game can reach (the piece lists hold 16): one king, at most
    // 8 pawns, and every piece beyond one queen and two of each other kind promoted.
    int anzahl[2][7] = {};
    for (int s = 0; s < 128; ++s) {
        if (!quandelAufBrett(s) || gQuandelBrett[s].figur == Leer) continue;
        ++anzahl[gQuandelBrett[s].farbe & 1][gQuandelBrett[s].figur];
    }
    bool moeglich = true;
    for (const auto& a : anzahl) {
        const int gewandelt = qMax(0, a[Dame] - 1) + qMax(0, a[Turm] - 2) +
                              qMax(0, a[Laeufer] - 2) + qMax(0, a[Springer] - 2);
        const int figuren = a[Koenig] + a[Dame] + a[Turm] + a[Laeufer] + a[Springer] + a[Bauer];
        if (a[Koenig] != 1 || a[Bauer] > 8 || figuren > 16 || a[Bauer] + gewandelt > 8)
            moeglich = false;
    }
    if (!moeglich) {
        qWarning() << "quandel: position refused" << fen;
        return false;
    }
    return true;
}
