/*
 * Plays chess moves and FEN positions on one shared Controller and checks the board, move flags,
 * history, game result and clocks it reports. Most tests load a position with setFen, start a game
 * on it with neuesSpiel, which keeps that position, and then send moves through spieleFolge or
 * spiele to bewegeFigur. The controller writes its findings into the move itself, and the tests
 * read them from Ergebnis. Part of the state lives in globals such as gHistorienIndex,
 * gHistorienLaenge and gMaterialBilanz, which some tests set by hand. init puts the controller
 * back to a new game before each test and data row.
 */
#include "controller.h"
#include "einstellungen.h"
#include "globals.h"
#include "history.h"
#include "meldedialog.h"
#include "notation.h"
#include "testhilfen.h"

#include <QtTest>

namespace {

// Fills in only the two squares and the colour. Whatever else the tests read from a move, such as
// the check or en passant flag, therefore has to come from the controller.
Zug zug(const char* von, const char* nach, bool schwarz) {
    Zug z;
    z.von = qint8(feld(von));
    z.nach = quint8(feld(nach));
    z.flags = schwarz ? quint32(ZugFlag::Schwarz) : 0u;
    return z;
}

// Collects what one bewegeFigur call gives back: the return value, the completed move, whether the
// game is over and the message for the user.
struct Ergebnis {
    bool ok = false;
    Zug zug;
    bool ende = false;
    QString meldung;
};

Ergebnis spiele(Controller& c, Zug z, int figur = 1100) {
    Ergebnis e;
    QString protokoll;
    e.ok = c.bewegeFigur(z, figur, 0, e.meldung, protokoll, e.ende);
    // Copied after the call because bewegeFigur completes z in place; a copy taken earlier would
    // lack the flags and the resolved from-square.
    e.zug = z;
    return e;
}

// Plays "e2e4 e7e5 ..." from the current position, white first unless schwarzZuerst.
bool spieleFolge(Controller& c, const QString& folge, bool schwarzZuerst = false,
                 Ergebnis* letztes = nullptr) {
    // The colour is counted here and not asked from the controller, so a caller who continues a
    // game with black to move has to pass schwarzZuerst.
    bool schwarz = schwarzZuerst;
    for (const QString& t : folge.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QByteArray b = t.toLatin1();
        Zug z = zug(b.mid(0, 2).constData(), b.mid(2, 2).constData(), schwarz);
        int figur = 1100;
        // A fifth letter names the promotion piece: for e7e8n the n becomes N and goes through
        // figurWert. With four letters the queen value 1100 stays.
        if (b.size() == 5) figur = figurWert(char(QChar::fromLatin1(b.at(4)).toUpper().toLatin1()));
        const Ergebnis e = spiele(c, z, figur);
        // The moves before a refused one stay played, and letztes keeps the last accepted move.
        if (!e.ok) return false;
        if (letztes) *letztes = e;
        schwarz = !schwarz;
    }
    return true;
}

} // namespace

class TestController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startUp();
    void fenNachZuegen();
    void eindeutigkeit_data();
    void eindeutigkeit();
    void teilweiseBekannt_data();
    void teilweiseBekannt();
    void wandlungen_data();
    void wandlungen();
    void wandlungsfigurUngueltig();
    void rochaderechte_data();
    void rochaderechte();
    void enPassant();
    void setFenPrueft_data();
    void setFenPrueft();
    void fuenfzigZuege();
    void material_data();
    void material();
    void wiederholung();
    void wiederholungNachZuruecknahme();
    void remisangebot_data();
    void remisangebot();
    void aufgabe();
    void spielendeImSchach_data();
    void spielendeImSchach();
    void narrenmatt();
    void patt();
    void uhr();
    void zielfelder();
    void titel();

private:
    QTemporaryDir fHome;
    // Created once in initTestCase and shared by all tests, so whatever a test changes in it lasts
    // until init resets it.
    Controller* fC = nullptr;
};

