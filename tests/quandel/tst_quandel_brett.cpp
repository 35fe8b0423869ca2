// The quandel engine's board, move making, position reader and rule counters.
#include "quandel_hilfen.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cstring>

namespace {
// Drives the engine through its global board, piece lists and move records, and compares them with
// expected values. quStellung loads a FEN, replays game moves and leaves gQuandelPly at -1, the
// state between searches. Tests that then use search-level functions raise it to 0 and put -1
// back, because the globals outlive a test. Making and taking back are checked by a snapshot
// before, the undo, and a comparison after. Warnings go through a temporary Qt message handler
// into the list below, so a test can ask whether one was written.
QStringList gWarnungen;
void merkeWarnung(QtMsgType typ, const QMessageLogContext&, const QString& text) {
    if (typ == QtWarningMsg) gWarnungen << text;
}

// Copy of the two structures that must agree: a board square names the colour and slot of its
// piece, and that slot in the piece lists names the square.
struct Abbild {
    QuandelFeld brett[128];
    QuandelFigur figuren[2][16];
};
Abbild abbild() {
    Abbild a;
    std::memcpy(a.brett, gQuandelBrett, sizeof a.brett);
    std::memcpy(a.figuren, gQuandelFiguren, sizeof a.figuren);
    return a;
}
// Piece placement and lists; the colour and slot left on an empty square do not count.
bool gleich(const Abbild& a, const Abbild& b) {
    // Ranks are 16 entries apart but hold 8 squares, so half of the 128 indexes are off the board
    // and are skipped.
    for (int s = 0; s < 128; ++s) {
        if (!quandelAufBrett(s)) continue;
        const QuandelFeld& x = a.brett[s];
        const QuandelFeld& y = b.brett[s];
        if (x.figur != y.figur) return false;
        if (x.figur != 0 && (x.farbe != y.farbe || x.index != y.index)) return false;
    }
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 16; ++i) {
            if (a.figuren[c][i].figur != b.figuren[c][i].figur) return false;
            // The square of a slot is compared only while the slot holds a piece; an emptied slot
            // may keep any old square.
            if (a.figuren[c][i].figur != 0 && a.figuren[c][i].feld != b.figuren[c][i].feld)
                return false;
        }
    return true;
}

// Finds a generated move by its coordinate text and returns a copy, or the null move (figur 0) if
// the generator did not produce it. The ply goes from -1 to 0 just for the generator call and is
// restored before the list is searched.
QuandelZug findeZug(const QString& text) {
    ++gQuandelPly;
    QuandelErzeugeZugliste();
    --gQuandelPly;
    for (int i = 0; i < gQuandelZuganzahl; ++i)
        if (quZugText(gQuandelZugliste[i]) == text) return gQuandelZugliste[i];
    return gQuandelNullzug;
}

// Makes a move of the side to move at ply 0, as the search does.
void mache(QuandelZug& z) {
    // The move is copied into slot 0 because nimmZurueck must hand back the same record that
    // QuandelMacheZug worked on. Neither helper changes the side to move or the ply.
    gQuandelSpielzug[0] = z;
    QuandelMacheZug(&gQuandelSpielzug[0]);
}
void nimmZurueck() {
    QuandelNimmZugZurueck(&gQuandelSpielzug[0]);
}
} // namespace

class TestQuandelBrett : public QObject {
    Q_OBJECT
private slots:
    void listenDerStartstellung();
    void machenUndZuruecknehmen_data();
    void machenUndZuruecknehmen();
    void zufallsPartien();
    void leser_data();
    void leser();
    void abgelehnt_data();
    void abgelehnt();
    void rochadeRechte_data();
    void rochadeRechte();
    void wiederholungen_data();
    void wiederholungen();
    void fuenfzigZuege_data();
    void fuenfzigZuege();
    void spielzuege();
};

