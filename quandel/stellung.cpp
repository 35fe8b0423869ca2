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

// The counters are read as the FEN record reads them: a decimal int with an optional sign.
bool istZahl(const QString& fen, int von, int bis) {
    bool ok = false;
    fen.mid(von, bis - von).toInt(&ok, 10);
    return ok;
}

int ueberspringeLeer(const QString& fen, int i) {
    while (i < fen.size() && fen.at(i) == QLatin1Char(' ')) ++i;
    return i;
}
} // namespace

// The same rule as the game's FEN record: six fields, eight ranks of exactly eight
// squares, no pawn on the first or last rank, nothing after the sixth field.
int FEN2BrettQua(bool* schwarz, QString fen, QuandelFenZusatz* zusatz) {
    QuandelFenZusatz eigen;
    QuandelFenZusatz& z = zusatz ? *zusatz : eigen;
    z = QuandelFenZusatz();
    const int laenge = fen.size();
    const int feldEnde = fen.indexOf(QLatin1Char(' ')) < 0 ? laenge : fen.indexOf(QLatin1Char(' '));
    const bool fenArtig = fen.left(feldEnde).contains(QLatin1Char('/'));
    const auto fehler = [&z, fenArtig](int pos) {
        z.brettFehler = true;
        return fenArtig && pos > 0 ? pos : -1;
    };

    // Piece placement, a8 first. Every square is checked before it is written.
    int reihe = 7;
    int datei = 0;
    bool zifferVorher = false;
    int i = 0;
    for (; i < laenge && fen.at(i) != QLatin1Char(' '); ++i) {
        const QChar c = fen.at(i);
        if (c == QLatin1Char('/')) {
            if (datei != 8 || reihe == 0) return fehler(i + 1);
            --reihe;
            datei = 0;
            zifferVorher = false;
            continue;
        }
        if (c >= QLatin1Char('1') && c <= QLatin1Char('8')) {
            datei += c.digitValue();
            if (zifferVorher || datei > 8) return fehler(i);
            zifferVorher = true;
            continue;
        }
        const uint32_t typ = c.unicode() < 128 ? typAusBuchstabe(c) : uint32_t(Leer);
        if (typ == Leer || datei >= 8) return fehler(i);
        if (typ == Bauer && (reihe == 0 || reihe == 7)) return fehler(i);
        // Every piece is placed; SetPieces refuses counts no game can reach.
        const int farbe = c.isUpper() ? 0 : 1;
        QuandelFeld& f = gQuandelBrett[reihe * 16 + datei];
        f.figur = typ;
        f.farbe = uint32_t(farbe);
        ++datei;
        zifferVorher = false;
    }
    if (reihe != 0 || datei != 8) return fehler(i);

    // Side to move: w or b, then a blank.
    i = ueberspringeLeer(fen, i);
    if (i >= laenge - 1) return i;
    const QChar seite = fen.at(i).toLower();
    if (seite != QLatin1Char('w') && seite != QLatin1Char('b')) return i;
    *schwarz = seite == QLatin1Char('b');
    ++i;
    if (fen.at(i) != QLatin1Char(' ')) return i;

    // Castling: "-" or each of K Q k q at most once.
    i = ueberspringeLeer(fen, i);
    if (i >= laenge) return laenge;
    if (fen.at(i) == QLatin1Char('-')) {
        ++i;
    } else {
        for (; i < laenge && fen.at(i) != QLatin1Char(' '); ++i) {
            const int k = QStringLiteral("qkQK").indexOf(fen.at(i));
            if (k < 0) return i;
            int& rechte = z.rochade[k < 2 ? 1 : 0];
            const int bit = (k & 1) ? 2 : 1;
            if (rechte & bit) return i;
            rechte |= bit;
        }
    }
    if (i < laenge && fen.at(i) != QLatin1Char(' ')) return i;

    // En passant, in either case: the program's own FEN record writes capitals (E3).
    i = ueberspringeLeer(fen, i);
    if (i >= laenge) return laenge;
    if (fen.at(i) == QLatin1Char('-')) {
        ++i;
    } else {
        if (i + 1 >= laenge) return i;
        const QChar d = fen.at(i).toLower();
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
        if (!istZahl(fen, i, ende)) return i < laenge ? i : laenge;
        i = ende;
    }
    i = ueberspringeLeer(fen, i);
    if (i < laenge) return i;
    return 0;
}

bool SetPieces(bool* schwarz, QString fen, QuandelFenZusatz* zusatz) {
    QuandelFenZusatz eigen;
    QuandelFenZusatz& z = zusatz ? *zusatz : eigen;
    const int r = FEN2BrettQua(schwarz, fen, &z);
    if (r != 0)
        qWarning() << "board void SetPieces() FEN2BrettQua Rückgabe= " << r << "; p_StrFEN= " << fen
                   << "; p_IsSchwarz= " << (*schwarz ? "true" : "false");
    // A text the game's FEN record refuses is no position to search.
    if (r != 0) return false;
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
    // The side not to move must not stand in check: its king could be taken.
    QuandelBaueFigurenListen();
    QuandelInitAngriffe();
    const int amZug = *schwarz ? 1 : 0;
    if (QuandelFeldAngegriffen(amZug, gQuandelFiguren[1 - amZug][0].feld)) {
        qWarning() << "quandel: position refused" << fen;
        return false;
    }
    return true;
}
