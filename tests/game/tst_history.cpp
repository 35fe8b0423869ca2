/*
 * Drives the history class through neu, addZug and the repetition check, and reads the stored
 * entries back. neu creates entry 0 for the starting position, and each addZug writes the entry
 * after gHistorienIndex. The tests move that global themselves, as the caller of history has to,
 * before they add a further move. Help count, repetition warning and opening name also reach the
 * history through globals, so init resets these before every test.
 */
#include "einstellungen.h"
#include "globals.h"
#include "history.h"
#include "languages.h"

#include <QtTest>

namespace {
// Squares are two-digit numbers: the tens give 10 minus the rank, the units the file counted from
// 2 for A. So 86 is E2 (10 - 8 = 2, 6 = E), 66 is E4 and 22 is A8. Bit 0x1 in flags marks a move
// by Black.
Zug zug(int von, int nach, quint32 flags = 0) {
    Zug z;
    z.von = qint8(quint8(von));
    z.nach = quint8(nach);
    z.flags = flags;
    return z;
}
} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void zeilen_data();
    void zeilen();
    void zuruecknehmenUndWeiterspielen();
    void schwarzFaengtAn();
    void halbzugZaehler();
    void zugfolge();
    void figurNamen();
    void brettTeil_data();
    void brettTeil();
    void wiederholung();
    void nurSeitSchlagOderBauernzug();
    void kennung_data();
    void kennung();
    void buchVerlassen();
};

void TestHistory::initTestCase() {
    // ladeSprache reports success with an empty string. The German names it loads are what the
    // expected protocol lines are written in.
    QCOMPARE(Languages::instance()->ladeSprache(0), QString());
}

// Qt Test calls this before each test function and before each data row, so no row sees the
// globals of the one before. gEinstellungen is not reset here; a test that depends on it sets it
// itself.
void TestHistory::init() {
    gHistorienIndex = 0;
    gHistorienLaenge = 0;
    gHilfen = 0;
    gWiederholungDroht = false;
    gBuchErlaubt = false;
    gBuchVerlassenIndex = 0;
    gEcoText.clear();
}

