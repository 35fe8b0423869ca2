/*
 * Builds games move by move, has Pgn turn them into PGN text, and compares that text with exact
 * expectations. Most tests follow one path: initKopf or setKopf fills the header, partie() makes
 * the history list, setErgebnis() takes the result from the last move's flags where a test needs
 * one, and PgnAusZugliste() writes header and moves. The text then goes through the external
 * pgn-extract program, which must read it without a diagnostic and, where moves are checked, give
 * back the same moves in UCI form. Program globals and the loaded language feed the header and the
 * KORMETA tag, so they have to be set before the call that reads them.
 */
#include "einstellungen.h"
#include "globals.h"
#include "history.h"
#include "languages.h"
#include "pgn.h"
#include "testhilfen.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {
// One half-move as the tests write it down. Squares are two digits: the tens run from 2 for rank 8
// to 9 for rank 1, the units from 2 for file a to 9 for file h, so 86 is e2 and 66 is e4. Pieces
// are negative for White and positive for Black: 120 pawn, 360 knight, 361 bishop, 600 rook, 1100
// queen, 1800 king. The pair 0, 0 stands for an entry without a move, which carries flags alone.
struct M {
    int von;
    int nach;
    quint32 flags;
    int figur; // the piece on the to-square after the move
    int geschlagen;
};

// Plays the moves into a fresh history and returns its entries by value, so the list outlives the
// local history. Nothing checks legality: flags, piece and captured piece are taken as given, so a
// wrong table row yields a wrong game rather than an error. startNummer is the number of the first
// move, whichever side makes it.
QList<HistorieEintrag> partie(const QList<M>& zuege, int startNummer = 1) {
    history h;
    h.neu(startNummer, 0, 0, Zug());
    for (const M& m : zuege) {
        // The index is a program global, not part of the history object, so it is moved to the
        // current count before each append. It keeps its last value after the return; init() sets
        // it back to 0 for the next test.
        gHistorienIndex = h.getAnzahl();
        Zug z;
        // The squares used here end at 99, below the qint8 limit of 127, so neither conversion
        // changes the value.
        z.von = qint8(quint8(m.von));
        z.nach = quint8(m.nach);
        z.flags = m.flags;
        h.addZug(z, m.figur, m.geschlagen, 0);
    }
    return h.getListe();
}

// A move with flags alone is enough for setErgebnis(), which needs no squares to decide the
// result.
Zug flagZug(quint32 flags) {
    Zug z;
    z.flags = flags;
    return z;
}

// Reads the games with pgn-extract and returns its output with the moves as UCI moves;
// every diagnostic it prints lands in fehler.
QString liesMitPgnExtract(const QString& pgn, QString& fehler) {
    // The directory is deleted when this function returns, so the output has to be read into the
    // returned string before that.
    QTemporaryDir ordner;
    QFile ein(ordner.filePath(QStringLiteral("ein.pgn")));
    if (!ein.open(QIODevice::WriteOnly)) return QString();
    ein.write(pgn.toUtf8());
    // Closing flushes the buffered text to disk; the other process could otherwise find a file
    // that is empty or cut short.
    ein.close();
    const QString aus = ordner.filePath(QStringLiteral("aus.pgn"));
    QProcess p;
    // -s suppresses the progress report, so a game read without complaint leaves fehler empty and
    // callers can compare it with an empty string.
    p.start(pgnExtract(), {"-s", "-Wuci", "-o" + aus, ein.fileName()});
    p.waitForFinished(30000);
    fehler =
        QString::fromUtf8(p.readAllStandardError()) + QString::fromUtf8(p.readAllStandardOutput());
    // If the program wrote no output file the result is empty, but fehler is already filled, so a
    // caller that checks fehler first shows the program's own message.
    QFile ergebnis(aus);
    if (!ergebnis.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(ergebnis.readAll());
}
} // namespace

// Lets QList<M> be a test data column in ganzePartien. The macro specializes a Qt template and
// therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(M)

class TestPgnWriter : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: initTestCase runs once at the start, init before each
    // test and each data row, and a slot ending in _data supplies the rows for the slot without
    // that ending.
    void initTestCase();
    void init();
    void beispielPartie();
    void zugformen_data();
    void zugformen();
    void ganzePartien_data();
    void ganzePartien();
    void ohneZug();
    void eigenerTag_data();
    void eigenerTag();
    void ergebnis_data();
    void ergebnis();
    void aufgabeSetztBezeichnung();
    void neuesSpiel_data();
    void neuesSpiel();
    void neuesSpielBehaeltLeseFelder();
    void menschGegenMenschOhneSprache();
    void vorgaben();
    void ungueltigesDatum();
    void tagWerteMaskiert();
};

