/*
 * Checks reading and writing of FEN texts. leseFen() sets the side to move through its pointer and
 * returns 0, -1 or a position in the text; board, castling rights, last move and counters are then
 * fetched from the same FenStellung, and schreibeFen() turns such values back into text. The board
 * is ten squares wide with a frame around it: a8 is index 22, h1 is 99, and one rank down adds 10.
 * White pieces are negative and black ones positive.
 */
#include "fenstellung.h"
#include "notation.h"
#include "testhilfen.h"

#include <QtTest>

namespace {
Brett brettVon(const FenStellung& f) {
    Brett b;
    f.holeBrett(b);
    return b;
}
} // namespace

// QtTest runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending.
class TestFen : public QObject {
    Q_OBJECT
private slots:
    void startstellung();
    void leeresBrett();
    void ergebnisCodes_data();
    void ergebnisCodes();
    void seiteAmZug_data();
    void seiteAmZug();
    void kurzeLetzteReihe();
    void zuVieleFiguren_data();
    void zuVieleFiguren();
    void enPassant_data();
    void enPassant();
    void rundreise_data();
    void rundreise();
    void schreibenNachE4();
    void rahmenBleibtRand();
};

void TestFen::startstellung() {
    FenStellung f;
    // Starts with the wrong value, so the check below fails if leseFen() leaves the variable
    // untouched.
    bool schwarz = true;
    QCOMPARE(f.leseFen(&schwarz,
                       QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")),
             0);
    QVERIFY(!schwarz);
    // Each of the four castling rights takes one byte of the word, and 1 means that it is still
    // there.
    QCOMPARE(f.rochaden(), 0x01010101u);
    // A starting square of 0 means there is no last move; 0 lies in the frame and can never be a
    // real square.
    QCOMPARE(int(f.letzterZug().von), 0);
    QCOMPARE(f.halbzugZaehler(), 0);
    QCOMPARE(f.zugNummer(), 1);
    const Brett b = brettVon(f);
    QCOMPARE(b[feld("e1")], -1800);
    QCOMPARE(b[feld("d8")], 1100);
    QCOMPARE(b[feld("a2")], -120);
    QCOMPARE(b[feld("h7")], 120);
    QCOMPARE(b[feld("e4")], 0);
}

void TestFen::leeresBrett() {
    FenStellung f;
    bool schwarz = true;
    // Despite the name, kings and two pawns are on the board. What is checked is that a dash in
    // the castling field gives no rights at all.
    QCOMPARE(f.leseFen(&schwarz, QStringLiteral("4k3/5p2/8/8/8/8/3P4/4K3 w - - 0 1")), 0);
    QVERIFY(!schwarz);
    QCOMPARE(f.rochaden(), 0u);
}

// Codes above 0 count from 0 and point at the character that failed, but a wrong slash is reported
// one further on. In "4k3/8/8/7/" the short rank ends at the slash with index 9 and the code is
// 10. This keeps a slash at index 0 apart from success: it gives 1.
void TestFen::ergebnisCodes_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("code");
    const QString start = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0");
    // A text that ends before the sixth field gives its own length, one past the last character,
    // with or without a closing blank.
    QTest::newRow("five fields and a blank gives the length")
        << start + QStringLiteral(" ") << start.size() + 1;
    QTest::newRow("five fields, no trailing blank")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0") << start.size();
    // The shortest placements hold 17 characters; the program writes them.
    QTest::newRow("17-char placement") << QStringLiteral("k7/8/8/8/8/8/8/7K w - - 0 1") << 0;
    // Texts that are empty, very short or have no slash give -1 instead of a position.
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("short garbage") << QStringLiteral("hello") << -1;
    QTest::newRow("words without a slash") << QStringLiteral("no position here w - - 0 1") << -1;
    QTest::newRow("slash first") << QStringLiteral("/4k3/8/8/8/8/8/8/4K3 w - - 0 1") << 1;
    // Every rank has exactly eight squares, and there are exactly eight ranks.
    QTest::newRow("malformed placement") << QStringLiteral("43k/8/8/8/4888//K w- - 0 1") << 1;
    // In "4k4" the second 4 would fill squares six to nine, so its own index 2 is the code.
    QTest::newRow("rank past the edge") << QStringLiteral("4k4/8/8/8/8/8/8/4K3 w - - 0 1") << 2;
    QTest::newRow("piece past the edge") << QStringLiteral("4k3p/8/8/8/8/8/8/4K3 w - - 0 1") << 3;
    QTest::newRow("short rank") << QStringLiteral("4k3/8/8/7/8/8/8/4K3 w - - 0 1") << 10;
    QTest::newRow("nine") << QStringLiteral("4k3/8/8/9/8/8/8/4K3 w - - 0 1") << 8;
    QTest::newRow("zero") << QStringLiteral("4k3/8/8/08/8/8/8/4K3 w - - 0 1") << 8;
    // With too few ranks the blank after the placement is reported, here index 17; with too many,
    // as in the next row, it is the eighth slash at index 17, which gives 18.
    QTest::newRow("seven ranks") << QStringLiteral("4k3/8/8/8/8/8/4K3 w - - 0 1") << 17;
    QTest::newRow("nine ranks") << QStringLiteral("4k3/8/8/8/8/8/8/8/4K3 w - - 0 1") << 18;
    // The text reads; that the game refuses a position without a king is pruefeFen's.
    QTest::newRow("no white king") << QStringLiteral("4k3/8/8/8/8/8/8/8 w - - 0 1") << 0;
    // The second king of a colour stands at index 16 and is refused there, while a missing king,
    // as in the row above, still reads as 0.
    QTest::newRow("two black kings") << QStringLiteral("4k3/8/8/8/8/8/8/k3K3 w - - 0 1") << 16;
    QTest::newRow("pawn on the last rank") << QStringLiteral("4k2P/8/8/8/8/8/8/4K3 w - - 0 1") << 3;
    QTest::newRow("pawn on the first rank")
        << QStringLiteral("4k3/8/8/8/8/8/8/p3K3 w - - 0 1") << 16;
    QTest::newRow("side field x") << QStringLiteral("4k3/8/8/8/8/8/8/4K3 x - - 0 1") << 20;
    QTest::newRow("side field glued to castling")
        << QStringLiteral("4k3/8/8/8/8/8/8/4K3 w- - 0 1") << 21;
    // The second K is reported, not the field: the castling field starts at 26, so the code is 27.
    QTest::newRow("castling letter twice")
        << QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w KKq - 0 1") << 27;
    QTest::newRow("castling dash and letter")
        << QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w -K - 0 1") << 27;
    QTest::newRow("en-passant file past h")
        << QStringLiteral("4k3/8/8/8/8/8/8/4K3 b - i3 0 1") << 24;
    QTest::newRow("en-passant field too long")
        << QStringLiteral("4k3/8/8/8/8/8/8/4K3 b - e3e 0 1") << 26;
    QTest::newRow("seventh field") << QStringLiteral("4k3/8/8/8/8/8/8/4K3 w - - 0 1 x") << 30;
    QTest::newRow("blanks after the sixth field")
        << QStringLiteral("4k3/8/8/8/8/8/8/4K3 w - - 0 1  ") << 0;
    QTest::newRow("bad char late")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPXPPP/RNBQKBNR w KQkq - 0 1") << 30;
    QTest::newRow("misplaced slash")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPP/PPPP/RNBQKBNR w KQkq - 0 1") << 31;
    QTest::newRow("bad castling char")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQxq - 0 1") << 48;
    // For a wrong rank digit the start of the field is reported: the a at 51, not the 9 at 52. A
    // third character, as in "e3e" above, is reported at its own index.
    QTest::newRow("bad en-passant field")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq a9 0 1") << 51;
    QTest::newRow("halfmove not a number")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1") << 53;
    // Signs before the two counters are accepted, even a minus.
    QTest::newRow("signed counters")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - +3 -1") << 0;
    // Here the code is the index of the w itself, 44, and not the text length of 45.
    QTest::newRow("side letter is the last char")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w") << 44;
}
void TestFen::ergebnisCodes() {
    QFETCH(QString, fen);
    QFETCH(int, code);
    FenStellung f;
    bool schwarz = false;
    QCOMPARE(f.leseFen(&schwarz, fen), code);
}