void TestController::initTestCase() {
    QVERIFY(fHome.isValid());
    // Has to be set before the Controller is built, because the working folder is chosen below
    // this data folder during construction. Set later, the run would touch the real settings of
    // the user.
    qputenv("XDG_DATA_HOME", fHome.path().toLocal8Bit());
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
    // This also demands the message: Qt Test fails the function if no debug output matching the
    // pattern arrives while the Controller is built.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("gArbeitsverzeichnis: "));
    fC = new Controller(this);
}

void TestController::init() {
    gComputerGegenComputer = false;
    // Drops the start position a previous test loaded; neuesSpiel alone would begin again from
    // that one.
    fC->setStartFen(QString());
    fC->neuesSpiel(0);
}

// The expected settings hold only for a first start in an empty data folder: one counted start, no
// rounds played. The new fHome of each run provides that.
void TestController::startUp() {
    // working folder in the (temporary) data folder, settings read and written, language and
    // opening list loaded
    QCOMPARE(gArbeitsverzeichnis,
             QDir::toNativeSeparators(fHome.path() + QStringLiteral("/Kormeta/")));
    QVERIFY(gEinstellungenSchreibbar);
    QVERIFY(QFile::exists(gArbeitsverzeichnis + QStringLiteral("Kormeta.ini")));
    QCOMPARE(gEinstellungen.AnzahlStarts, 1);
    QCOMPARE(gEinstellungen.Rundenzaehler, 0);
    QCOMPARE(gEinstellungen.Sprache, -1);
    QString ecoName;
    const Zug buch = fC->getBuchZug(ecoName);
    QVERIFY(buch.von != 0);
    QVERIFY(!ecoName.isEmpty());
    QVERIFY(fC->getTitel(false).startsWith(QStringLiteral("Kormeta 2.40")));
}

void TestController::fenNachZuegen() {
    QVERIFY(spieleFolge(*fC, QStringLiteral("g1f3")));
    QString f;
    // The first argument names the side to move: true writes b, false writes w. The half-move
    // clock counts both knight moves, so it reads 1 here and 2 after the reply.
    fC->getFen(true, f);
    QCOMPARE(f, QStringLiteral("rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1"));
    QVERIFY(spieleFolge(*fC, QStringLiteral("g8f6"), true));
    fC->getFen(false, f);
    QCOMPARE(f, QStringLiteral("rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 2 2"));
    // the stored FEN of the last entry is the same
    QCOMPARE(fC->getHistorie()->getEintrag(2).fen, f);
}

void TestController::eindeutigkeit_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("nach");
    // Expected notation bits: 0x400 asks for the file of the from-square, 0x200 for its rank, 0
    // for neither. The file is preferred; the rank serves when both pieces stand on one file, as
    // the rooks on a1 and a5 do.
    QTest::addColumn<uint>("bits");
    QTest::newRow("knight b1 cannot reach f3") << "4k3/8/8/8/8/8/8/1N2K1N1 w - - 0 1"
                                               << "g1"
                                               << "f3" << 0u;
    QTest::newRow("knights e1 and g1 reach f3: file") << "4k3/8/8/8/8/8/8/3KN1N1 w - - 0 1"
                                                      << "g1"
                                                      << "f3" << 0x400u;
    QTest::newRow("the other knight: file") << "4k3/8/8/8/8/8/8/3KN1N1 w - - 0 1"
                                            << "e1"
                                            << "f3" << 0x400u;
    QTest::newRow("rooks a1 and a5 reach a3: rank") << "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1"
                                                    << "a1"
                                                    << "a3" << 0x200u;
    QTest::newRow("black knights b8 and f6 reach d7") << "1n2k3/8/5n2/8/8/8/8/4K3 b - - 0 1"
                                                      << "f6"
                                                      << "d7" << 0x400u;
}
void TestController::eindeutigkeit() {
    QFETCH(QString, fen);
    QFETCH(QString, von);
    QFETCH(QString, nach);
    QFETCH(uint, bits);
    QCOMPARE(fC->setFen(fen), 0);
    fC->neuesSpiel(0);
    // The side to move is the only FEN field that can be a lone b between two spaces.
    const bool schwarz = fen.contains(QLatin1String(" b "));
    const Ergebnis e =
        spiele(*fC, zug(von.toLatin1().constData(), nach.toLatin1().constData(), schwarz));
    QVERIFY(e.ok);
    // The mask leaves just the two notation bits, so other flags such as Schwarz do not disturb
    // the comparison.
    QCOMPARE(e.zug.flags & 0x600u, bits);
}