void TestPgnWriter::initTestCase() {
    QVERIFY2(!pgnExtract().isEmpty(), "pgn-extract not found (scripts/setup.sh installs it)");
    // Expected texts such as "Kormeta Mittel" and "Aufgegeben" are looked up while language 0 is
    // loaded. It is loaded once for the whole run, so a test that loads something else has to load
    // it again.
    gEinstellungen.Sprache = 0;
    QCOMPARE(Languages::instance()->ladeSprache(0), QString());
}

// Puts the globals back to one known state, since tests change them and do not restore them. The
// values show up in the expected texts: 12 is the Round tag, 7 gives "quandel 7 Sek", and "Human"
// is the name of the human player.
void TestPgnWriter::init() {
    gHistorienIndex = 0;
    gHilfen = 0;
    gStrengesSpiel = 0;
    gSpielSchwierigkeit = 3;
    gWeissUnten = true;
    gMenschGegenMensch = false;
    gComputerGegenComputer = false;
    gBuchErlaubt = false;
    gWiederholungDroht = false;
    gEinstellungen.Schwierigkeit = 3;
    gEinstellungen.QuandelZeit = 7;
    gEinstellungen.Rundenzaehler = 12;
    gEinstellungen.NameMensch1 = QStringLiteral("Human");
}

// Compares a whole file byte for byte: tag order, the blank line after the tags, and the line
// break after five full moves, which leaves a blank at the end of the line.
void TestPgnWriter::beispielPartie() {
    Pgn pgn;
    pgn.initKopf(0, false, false, gStartFen);
    PgnKopf kopf = pgn.getKopf();
    // spielort is written as Event and bezeichnung as Site, so clearing it gives an empty Event
    // tag while Site still reads "Kormeta". An empty value keeps its tag line.
    kopf.spielort.clear();
    kopf.eco = QStringLiteral("C84");
    // initKopf enters the current time, so a fixed date is needed for a text that can be compared
    // exactly.
    kopf.datum = QDateTime(QDate(2023, 11, 26), QTime(17, 8));
    // getKopf's result was changed in a local copy; the writer sees the changes only after
    // setKopf.
    pgn.setKopf(kopf);
    const QList<HistorieEintrag> e = partie({{86, 66, 0x10, -120, 0},
                                             {36, 56, 0x11, 120, 0},
                                             {98, 77, 0, -360, 0},
                                             {23, 44, 0x1, 360, 0},
                                             {97, 53, 0, -361, 0},
                                             {32, 42, 0x1, 120, 0},
                                             {53, 62, 0, -361, 0},
                                             {28, 47, 0x1, 360, 0},
                                             {96, 98, 0x4, -1800, 0},
                                             {27, 36, 0x1, 361, 0},
                                             {97, 96, 0, -600, 0},
                                             {33, 53, 0x11, 120, 0}});
    // The last move, b5, has flags 0x11 with no ending among them, so the result becomes "*".
    pgn.setErgebnis(e.last().zug);
    QString text;
    pgn.PgnAusZugliste(e, text);
    const QString erwartet =
        QStringLiteral("[Event \"\"]\n"
                       "[Site \"Kormeta\"]\n"
                       "[Date \"2023.11.26\"]\n"
                       "[Round \"12\"]\n"
                       "[White \"Human\"]\n"
                       "[Black \"Kormeta Mittel\"]\n"
                       "[WhiteElo \"0\"]\n"
                       "[BlackElo \"0\"]\n"
                       "[ECO \"C84\"]\n"
                       "[Result \"*\"]\n"
                       "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n"
                       "[KORMETA \"H0;V2.40;S3;P1;A0;\"]\n"
                       "\n"
                       "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 \n"
                       "6. Re1 b5 *\n"
                       "\n");
    QCOMPARE(text, erwartet);
    QString fehler;
    const QString gelesen = liesMitPgnExtract(text, fehler);
    QCOMPARE(fehler, QString());
    QVERIFY(gelesen.contains("e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 *"));
}