void TestFen::seiteAmZug_data() {
    QTest::addColumn<QString>("seite");
    QTest::addColumn<bool>("schwarz");
    QTest::newRow("w") << "w" << false;
    QTest::newRow("b") << "b" << true;
    QTest::newRow("B") << "B" << true;
    QTest::newRow("W") << "W" << false;
}
void TestFen::seiteAmZug() {
    QFETCH(QString, seite);
    QFETCH(bool, schwarz);
    FenStellung f;
    // Set to the opposite of the expected side, so a reader that never writes the variable is
    // noticed.
    bool s = !schwarz;
    QCOMPARE(f.leseFen(&s, QStringLiteral("4k3/5p2/8/8/8/8/3P4/4K3 %1 - - 0 1").arg(seite)), 0);
    QCOMPARE(s, schwarz);
}

void TestFen::kurzeLetzteReihe() {
    FenStellung f;
    bool schwarz = false;
    // the space stands at position 18: rank 1 ends after the king, three squares short
    const QString fen = QStringLiteral("4k3/8/8/8/8/8/8/4K w - - 0 1");
    QCOMPARE(f.leseFen(&schwarz, fen), 18);
    // pruefeFen() needs no object and must report the same position as leseFen().
    QCOMPARE(FenStellung::pruefeFen(fen), 18);
}

