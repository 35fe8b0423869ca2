// Leaf counts of the quandel engine's move generator against published and stockfish counts.
#include "quandel_hilfen.h"

#include <QtTest>

// Counts the leaves of the legal move tree to a fixed depth and compares them with known numbers,
// so a move too many or too few shows up as a difference. Each data row gives a position, a depth
// and the expected count; perft loads the position with quStellung and calls QuandelPerft at ply
// 0. The ply is set back to -1 afterwards because it is a global of the engine.
class TestQuandelPerft : public QObject {
    Q_OBJECT
private slots:
    void perft_data();
    void perft();
};

void TestQuandelPerft::perft_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("tiefe");
    QTest::addColumn<qulonglong>("knoten");
    // The six standard positions with their published counts.
    QTest::newRow("start") << kQuStart << 5 << 4865609ull;
    QTest::newRow("kiwipete")
        << "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1" << 4
        << 4085603ull;
    QTest::newRow("position 3") << "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1" << 5 << 674624ull;
    QTest::newRow("position 4")
        << "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1" << 4 << 422333ull;
    // The preceding position with the colours exchanged; the equal count shows that both sides
    // follow the same rules.
    QTest::newRow("position 4 mirrored")
        << "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1" << 4 << 422333ull;
    QTest::newRow("position 5") << "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8" << 4
                                << 2103487ull;
    QTest::newRow("position 6")
        << "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10" << 4
        << 3894594ull;
    // Edge positions, counted by stockfish.
    QTest::newRow("en passant from the FEN") << "7k/8/8/8/1pP5/8/8/K7 b - c3 0 1" << 1 << 5ull;
    // Without the field c3 Black has three king moves and b4b3, so 4; with it b4c3 is added, which
    // makes 5.
    QTest::newRow("no en passant without the field")
        << "7k/8/8/8/1pP5/8/8/K7 b - - 0 1" << 1 << 4ull;
    // Taking b5c6 would remove both pawns from the fifth rank and open it from the rook on h5 to
    // the king on a5. That leaves b5b6 and the king moves to a4, a6 and b6.
    QTest::newRow("en passant would expose the king")
        << "8/8/8/KPp4r/8/8/8/7k w - c6 0 1" << 1 << 4ull;
    QTest::newRow("en passant exposing, deeper")
        << "8/8/8/KPp4r/8/8/8/7k w - c6 0 1" << 3 << 259ull;
    QTest::newRow("en passant after f7f5")
        << "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3" << 3 << 21637ull;
    // The program's own FEN record writes the en-passant square in capitals.
    QTest::newRow("en passant in capitals, black")
        << "7k/8/8/8/1pP5/8/8/K7 b - C3 0 1" << 1 << 5ull;
    QTest::newRow("en passant in capitals, white")
        << "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq F6 0 3" << 4 << 524138ull;
    QTest::newRow("en passant in capitals after d4")
        << "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq D3 0 2" << 4 << 666467ull;
    QTest::newRow("no castling field") << "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1" << 3 << 11522ull;
    QTest::newRow("castling field Kq") << "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1" << 3 << 12647ull;
    QTest::newRow("all castling") << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1" << 4 << 314346ull;
    // The Q right has no rook on a1 and must add nothing: 5 king moves, 9 rook moves and short
    // castling make 15.
    QTest::newRow("right without its rook") << "4k3/8/8/8/8/8/8/4K2R w KQ - 0 1" << 1 << 15ull;
    // Each bishop attacks an enemy corner, b7 to h1 and b2 to h8, so castling rights must also end
    // when the rook is captured at home.
    QTest::newRow("rooks captured on their corners")
        << "r3k2r/1b6/8/8/8/8/1B6/R3K2R b KQkq - 0 1" << 4 << 933406ull;
    // Pieces promoted beyond the starting set, counted by stockfish.
    QTest::newRow("seven queens a side")
        << "qqqqkqqq/8/8/8/8/8/8/QQQQKQQQ w - - 0 1" << 3 << 578938ull;
    QTest::newRow("one of each promoted")
        << "rnbqkbnr/8/8/8/8/PPPPNBR1/Q7/RNBQKBNR w - - 0 1" << 3 << 123225ull;
}

void TestQuandelPerft::perft() {
    QFETCH(QString, fen);
    QFETCH(int, tiefe);
    QFETCH(qulonglong, knoten);
    QVERIFY(quStellung(fen));
    // quStellung leaves the ply at -1, but the search-level functions work from ply 0.
    gQuandelPly = 0;
    QCOMPARE(qulonglong(QuandelPerft(tiefe)), knoten);
    gQuandelPly = -1;
}

QTEST_APPLESS_MAIN(TestQuandelPerft)
#include "tst_quandel_perft.moc"