// Lines of one move from a fresh history, with the German language file.
void TestHistory::zeilen_data() {
    QTest::addColumn<int>("startNummer");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("nach");
    QTest::addColumn<uint>("flags");
    // The piece standing on the target square after the move, so a promotion passes the new piece.
    // White's pieces are negative, Black's positive: -120 is a white pawn, 1800 the black king.
    QTest::addColumn<int>("figurAufZiel");
    QTest::addColumn<int>("geschlagen");
    QTest::addColumn<int>("hilfen");
    QTest::addColumn<bool>("droht");
    QTest::addColumn<QString>("protokoll");
    QTest::addColumn<QString>("meldung");
    const QString dt = QStringLiteral("Es droht Remis wenn drei gleiche Züge!");
    QTest::newRow("e4") << 1 << 86 << 66 << 0x10u << -120 << 0 << 0 << false
                        << " 1 ws Bauer  E2-E4 "
                        << "";
    // With nothing else to say about the move, the check is written out in the line. After a
    // capture or castling text it shrinks to a plus sign, as in the next row.
    QTest::newRow("short line with check")
        << 1 << 97 << 53 << 0x40u << -361 << 0 << 0 << false << " 1 ws Läufer F1-B5 Schach! "
        << "Schach! ";
    // Captured value 120 turns the dash into an x and adds the piece name. A finished game appends
    // the result and the help count to the protocol, while the message joins check and result.
    QTest::newRow("capture, check mark, mate")
        << 4 << 59 << 37 << uint(0x100 | 0x40 | 0x80 | 0x10000) << -1100 << 120 << 0 << false
        << " 4 ws Dame   H5xF7 schlägt Bauer + \n   Weiß gewinnt\n   Hilfen : 0"
        << "Schach! Weiß gewinnt";
    QTest::newRow("white long castling")
        << 5 << 96 << 94 << 0x4u << -1800 << 0 << 0 << false << " 5 ws König  E1-C1 O-O-O "
        << "";
    QTest::newRow("black short castling giving check")
        << 5 << 26 << 28 << uint(0x1 | 0x4 | 0x40) << 1800 << 0 << 0 << false
        << " 5 sw König  E8-G8 O-O + "
        << "Schach! ";
    QTest::newRow("promotion") << 40 << 36 << 26 << 0x2u << -1100 << 0 << 0 << false
                               << "40 ws Dame   E7-E8 Wandlung "
                               << "Wandlung ";
    // The protocol line has room for the capture only, so the promotion appears in the message
    // alone.
    QTest::newRow("capturing promotion")
        << 12 << 85 << 94 << uint(0x1 | 0x2 | 0x100 | 0x80000) << 360 << -600 << 0 << false
        << "12 sw Pferd  D2xC1 schlägt Turm  "
        << "Wandlung ";
    // The captured value is 0 although the capture bit is set: the line keeps its dash and names
    // the en passant instead of a captured piece.
    QTest::newRow("en passant") << 9 << 56 << 45 << uint(0x20 | 0x100) << -120 << 0 << 0 << false
                                << " 9 ws Bauer  E5-D6 En passant "
                                << "En passant ";
    // The warning replaces only the message; the protocol line still records the check.
    QTest::newRow("repetition warning replaces message")
        << 30 << 78 << 58 << 0x40u << -600 << 0 << 0 << true << "30 ws Turm   G3-G5 Schach! " << dt;
    QTest::newRow("stalemate") << 60 << 37 << 36 << uint(0x80 | 0x2000) << -1100 << 0 << 2 << false
                               << "60 ws Dame   F7-E7 \n   Patt, Remis\n   Hilfen : 2"
                               << "Patt, Remis";
    QTest::newRow("draw by rule") << 70 << 23 << 24 << uint(0x1 | 0x4000) << 1800 << 0 << 0 << false
                                  << "70 sw König  B8-C8 \n   Remis \n   Hilfen : 0"
                                  << "Remis ";
    // The side that moves is the one that resigns: bit 0x1 is set, so White wins. The next row
    // lacks the bit and Black wins.
    QTest::newRow("engine resigns with its move")
        << 33 << 28 << 38 << uint(0x1 | 0x8000) << 1800 << 0 << 1 << false
        << "33 sw König  G8-G7 \n   Aufgegeben, Weiß gewinnt\n   Hilfen : 1"
        << "Aufgegeben, Weiß gewinnt";
    // A move from 0 to 0 has no squares to print, so number, side and piece are left out and the
    // text starts with the result.
    QTest::newRow("white resigns, null move") << 33 << 0 << 0 << 0x8000u << 0 << 0 << 3 << false
                                              << "   Aufgegeben, Schwarz gewinnt\n   Hilfen : 3"
                                              << "Aufgegeben, Schwarz gewinnt";
    // Unlike the resignation above, the draw text keeps its leading line break even without a move
    // line.
    QTest::newRow("agreed draw, null move") << 33 << 0 << 0 << uint(0x1 | 0x4000) << 0 << 0 << 0
                                            << false << "\n   Remis \n   Hilfen : 0"
                                            << "Remis ";
}

void TestHistory::zeilen() {
    QFETCH(int, startNummer);
    QFETCH(int, von);
    QFETCH(int, nach);
    QFETCH(uint, flags);
    QFETCH(int, figurAufZiel);
    QFETCH(int, geschlagen);
    QFETCH(int, hilfen);
    QFETCH(bool, droht);
    QFETCH(QString, protokoll);
    QFETCH(QString, meldung);
    // Both values must be in place before addZug, which builds the texts and gets neither as an
    // argument.
    gHilfen = hilfen;
    gWiederholungDroht = droht;
    history h;
    // The arguments are the first move number, the half-move clock, the list row of entry 0 and
    // the move that led to the position.
    h.neu(startNummer, 0, 3, Zug());
    h.addZug(zug(von, nach, flags), figurAufZiel, geschlagen, 7);
    // getAnzahl counts moves; entry 0 is not included.
    QCOMPARE(h.getAnzahl(), 1);
    const HistorieEintrag e = h.getEintrag(1);
    QCOMPARE(e.protokoll, protokoll);
    QCOMPARE(e.meldung, meldung);
    QCOMPARE(e.zugNummer, startNummer);
    QCOMPARE(e.listenZeile, 7);
    QCOMPARE(h.getEintrag(0).listenZeile, 3);
}