// Pawns and promoted pieces of a colour share eight places. Beyond the starting set (one queen,
// two each of rook, bishop and knight) a piece uses up a pawn. Pieces are counted in reading
// order, so the code points at the one that passes the limit, whatever its kind.
void TestFen::zuVieleFiguren_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("code");
    // A piece beyond what promotions can give (reported at its index) must not
    // silently load as another position.
    QTest::newRow("ninth black pawn")
        << QStringLiteral("4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1") << 13;
    QTest::newRow("two queens fine") << QStringLiteral("4k3/QQ6/8/8/8/8/8/4K3 w - - 0 1") << 0;
    QTest::newRow("eight pawns fine")
        << QStringLiteral("4k3/pppppppp/8/8/8/8/8/4K3 w - - 0 1") << 0;
    QTest::newRow("three white queens") << QStringLiteral("4k3/QQQ5/8/8/8/8/8/4K3 w - - 0 1") << 0;
    // One original queen and eight promoted ones use up all eight pawns; the tenth queen in the
    // next row is one too many.
    QTest::newRow("nine white queens")
        << QStringLiteral("QQQQQQQQ/Q3k3/8/8/8/8/8/4K3 w - - 0 1") << 0;
    QTest::newRow("tenth white queen")
        << QStringLiteral("QQQQQQQQ/QQ2k3/8/8/8/8/8/4K3 w - - 0 1") << 10;
    // Two promoted queens and six pawns make exactly eight. The seventh pawn in the next row, at
    // index 21, makes nine.
    QTest::newRow("three queens and six pawns")
        << QStringLiteral("4k3/8/8/8/QQQ5/PPPPPP2/8/4K3 w - - 0 1") << 0;
    QTest::newRow("three queens and a seventh pawn")
        << QStringLiteral("4k3/8/8/8/QQQ5/PPPPPPP1/8/4K3 w - - 0 1") << 21;
    QTest::newRow("one of each promoted, four pawns")
        << QStringLiteral("rnbqkbnr/8/8/8/8/PPPPNBR1/Q7/RNBQKBNR w - - 0 1") << 0;
    // The last rook (index 37) is the fifth piece beyond the starting set.
    QTest::newRow("one of each promoted and a fifth pawn")
        << QStringLiteral("rnbqkbnr/8/8/8/8/PPPPNBR1/QP6/RNBQKBNR w - - 0 1") << 37;
    // The third bishop takes one place and seven pawns fill the rest, so the eighth pawn at index
    // 14 is reported, not the bishop.
    QTest::newRow("third black bishop and eight pawns")
        << QStringLiteral("bbb1k3/pppppppp/8/8/8/8/8/4K3 w - - 0 1") << 14;
    QTest::newRow("second white king") << QStringLiteral("4k3/8/8/8/8/8/8/K3K3 w - - 0 1") << 18;
}
void TestFen::zuVieleFiguren() {
    QFETCH(QString, fen);
    QFETCH(int, code);
    FenStellung f;
    bool schwarz = false;
    QCOMPARE(f.leseFen(&schwarz, fen), code);
}

// The en-passant square is turned back into the double step that led to it: e3 is 76, so the pawn
// came from 86 (e2) and stands on 66 (e4). For d6, which is 45, the step is 35 to 55.
void TestFen::enPassant_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("nach");
    QTest::newRow("black to move after e4")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1") << 86
        << 66;
    QTest::newRow("white to move after d5")
        << QStringLiteral("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2") << 35
        << 55;
    // In this and the two rows below the field is well formed but does not fit the position. The
    // text still reads with 0, and only the last move stays empty.
    QTest::newRow("wrong rank")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e4 0 1") << 0 << 0;
    QTest::newRow("no pawn in front")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e3 0 1") << 0 << 0;
    QTest::newRow("wrong side to move")
        << QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1") << 0 << 0;
}
void TestFen::enPassant() {
    QFETCH(QString, fen);
    QFETCH(int, von);
    QFETCH(int, nach);
    FenStellung f;
    bool schwarz = false;
    QCOMPARE(f.leseFen(&schwarz, fen), 0);
    QCOMPARE(zugVon(f.letzterZug()), von);
    QCOMPARE(int(f.letzterZug().nach), nach);
    // The double-step mark must come with the move; without a move no flag at all may be set.
    QCOMPARE(f.letzterZug().flags, von ? quint32(ZugFlag::Doppelschritt) : 0u);
}

