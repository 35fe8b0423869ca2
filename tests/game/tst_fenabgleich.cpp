// The game, its FEN record and the second engine's reader take the same FEN texts, and every
// position the game takes is one the second engine plays.
#include "controller.h"
#include "fenstellung.h"
#include "meldedialog.h"
#include "quandel.h"
#include "thrquandel.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

class TestFenAbgleich : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void gleicheRegel_data();
    void gleicheRegel();
    void veraenderteTexte();

private:
    QTemporaryDir fHome;
    Controller* fC = nullptr;
};

namespace {
void still(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

void TestFenAbgleich::initTestCase() {
    QVERIFY(fHome.isValid());
    qputenv("XDG_DATA_HOME", fHome.path().toLocal8Bit());
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("gArbeitsverzeichnis: "));
    fC = new Controller(this);
}

void TestFenAbgleich::gleicheRegel_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<bool>("liest");        // the FEN record's reader takes the text
    QTest::addColumn<bool>("quandelLiest"); // the second engine's reader takes the text
    QTest::addColumn<bool>("spielbar");     // the game takes the position
    // Expected values from chess.js validateFen unless a comment says otherwise.
    QTest::newRow("start") << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" << true
                           << true << true;
    QTest::newRow("kings in the corners") << "7k/8/8/8/8/8/8/K7 w - - 0 1" << true << true << true;
    QTest::newRow("kings in the other corners")
        << "K7/8/8/8/8/8/8/7k b - - 0 1" << true << true << true;
    QTest::newRow("en passant") << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"
                                << true << true << true;
    // The program's own dialect: the en-passant square in capitals, an upper-case side
    // letter, an en-passant square that fits no double step (ignored), blanks around fields.
    QTest::newRow("en passant in capitals")
        << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq E3 0 1" << true << true << true;
    QTest::newRow("side letter W") << "4k3/8/8/8/8/8/8/4K3 W - - 0 1" << true << true << true;
    QTest::newRow("en passant on rank 4")
        << "4k3/8/8/8/8/8/8/4K3 w - e4 0 1" << true << true << true;
    QTest::newRow("trailing blank") << "4k3/8/8/8/8/8/8/4K3 w - - 0 1 " << true << true << true;
    QTest::newRow("two blanks between fields")
        << "4k3/8/8/8/8/8/8/4K3  w  -  -  0  1" << true << true << true;
    QTest::newRow("three white queens")
        << "4k3/8/8/8/8/8/8/QQQ1K3 w - - 0 1" << true << true << true;
    QTest::newRow("castling Kq") << "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1" << true << true << true;

    QTest::newRow("short last rank") << "4k3/8/8/8/8/8/8/4K w - - 0 1" << false << false << false;
    QTest::newRow("malformed") << "43k/8/8/8/4888//K w- - 0 1" << false << false << false;
    QTest::newRow("five fields") << "4k3/8/8/8/8/8/8/4K3 w - - 0" << false << false << false;
    QTest::newRow("seven fields") << "4k3/8/8/8/8/8/8/4K3 w - - 0 1 x" << false << false << false;
    QTest::newRow("rank of nine") << "4k4/8/8/8/8/8/8/4K3 w - - 0 1" << false << false << false;
    QTest::newRow("piece past the edge")
        << "4k3p/8/8/8/8/8/8/4K3 w - - 0 1" << false << false << false;
    QTest::newRow("nine ranks") << "4k3/8/8/8/8/8/8/8/4K3 w - - 0 1" << false << false << false;
    QTest::newRow("seven ranks") << "4k3/8/8/8/8/8/4K3 w - - 0 1" << false << false << false;
    QTest::newRow("digits in a row") << "4k3/8/8/44/8/8/8/4K3 w - - 0 1" << false << false << false;
    QTest::newRow("digit 9") << "4k3/8/8/9/8/8/8/4K3 w - - 0 1" << false << false << false;
    QTest::newRow("digit 0") << "4k3/8/8/08/8/8/8/4K3 w - - 0 1" << false << false << false;
    // These texts read, but no game reaches the position (the Controller's rule).
    QTest::newRow("no kings") << "8/8/8/8/8/8/8/8 w - - 0 1" << true << true << false;
    // The second engine's reader places every piece; the counts are SetPieces' to refuse.
    QTest::newRow("two white kings") << "4k3/8/8/8/8/8/8/3KK3 w - - 0 1" << false << true << false;
    QTest::newRow("pawn on rank 8") << "4k2P/8/8/8/8/8/8/4K3 w - - 0 1" << false << false << false;
    QTest::newRow("pawn on rank 1") << "4k3/8/8/8/8/8/8/p3K3 b - - 0 1" << false << false << false;
    QTest::newRow("side x") << "4k3/8/8/8/8/8/8/4K3 x - - 0 1" << false << false << false;
    QTest::newRow("side glued to castling")
        << "4k3/8/8/8/8/8/8/4K3 w- - 0 1" << false << false << false;
    QTest::newRow("castling X") << "r3k2r/8/8/8/8/8/8/R3K2R w KX - 0 1" << false << false << false;
    // A dash stands alone in the castling field.
    QTest::newRow("castling k-") << "4k3/8/8/8/8/8/8/4K3 w k- - 0 1" << false << false << false;
    QTest::newRow("en passant i3") << "4k3/8/8/8/8/8/8/4K3 b - i3 0 1" << false << false << false;
    QTest::newRow("halfmove z") << "4k3/8/8/8/8/8/8/4K3 w - - z 1" << false << false << false;
    QTest::newRow("letter X") << "4k3/8/8/8/8/8/8/4KX2 w - - 0 1" << false << false << false;
    QTest::newRow("leading blank") << " 4k3/8/8/8/8/8/8/4K3 w - - 0 1" << false << false << false;
    QTest::newRow("hello") << "hello" << false << false << false;
    QTest::newRow("empty") << "" << false << false << false;
    // The text reads, but the side not to move stands in check (the Controller's rule).
    QTest::newRow("side not to move in check")
        << "4k3/8/8/8/4R3/8/8/4K3 w - - 0 1" << true << true << false;
}