void TestHistory::zuruecknehmenUndWeiterspielen() {
    history h;
    h.neu(1, 0, 0, Zug());
    const Zug zuege[] = {zug(86, 66, 0x10), zug(36, 56, 0x11), zug(97, 76), zug(22, 43, 0x1)};
    const int figuren[] = {-120, 120, -360, 360};
    for (int i = 0; i < 4; ++i) {
        h.addZug(zuege[i], figuren[i], 0, i + 1);
        gHistorienIndex = gHistorienLaenge = h.getAnzahl();
    }
    QCOMPARE(h.getAnzahl(), 4);
    // Entries 3 and 4 are still stored but lie behind the shown position. The next addZug
    // overwrites entry 3 and drops entry 4, so the count goes from 4 to 3.
    gHistorienIndex = 2; // two half-moves back
    h.addZug(zug(85, 65, 0x10), -120, 0, 9);
    QCOMPARE(h.getAnzahl(), 3);
    QCOMPARE(zugVon(h.getEintrag(1).zug), 86);
    QCOMPARE(zugVon(h.getEintrag(2).zug), 36);
    QCOMPARE(zugVon(h.getEintrag(3).zug), 85);
    // The number follows from the entries that remain: one move by each side was made, so this is
    // White's second.
    QCOMPARE(h.getEintrag(3).zugNummer, 2);
    QCOMPARE(h.getEintrag(3).protokoll, QStringLiteral(" 2 ws Bauer  D2-D4 "));
}

void TestHistory::schwarzFaengtAn() {
    history h;
    h.neu(20, 0, 0, Zug());
    // Black moves first here and keeps the start number 20. The number rises after Black's move,
    // so White's reply is already 21.
    h.addZug(zug(26, 25, 0x1), 1800, 0, 1);
    gHistorienIndex = 1;
    h.addZug(zug(96, 97), -1800, 0, 2);
    QCOMPARE(h.getEintrag(1).zugNummer, 20);
    QCOMPARE(h.getEintrag(1).protokoll, QStringLiteral("20 sw König  E8-D8 "));
    QCOMPARE(h.getEintrag(2).zugNummer, 21);
}

void TestHistory::halbzugZaehler() {
    history h;
    // The clock starts at 7, as a FEN may hand it over, so the first quiet move must give 8.
    h.neu(30, 7, 0, Zug());
    struct Schritt {
        Zug z;
        int figur;
        int geschlagen;
        int zaehler;
    };
    const Schritt schritte[] = {
        {zug(97, 76), -360, 0, 8},          // knight move counts up
        {zug(0, 0, 0x1 | 0x4000), 0, 0, 9}, // a null move counts too
        {zug(36, 26, 0x2), -1100, 0, 0},    // promotion without capture resets
        {zug(22, 23, 0x1), 600, 0, 1},      // rook move
        {zug(26, 23), -1100, 600, 0},       // capture resets
    };
    for (const Schritt& s : schritte) {
        // Each move has to follow the last one; with the index left behind, addZug would replace
        // entries instead of appending.
        gHistorienIndex = h.getAnzahl();
        h.addZug(s.z, s.figur, s.geschlagen, 0);
        QCOMPARE(h.getEintrag(h.getAnzahl()).halbzugZaehler, s.zaehler);
    }
    const HistorieEintrag wandlung = h.getEintrag(3);
    // addZug was given the queen, yet figur holds the pawn that moved, in the same colour, and the
    // queen goes to wandlungsFigur. For moves without promotion wandlungsFigur stays 0.
    QCOMPARE(wandlung.figur, -120);
    QCOMPARE(wandlung.wandlungsFigur, -1100);
    QCOMPARE(h.getEintrag(2).figur, 0);
    QCOMPARE(h.getEintrag(1).wandlungsFigur, 0);
    gHistorienIndex = 1;
    // The clock is that of the shown position: entry 1 holds 8, whatever the later entries hold.
    QCOMPARE(h.getHalbzuege(), 8);
}

// Each half-move becomes three bytes: from, to and a promotion code without colour, 2 for queen, 3
// for rook, 4 for bishop, 5 for knight and 0 for none. The opening E7-E8 with a queen gives 36,
// 26, 2.
void TestHistory::zugfolge() {
    history h;
    h.neu(1, 0, 0, Zug());
    QCOMPARE(h.getZugfolge(), QByteArray());
    const struct {
        Zug z;
        int figur;
    } zuege[] = {{zug(36, 26, 0x2), -1100},
                 {zug(83, 92, 0x3), 600},
                 {zug(35, 25, 0x2), -361},
                 {zug(84, 93, 0x80003), 360},
                 {zug(97, 76), -360}};
    for (const auto& z : zuege) {
        gHistorienIndex = h.getAnzahl();
        h.addZug(z.z, z.figur, 0, 0);
    }
    gHistorienIndex = 5;
    const char erwartet[] = {36, 26, 2, 83, 92, 3, 35, 25, 4, 84, 93, 5, 97, 76, 0};
    // The length is given because the last byte is a 0 that belongs to the data; a constructor
    // reading up to the terminator would lose it.
    QCOMPARE(h.getZugfolge(), QByteArray(erwartet, 15));
    gHistorienIndex = 2; // only up to the shown position
    QCOMPARE(h.getZugfolge(), QByteArray(erwartet, 6));
    gHistorienIndex = 0;
    QCOMPARE(h.getZugfolge(), QByteArray());
}