void TestController::teilweiseBekannt_data() {
    QTest::addColumn<QString>("fen");
    // What is known of the from-square, in board numbers: the units give the file from a = 2 to h
    // = 9, the tens the rank from 90 for rank 1 down by 10 per rank. So 3 is file b, 50 is rank 5,
    // 98 is g1 in full and 0 means nothing is known.
    QTest::addColumn<int>("teil");
    QTest::addColumn<int>("figur");
    QTest::addColumn<QString>("nach");
    QTest::addColumn<QString>("erwartetVon");
    QTest::newRow("knight, file b") << "4k3/8/8/8/8/8/8/1N1K1N2 w - - 0 1" << 3 << 360 << "d2"
                                    << "b1";
    QTest::newRow("knight, file f") << "4k3/8/8/8/8/8/8/1N1K1N2 w - - 0 1" << 7 << 360 << "d2"
                                    << "f1";
    QTest::newRow("rook, row of rank 1") << "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1" << 90 << 600 << "a3"
                                         << "a1";
    QTest::newRow("rook, row of rank 5") << "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1" << 50 << 600 << "a3"
                                         << "a5";
    QTest::newRow("nothing known") << "4k3/8/8/8/8/8/8/4K1N1 w - - 0 1" << 0 << 360 << "f3"
                                   << "g1";
    QTest::newRow("whole from-square") << "4k3/8/8/8/8/8/8/3KN1N1 w - - 0 1" << 98 << 360 << "f3"
                                       << "g1";
}
void TestController::teilweiseBekannt() {
    QFETCH(QString, fen);
    QFETCH(int, teil);
    QFETCH(int, figur);
    QFETCH(QString, nach);
    QFETCH(QString, erwartetVon);
    QCOMPARE(fC->setFen(fen), 0);
    fC->neuesSpiel(0);
    Zug z;
    z.von = qint8(teil);
    z.nach = quint8(feld(nach.toLatin1().constData()));
    // With an incomplete from-square the controller needs the kind of piece to search for; it is
    // passed unsigned, without the colour.
    z.wert = qint16(figur);
    z.flags = ZugFlag::VonUnsicher;
    const Ergebnis e = spiele(*fC, z);
    QVERIFY2(e.ok, qPrintable(e.meldung));
    // After the move the from-square must be complete: 3 for the knight on file b has become b1,
    // which is 93.
    QCOMPARE(zugVon(e.zug), feld(erwartetVon.toLatin1().constData()));
}

void TestController::wandlungen_data() {
    QTest::addColumn<bool>("ausPgn");
    QTest::addColumn<int>("figur");
    QTest::addColumn<bool>("schach");
    // a knight on f8 checks the king on g6; a queen, rook or bishop there does not
    QTest::newRow("queen") << false << 1100 << false;
    QTest::newRow("rook") << false << 600 << false;
    QTest::newRow("bishop") << false << 361 << false;
    QTest::newRow("knight gives check") << false << 360 << true;
    QTest::newRow("from a file: knight") << true << 360 << true;
    QTest::newRow("from a file: bishop") << true << 361 << false;
}
void TestController::wandlungen() {
    QFETCH(bool, ausPgn);
    QFETCH(int, figur);
    QFETCH(bool, schach);
    QCOMPARE(fC->setFen(QStringLiteral("8/5P2/6k1/8/8/8/8/K7 w - - 0 1")), 0);
    fC->neuesSpiel(0);
    Zug z = zug("f7", "f8", false);
    if (ausPgn) {
        z.von = 7; // only the file
        // Here the promotion piece travels in the move itself. The call below still passes 1100,
        // so a knight on f8 proves that wert was used and not the argument.
        z.wert = qint16(figur);
        z.flags |= ZugFlag::VonUnsicher | ZugFlag::Wandlung;
    }
    const Ergebnis e = spiele(*fC, z, ausPgn ? 1100 : figur);
    QVERIFY2(e.ok, qPrintable(e.meldung));
    Brett b;
    fC->getBrett(b.data());
    // White pieces are stored as negative values and black ones as positive, so a white knight on
    // f8 reads -360.
    QCOMPARE(b[feld("f8")], -figur);
    QCOMPARE(b[feld("f7")], 0);
    QCOMPARE(bool(e.zug.flags & ZugFlag::Schach), schach);
    QCOMPARE(bool(e.zug.flags & ZugFlag::SpringerWandlung), figur == 360);
    QCOMPARE(fC->getHistorie()->getEintrag(1).wandlungsFigur, -figur);
}

