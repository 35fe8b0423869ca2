/*
 * Checks the conversions between the engine's numbers and their text form, for squares, moves,
 * pieces and castling rights, and also the move-list sort and the list of playing squares. Most
 * tests are tables, whose rows a second function fetches and compares with the result of one call.
 * Squares are numbered ten to a row, 10 * (10 - rank) + column with a as 2, so e2 is 80 + 6 = 86.
 * The tests call free functions and share no data of their own, so they can be read in any order.
 */
#include "notation.h"

#include <QtTest>

class TestNotation : public QObject {
    Q_OBJECT
private slots:
    void feldNameTabelle_data();
    void feldNameTabelle();
    void feldIndex64Tabelle_data();
    void feldIndex64Tabelle();
    void zugTextTabelle_data();
    void zugTextTabelle();
    void feldNummerTabelle_data();
    void feldNummerTabelle();
    void figuren();
    void rochadeTextTabelle_data();
    void rochadeTextTabelle();
    void turmzug_data();
    void turmzug();
    void turmzugOhneRochade();
    void sortieren();
    void sortierenLeer();
    void felderListe();
};

void TestNotation::feldNameTabelle_data() {
    QTest::addColumn<int>("feld");
    QTest::addColumn<QString>("name");
    QTest::newRow("a8") << 22 << "A8";
    QTest::newRow("h1") << 99 << "H1";
    QTest::newRow("e2") << 86 << "E2";
    QTest::newRow("h8") << 29 << "H8";
    QTest::newRow("a1") << 92 << "A1";
}
void TestNotation::feldNameTabelle() {
    QFETCH(int, feld);
    QFETCH(QString, name);
    QCOMPARE(feldName(feld), name);
}

void TestNotation::feldIndex64Tabelle_data() {
    QTest::addColumn<int>("feld");
    QTest::addColumn<bool>("normal");
    QTest::addColumn<int>("index");
    QTest::newRow("a8") << 22 << true << 0;
    QTest::newRow("b8") << 23 << true << 1;
    QTest::newRow("h1") << 99 << true << 63;
    // With normal false the board is turned by half, so the index becomes 63 minus the usual one.
    QTest::newRow("a8 mirrored") << 22 << false << 63;
    QTest::newRow("h1 mirrored") << 99 << false << 0;
}
void TestNotation::feldIndex64Tabelle() {
    QFETCH(int, feld);
    QFETCH(bool, normal);
    QFETCH(int, index);
    QCOMPARE(feldIndex64(feld, normal), index);
}

void TestNotation::zugTextTabelle_data() {
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("nach");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<QString>("text");
    QTest::newRow("push") << 86 << 66 << 0x10u << "E2-E4";
    QTest::newRow("capture") << 66 << 55 << 0x100u << "E4xD5";
    QTest::newRow("en passant") << 56 << 45 << 0x120u << "E5xD6ep";
    QTest::newRow("check") << 96 << 26 << 0x140u << "E1xE8+";
    // A from square of 0 decides alone: target and flags, though set, must not show in the text.
    QTest::newRow("zero move") << 0 << 55 << 0xFFFFu << "00_00";
}
void TestNotation::zugTextTabelle() {
    QFETCH(int, von);
    QFETCH(int, nach);
    QFETCH(uint, flags);
    QFETCH(QString, text);
    Zug z;
    z.von = qint8(von);
    z.nach = quint8(nach);
    // The value must have no effect on the text, so a negative one is put in.
    z.wert = -5;
    QCOMPARE(zugText(zugWort(z), flags), text);
}

void TestNotation::feldNummerTabelle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("feld");
    QTest::newRow("e2") << "e2" << true << 86;
    QTest::newRow("E2") << "E2" << true << 86;
    QTest::newRow("a8") << "a8" << true << 22;
    QTest::newRow("h1") << "h1" << true << 99;
    QTest::newRow("one char") << "e" << false << -1;
    QTest::newRow("three chars") << "e22" << false << -1;
    QTest::newRow("a9 computes to 12") << "a9" << false << -1;
    // The formula gives 50 + 11 = 61, which lies between 22 and 99 although J is no file of the
    // board. A true result therefore does not promise a playing square; that question belongs to
    // istSpielfeld.
    QTest::newRow("J5 is a border square in range") << "J5" << true << 61;
    QTest::newRow("digit below 1") << "a0" << false << -1;
    // The literal is split because \xa9 followed directly by 2 would be read as one longer hex
    // escape.
    QTest::newRow("wide char") << QString::fromUtf8("\xc3\xa9"
                                                    "2")
                               << false << -1;
    QTest::newRow("letter below A") << "12" << false << -1;
}
void TestNotation::feldNummerTabelle() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, feld);
    // No row expects 77, so the comparison shows that feldNummer writes -1 on failure too.
    int f = 77;
    QCOMPARE(feldNummer(text, &f), ok);
    QCOMPARE(f, feld);
}