void TestHistory::figurNamen() {
    history h;
    // The sign is ignored, and short names are filled with blanks to five characters. Values that
    // are no piece give a question mark of the same width.
    QCOMPARE(h.figurName(-120), QStringLiteral("Bauer"));
    QCOMPARE(h.figurName(1100), QStringLiteral("Dame "));
    QCOMPARE(h.figurName(0), QStringLiteral("?    "));
    QCOMPARE(h.figurName(1), QStringLiteral("?    "));
    // With no language loaded the built-in names stand.
    QTemporaryFile leer;
    QVERIFY(leer.open());
    // Opening created the file on disk; it stays there, empty, until leer is destroyed, so
    // ladeDatei can read it by name.
    leer.close();
    QCOMPARE(Languages::instance()->ladeDatei(leer.fileName()), QString());
    QCOMPARE(h.figurName(361), QStringLiteral("LAEUFER"));
    QCOMPARE(h.figurName(-1800), QStringLiteral("KOENIG"));
    QCOMPARE(h.figurName(600), QStringLiteral("TURM "));
    // The language object is shared by all tests, and buchVerlassen still expects German names.
    QCOMPARE(Languages::instance()->ladeSprache(0), QString());
}

void TestHistory::brettTeil_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("teil");
    QTest::newRow("start") << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
                           << "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
    // Without a blank the whole text is the board part.
    QTest::newRow("no blank") << "4k3/8/8/8/8/8/8/4K3"
                              << "4k3/8/8/8/8/8/8/4K3";
    QTest::newRow("empty") << ""
                           << "";
}

void TestHistory::brettTeil() {
    QFETCH(QString, fen);
    QFETCH(QString, teil);
    QCOMPARE(history::brettTeil(fen), teil);
}

// Knights shuffled out and back: P0 P1 P2 P3 P0 P1 ... The threat shows from the move that
// reaches the start position P0 the second time (move 4), the draw comes with the move that
// reaches it the third time (move 8); the next move, P1 for the third time, would draw too.
void TestHistory::wiederholung() {
    const QStringList p{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - %1 %2",
                        "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - %1 %2",
                        "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - %1 %2",
                        "rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - %1 %2"};
    const Zug zuege[] = {zug(97, 76), zug(27, 46, 0x1), zug(76, 97), zug(46, 27, 0x1)};
    history h;
    h.neu(1, 0, 0, Zug());
    // Entry 0 needs its FEN too, since the start position counts as the first occurrence.
    h.setFenLetzterZug(p[0].arg(0).arg(1));
    for (int m = 1; m <= 9; ++m) {
        // After move m the board is p[m % 4]: moves 4 and 8 give P0, moves 5 and 9 give P1.
        const QString fen = p[m % 4].arg(m).arg(m / 2 + 1); // the clocks differ
        gHistorienLaenge = gHistorienIndex = m - 1;
        bool droht = false;
        // The check runs before the move is added, so it compares fen with entries 0 to m - 1. At
        // m = 8, entries 0 and 4 match and fen itself is the third occurrence.
        const bool remis = h.pruefeWiederholung(fen, droht);
        QCOMPARE(remis, m >= 8);
        // The warning and the draw exclude each other: from move 8 on droht is false.
        QCOMPARE(droht, m >= 4 && m <= 7);
        gHistorienIndex = m - 1;
        h.addZug(zuege[(m - 1) % 4], (m % 2) ? -360 : 360, 0, m);
        // This sets the FEN of the newest entry, so it has to come after addZug.
        h.setFenLetzterZug(fen);
    }
}