void TestController::wandlungsfigurUngueltig() {
    QCOMPARE(fC->setFen(QStringLiteral("7k/5P2/8/8/8/8/8/K7 w - - 0 1")), 0);
    fC->neuesSpiel(0);
    // The game is not restarted between the values. That works because a refused promotion must
    // leave the history at length 0 and the pawn on f7, ready for the next try.
    for (int figur : {0, 120, 1800, 5}) {
        const Ergebnis e = spiele(*fC, zug("f7", "f8", false), figur);
        QVERIFY(!e.ok);
        QCOMPARE(gHistorienLaenge, 0);
    }
}

void TestController::rochaderechte_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("folge");
    QTest::addColumn<QString>("rechte");
    const QString alle = QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    QTest::newRow("king move") << alle << "e1e2"
                               << "kq";
    QTest::newRow("rook a1") << alle << "a1a2"
                             << "Kkq";
    QTest::newRow("rook h1") << alle << "h1h2"
                             << "Qkq";
    // One move costs both sides a right: the white rook has left h1 and the black rook on h8 is
    // gone, so K and k vanish and Qq remains.
    QTest::newRow("rook takes rook on h8") << alle << "h1h8"
                                           << "Qq";
    QTest::newRow("castling short") << alle << "e1g1"
                                    << "kq";
    QTest::newRow("king takes rook on h8")
        << QStringLiteral("r3k2r/7K/8/8/8/8/8/8 w kq - 0 1") << "h7h8"
        << "q";
}
void TestController::rochaderechte() {
    QFETCH(QString, fen);
    QFETCH(QString, folge);
    QFETCH(QString, rechte);
    QCOMPARE(fC->setFen(fen), 0);
    fC->neuesSpiel(0);
    QVERIFY(spieleFolge(*fC, folge));
    QCOMPARE(rochadeText(fC->getRochaden()), rechte);
}

void TestController::enPassant() {
    QCOMPARE(fC->setFen(QStringLiteral("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1")), 0);
    fC->neuesSpiel(0);
    QVERIFY(spieleFolge(*fC, QStringLiteral("d7d5"), true));
    Ergebnis e;
    QVERIFY(spieleFolge(*fC, QStringLiteral("e5d6"), false, &e));
    QVERIFY(e.zug.flags & ZugFlag::EnPassant);
    Brett b;
    fC->getBrett(b.data());
    // The captured pawn stood on d5, beside the target square d6, so the controller has to clear a
    // square the move itself does not name.
    QCOMPARE(b[feld("d5")], 0);
    QCOMPARE(b[feld("d6")], -120);
    // only on the next ply
    QCOMPARE(fC->setFen(QStringLiteral("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1")), 0);
    fC->neuesSpiel(0);
    QVERIFY(spieleFolge(*fC, QStringLiteral("d7d5 e1e2 e8e7"), true));
    // e1e2 and e8e7 came in between, so the right to capture on d6 has lapsed although the pawns
    // still stand side by side.
    QVERIFY(!spieleFolge(*fC, QStringLiteral("e5d6")));
}