void TestNotation::figuren() {
    const int codes[] = {120, 360, 361, 600, 1100, 1800};
    const char* schwarz[] = {"p", "n", "b", "r", "q", "k"};
    const char* weiss[] = {"P", "N", "B", "R", "Q", "K"};
    // Black codes are positive and white ones negative. figurWert gets a letter without a colour
    // and gives the positive value.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(figurBuchstabe(codes[i]), QString::fromLatin1(schwarz[i]));
        QCOMPARE(figurBuchstabe(-codes[i]), QString::fromLatin1(weiss[i]));
        QCOMPARE(figurWert(weiss[i][0]), codes[i]);
    }
    QCOMPARE(figurBuchstabe(0), QString());
    QCOMPARE(figurBuchstabe(1), QString());
    // An unknown letter counts as a pawn instead of failing.
    QCOMPARE(figurWert('x'), 120);
    QCOMPARE(figurWert('q'), 120); // only capitals name pieces
}

void TestNotation::rochadeTextTabelle_data() {
    QTest::addColumn<uint>("wort");
    QTest::addColumn<QString>("text");
    // The word holds one byte per right: the lowest is black's long side, and a byte counts as set
    // when it is not zero.
    QTest::newRow("all") << 0x01010101u << "KQkq";
    QTest::newRow("none") << 0u << "-";
    QTest::newRow("black long") << 0x1u << "q";
    QTest::newRow("white short, black short") << 0x01000100u << "Kk";
    QTest::newRow("any non-zero byte") << 0xFF00FF00u << "Kk";
}
void TestNotation::rochadeTextTabelle() {
    QFETCH(uint, wort);
    QFETCH(QString, text);
    QCOMPARE(rochadeText(wort), text);
}

void TestNotation::turmzug_data() {
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("nach");
    QTest::addColumn<int>("turmVon");
    QTest::addColumn<int>("turmNach");
    // The rook lands on the square the king crosses, the middle of von and nach: 26 and 28 give
    // 27.
    QTest::newRow("black short") << 26 << 28 << 29 << 27;
    QTest::newRow("black long") << 26 << 24 << 22 << 25;
    QTest::newRow("white short") << 96 << 98 << 99 << 97;
    QTest::newRow("white long") << 96 << 94 << 92 << 95;
}
void TestNotation::turmzug() {
    QFETCH(int, von);
    QFETCH(int, nach);
    QFETCH(int, turmVon);
    QFETCH(int, turmNach);
    Zug z;
    z.von = qint8(von);
    z.nach = quint8(nach);
    quint8 turm[2] = {0, 0};
    QVERIFY(rochadeTurmzug(zugWort(z), ZugFlag::Rochade, turm));
    QCOMPARE(int(turm[0]), turmVon);
    QCOMPARE(int(turm[1]), turmNach);
}
void TestNotation::turmzugOhneRochade() {
    Zug z;
    z.von = 96;
    z.nach = 98;
    // Values to recognise: without the castling flag the same king step must leave the array
    // alone.
    quint8 turm[2] = {7, 8};
    QVERIFY(!rochadeTurmzug(zugWort(z), 0x100, turm));
    QCOMPARE(int(turm[0]), 7);
    QCOMPARE(int(turm[1]), 8);
}

void TestNotation::sortieren() {
    // values 5, 9(unplayable), 9, 3, 9 -> ties keep the first in the current order
    Zug l[7];
    const int werte[] = {5, 9, 9, 3, 9};
    for (int i = 0; i < 5; ++i) {
        l[i].von = qint8(30 + i);
        l[i].nach = 50;
        l[i].wert = qint16(werte[i]);
    }
    // The sort drops unplayable moves, so the five entries shrink to the from squares 32, 34, 30,
    // 33, and the end mark moves from index 5 to 4.
    l[1].flags = ZugFlag::Unspielbar;
    l[5].von = 0;
    sortiereZugliste(l);
    QCOMPARE(int(l[0].von), 32);
    QCOMPARE(int(l[0].wert), 9);
    QCOMPARE(int(l[1].wert), 9);
    QCOMPARE(int(l[1].von), 34);
    QCOMPARE(int(l[2].wert), 5);
    QCOMPARE(int(l[3].wert), 3);
    QCOMPARE(int(l[4].von), 0);
    for (int i = 0; i < 4; ++i) QVERIFY(!(l[i].flags & ZugFlag::Unspielbar));
}

void TestNotation::sortierenLeer() {
    Zug l[4];
    l[0].von = 0;
    // This entry lies behind the end mark, so the sort must not pull it in.
    l[1].von = 33;
    sortiereZugliste(l);
    QCOMPARE(int(l[0].von), 0);

    Zug u[3];
    u[0].von = 31;
    u[0].flags = ZugFlag::Unspielbar;
    u[1].von = 32;
    u[1].flags = ZugFlag::Unspielbar;
    u[2].von = 0;
    sortiereZugliste(u);
    // With nothing playable the end mark moves to the front.
    QCOMPARE(int(u[0].von), 0);
}

void TestNotation::felderListe() {
    QCOMPARE(gFelderListe.front(), 22);
    // The list runs row by row from a8, so entry 8 is a7, the start of the next row.
    QCOMPARE(gFelderListe[8], 32);
    QCOMPARE(gFelderListe.back(), 99);
    for (int f : gFelderListe) QVERIFY(istSpielfeld(f));
}

QTEST_APPLESS_MAIN(TestNotation)
#include "tst_notation.moc"