// Pins the slot order: 0 king, 1 queen, 2-3 rooks, 4-5 bishops, 6-7 knights, 8-15 pawns. Black's
// pairs run from the other wing, so slot 2 is a1 for White but h8 for Black.
void TestQuandelBrett::listenDerStartstellung() {
    QVERIFY(quStellung(kQuStart));
    const char* weiss[16] = {"e1", "d1", "a1", "h1", "c1", "f1", "b1", "g1",
                             "a2", "h2", "b2", "g2", "c2", "f2", "d2", "e2"};
    const char* schwarz[16] = {"e8", "d8", "h8", "a8", "f8", "c8", "g8", "b8",
                               "h7", "a7", "g7", "b7", "f7", "c7", "e7", "d7"};
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(int(gQuandelFiguren[0][i].feld), quFeld(weiss[i]));
        QCOMPARE(int(gQuandelFiguren[1][i].feld), quFeld(schwarz[i]));
        QCOMPARE(int(gQuandelBrett[quFeld(weiss[i])].index), i);
    }
    QCOMPARE(int(gQuandelFiguren[0][2].figur), int(Turm));
    QCOMPARE(int(gQuandelFiguren[1][2].figur), int(Turm));
    QCOMPARE(int(gQuandelFiguren[0][0].figur), int(Koenig));
    QCOMPARE(int(gQuandelFiguren[1][15].figur), int(Bauer));
}

void TestQuandelBrett::machenUndZuruecknehmen_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QStringList>("vorher");
    QTest::addColumn<QString>("zug");
    // square, piece type, colour after the move ("" for empty)
    QTest::addColumn<QStringList>("danach");
    QTest::newRow("capture") << "4k3/8/8/3p4/8/2N5/8/4K3 w - - 0 1" << QStringList() << "c3d5"
                             << QStringList{"d5 5 0", "c3 0"};
    QTest::newRow("white short") << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1" << QStringList()
                                 << "e1g1" << QStringList{"g1 1 0", "f1 3 0", "h1 0", "e1 0"};
    QTest::newRow("white long") << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1" << QStringList() << "e1c1"
                                << QStringList{"c1 1 0", "d1 3 0", "a1 0", "e1 0"};
    QTest::newRow("black short") << "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1" << QStringList()
                                 << "e8g8" << QStringList{"g8 1 1", "f8 3 1", "h8 0"};
    QTest::newRow("black long") << "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1" << QStringList() << "e8c8"
                                << QStringList{"c8 1 1", "d8 3 1", "a8 0"};
    // The double step is played as a game move first, so the right to capture en passant comes
    // from the move record and not from the FEN. The captured pawn stands on d5, not on the target
    // square d6.
    QTest::newRow("en passant e5d6") << "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1" << QStringList{"d7d5"}
                                     << "e5d6" << QStringList{"d6 6 0", "d5 0", "e5 0"};
    QTest::newRow("promotion with capture") << "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1" << QStringList()
                                            << "a7b8n" << QStringList{"b8 5 0", "a7 0"};
}

void TestQuandelBrett::machenUndZuruecknehmen() {
    QFETCH(QString, fen);
    QFETCH(QStringList, vorher);
    QFETCH(QString, zug);
    QFETCH(QStringList, danach);
    QVERIFY(quStellung(fen, vorher));
    // Taken after the preparatory moves, since only the tested move is undone later.
    const Abbild alt = abbild();
    QuandelZug z = findeZug(zug);
    QVERIFY2(z.figur != 0, qPrintable(zug));
    // A special move whose piece is a pawn is en passant, as a promotion carries the new piece and
    // castling the king. The victim is then on the rank of von and the file of nach: e5d6 has von
    // 68 and nach 83, so (68 & 112) + (83 & 7) = 64 + 3 = 67, which is d5.
    const int opferFeld = z.sonder && z.figur == Bauer ? (z.von & 112) + (z.nach & 7) : z.nach;
    // Copied before the move, because making it overwrites or empties this square.
    const QuandelFeld opfer = gQuandelBrett[opferFeld];
    // The colour test keeps a piece of the moving side from counting as a capture; for castling
    // the target square is empty and there is no victim.
    const bool schlag = opfer.figur != 0 && int(opfer.farbe) == gQuandelGegner;
    gQuandelPly = 0;
    mache(z);
    for (const QString& d : danach) {
        const QStringList t = d.split(' ');
        const QuandelFeld& f = gQuandelBrett[quFeld(t.at(0))];
        QCOMPARE(int(f.figur), t.at(1).toInt());
        // Entries for empty squares, such as "c3 0", have no colour part, and what an empty square
        // keeps as colour and slot is left unchecked.
        if (t.size() > 2) {
            QCOMPARE(int(f.farbe), t.at(2).toInt());
            // the slot of the piece on the square points back at it
            QCOMPARE(int(gQuandelFiguren[f.farbe][f.index].feld), quFeld(t.at(0)));
            QCOMPARE(gQuandelFiguren[f.farbe][f.index].figur, f.figur);
        }
    }
    // A captured piece must also disappear from its list, or the generator could still move it.
    // Its slot is marked by figur 0.
    if (schlag) QCOMPARE(int(gQuandelFiguren[opfer.farbe][opfer.index].figur), 0);
    nimmZurueck();
    gQuandelPly = -1;
    QVERIFY(gleich(alt, abbild()));
    if (schlag) {
        QCOMPARE(int(gQuandelBrett[opferFeld].index), int(opfer.index));
        QCOMPARE(int(gQuandelBrett[opferFeld].farbe), int(opfer.farbe));
    }
}