// Each form from a position where it is legal; pgn-extract must read it as the same move.
void TestPgnWriter::zugformen_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("nach");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<int>("figur");
    QTest::addColumn<int>("geschlagen");
    QTest::addColumn<QString>("san");
    QTest::addColumn<QString>("uci");
    // The capture flag 0x100 gives the "x", and a capturing pawn is named by its file: 66 to 55 is
    // e4 to d5, written exd5.
    QTest::newRow("pawn capture") << "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1" << 66 << 55 << 0x100u
                                  << -120 << 120 << "exd5"
                                  << "e4d5";
    // The knight on f6 reaches d7 too. Flag 0x400 asks for the file letter of the from-square, 23
    // being b8, hence Nbd7.
    QTest::newRow("other file: file letter")
        << "1n2k3/8/5n2/8/8/8/8/4K3 b - - 0 1" << 23 << 35 << 0x401u << 360 << 0 << "Nbd7"
        << "b8d7";
    // Both rooks stand on the e-file, so a file letter would not tell them apart. Flag 0x200 asks
    // for the rank digit, and 96 is e1, hence R1e2.
    QTest::newRow("same file: rank digit")
        << "k7/8/8/8/8/4R3/8/K3R3 w - - 0 1" << 96 << 86 << 0x200u << -600 << 0 << "R1e2"
        << "e1e2";
    // Three queens reach e1: the one on h1 shares the mover's file and the one on e4 shares its
    // rank, so the full square is needed. 0x700 is 0x400, 0x200 and the capture 0x100 together.
    QTest::newRow("both, then capture")
        << "1k6/8/8/8/4Q2Q/8/8/K3r2Q w - - 0 1" << 69 << 96 << 0x700u << -1100 << 600 << "Qh4xe1"
        << "h4e1";
    // figur is the piece after the move, here a queen, so only flag 0x2 tells that a pawn moved.
    // The other bit, 0x40, adds the "+".
    QTest::newRow("promotion giving check")
        << "7k/4P3/8/8/8/8/8/K7 w - - 0 1" << 36 << 26 << 0x42u << -1100 << 0 << "e8=Q+"
        << "e7e8Q";
    // The new piece comes from figur, 360 for a black knight, and the file letter from the
    // from-square 85, which is d2.
    QTest::newRow("capturing promotion to a knight")
        << "k7/8/8/8/8/8/3p4/2R3K1 b - - 0 1" << 85 << 94 << 0x80103u << 360 << -600 << "dxc1=N"
        << "d2c1N";
    // Flag 0x4 marks castling and the king's to-square gives the side: 94 is c1, so O-O-O, while
    // 98 in beispielPartie is g1, so O-O.
    QTest::newRow("long castling")
        << "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1" << 96 << 94 << 0x4u << -1800 << 0 << "O-O-O"
        << "e1c1";
    // 0x45 holds the check bit 0x40, and the rook landing on f8 does check the king on f1, yet the
    // text stays "O-O". pgn-extract reads it without complaint.
    QTest::newRow("castling giving check has no mark")
        << "4k2r/8/8/8/8/8/8/5K2 b k - 0 1" << 26 << 28 << 0x45u << 1800 << 0 << "O-O"
        << "e8g8";
    // geschlagen is 0 because the to-square d6 was empty; the "x" has to come from flag 0x100
    // alone.
    QTest::newRow("en passant") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2" << 56 << 45 << 0x120u << -120
                                << 0 << "exd6"
                                << "e5d6";
    QTest::newRow("rook move") << "4k3/8/8/8/8/8/8/R3K3 w - - 0 1" << 92 << 22 << 0x40u << -600 << 0
                               << "Ra8+"
                               << "a1a8";
}

void TestPgnWriter::zugformen() {
    QFETCH(QString, fen);
    QFETCH(int, von);
    QFETCH(int, nach);
    QFETCH(uint, flags);
    QFETCH(int, figur);
    QFETCH(int, geschlagen);
    QFETCH(QString, san);
    QFETCH(QString, uci);
    Pgn pgn;
    pgn.initKopf(0, false, false, fen);
    QString text;
    pgn.PgnAusZugliste(partie({{von, nach, flags, figur, geschlagen}}), text);
    // A game that Black opens also starts with "1. " and no dots, as in "1. Nbd7 *". setErgebnis
    // is not called, so the "*" is the one initKopf entered.
    QVERIFY2(text.endsWith("\n\n1. " + san + " *\n\n"), qPrintable(text));
    QString fehler;
    const QString gelesen = liesMitPgnExtract(text, fehler);
    QCOMPARE(fehler, QString());
    QVERIFY2(gelesen.contains("\n" + uci + " *"), qPrintable(gelesen));
}