void TestFenAbgleich::gleicheRegel() {
    QFETCH(QString, fen);
    QFETCH(bool, liest);
    QFETCH(bool, quandelLiest);
    QFETCH(bool, spielbar);
    const auto alt = qInstallMessageHandler(still);
    FenStellung f;
    bool schwarz = false;
    const bool liestRecord = f.leseFen(&schwarz, fen) == 0;
    QuandelLeereBrett();
    const bool liestQuandel = FEN2BrettQua(&schwarz, fen) == 0;
    QuandelInitAngriffe();
    const bool spieltQuandel = QuandelNeueStellung(true, fen);
    qInstallMessageHandler(alt);
    QCOMPARE(liestRecord, liest);
    QCOMPARE(liestQuandel, quandelLiest);
    QCOMPARE(FenStellung::pruefeFen(fen) == 0, spielbar);
    QCOMPARE(spieltQuandel, spielbar);
    QCOMPARE(fC->setFen(fen) == 0, spielbar);
    if (!spielbar) return;

    // What the game writes of the position reads back to it, in both readers.
    QString geschrieben;
    fC->getFen(fC->getAmZug() == 1, geschrieben);
    Brett vorher, nachher;
    f.holeBrett(vorher);
    FenStellung g;
    bool schwarzNachher = false;
    QCOMPARE(g.leseFen(&schwarzNachher, geschrieben), 0);
    g.holeBrett(nachher);
    QVERIFY(vorher == nachher);
    QCOMPARE(schwarzNachher, fC->getAmZug() == 1);
    QCOMPARE(int(g.rochaden()), int(f.rochaden()));
    QCOMPARE(zugVon(g.letzterZug()), zugVon(f.letzterZug()));

    // And the second engine answers it with a move.
    const std::atomic<bool> stop{false};
    const QString ergebnis = ThrQuandel::rechne(QByteArray(), geschrieben, 0, &stop, 2);
    QVERIFY2(!ergebnis.startsWith(QStringLiteral("00|00|")), qPrintable(ergebnis));
}

// Texts one edit away from real FENs, chosen by a fixed seed: the game and the second engine
// take exactly the same ones.
void TestFenAbgleich::veraenderteTexte() {
    const QStringList grundlagen{
        QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"),
        QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq E3 0 1"),
        QStringLiteral("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"),
        QStringLiteral("7k/8/8/8/8/8/8/K7 w - - 0 1"),
        QStringLiteral("8/2P5/8/8/3r4/8/2K5/k7 w - - 0 6")};
    const QString zeichen = QStringLiteral("pnbrqkPNBRQK0123456789/ -wbKQkqaeh");
    QRandomGenerator zufall(16);
    const auto alt = qInstallMessageHandler(still);
    int angenommen = 0;
    int abgelehnt = 0;
    for (int n = 0; n < 20000; ++n) {
        QString fen = grundlagen.at(int(zufall.bounded(quint32(grundlagen.size()))));
        const int pos = int(zufall.bounded(quint32(fen.size())));
        const QChar c = zeichen.at(int(zufall.bounded(quint32(zeichen.size()))));
        switch (zufall.bounded(3u)) {
        case 0:
            fen.replace(pos, 1, c);
            break;
        case 1:
            fen.insert(pos, c);
            break;
        default:
            fen.remove(pos, 1);
            break;
        }
        const bool spiel = FenStellung::pruefeFen(fen) == 0;
        const bool quandel = QuandelNeueStellung(true, fen);
        if (spiel != quandel) {
            qInstallMessageHandler(alt);
            QFAIL(qPrintable(fen));
        }
        ++(spiel ? angenommen : abgelehnt);
    }
    qInstallMessageHandler(alt);
    // Both kinds occur, so the comparison says something.
    QVERIFY(angenommen > 1000);
    QVERIFY(abgelehnt > 1000);
}

QTEST_MAIN(TestFenAbgleich)
#include "tst_fenabgleich.moc"