void TestController::setFenPrueft_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<bool>("ok");
    QTest::newRow("normal") << "4k3/8/8/8/8/8/8/4K3 w - - 0 1" << true;
    QTest::newRow("no white king") << "4k3/8/8/8/8/8/8/8 w - - 0 1" << false;
    QTest::newRow("two black kings") << "k3k3/8/8/8/8/8/8/4K3 w - - 0 1" << false;
    // Black is to move while its rook on h1 already attacks the king on e1, which cannot arise
    // from legal play. The next row has the same pieces with white to move and is valid.
    QTest::newRow("side not to move in check") << "4k3/8/8/8/8/8/8/4K2r b - - 0 1" << false;
    QTest::newRow("side to move in check is fine") << "4k3/8/8/8/8/8/8/4K2r w - - 0 1" << true;
    QTest::newRow("side to move can mate at once") << "8/8/8/8/8/2k5/4p3/2K5 b - - 0 1" << true;
    QTest::newRow("no FEN") << "hello" << false;
}
void TestController::setFenPrueft() {
    QFETCH(QString, fen);
    QFETCH(bool, ok);
    // Moves away from the start position first. Otherwise a refused FEN that reset the board to
    // the start would go unnoticed in the comparison below.
    QVERIFY(spieleFolge(*fC, QStringLiteral("e2e4")));
    Brett vorher;
    fC->getBrett(vorher.data());
    const int r = fC->setFen(fen);
    QCOMPARE(r == 0, ok);
    if (!ok) {
        Brett nachher;
        fC->getBrett(nachher.data());
        QVERIFY(vorher == nachher);
    }
}

void TestController::fuenfzigZuege() {
    // clock 98 before a knight move: not yet; the next quiet piece move is the hundredth
    QCOMPARE(fC->setFen(QStringLiteral("4k3/8/8/8/8/8/4P3/4K1N1 w - - 98 80")), 0);
    fC->neuesSpiel(0);
    Ergebnis e;
    // The clock goes from 98 to 99 with this move and reaches 100 with e8d8, where the draw is
    // due.
    QVERIFY(spieleFolge(*fC, QStringLiteral("g1f3"), false, &e));
    QVERIFY(!(e.zug.flags & ZugFlag::Remis));
    QVERIFY(spieleFolge(*fC, QStringLiteral("e8d8"), true, &e));
    QVERIFY(e.zug.flags & ZugFlag::Remis);
    QVERIFY(e.ende);
    QCOMPARE(fC->remisArt(), Controller::RemisArt::FuenfzigZuege);

    // a pawn move as the hundredth half-move is no draw by this rule
    QCOMPARE(fC->setFen(QStringLiteral("4k3/8/8/8/8/8/4P3/4K1N1 w - - 99 80")), 0);
    fC->neuesSpiel(0);
    // The pawn move sets the clock back to 0 instead of raising it from 99 to 100.
    QVERIFY(spieleFolge(*fC, QStringLiteral("e2e3"), false, &e));
    QVERIFY(!(e.zug.flags & ZugFlag::Remis));
}

void TestController::material_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<bool>("remis");
    // each position is reached by a quiet king move (e1-d1) so the test runs after a move
    QTest::newRow("K+N vs K") << "4k3/8/8/8/8/8/8/4K1N1 w - - 0 1" << true;
    QTest::newRow("K+B vs K+B, opposite colours") << "4kb2/8/8/8/8/8/8/4KB2 w - - 0 1" << false;
    QTest::newRow("K+B vs K+B, one colour") << "2b1k3/8/8/8/8/8/8/4KB2 w - - 0 1" << true;
    QTest::newRow("K+NN vs K") << "4k3/8/8/8/8/8/8/3NK1N1 w - - 0 1" << false;
    QTest::newRow("K+BN vs K") << "4k3/8/8/8/8/8/8/4KBN1 w - - 0 1" << false;
    QTest::newRow("K+BB vs K") << "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1" << false;
    QTest::newRow("K+P vs K") << "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1" << false;
    QTest::newRow("three minor pieces") << "4k3/8/8/8/8/8/8/1N2KBN1 w - - 0 1" << false;
}
void TestController::material() {
    QFETCH(QString, fen);
    QFETCH(bool, remis);
    QCOMPARE(fC->setFen(fen), 0);
    fC->neuesSpiel(0);
    Ergebnis e;
    // d2 is empty in every row, while d1 holds a knight in the row with two knights, so the same
    // king move fits them all.
    QVERIFY(spieleFolge(*fC, QStringLiteral("e1d2"), false, &e));
    QCOMPARE(bool(e.zug.flags & ZugFlag::Remis), remis);
}