void TestPgnWriter::ganzePartien_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("startNummer");
    QTest::addColumn<QList<M>>("zuege");
    QTest::addColumn<QString>("zugtext");
    QTest::addColumn<QString>("kormeta");
    QTest::addColumn<QString>("uci");
    // 0x10000 marks the mate, but the move still gets "+" and not "#". Bit 0x1 is clear, so White
    // gave the mate and the result is 1-0.
    QTest::newRow("mate is written with +")
        << gStartFen << 1
        << QList<M>{{86, 66, 0x10, -120, 0},
                    {36, 56, 0x11, 120, 0},
                    {95, 59, 0, -1100, 0},
                    {23, 44, 0x1, 360, 0},
                    {97, 64, 0, -361, 0},
                    {28, 47, 0x1, 360, 0},
                    {59, 37, 0x100 | 0x40 | 0x80 | 0x10000, -1100, 120}}
        << "\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7+ 1-0\n\n"
        << "H0;V2.40;S3;P1;A0;"
        << "e2e4 e7e5 d1h5 b8c6 f1c4 g8f6 h5f7 1-0";
    QTest::newRow("stalemate") << "7k/4Q3/6K1/8/8/8/8/8 w - - 0 1" << 1
                               << QList<M>{{36, 37, 0x80 | 0x2000, -1100, 0}}
                               << "\n1. Qf7 1/2-1/2\n\n"
                               << "H0;V2.40;S3;P1;A0;"
                               << "e7f7 1/2-1/2";
    // The closing entry 0, 0 adds no move text and no move number; its flag 0x8000 supplies the
    // result 0-1 and the AW in the KORMETA tag.
    QTest::newRow("white resigns without a move")
        << gStartFen << 1
        << QList<M>{{85, 65, 0x10, -120, 0}, {35, 55, 0x11, 120, 0}, {0, 0, 0x8000, 0, 0}}
        << "\n1. d4 d5 0-1\n\n"
        << "H0;V2.40;S3;P1;AW;"
        << "d2d4 d7d5 0-1";
    // Bit 0x1 next to 0x8000 makes Black the side that resigned, so the tag says AS and White
    // wins.
    QTest::newRow("black resigns without a move")
        << gStartFen << 1 << QList<M>{{85, 65, 0x10, -120, 0}, {0, 0, 0x8001, 0, 0}}
        << "\n1. d4 1-0\n\n"
        << "H0;V2.40;S3;P1;AS;"
        << "d2d4 1-0";
    // Here the resignation shares an entry with a real move: 0x8011 is 0x8000 plus Black's double
    // step 0x11. The move e5 must be written before the result.
    QTest::newRow("engine resigns with its move")
        << gStartFen << 1 << QList<M>{{85, 65, 0x10, -120, 0}, {36, 56, 0x8011, 120, 0}}
        << "\n1. d4 e5 1-0\n\n"
        << "H0;V2.40;S3;P1;AS;"
        << "d2d4 e7e5 1-0";
    // A draw leaves the resignation field at A0, whichever side's bit is set in 0x4001.
    QTest::newRow("agreed draw without a move")
        << gStartFen << 1 << QList<M>{{98, 77, 0, -360, 0}, {0, 0, 0x4001, 0, 0}}
        << "\n1. Nf3 1/2-1/2\n\n"
        << "H0;V2.40;S3;P1;A0;"
        << "g1f3 1/2-1/2";
    // Black's first move takes startNummer as it stands, and White's reply already counts as the
    // next move: 20. Kd7, then 21. Kxe2.
    QTest::newRow("black moves first")
        << "4k3/8/8/8/8/8/4p3/4K3 b - - 0 20" << 20
        << QList<M>{{26, 35, 0x1, 1800, 0}, {96, 86, 0x100, -1800, 120}}
        << "\n20. Kd7 21. Kxe2 *\n\n"
        << "H0;V2.40;S3;P1;A0;"
        << "e8d7 e1e2 *";
    // The first line holds nine half-moves here and ten when White begins; in both cases the break
    // comes before move 6. The result stays "*" although only kings are left and positions repeat,
    // because it follows the flags and not the board.
    QTest::newRow("black first, new line at white's tenth half-move")
        << "4k3/8/8/8/8/8/8/4K3 b - - 0 1" << 1
        << QList<M>{{26, 27, 0x1, 1800, 0}, {96, 97, 0, -1800, 0},  {27, 26, 0x1, 1800, 0},
                    {97, 96, 0, -1800, 0},  {26, 27, 0x1, 1800, 0}, {96, 97, 0, -1800, 0},
                    {27, 26, 0x1, 1800, 0}, {97, 96, 0, -1800, 0},  {26, 27, 0x1, 1800, 0},
                    {96, 97, 0, -1800, 0},  {27, 26, 0x1, 1800, 0}}
        << "\n1. Kf8 2. Kf1 Ke8 3. Ke1 Kf8 4. Kf1 Ke8 5. Ke1 Kf8 \n6. Kf1 Ke8 *\n\n"
        << "H0;V2.40;S3;P1;A0;"
        << "e8f8 e1f1 f8e8 f1e1 e8f8 e1f1 f8e8 f1e1 e8f8 e1f1 f8e8 *";
}