// Plays 40 games of up to 30 half-moves from each of three positions and unwinds them. The fixed
// seed repeats the same choices on each run as long as the generator's move order is unchanged.
void TestQuandelBrett::zufallsPartien() {
    // Random playouts; after taking every move back the position is the start again.
    QRandomGenerator zufall(4711);
    const char* stellungen[] = {
        kQuStart, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"};
    for (const char* fen : stellungen) {
        for (int partie = 0; partie < 40; ++partie) {
            QVERIFY(quStellung(fen));
            const Abbild alt = abbild();
            gQuandelPly = 0;
            int gemacht = 0;
            for (; gemacht < 30; ++gemacht) {
                QuandelZug liste[kQuandelMaxListe];
                int legal[kQuandelMaxListe];
                int anzahl = 0;
                const int n = QuandelErzeugeZuegeIn(liste);
                // The generator also returns moves that leave the own king in check, so they are
                // filtered out and the indexes of the rest collected.
                for (int i = 0; i < n; ++i)
                    if (!QuandelZugLaesstSchach(&liste[i])) legal[anzahl++] = i;
                // Mate or stalemate ends the playout early; gemacht then holds the number of moves
                // really made.
                if (anzahl == 0) break;
                // Each ply keeps its record in its own slot, which the unwinding loop below needs
                // for the take-back.
                gQuandelSpielzug[gQuandelPly] = liste[legal[zufall.bounded(anzahl)]];
                QuandelMacheZug(&gQuandelSpielzug[gQuandelPly]);
                // QuandelMacheZug leaves the side to move alone, so the caller exchanges the two
                // colours and then advances the ply.
                std::swap(gQuandelAmZug, gQuandelGegner);
                ++gQuandelPly;
            }
            // Undoes in reverse order: the ply steps back and the colours are exchanged first, so
            // that the take-back sees the same state in which the move was made.
            while (gemacht-- > 0) {
                --gQuandelPly;
                std::swap(gQuandelAmZug, gQuandelGegner);
                QuandelNimmZugZurueck(&gQuandelSpielzug[gQuandelPly]);
            }
            QCOMPARE(gQuandelPly, 0);
            QVERIFY(gleich(alt, abbild()));
            gQuandelPly = -1;
        }
    }
}

// The expected result is 0 for a text read to the end, otherwise the zero-based index of the
// character where reading stopped. In "4k3/8/8/8/8/8/8/4Kx2" the x has index 18; a bad castling
// letter comes at 22 and a bad counter at 26.
void TestQuandelBrett::leser_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<bool>("schwarz");
    QTest::addColumn<bool>("warnung");
    QTest::addColumn<QStringList>("felder"); // "square type colour"
    QTest::newRow("start") << kQuStart << 0 << false << false
                           << QStringList{"e1 1 0", "d8 2 1", "a2 6 0", "h7 6 1", "e4 0"};
    const QString koenige = "4k3/8/8/8/8/8/8/4K3 b - -";
    // Without the counters the reader runs off the end, so the result is the text length, 25. A
    // warning is due although the pieces and the side to move have been read.
    QTest::newRow("kings without counters")
        << koenige << koenige.size() << true << true << QStringList{"e8 1 1", "e1 1 0"};
    QTest::newRow("empty board") << "8/8/8/8/8/8/8/8 w - - 0 1" << 0 << false << false
                                 << QStringList{"a1 0"};
    QTest::newRow("third white queen") << "4k3/8/8/8/8/8/8/QQQ1K3 w - - 0 1" << 0 << false << false
                                       << QStringList{"a1 2 0", "b1 2 0", "c1 2 0", "d1 0"};
    QTest::newRow("x after the 17th character")
        << "4k3/8/8/8/8/8/8/4Kx2 w - - 0 1" << 18 << false << true << QStringList{"e8 1 1"};
    QTest::newRow("bad castling letter")
        << "4k3/8/8/8/8/8/8/4K3 w X - 0 1" << 22 << false << true << QStringList{"e1 1 0"};
    QTest::newRow("bad counter") << "4k3/8/8/8/8/8/8/4K3 w - - z 1" << 26 << false << true
                                 << QStringList{"e1 1 0"};
}