void TestController::wiederholung() {
    // knights out and back: threat from the move that reaches the start position the
    // second time (move 4), draw with the move that reaches it the third time (move 8)
    const QStringList zuege =
        QStringLiteral("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3").split(QLatin1Char(' '));
    bool schwarz = false;
    for (int i = 0; i < zuege.size(); ++i) {
        Ergebnis e;
        QVERIFY(spieleFolge(*fC, zuege.at(i), schwarz, &e));
        // Moves 5 to 7 repeat the positions after moves 1 to 3, so each of them occurs for the
        // second time. At move 8 the third occurrence is there and the warning gives way to the
        // draw.
        QCOMPARE(gWiederholungDroht, i + 1 >= 4 && i + 1 <= 7);
        QCOMPARE(bool(e.zug.flags & ZugFlag::Remis), i + 1 == 8);
        // The game ends at move 8, so the ninth move in the list is not played.
        if (e.ende) break;
        schwarz = !schwarz;
    }
    QCOMPARE(fC->remisArt(), Controller::RemisArt::Wiederholung);
}

void TestController::wiederholungNachZuruecknahme() {
    // Eight shuffle moves, back to entry 4 (the start placement) and Nf3 again: in the line
    // the game now has, that placement occurs for the second time only, so it threatens
    // a draw but is none; the cut-off moves 5 to 8 do not count.
    QVERIFY(spieleFolge(*fC, QStringLiteral("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8")));
    // geheZuZug takes its target from this global, so the index must be set before the call.
    gHistorienIndex = 4;
    Zug z;
    int zeile = 0;
    QString meldung;
    fC->geheZuZug(&z, &zeile, &meldung);
    Ergebnis e;
    QVERIFY(spieleFolge(*fC, QStringLiteral("g1f3"), false, &e));
    // The new move replaces entries 5 to 8. The old entry 5 held the same placement as entry 1;
    // counting it too would give three occurrences and a false draw.
    QCOMPARE(gHistorienLaenge, 5);
    QVERIFY(!(e.zug.flags & ZugFlag::Remis));
    QVERIFY(gWiederholungDroht);
}

void TestController::remisangebot_data() {
    // Material balance as black minus white. Together with summe it gives the lead in percent: 250
    // of 1000 is 25 percent for black.
    QTest::addColumn<int>("bilanz");
    QTest::addColumn<int>("summe");
    QTest::addColumn<int>("halbzuege");
    QTest::addColumn<bool>("seite");
    QTest::addColumn<bool>("vomMenschen");
    QTest::addColumn<bool>("ja");
    // black ahead by 25 percent
    QTest::newRow("human 25% ahead accepted") << 250 << 1000 << 0 << true << true << true;
    QTest::newRow("human 23% ahead refused") << 230 << 1000 << 0 << true << true << false;
    QTest::newRow("20% after 41 half-moves") << 200 << 1000 << 41 << true << true << true;
    QTest::newRow("20% after 40 half-moves") << 200 << 1000 << 40 << true << true << false;
    // Seen from white the same 250 is a deficit of 25 percent, so the offer that black's view
    // accepts is turned down.
    QTest::newRow("white's view is negated") << 250 << 1000 << 0 << false << true << false;
    // With bare kings the material sum is 0, so no percentage can be formed; the half-move clock
    // has to decide, and 81 is the first value that suffices.
    QTest::newRow("bare kings: human needs h > 80") << 0 << 0 << 81 << true << true << true;
    QTest::newRow("bare kings at 80") << 0 << 0 << 80 << true << true << false;
    QTest::newRow("engine offers level after 41") << 0 << 0 << 41 << false << false << true;
    QTest::newRow("engine does not offer at 40") << 0 << 0 << 40 << false << false << false;
    QTest::newRow("engine 10% ahead after 61") << 100 << 1000 << 61 << true << false << true;
    QTest::newRow("engine 21% ahead after 81") << 210 << 1000 << 81 << true << false << false;
}
void TestController::remisangebot() {
    QFETCH(int, bilanz);
    QFETCH(int, summe);
    QFETCH(int, halbzuege);
    QFETCH(bool, seite);
    QFETCH(bool, vomMenschen);
    QFETCH(bool, ja);
    QCOMPARE(fC->setFen(QStringLiteral("4k3/8/8/8/8/8/8/4K3 w - - %1 40").arg(halbzuege)), 0);
    fC->neuesSpiel(0);
    // Set after setFen and neuesSpiel, directly before the call, so that neither can replace the
    // values of the row with those of the bare kings.
    gMaterialBilanz = bilanz;
    gMaterialSumme = summe;
    QCOMPARE(fC->nimmtRemisAn(seite, vomMenschen), ja);
}