void TestPgnWriter::ganzePartien() {
    QFETCH(QString, fen);
    QFETCH(int, startNummer);
    QFETCH(QList<M>, zuege);
    QFETCH(QString, zugtext);
    QFETCH(QString, kormeta);
    QFETCH(QString, uci);
    Pgn pgn;
    pgn.initKopf(0, false, false, fen);
    const QList<HistorieEintrag> e = partie(zuege, startNummer);
    // Must come before writing: the result at the end of the move text is the one stored in the
    // header.
    pgn.setErgebnis(e.last().zug);
    QString text;
    pgn.PgnAusZugliste(e, text);
    // Pins KORMETA as the last tag. zugtext begins with the newline that forms the blank line
    // between tags and moves.
    QVERIFY2(text.endsWith("[KORMETA \"" + kormeta + "\"]\n" + zugtext), qPrintable(text));
    // The FEN tag is written for the normal start position too, directly before KORMETA.
    QVERIFY(text.contains("[FEN \"" + fen + "\"]\n[KORMETA"));
    QString fehler;
    const QString gelesen = liesMitPgnExtract(text, fehler);
    QCOMPARE(fehler, QString());
    QVERIFY2(gelesen.contains("\n" + uci + "\n"), qPrintable(gelesen));
}

void TestPgnWriter::ohneZug() {
    Pgn pgn;
    pgn.initKopf(0, false, false, gStartFen);
    QString text;
    pgn.PgnAusZugliste(partie({}), text);
    // Without moves the "*" follows the last tag directly, with no blank line between them.
    QVERIFY(text.endsWith("[KORMETA \"H0;V2.40;S3;P1;A0;\"]\n*\n\n"));
    // Twelve tags with one newline each, then the two after the "*".
    QCOMPARE(text.count('\n'), 12 + 2);
    // A record without a start position writes no FEN line: eleven tags.
    PgnKopf kopf = pgn.getKopf();
    kopf.fen.clear();
    pgn.setKopf(kopf);
    pgn.PgnAusZugliste(partie({}), text);
    QVERIFY(!text.contains("[FEN"));
    QCOMPARE(text.count('\n'), 11 + 2);
    QVERIFY(text.startsWith("[Event \"www.kormeta.example\"]\n[Site \"Kormeta\"]\n"));
    QString fehler;
    liesMitPgnExtract(text, fehler);
    QCOMPARE(fehler, QString());
}

void TestPgnWriter::eigenerTag_data() {
    QTest::addColumn<int>("streng");
    QTest::addColumn<int>("hilfen");
    QTest::addColumn<int>("stufe");
    QTest::addColumn<bool>("weissUnten");
    QTest::addColumn<uint>("letzteFlags");
    QTest::addColumn<bool>("mm");
    QTest::addColumn<bool>("cc");
    QTest::addColumn<QString>("wert");
    QTest::newRow("plain") << 0 << 0 << 3 << true << 0u << false << false << "H0;V2.40;S3;P1;A0;";
    // HX replaces the number of helps in a strict game, so the 5 does not appear. P0 means White
    // is not at the bottom.
    QTest::newRow("strict, white resigned, computer vs computer")
        << 1 << 5 << 6 << false << 0x8000u << false << true << "HX;V2.40;S6;P0;AW;TC;";
    QTest::newRow("helps, black resigned, human vs human")
        << 0 << 4 << 1 << true << 0x8001u << true << false << "H4;V2.40;S1;P1;AS;TM;";
}