// Entries before a pawn move or a capture take no part, whatever their FEN says: here
// every entry holds the same position, and only the one the capture reached counts.
void TestHistory::nurSeitSchlagOderBauernzug() {
    const QString fen = QStringLiteral("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    history h;
    h.neu(1, 0, 0, Zug());
    h.setFenLetzterZug(fen);
    for (int i = 1; i <= 4; ++i) {
        gHistorienIndex = i - 1;
        Zug z = zug(96, 97, i % 2 ? 0u : 0x1u);
        // Move 4 gets both the capture bit and a captured value, which also puts its half-move
        // clock back to 0.
        if (i == 4) z.flags |= ZugFlag::Schlag;
        h.addZug(z, (i % 2) ? -1800 : 1800, i == 4 ? 360 : 0, i);
        h.setFenLetzterZug(fen);
    }
    gHistorienLaenge = gHistorienIndex = 4;
    bool droht = false;
    // Entry 4 and fen make two occurrences, enough for the warning but not for a draw. Counting
    // entries 0 to 3 as well would give a draw.
    QVERIFY(!h.pruefeWiederholung(fen, droht));
    QVERIFY(droht);
}

void TestHistory::kennung_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("gleich");
    const QString start = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - ");
    QTest::newRow("clocks differ") << start + "0 1" << start + "12 9" << true;
    QTest::newRow("side to move")
        << "4k3/8/8/8/8/8/8/4K2R w - - 0 1" << "4k3/8/8/8/8/8/8/4K2R b - - 0 1" << false;
    QTest::newRow("castling right")
        << "4k3/8/8/8/8/8/8/4K2R w K - 0 1" << "4k3/8/8/8/8/8/8/4K2R w - - 0 1" << false;
    // A castling right counts only while king and rook stand on their home squares. Here the rook
    // is on G1, so the K changes nothing; in the next row the king is on D1.
    QTest::newRow("right without its rook")
        << "4k3/8/8/8/8/8/8/4K1R1 w K - 0 1" << "4k3/8/8/8/8/8/8/4K1R1 w - - 0 1" << true;
    QTest::newRow("right without its king")
        << "4k3/8/8/8/8/8/8/3K3R w K - 0 1" << "4k3/8/8/8/8/8/8/3K3R w - - 0 1" << true;
    // The black pawn on B4 can take on C3, so the square gives Black an extra move and the
    // positions differ.
    QTest::newRow("en passant possible")
        << "4k3/8/8/8/1pP5/8/8/4K3 b - C3 0 1" << "4k3/8/8/8/1pP5/8/8/4K3 b - - 0 1" << false;
    QTest::newRow("en passant square, no pawn to take")
        << "4k3/8/8/8/2P5/8/8/4K3 b - C3 0 1" << "4k3/8/8/8/2P5/8/8/4K3 b - - 0 1" << true;
    // Taking on D3 would clear both the C4 and the D4 pawn from the fourth rank and open it from
    // the rook on H4 to the king on A4. The capture is illegal, so the square must not count.
    QTest::newRow("en passant square, the taker pinned")
        << "8/8/8/8/k1pP3R/8/8/4K3 b - D3 0 1" << "8/8/8/8/k1pP3R/8/8/4K3 b - - 0 1" << true;
}
void TestHistory::kennung() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, gleich);
    // Only equality is compared, so the form of the identifier is free to change.
    QCOMPARE(history::stellungsKennung(a) == history::stellungsKennung(b), gleich);
}

// With no opening line at all, the first move leaves the book: the position it left from
// is remembered and the last opening name heads the move's protocol line.
void TestHistory::buchVerlassen() {
    // Leaving the book is tracked from this level on, and only with gBuchErlaubt set.
    gEinstellungen.Schwierigkeit = 3;
    gBuchErlaubt = true;
    gEcoText = QStringLiteral("C84 Ruy Lopez");
    history h;
    h.setEcoTexte(QByteArray());
    h.neu(8, 0, 0, Zug());
    h.addZug(zug(86, 66, 0x10), -120, 0, 1);
    QCOMPARE(h.getEintrag(1).protokoll, QStringLiteral("C84 Ruy Lopez\n 8 ws Bauer  E2-E4 "));
    QCOMPARE(gBuchVerlassenIndex, 0);
    gHistorienIndex = 1;
    gBuchVerlassenIndex = 0;
    gEcoText.clear();
    h.addZug(zug(36, 56, 0x11), 120, 0, 2);
    // The move started from entry 1, and that index is stored. gEcoText is empty, so no heading
    // precedes the line.
    QCOMPARE(gBuchVerlassenIndex, 1);
    QCOMPARE(h.getEintrag(2).protokoll, QStringLiteral(" 8 sw Bauer  E7-E5 "));
    // Below level 3 nothing is tracked.
    gEinstellungen.Schwierigkeit = 2;
    gBuchVerlassenIndex = 0;
    // A name is set on purpose: at level 2 it must neither head the line nor change the index,
    // although this move too has no opening line.
    gEcoText = QStringLiteral("C20 King's pawn game");
    gHistorienIndex = 2;
    h.addZug(zug(98, 77), -360, 0, 3);
    QCOMPARE(gBuchVerlassenIndex, 0);
    QCOMPARE(h.getEintrag(3).protokoll, QStringLiteral(" 9 ws Pferd  G1-F3 "));
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