void TestController::aufgabe() {
    QVERIFY(spieleFolge(*fC, QStringLiteral("e2e4")));
    Zug z;
    z.flags = ZugFlag::Schwarz | ZugFlag::Aufgegeben;
    QString meldung, protokoll;
    fC->trageSpielendeEin(&z, 3, meldung, protokoll);
    // Resigning takes a history entry of its own after e2e4 but moves no piece, which is why the
    // pawn must still stand on e4 below.
    QCOMPARE(gHistorienLaenge, 2);
    QCOMPARE(fC->getPgn()->getKopf().ergebnis, QStringLiteral("1-0"));
    QVERIFY(!protokoll.isEmpty());
    Brett b;
    fC->getBrett(b.data());
    QCOMPARE(b[feld("e4")], -120);
}

void TestController::spielendeImSchach_data() {
    QTest::addColumn<quint32>("ende");
    QTest::newRow("resigned") << quint32(ZugFlag::Aufgegeben);
    QTest::newRow("agreed draw") << quint32(ZugFlag::Remis);
}

// Black is in check after 1. e4 f6 2. Qh5+ and ends the game there; browsing back and
// forward again must show that position, not the one browsed before.
void TestController::spielendeImSchach() {
    QFETCH(quint32, ende);
    QVERIFY(spieleFolge(*fC, QStringLiteral("e2e4 f7f6 d1h5")));
    Zug z;
    z.flags = ZugFlag::Schwarz | ende;
    QString meldung, protokoll;
    fC->trageSpielendeEin(&z, 4, meldung, protokoll);
    QCOMPARE(gHistorienLaenge, 4);

    Zug gezeigt;
    int zeile = 0;
    // Going to entry 1 first puts another position on the board. Without this detour the right
    // squares at entry 4 could simply be left over from play.
    gHistorienIndex = 1;
    fC->geheZuZug(&gezeigt, &zeile, &meldung);
    gHistorienIndex = 4;
    fC->geheZuZug(&gezeigt, &zeile, &meldung);
    QCOMPARE(gezeigt.flags & ende, ende);
    Brett b;
    fC->getBrett(b.data());
    // The white queen on h5, the black pawn on f6 and the empty d1 together show the position
    // after the third half-move, which the end entry 4 must repeat.
    QCOMPARE(b[feld("h5")], -1100);
    QCOMPARE(b[feld("f6")], 120);
    QCOMPARE(b[feld("d1")], 0);
    QCOMPARE(int(fC->getAmZug()), 0); // the side after the one that ended the game
}

