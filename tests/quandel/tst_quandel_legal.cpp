// Every move the quandel engine returns is legal, checked against stockfish's move list.
#include "quandel_hilfen.h"
#include "thrquandel.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest>

namespace {
// A stockfish process answering "d" and "go perft 1".
class Orakel {
public:
    // Looks in the two given directories only. Fails if there is no program, if it does not start
    // within 5 seconds, or if it never answers "uciok".
    bool starte() {
        const QString pfad =
            QStandardPaths::findExecutable("stockfish", {"/usr/games", "/usr/bin"});
        if (pfad.isEmpty()) return false;
        fProzess.start(pfad, QStringList());
        if (!fProzess.waitForStarted(5000)) return false;
        schreibe("uci");
        return !leseBis("uciok").isEmpty();
    }
    ~Orakel() {
        // A process that did not start, or has already ended, needs no "quit".
        if (fProzess.state() != QProcess::NotRunning) {
            schreibe("quit");
            fProzess.waitForFinished(3000);
        }
    }
    // Sends the position without waiting, since this command has no reply; later questions refer
    // to it until the next call.
    void stelle(const QString& fen, const QStringList& zuege) {
        QString befehl = "position fen " + fen;
        if (!zuege.isEmpty()) befehl += " moves " + zuege.join(' ');
        schreibe(befehl);
    }
    QString fen() {
        schreibe("d");
        // The FEN line comes before "Checkers:", and reading up to that marker also clears the
        // rest of the answer out of the pipe.
        for (const QString& z : leseBis("Checkers:"))
            if (z.startsWith("Fen: ")) return z.mid(5).trimmed();
        return QString();
    }
    QStringList zuege() {
        schreibe("go perft 1");
        QStringList liste;
        // Each legal move has a line such as "e2e4: 1". The closing "Nodes searched: 20" contains
        // ": " as well and has to be excluded.
        for (const QString& z : leseBis("Nodes searched"))
            if (z.contains(": ") && !z.startsWith("Nodes")) liste << z.section(':', 0, 0).trimmed();
        return liste;
    }

private:
    void schreibe(const QString& text) {
        fProzess.write((text + "\n").toLatin1());
        // No event loop runs here, so the write must be pushed out by waiting for it.
        fProzess.waitForBytesWritten(2000);
    }
    // Collects lines up to and including the first that starts with the marker. It waits at most
    // 500 times 100 ms, and gives up with an empty list then or when the process has ended.
    QStringList leseBis(const QString& marke) {
        QStringList zeilen;
        for (int versuch = 0; versuch < 500; ++versuch) {
            while (fProzess.canReadLine()) {
                const QString z = QString::fromLatin1(fProzess.readLine()).trimmed();
                zeilen << z;
                if (z.startsWith(marke)) return zeilen;
            }
            if (!fProzess.waitForReadyRead(100) && fProzess.state() == QProcess::NotRunning) break;
        }
        return {};
    }
    QProcess fProzess;
};

// Turns a 10-wide square number into text by way of the 16-wide one: 92 becomes 0, "a1"; 29
// becomes 119, file 119 & 7 = 7 and rank (119 >> 4) + 1 = 8, "h8".
QString algebraisch(int feld10) {
    const int q = ThrQuandel::nach0x88(feld10);
    return QString(QChar('a' + (q & 7))) + QString::number((q >> 4) + 1);
}

// The reader places at most two pieces of a kind per side (like the program's own FEN
// reader); positions with a third one reach the engine through the game's moves instead.
bool lesbar(const QString& fen) {
    // Counts in the board field alone, as the side and castling fields use some of the same
    // letters. Pawns are not in the list and so not limited.
    const QString brett = fen.section(' ', 0, 0);
    for (const QChar c : QString("QRBNKqrbnk"))
        if (brett.count(c) > 2) return false;
    return true;
}

} // namespace

class TestQuandelLegal : public QObject {
    Q_OBJECT
private slots:
    void zufallsStellungen();
};

// Plays random games from stockfish's legal moves and lets the engine think on a sample of the
// positions. The engine's own move is checked but not played, so its choices do not steer the
// games.
void TestQuandelLegal::zufallsStellungen() {
    Orakel orakel;
    QVERIFY2(orakel.starte(), "stockfish is needed as the independent move generator");
    QRandomGenerator zufall(20261219);
    const QStringList anfaenge{
        kQuStart, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"};
    int geprueft = 0;
    int ohneZug = 0;
    for (int partie = 0; partie < 40; ++partie) {
        const QString anfang = anfaenge.at(partie % anfaenge.size());
        QStringList gespielt;
        for (int halbzug = 0; halbzug < 80; ++halbzug) {
            orakel.stelle(anfang, gespielt);
            const QStringList legal = orakel.zuege();
            // Samples half-moves 3, 10, 17 and so on up to 73, at most 11 in a game, plus each
            // final position without a legal move.
            if (halbzug % 7 == 3 || legal.isEmpty()) {
                // Alternately from the position's FEN and from the start with the moves.
                const QString stellung = orakel.fen();
                const bool ausFen = geprueft % 2 == 0 && lesbar(stellung);
                const QString fen = ausFen ? stellung : anfang;
                const QByteArray bytes = ausFen ? QByteArray() : zugBytes(gespielt);
                const QString text = ThrQuandel::rechne(bytes, fen, 0, nullptr, 3);
                const QStringList f = text.split('|');
                QCOMPARE(f.size(), 16);
                const QString ort = anfang + " moves " + gespielt.join(' ') + " -> " + text;
                if (legal.isEmpty()) {
                    // Without a legal move the engine must report the empty squares 00 and 00.
                    QVERIFY2(text.startsWith("00|00|D|0|"), qPrintable(ort));
                    ++ohneZug;
                } else {
                    QString zug = algebraisch(f.at(0).toInt()) + algebraisch(f.at(1).toInt());
                    // The four-letter text of a promotion is not in the list, so a piece letter is
                    // added: "P" in the third field stands for a knight. A rook is looked up as a
                    // queen, which works because all promotions on the same squares are legal
                    // together.
                    if (!legal.contains(zug)) zug += f.at(2) == "P" ? "n" : "q";
                    QVERIFY2(legal.contains(zug), qPrintable(ort));
                }
                ++geprueft;
            }
            if (legal.isEmpty()) break;
            gespielt << legal.at(zufall.bounded(legal.size()));
        }
    }
    // Guards against a run that passes because the games ended early and hardly anything was
    // checked.
    QVERIFY(geprueft >= 300);
    qInfo("%d positions checked, %d without a legal move", geprueft, ohneZug);
}

QTEST_APPLESS_MAIN(TestQuandelLegal)
#include "tst_quandel_legal.moc"