// Reads each text twice: directly, for the returned index and the board, and through SetPieces,
// for the warning written on a non-zero result.
void TestQuandelBrett::leser() {
    QFETCH(QString, fen);
    QFETCH(int, ergebnis);
    QFETCH(bool, schwarz);
    QFETCH(bool, warnung);
    QFETCH(QStringList, felder);
    QuandelLeereBrett();
    bool s = false;
    QCOMPARE(FEN2BrettQua(&s, fen), ergebnis);
    QCOMPARE(s, schwarz);
    for (const QString& f : felder) {
        const QStringList t = f.split(' ');
        QCOMPARE(int(gQuandelBrett[quFeld(t.at(0))].figur), t.at(1).toInt());
        if (t.size() > 2) QCOMPARE(int(gQuandelBrett[quFeld(t.at(0))].farbe), t.at(2).toInt());
    }
    // The list is shared by all rows, so a warning from an earlier one must not count here.
    gWarnungen.clear();
    const auto alt = qInstallMessageHandler(merkeWarnung);
    QuandelLeereBrett();
    SetPieces(&s, fen);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the handler installed.
    qInstallMessageHandler(alt);
    const bool geschrieben = !gWarnungen.isEmpty() &&
                             gWarnungen.first().startsWith("board void SetPieces() FEN2BrettQua");
    QCOMPARE(geschrieben, warnung);
}

// Rows lie on both sides of each limit where possible: 17 white pieces are refused and 16
// accepted, nine queens are accepted and ten refused.
void TestQuandelBrett::abgelehnt_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<bool>("gut");
    QTest::newRow("start") << kQuStart << true;
    QTest::newRow("a nine") << "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" << false;
    QTest::newRow("nine squares in a rank")
        << "rnbqkbnrp/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1" << false;
    QTest::newRow("short rank") << "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1" << false;
    QTest::newRow("nine ranks") << "4k3/8/8/8/8/8/8/8/4K3 w - - 0 1" << false;
    QTest::newRow("17 white pieces") << "4k3/8/8/8/NNBBRRQQ/PPPPPPPP/8/4K3 w - - 0 1" << false;
    QTest::newRow("16 white pieces") << "4k3/8/8/8/NNBB1RRQ/PPPPPPPP/8/4K3 w - - 0 1" << true;
    // Black is to move: the queens give check, which only the side to move may stand in.
    QTest::newRow("nine white queens") << "QQQQQQQQ/Q3k3/8/8/8/8/8/4K3 b - - 0 1" << true;
    QTest::newRow("ten white queens") << "QQQQQQQQ/QQ2k3/8/8/8/8/8/4K3 w - - 0 1" << false;
    // The third rook must be a promoted pawn, so it uses up one of eight: 1 + 7 pawns fits, 1 + 8
    // in the next row does not, although Black has just 12 pieces there.
    QTest::newRow("three black rooks, seven pawns")
        << "rrr1k3/ppppppp1/8/8/8/8/8/4K3 w - - 0 1" << true;
    QTest::newRow("three black rooks, eight pawns")
        << "rrr1k3/pppppppp/8/8/8/8/8/4K3 w - - 0 1" << false;
    QTest::newRow("short last rank") << "4k3/8/8/8/8/8/8/4K w - - 0 1" << false;
    QTest::newRow("en passant in capitals") << "4k3/8/8/8/3pP3/8/8/4K3 b - E3 0 1" << true;
    // The rook on e4 attacks the king on e8 while White is to move, so White could capture the
    // king.
    QTest::newRow("side not to move in check") << "4k3/8/8/8/4R3/8/8/4K3 w - - 0 1" << false;
    QTest::newRow("two white kings") << "4k3/8/8/8/8/8/8/3KK3 w - - 0 1" << false;
    QTest::newRow("no black king") << "8/8/8/8/8/8/8/4K3 w - - 0 1" << false;
    QTest::newRow("empty text") << "" << false;
}