void TestPgnWriter::eigenerTag() {
    QFETCH(int, streng);
    QFETCH(int, hilfen);
    QFETCH(int, stufe);
    QFETCH(bool, weissUnten);
    QFETCH(uint, letzteFlags);
    QFETCH(bool, mm);
    QFETCH(bool, cc);
    QFETCH(QString, wert);
    Pgn pgn;
    PgnKopf kopf;
    Pgn::resetKopf(kopf, 0);
    // TM and TC come from these header fields; init() has set the globals of the same meaning to
    // false.
    kopf.menschGegenMensch = mm;
    kopf.computerGegenComputer = cc;
    pgn.setKopf(kopf);
    // The header is already stored, so the H, S and P fields show that the writer reads these
    // globals at the time of writing.
    gStrengesSpiel = streng;
    gHilfen = hilfen;
    gSpielSchwierigkeit = stufe;
    gWeissUnten = weissUnten;
    QList<HistorieEintrag> e = partie({{85, 65, 0x10, -120, 0}});
    // Adds the resignation to the flags of d4. setErgebnis is not called, so AW and AS come from
    // the last entry of the list and not from the header's result.
    e.last().zug.flags |= letzteFlags;
    QString text;
    pgn.PgnAusZugliste(e, text);
    QVERIFY2(text.contains("[KORMETA \"" + wert + "\"]\n"), qPrintable(text));
    QString fehler;
    liesMitPgnExtract(text, fehler);
    QCOMPARE(fehler, QString());
}

void TestPgnWriter::ergebnis_data() {
    QTest::addColumn<uint>("flags");
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("black resigned") << 0x8001u << "1-0";
    QTest::newRow("white resigned") << 0x8000u << "0-1";
    QTest::newRow("stalemate") << uint(0x80 | 0x2000) << "1/2-1/2";
    // The side bit 0x1 reads differently by ending: with mate it names the winner, so 0x10081 is
    // 0-1, with resignation the loser, so 0x8001 is 1-0.
    QTest::newRow("black mates") << uint(0x81 | 0x10000) << "0-1";
    QTest::newRow("white mates") << uint(0x80 | 0x10000) << "1-0";
    QTest::newRow("draw") << 0x4000u << "1/2-1/2";
    // Capture and check, 0x100 and 0x40, do not end a game.
    QTest::newRow("nothing") << 0x140u << "*";
}

void TestPgnWriter::ergebnis() {
    QFETCH(uint, flags);
    QFETCH(QString, ergebnis);
    Pgn pgn;
    pgn.initKopf(0, false, false, gStartFen);
    pgn.setErgebnis(flagZug(0x8000)); // an earlier result is always replaced
    pgn.setErgebnis(flagZug(flags));
    QCOMPARE(pgn.getKopf().ergebnis, ergebnis);
}

void TestPgnWriter::aufgabeSetztBezeichnung() {
    Pgn pgn;
    pgn.initKopf(0, false, false, gStartFen);
    // A resignation also replaces the heading, which initKopf had set to "Kormeta".
    pgn.setErgebnis(flagZug(0x8001));
    QCOMPARE(pgn.getKopf().bezeichnung, QStringLiteral("Aufgegeben"));
    PgnKopf kopf = pgn.getKopf();
    // A heading that already holds the word, here in capitals and inside other text, is kept
    // through a further resignation, and the draw after it leaves it alone as well.
    kopf.bezeichnung = QStringLiteral("Partie AUFGEGEBEN am Abend");
    pgn.setKopf(kopf);
    pgn.setErgebnis(flagZug(0x8000));
    QCOMPARE(pgn.getKopf().bezeichnung, QStringLiteral("Partie AUFGEGEBEN am Abend"));
    pgn.setErgebnis(flagZug(0x4000));
    QCOMPARE(pgn.getKopf().bezeichnung, QStringLiteral("Partie AUFGEGEBEN am Abend"));
}