void TestController::narrenmatt() {
    Ergebnis e;
    QVERIFY(spieleFolge(*fC, QStringLiteral("f2f3 e7e5 g2g4 d8h4"), false, &e));
    QVERIFY(e.ende);
    // Compares the whole masked value, since a plain test of the mask would pass with just one of
    // the three flags set.
    QCOMPARE(e.zug.flags & (ZugFlag::Schach | ZugFlag::KeinGegenzug | ZugFlag::Matt),
             quint32(ZugFlag::Schach | ZugFlag::KeinGegenzug | ZugFlag::Matt));
    QVERIFY(!(e.zug.flags & ZugFlag::Remis));
    QCOMPARE(fC->getPgn()->getKopf().ergebnis, QStringLiteral("0-1"));
}

void TestController::patt() {
    // the shortest known stalemate; stockfish confirms no legal move and no check
    Ergebnis e;
    QVERIFY(spieleFolge(
        *fC,
        QStringLiteral("e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 h2h4 a6h6 a5c7 f7f6 c7d7 e8f7 d7b7 d8d3 "
                       "b7b8 d3h7 b8c8 f7g6 c8e6"),
        false, &e));
    QVERIFY(e.ende);
    QVERIFY(e.zug.flags & ZugFlag::Patt);
    QVERIFY(e.zug.flags & ZugFlag::KeinGegenzug);
    // A stalemate is marked by Patt and KeinGegenzug alone; Remis stays clear although the result
    // is recorded as 1/2-1/2.
    QVERIFY(!(e.zug.flags & ZugFlag::Remis));
    QCOMPARE(fC->getPgn()->getKopf().ergebnis, QStringLiteral("1/2-1/2"));
    QString f;
    fC->getFen(true, f);
    QCOMPARE(f, QStringLiteral("5bnr/4p1pq/4Qpkr/7p/7P/4P3/PPPP1PP1/RNB1KBNR b KQ - 2 10"));
}

void TestController::uhr() {
    QString weiss = QStringLiteral("w"), schwarz = QStringLiteral("s");
    fC->stoppeZeit(false, false);
    // Each call fills in only the string of the side it is asked for. With false the time goes to
    // weiss, and the s in schwarz must survive.
    fC->getZeiten(false, weiss, schwarz);
    QCOMPARE(weiss, QStringLiteral("00:00:00"));
    QCOMPARE(schwarz, QStringLiteral("s"));
    fC->getZeiten(true, weiss, schwarz);
    QCOMPARE(schwarz, QStringLiteral("00:00:00"));
    // the clock shows the time of day reached from midnight: 25 hours show as 01:00:00
    fC->setzeVerbrauchteZeit(true, 25LL * 3600 * 1000 + 5000);
    fC->stoppeZeit(true, false);
    fC->getZeiten(true, weiss, schwarz);
    QCOMPARE(schwarz, QStringLiteral("01:00:05"));
    // a new game clears both
    fC->neuesSpiel(0);
    fC->stoppeZeit(true, false);
    fC->getZeiten(true, weiss, schwarz);
    QCOMPARE(schwarz, QStringLiteral("00:00:00"));
}

void TestController::zielfelder() {
    // getZielfelder and istZugErlaubt below are asked about the moves of the start position, so
    // the list of moves is generated first.
    QVERIFY(fC->generiereZuege(false));
    QList<int> ziele;
    fC->getZielfelder(feld("g1"), ziele);
    // Two real targets, f3 and h3, plus the from-square g1 itself, which comes last.
    QCOMPARE(ziele.size(), 3);
    QVERIFY(ziele.contains(feld("f3")) && ziele.contains(feld("h3")));
    QCOMPARE(ziele.last(), feld("g1"));
    fC->getZielfelder(feld("e1"), ziele);
    // The king on e1 cannot move, and then its own square is not added either. The list still held
    // three entries from the call before, so getZielfelder has to empty it.
    QVERIFY(ziele.isEmpty());
    QVERIFY(fC->istZugErlaubt(zug("e2", "e4", false)));
    QVERIFY(!fC->istZugErlaubt(zug("e2", "e5", false)));
}

void TestController::titel() {
    QCOMPARE(fC->getTitel(true), QStringLiteral("Kormeta 2.40"));
}

QTEST_MAIN(TestController)
#include "tst_controller.moc"