void TestQuandelBrett::abgelehnt() {
    QFETCH(QString, fen);
    QFETCH(bool, gut);
    const auto alt = qInstallMessageHandler(merkeWarnung);
    QuandelInitAngriffe();
    const bool ergebnis = QuandelNeueStellung(true, fen);
    qInstallMessageHandler(alt);
    QCOMPARE(ergebnis, gut);
}

// Rights are a bit mask per colour: 2 for the short side, 1 for the long side, 3 for both. "Kq"
// therefore gives 2 for White and 1 for Black.
void TestQuandelBrett::rochadeRechte_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QStringList>("zuege");
    QTest::addColumn<int>("weiss");
    QTest::addColumn<int>("schwarz");
    const QString alle = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    QTest::newRow("all") << alle << QStringList() << 3 << 3;
    QTest::newRow("FEN field Kq") << "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1" << QStringList() << 2
                                  << 1;
    QTest::newRow("no field") << "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1" << QStringList() << 0 << 0;
    // The FEN field claims all four rights, but a right counts only with the rook on its corner.
    QTest::newRow("rooks moved away")
        << "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w KQkq - 0 1" << QStringList() << 0 << 0;
    QTest::newRow("king there and back") << alle << QStringList{"e1e2", "e8d8", "e2e1"} << 0 << 0;
    // White's h-rook and Black's a-rook have moved, so White keeps the long side (1) and Black the
    // short side (2), even though the position looks untouched.
    QTest::newRow("rook there and back")
        << alle << QStringList{"h1h2", "a8a7", "h2h1", "a7a8"} << 1 << 2;
    // The bishop takes the rook on h1 and the other rook recaptures. A rook stands on h1 again,
    // but it is not the one the right belonged to.
    QTest::newRow("rook replaced on h1")
        << "4k3/8/8/8/8/8/6b1/4K1RR b K - 0 1" << QStringList{"g2h1", "g1h1"} << 0 << 0;
}

void TestQuandelBrett::rochadeRechte() {
    QFETCH(QString, fen);
    QFETCH(QStringList, zuege);
    QFETCH(int, weiss);
    QFETCH(int, schwarz);
    QVERIFY(quStellung(fen, zuege));
    gQuandelPly = 0;
    QCOMPARE(QuandelRochadeRechte(0), weiss);
    QCOMPARE(QuandelRochadeRechte(1), schwarz);
    gQuandelPly = -1;
}

// The count includes the current position: one round of knight moves returns to the start for the
// second time, so 2. The pawn move creates a position that has not occurred before, so it falls
// back to 1.
void TestQuandelBrett::wiederholungen_data() {
    QTest::addColumn<QStringList>("zuege");
    QTest::addColumn<int>("anzahl");
    const QStringList runde{"g1f3", "g8f6", "f3g1", "f6g8"};
    QTest::newRow("one round") << runde << 2;
    QTest::newRow("two rounds") << runde + runde << 3;
    QTest::newRow("then a pawn move") << runde + runde + QStringList{"e2e4"} << 1;
    QTest::newRow("three moves") << QStringList{"g1f3", "g8f6", "f3g1"} << 1;
    QTest::newRow("knights swapped") << QStringList{"b1c3", "b8c6", "c3b5", "c6b4", "b5a3", "b4a6",
                                                    "g1f3", "g8f6", "f3e5", "f6e4", "e5c6"}
                                     << 1;
}