void TestPgnWriter::neuesSpiel_data() {
    QTest::addColumn<bool>("cc");
    QTest::addColumn<int>("computerWeiss");
    QTest::addColumn<bool>("profi");
    QTest::addColumn<bool>("quandelSeite");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("weiss");
    QTest::addColumn<QString>("schwarz");
    QTest::newRow("human white against level 3") << false << 0 << false << false << "Kormeta"
                                                 << "Human"
                                                 << "Kormeta Mittel";
    // profi puts "quandel" and its 7 seconds in place of the level name, on the computer's side.
    QTest::newRow("computer white at level Profi") << false << 1 << true << false << "Kormeta"
                                                   << "quandel 7 Sek"
                                                   << "Human";
    // With two computers no human name is used; one side is quandel and the other carries the
    // level name. The next row swaps the sides.
    QTest::newRow("computer vs computer, quandel black")
        << true << 0 << false << true << "Computer gegen Computer"
        << "Kormeta Mittel"
        << "quandel 7 Sek";
    QTest::newRow("computer vs computer, quandel white")
        << true << 1 << true << false << "Computer gegen Computer"
        << "quandel 7 Sek"
        << "Kormeta Mittel";
}

void TestPgnWriter::neuesSpiel() {
    QFETCH(bool, cc);
    QFETCH(int, computerWeiss);
    QFETCH(bool, profi);
    QFETCH(bool, quandelSeite);
    QFETCH(QString, site);
    QFETCH(QString, weiss);
    QFETCH(QString, schwarz);
    // Has to be set before initKopf, which copies it into the header and picks the Site text by
    // it.
    gComputerGegenComputer = cc;
    Pgn pgn;
    // The second of slack keeps the later comparison true even if the header's time were stored
    // without milliseconds.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    pgn.initKopf(computerWeiss, profi, quandelSeite, gStartFen);
    const PgnKopf k = pgn.getKopf();
    QCOMPARE(k.bezeichnung, site);
    QCOMPARE(k.weiss, weiss);
    QCOMPARE(k.schwarz, schwarz);
    QCOMPARE(k.runde, 12);
    QCOMPARE(k.fen, gStartFen);
    QCOMPARE(k.ergebnis, QStringLiteral("*"));
    QCOMPARE(k.spielort, kPgnSpielort);
    QCOMPARE(k.computerGegenComputer, cc);
    QVERIFY(k.datum >= vorher);
    QString text;
    gSpielSchwierigkeit = 3;
    pgn.PgnAusZugliste(partie({}), text);
    // TC closes the tag value, so the search includes the quote and bracket behind it.
    QCOMPARE(text.contains("TC;\"]"), cc);
    QString fehler;
    liesMitPgnExtract(text, fehler);
    QCOMPARE(fehler, QString());
}

// initKopf is only a partial reset: start, zugtext, eigenerTag, hilfen and aufgabe survive it,
// while eco is cleared. resetKopf is the call that sets defaults.
void TestPgnWriter::neuesSpielBehaeltLeseFelder() {
    Pgn pgn;
    PgnKopf kopf;
    Pgn::resetKopf(kopf, 17);
    kopf.zugtext = QStringLiteral("1. e4 *");
    kopf.eigenerTag = true;
    kopf.hilfen = 4;
    kopf.aufgabe = QStringLiteral("W");
    kopf.eco = QStringLiteral("B00");
    pgn.setKopf(kopf);
    pgn.initKopf(0, false, false, gStartFen);
    const PgnKopf k = pgn.getKopf();
    QCOMPARE(k.start, 17);
    QCOMPARE(k.zugtext, QStringLiteral("1. e4 *"));
    QVERIFY(k.eigenerTag);
    QCOMPARE(k.hilfen, 4);
    QCOMPARE(k.aufgabe, QStringLiteral("W"));
    QCOMPARE(k.eco, QString());
}

// Before any language file is loaded the call sites' own texts stand.
void TestPgnWriter::menschGegenMenschOhneSprache() {
    QTemporaryFile leer;
    QVERIFY(leer.open());
    // The file stays on disk, empty, until leer is destroyed, so it can still be loaded by name.
    leer.close();
    QCOMPARE(Languages::instance()->ladeDatei(leer.fileName()), QString());
    gMenschGegenMensch = true;
    Pgn pgn;
    pgn.initKopf(0, false, false, gStartFen);
    const PgnKopf k = pgn.getKopf();
    QCOMPARE(k.bezeichnung, QStringLiteral("Mensch gegen Mensch"));
    QCOMPARE(k.weiss, QStringLiteral("Mensch weiss"));
    QCOMPARE(k.schwarz, QStringLiteral("Mensch schwarz"));
    QVERIFY(k.menschGegenMensch);
    // Later tests expect the texts of language 0, and init() does not reload it.
    QCOMPARE(Languages::instance()->ladeSprache(0), QString());
}