// The texts must come back character for character, so they use the writer's own form: en-passant
// squares with a capital letter, such as E3, although the reader also takes e3.
void TestFen::rundreise_data() {
    QTest::addColumn<QString>("fen");
    QTest::newRow("start") << QStringLiteral(
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    QTest::newRow("kiwipete") << QStringLiteral(
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    QTest::newRow("position 3") << QStringLiteral("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1");
    QTest::newRow("position 4") << QStringLiteral(
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1");
    QTest::newRow("ep square") << QStringLiteral(
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq E3 0 1");
    QTest::newRow("counters") << QStringLiteral("8/8/8/4k3/8/8/8/4K2R b K - 37 112");
    // The corner rows put a piece on the first or last file, where a rank begins or ends with a
    // piece and the run of empty squares must be written on the right side of it.
    QTest::newRow("kings in the corners") << QStringLiteral("7k/8/8/8/8/8/8/K7 w - - 0 1");
    QTest::newRow("kings in the other corners") << QStringLiteral("K7/8/8/8/8/8/8/7k b - - 0 1");
    QTest::newRow("black ep square")
        << QStringLiteral("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq D6 0 3");
}
void TestFen::rundreise() {
    QFETCH(QString, fen);
    FenStellung f;
    bool schwarz = false;
    QCOMPARE(f.leseFen(&schwarz, fen), 0);
    QCOMPARE(
        f.schreibeFen(schwarz, f.rochaden(), f.letzterZug(), f.halbzugZaehler(), f.zugNummer()),
        fen);
}

void TestFen::schreibenNachE4() {
    FenStellung f;
    bool schwarz = false;
    QCOMPARE(f.leseFen(&schwarz,
                       QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")),
             0);
    Brett b = brettVon(f);
    // The move e2 to e4 is made by hand on a copy of the board, so setzeBrett() must hand it back
    // before anything is written.
    b[66] = b[86];
    b[86] = 0;
    f.setzeBrett(b);
    Zug z;
    z.von = 86;
    z.nach = 66;
    z.flags = ZugFlag::Doppelschritt;
    // The writer takes the en-passant square from the last move: 86 to 66 passes over 76, which is
    // e3. Side, rights and counters come from the arguments, not from the text read before.
    const QString fen = f.schreibeFen(true, Rochaderechte::alle, z, 0, 1);
    QCOMPARE(fen, QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq E3 0 1"));
    // A fresh object reads the text, so the last move found below can only come from the E3 field.
    FenStellung g;
    QCOMPARE(g.leseFen(&schwarz, fen), 0);
    QVERIFY(schwarz);
    QCOMPARE(zugVon(g.letzterZug()), 86);
    QCOMPARE(int(g.letzterZug().nach), 66);
    QCOMPARE(g.letzterZug().flags, quint32(ZugFlag::Doppelschritt));
}

void TestFen::rahmenBleibtRand() {
    // a 9 runs over the frame; the frame squares must still hold 1 afterwards
    FenStellung f;
    bool schwarz = false;
    QVERIFY(f.leseFen(&schwarz, QStringLiteral("k9/8/8/8/8/8/8/7K w - - 0 1")) != 0);
    Brett b = brettVon(f);
    // Square 22 is a8: the king read before the error stays on the board, so a failed read does
    // not leave it empty. Other playing squares must be 0, and frame squares 1.
    for (int s = 0; s < 122; ++s) QCOMPARE(b[s], istSpielfeld(s) ? (s == 22 ? 1800 : 0) : 1);
    // Without any slash, the digits add up to far more than one rank, and the frame must withstand
    // that too.
    QVERIFY(f.leseFen(&schwarz, QStringLiteral("k111111111111111999999 w - - 0 1")) != 0);
    b = brettVon(f);
    for (int s = 0; s < 122; ++s) QCOMPARE(b[s], istSpielfeld(s) ? (s == 22 ? 1800 : 0) : 1);
}

QTEST_APPLESS_MAIN(TestFen)
#include "tst_fen.moc"