void TestQuandelBrett::wiederholungen() {
    QFETCH(QStringList, zuege);
    QFETCH(int, anzahl);
    QVERIFY(quStellung(kQuStart, zuege));
    QCOMPARE(QuandelWiederholungen(), anzahl);
}

// Counts half-moves since the last capture, pawn move or castling; the move that resets the
// counter gives 0 itself. With e1g1, a8b8, g1g2 two moves follow the castling, so 2.
void TestQuandelBrett::fuenfzigZuege_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QStringList>("zuege");
    QTest::addColumn<int>("anzahl");
    QTest::newRow("five after a capture")
        << "4k3/8/8/3p4/8/2N5/8/4K3 w - - 0 1"
        << QStringList{"c3d5", "e8d7", "d5f4", "d7d6", "f4e2", "d6c5"} << 5;
    QTest::newRow("the capture itself")
        << "4k3/8/8/3p4/8/2N5/8/4K3 w - - 0 1" << QStringList{"c3d5"} << 0;
    const QString rochade = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    QTest::newRow("after castling") << rochade << QStringList{"a1b1", "e8g8"} << 0;
    QTest::newRow("two after castling") << rochade << QStringList{"e1g1", "a8b8", "g1g2"} << 2;
    QTest::newRow("pawn move") << kQuStart << QStringList{"g1f3", "e7e5"} << 0;
    QTest::newRow("back to the start") << kQuStart << QStringList{"g1f3", "g8f6"} << 2;
    QTest::newRow("no move yet") << kQuStart << QStringList() << 0;
}

void TestQuandelBrett::fuenfzigZuege() {
    QFETCH(QString, fen);
    QFETCH(QStringList, zuege);
    QFETCH(int, anzahl);
    QVERIFY(quStellung(fen, zuege));
    QCOMPARE(QuandelFuenfzigZuege(), anzahl);
}

// Game moves must advance the half-move count and the side to move while the ply stays at -1; the
// latest one is then found at index -1 of the move records.
void TestQuandelBrett::spielzuege() {
    QVERIFY(quStellung(kQuStart, {"e2e4", "e7e5", "g1f3"}));
    QCOMPARE(gQuandelHalbzuege, 3);
    QCOMPARE(gQuandelAmZug, 1);
    QCOMPARE(gQuandelPartieAmZug, 1);
    QCOMPARE(gQuandelPly, -1);
    QCOMPARE(int(gQuandelSpielzug[-1].von), quFeld("g1"));
    QCOMPARE(int(gQuandelSpielzug[-1].nach), quFeld("f3"));
    // Refused: squares of no move, and a move that leaves the king attacked.
    Abbild alt = abbild();
    QVERIFY(!quSpiele("e8e6"));
    QVERIFY(!quSpiele("a7a4"));
    QVERIFY(gleich(alt, abbild()));
    QCOMPARE(gQuandelHalbzuege, 3);
    // The bishop on e2 shields its king from the rook on e7, so e2d3 must be refused and leave
    // board, count and side to move as they were.
    QVERIFY(quStellung("4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1"));
    alt = abbild();
    QVERIFY(!quSpiele("e2d3"));
    QVERIFY(gleich(alt, abbild()));
    QCOMPARE(gQuandelHalbzuege, 0);
    QCOMPARE(gQuandelAmZug, 0);
    // Promotions take the piece they are given.
    QVERIFY(quStellung("4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {"a7a8n"}));
    QCOMPARE(int(gQuandelBrett[quFeld("a8")].figur), int(Springer));
    QVERIFY(quStellung("4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {"a7a8r"}));
    QCOMPARE(int(gQuandelBrett[quFeld("a8")].figur), int(Turm));
}

// Runs the slots without an application object. The moc output is included after it because the
// Q_OBJECT class is defined in this .cpp.
QTEST_APPLESS_MAIN(TestQuandelBrett)
#include "tst_quandel_brett.moc"