void TestPgnWriter::vorgaben() {
    PgnKopf k;
    // Filled with other values first, so the checks below prove that resetKopf overwrites old
    // contents.
    k.bezeichnung = QStringLiteral("alt");
    k.strengesSpiel = true;
    Pgn::resetKopf(k, 42);
    QCOMPARE(k.start, 42);
    QVERIFY(k.datum.isValid());
    QCOMPARE(k.spielort, kPgnSpielort);
    QCOMPARE(k.bezeichnung, QString());
    QCOMPARE(k.weiss, QStringLiteral("Weiss"));
    QCOMPARE(k.schwarz, QStringLiteral("Schwarz"));
    QCOMPARE(k.ergebnis, QStringLiteral("*"));
    QCOMPARE(k.version, QStringLiteral("2.40"));
    QVERIFY(k.weissUnten);
    QVERIFY(!k.strengesSpiel);
    QCOMPARE(k.runde + k.weissElo + k.schwarzElo + k.hilfen + k.schwierigkeit, 0);
    Pgn leer;
    // A Pgn that has had neither initKopf nor setKopf holds no valid date and an empty result, not
    // the defaults of resetKopf.
    QVERIFY(!leer.getKopf().datum.isValid());
    QCOMPARE(leer.getKopf().ergebnis, QString());
}

void TestPgnWriter::ungueltigesDatum() {
    Pgn pgn;
    PgnKopf kopf;
    // setKopf replaces a date that is not valid with the current one, so the Date tag can be
    // written in its normal form.
    pgn.setKopf(kopf);
    QCOMPARE(pgn.getKopf().datum.date(), QDate::currentDate());
    QString text;
    pgn.PgnAusZugliste(partie({}), text);
    QVERIFY(text.contains("[Date \"" + QDate::currentDate().toString("yyyy.MM.dd") + "\"]"));
    QString fehler;
    liesMitPgnExtract(text, fehler);
    QCOMPARE(fehler, QString());
}

// A typed name must not make the file unreadable: quotes and backslashes are escaped,
// line breaks become blanks.
void TestPgnWriter::tagWerteMaskiert() {
    Pgn pgn;
    pgn.initKopf(0, false, false, gStartFen);
    PgnKopf kopf = pgn.getKopf();
    // Covers both kinds of line break: "\n" and the pair "\r\n" each become a single blank. The ß
    // checks that the text survives the way through UTF-8.
    kopf.weiss = QStringLiteral("Anna \"die Große\" \\ Berlin\nzweite\r\nZeile");
    // Brackets inside a quoted value need no escape and must come back unchanged.
    kopf.schwarz = QStringLiteral("Bob ] [x");
    // The backslash at the end matters most: left single, it would escape the closing quote of the
    // tag.
    kopf.spielort = QStringLiteral("C:\\Schach\\");
    pgn.setKopf(kopf);
    QString text;
    pgn.PgnAusZugliste(partie({{86, 66, 0x10, -120, 0}}), text);
    const QString weiss =
        QStringLiteral("[White \"Anna \\\"die Große\\\" \\\\ Berlin zweite Zeile\"]\n");
    QVERIFY2(text.contains(weiss), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("[Event \"C:\\\\Schach\\\\\"]\n")));
    // Two games in one file: the second must still be read.
    QString zweite;
    pgn.PgnAusZugliste(partie({{85, 65, 0x10, -120, 0}}), zweite);
    QString fehler;
    // The games can simply be joined because each text ends with a blank line.
    const QString gelesen = liesMitPgnExtract(text + zweite, fehler);
    QCOMPARE(fehler, QString());
    QCOMPARE(gelesen.count(QStringLiteral("[Event ")), 2);
    QVERIFY(gelesen.contains(weiss));
    QVERIFY(gelesen.contains(QStringLiteral("[Black \"Bob ] [x\"]")));
    QVERIFY(gelesen.contains("\nd2d4 *"));
}

// Starts the tests with a QCoreApplication; no display is needed, as the tests use only files,
// text and a child process.
QTEST_GUILESS_MAIN(TestPgnWriter)
#include "tst_pgnwriter.moc"
