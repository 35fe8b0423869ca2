/*
 * Runs one search of the quandel engine for a game and returns the answer as a single text with
 * fields joined by '|'. The start position is set from a FEN text, the game's half-moves are
 * replayed on it, and only then does the search run; if one of the first two steps fails, the text
 * carries the no-move placeholder instead. Squares change between the caller's 10-wide numbering
 * and the engine's 0x88 numbering on the way in and out. The engine works on globals, so one
 * computation has to end before the next begins.
 */
#include "thrquandel.h"

#include "quandel.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QStringList>
#include <QThreadPool>
#include <QTime>
#include <QtConcurrent>

namespace {
const QString kKeinZug = QStringLiteral("00|00|D|0");

// The promotion letter names the piece the engine chose: D queen, T rook, L bishop,
// P knight; "D" for every other move.
QString wandlungsBuchstabe(const QuandelZug& z) {
    if (z.sonder == 0) return QStringLiteral("D");
    switch (z.figur) {
    case Turm:
        return QStringLiteral("T");
    case Laeufer:
        return QStringLiteral("L");
    case Springer:
        return QStringLiteral("P");
    default:
        return QStringLiteral("D");
    }
}

QString zugFelder(const QuandelZug& z) {
    return QStringLiteral("%1|%2|%3|0")
        .arg(ThrQuandel::nach10(z.von), 2, 10, QLatin1Char('0'))
        .arg(ThrQuandel::nach10(z.nach), 2, 10, QLatin1Char('0'))
        .arg(wandlungsBuchstabe(z));
}

// Each move text brings four fields, so three of them plus four single ones make 16; the time in
// milliseconds is field 14.
QString ergebnisText(const QString& zug, const QString& zweiter, qint64 ms) {
    return QStringList{zug,
                       zweiter,
                       kKeinZug,
                       QStringLiteral("-"),
                       QString::number(ms),
                       QStringLiteral("b"),
                       QStringLiteral("0")}
        .join(QLatin1Char('|'));
}
} // namespace

// 22 becomes 0 + 7 * 16 = 112 and 86 becomes 4 + 1 * 16 = 20; nach10 turns both back.
int ThrQuandel::nach0x88(int feld10) {
    return (feld10 % 10 - 2) + (9 - feld10 / 10) * 16;
}

int ThrQuandel::nach10(int feld0x88) {
    return (feld0x88 % 16) + (9 - feld0x88 / 16) * 10 + 2;
}

void ThrQuandel::initQuandel() {
    QuandelSaeZufall(unsigned(QTime::currentTime().msec()));
    gQuandelFigurWert[Dame] = 2304;
    gQuandelFigurWert[Turm] = 1216;
    gQuandelFigurWert[Laeufer] = 773;
    gQuandelFigurWert[Springer] = 768;
    gQuandelFigurWert[Bauer] = 256;
}

// Whole triples are played before the length is judged: 7 bytes play two moves and then give
// false, while an empty array gives true.
bool ThrQuandel::spieleZuegeNach(const QByteArray& zuege) {
    for (int i = 0; i + 2 < zuege.size(); i += 3) {
        const int von = quint8(zuege.at(i));
        const int nach = quint8(zuege.at(i + 1));
        const int umwandlung = quint8(zuege.at(i + 2));
        // Only squares of the 10-wide board are turned into engine squares.
        const auto aufBrett = [](int s) { return s >= 22 && s <= 99 && s % 10 >= 2; };
        if (!aufBrett(von) || !aufBrett(nach)) return false;
        if (!QuandelSetzeZug(int16_t(nach0x88(von)), int16_t(nach0x88(nach)), umwandlung))
            return false;
    }
    return zuege.size() % 3 == 0;
}

QString ThrQuandel::rechne(const QByteArray& zuege, const QString& fen, int sekunden,
                           const std::atomic<bool>* abbruch, int maxTiefe) {
    gQuandelAbbruch = abbruch;
    QElapsedTimer uhr;
    uhr.start();
    gQuandelSekunden = sekunden;
    const bool stellungGut = QuandelNeueStellung(true, fen);
    initQuandel();
    // Attack tests read this table, so it is filled before any move is replayed or searched.
    QuandelInitAngriffe();
    gQuandelAspiration = 1200;
    gQuandelMaxTiefe = int16_t(qBound(1, maxTiefe, 31));
    if (!stellungGut) return ergebnisText(kKeinZug, kKeinZug, uhr.elapsed());
    if (!spieleZuegeNach(zuege)) {
        // A move for another position than the game's would be played wrongly.
        qWarning() << "quandel: a move of the game was refused after" << gQuandelHalbzuege
                   << "half-moves";
        return ergebnisText(kKeinZug, kKeinZug, uhr.elapsed());
    }
    QuandelDenke();
    const QuandelZug& zug = gQuandelSpielzug[0];
    const QString erster = zug.figur != Leer ? zugFelder(zug) : kKeinZug;
    const QString zweiter =
        gQuandelErsetzterZug.von >= 0 ? zugFelder(gQuandelErsetzterZug) : kKeinZug;
    return ergebnisText(erster, zweiter, uhr.elapsed());
}

QFuture<QString> ThrQuandel::berechneQuandelZug(const QByteArray& zuege, QString fen, int sekunden,
                                                const std::atomic<bool>* abbruch) {
    // The lambda holds its own copies, since the task may run after the caller has returned;
    // abbruch stays a bare pointer, so the flag must outlive the computation.
    const QByteArray kopie = zuege;
    return QtConcurrent::run(QThreadPool::globalInstance(), [kopie, fen, sekunden, abbruch]() {
        return ThrQuandel::rechne(kopie, fen, sekunden, abbruch);
    });
}
