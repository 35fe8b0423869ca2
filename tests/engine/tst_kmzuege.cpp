// Move generation, legal moves with their marks, exchange estimate and perft of the own engine.
#include "fenstellung.h"
#include "kmengine.h"
#include "notation.h"
#include "testhilfen.h"

#include <QtTest>
#include <memory>

namespace {
// A test position: an engine holding board and castling rights, the side to move, and the move
// that led here. letzter stays outside the engine because legal and generiert hand it to init on
// each call, so a test can change it and ask again.
struct Stellung {
    std::unique_ptr<KmEngine> engine = std::make_unique<KmEngine>();
    bool schwarz = false;
    Zug letzter;
};

// Builds a fresh engine from a FEN. leseFen returns 0 on success and writes the side to move
// through its pointer; any other result ends the test program by qFatal, so callers need no check
// of their own. letzterZug carries the en passant field over as a last move, which is how the
// engine learns of d6 in enPassantNurSofort.
Stellung ausFen(const QString& fen) {
    Stellung s;
    FenStellung f;
    if (f.leseFen(&s.schwarz, fen) != 0) qFatal("bad FEN in test: %s", qPrintable(fen));
    Brett b;
    f.holeBrett(b);
    s.engine->setzeBrett(b);
    s.engine->setzeRochaden(f.rochaden());
    s.letzter = f.letzterZug();
    return s;
}

// The legal list as the Controller asks for it.
QVector<Zug> legal(Stellung& s, bool* koenigSchlagbar = nullptr, int* wert = nullptr) {
    // Each query starts with init, so the list follows the current s.letzter and not the one of
    // the query before; enPassantNurSofort relies on this.
    s.engine->init(s.letzter, 1000, 9);
    bool ks = false;
    int w = 0;
    s.engine->legaleZuege(s.schwarz, 0, &ks, &w);
    if (koenigSchlagbar) *koenigSchlagbar = ks;
    if (wert) *wert = w;
    // legaleZuege leaves its result inside the engine and getZugliste copies it out. The list has
    // no length of its own here: it ends at the first entry whose von is 0.
    Zug liste[kZuglisteGroesse];
    s.engine->getZugliste(liste);
    QVector<Zug> out;
    for (int i = 0; liste[i].von != 0; ++i) out.append(liste[i]);
    return out;
}

// Returns the first move between two squares that has all bits of mit and none of ohne, or
// nullptr. The pointer points into liste, so with a temporary list, as in rochade, it may only be
// used within the same expression. A promotion is listed twice with the same squares; telling
// queen from knight takes a flag.
const Zug* finde(const QVector<Zug>& liste, const char* von, const char* nach, quint32 mit = 0,
                 quint32 ohne = 0) {
    for (const Zug& z : liste)
        if (zugVon(z) == feld(von) && z.nach == feld(nach) && (z.flags & mit) == mit &&
            !(z.flags & ohne))
            return &z;
    return nullptr;
}

// Lists what the raw generator produces, which can still include moves that leave the own king
// attacked, as the row "into check" in rochade_data shows. Unlike legaleZuege, erzeugeZuege fills
// an array given by the caller. kk reports that a king capture was found, and stop decides whether
// the scan ends there.
QVector<Zug> generiert(Stellung& s, int ebene, bool* schach = nullptr, bool* kk = nullptr,
                       bool stop = true) {
    s.engine->init(s.letzter, 1000, 9);
    Zug liste[kZuglisteGroesse];
    bool sch = false;
    bool k = false;
    s.engine->erzeugeZuege(s.schwarz, ebene, &sch, &k, liste, stop);
    if (schach) *schach = sch;
    if (kk) *kk = k;
    QVector<Zug> out;
    for (int i = 0; liste[i].von != 0; ++i) out.append(liste[i]);
    return out;
}

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const kKiwipete =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
const char* const kPos3 = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
const char* const kPos4 = "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
// kPos4 turned top to bottom with the colours exchanged: its last row R2Q1RK1 is the first row
// r2q1rk1 here. The node counts must therefore agree, and a difference points to code that treats
// black and white unequally.
const char* const kPos4m = "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1";
const char* const kPos5 = "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";
const char* const kPos6 =
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
} // namespace

// QtTest runs the private slots in order and calls a test once per row of its _data partner. The
// tests share no state: each builds its own Stellung.
class TestKmZuege : public QObject {
    Q_OBJECT
private slots:
    void perft_data();
    void perft();
    void perftTeilung();
    void perftMarken_data();
    void perftMarken();
    void startstellung();
    void rochade_data();
    void rochade();
    void enPassantNurSofort();
    void wandlungZweimal();
    void narrenmatt();
    void patt();
    void illegaleStellung();
    void koenigSchlagEndetListe();
    void springerNachKoenigschlag();
    void tauschSchaetzung_data();
    void tauschSchaetzung();
    void zugZurueckStelltWiederHer_data();
    void zugZurueckStelltWiederHer();
};

void TestKmZuege::perft_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("tiefe");
    QTest::addColumn<quint64>("knoten");
    // Without promotions in reach: the published perft numbers.
    QTest::newRow("start d4") << kStart << 4 << quint64(197281);
    QTest::newRow("start d5") << kStart << 5 << quint64(4865609);
    QTest::newRow("kiwipete d3") << kKiwipete << 3 << quint64(97862);
    QTest::newRow("pos3 d5") << kPos3 << 5 << quint64(674624);
    QTest::newRow("pos6 d4") << kPos6 << 4 << quint64(3894594);
    // Promotions in reach, only queen and knight counted: chess.js 1.4.0 perft with rook and
    // bishop promotions filtered out.
    QTest::newRow("kiwipete d4 (chess.js q+n)") << kKiwipete << 4 << quint64(4078017);
    QTest::newRow("pos3 d6 (chess.js q+n)") << kPos3 << 6 << quint64(11026307);
    QTest::newRow("pos4 d4 (chess.js q+n)") << kPos4 << 4 << quint64(354089);
    QTest::newRow("pos4 mirrored d4 (chess.js q+n)") << kPos4m << 4 << quint64(354089);
    QTest::newRow("pos5 d4 (chess.js q+n)") << kPos5 << 4 << quint64(1918444);
    // Pieces promoted beyond the starting set, no promotion in reach: stockfish's counts.
    QTest::newRow("seven white queens d3")
        << QStringLiteral("4k3/8/8/8/8/8/8/QQQQKQQQ w - - 0 1") << 3 << quint64(10656);
    QTest::newRow("seven queens a side d3")
        << QStringLiteral("qqqqkqqq/8/8/8/8/8/8/QQQQKQQQ w - - 0 1") << 3 << quint64(578938);
    QTest::newRow("one of each promoted d3")
        << QStringLiteral("rnbqkbnr/8/8/8/8/PPPPNBR1/Q7/RNBQKBNR w - - 0 1") << 3
        << quint64(123225);
}

void TestKmZuege::perft() {
    QFETCH(QString, fen);
    QFETCH(int, tiefe);
    QFETCH(quint64, knoten);
    Stellung s = ausFen(fen);
    QCOMPARE(s.engine->perft(s.schwarz, tiefe, s.letzter, nullptr), knoten);
}

void TestKmZuege::perftTeilung() {
    // From the start position every one of the 20 first moves has 20 replies.
    Stellung s = ausFen(kStart);
    QList<QPair<Zug, quint64>> teilung;
    // The total must equal the sum of the split: 20 entries of 20 give 400.
    QCOMPARE(s.engine->perft(false, 2, s.letzter, &teilung), quint64(400));
    QCOMPARE(teilung.size(), 20);
    for (const auto& t : teilung) QCOMPARE(t.second, quint64(20));
}

void TestKmZuege::perftMarken_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("tiefe");
    QTest::addColumn<quint64>("knoten");
    QTest::addColumn<quint64>("schach");
    QTest::addColumn<quint64>("matt");
    QTest::addColumn<quint64>("patt");
    // Published numbers (no promotions in reach).
    QTest::newRow("start d4") << kStart << 4 << quint64(197281) << quint64(469) << quint64(8)
                              << quint64(0);
    // chess.js 1.4.0: inCheck, isCheckmate and isStalemate after each last-ply move, rook and
    // bishop promotions filtered out.
    QTest::newRow("pos3 d4") << kPos3 << 4 << quint64(43238) << quint64(1680) << quint64(17)
                             << quint64(0);
    QTest::newRow("pos4 d3") << kPos4 << 3 << quint64(8549) << quint64(26) << quint64(11)
                             << quint64(0);
    QTest::newRow("pos5 d2") << kPos5 << 2 << quint64(1414) << quint64(110) << quint64(0)
                             << quint64(0);
    // The six checks are the queen moves to g7, g8, f8, e8, h7 and h5, and Qg7 among them is the
    // mate: a mate counts under schach as well. The 23 moves are 17 of the queen and 6 of the
    // king.
    QTest::newRow("queen ending d1") << "7k/5Q2/5K2/8/8/8/8/8 w - - 0 1" << 1 << quint64(23)
                                     << quint64(6) << quint64(1) << quint64(7);
    QTest::newRow("queen ending d3") << "7k/5Q2/5K2/8/8/8/8/8 w - - 0 1" << 3 << quint64(373)
                                     << quint64(98) << quint64(6) << quint64(5);
}

void TestKmZuege::perftMarken() {
    QFETCH(QString, fen);
    QFETCH(int, tiefe);
    QFETCH(quint64, knoten);
    QFETCH(quint64, schach);
    QFETCH(quint64, matt);
    QFETCH(quint64, patt);
    Stellung s = ausFen(fen);
    const PerftMarken m = s.engine->perftMarken(s.schwarz, tiefe, s.letzter);
    QCOMPARE(m.knoten, knoten);
    QCOMPARE(m.schach, schach);
    QCOMPARE(m.matt, matt);
    QCOMPARE(m.patt, patt);
}

void TestKmZuege::startstellung() {
    Stellung s = ausFen(kStart);
    // Starts as true so that the check below can pass only if legal writes its answer back.
    bool ks = true;
    const QVector<Zug> z = legal(s, &ks);
    QCOMPARE(z.size(), 20);
    QVERIFY(!ks);
    for (const Zug& m : z) {
        QCOMPARE(int(m.wert), 0);
        QVERIFY(!(m.flags & (ZugFlag::Schach | ZugFlag::Schwarz | ZugFlag::Unspielbar)));
    }
}

void TestKmZuege::rochade_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("nach");
    QTest::addColumn<bool>("imGenerator");
    // Castling is checked in two stages, so each row needs two results. A king in check, a crossed
    // square under attack or a missing right already stops the generator, while an attacked target
    // square is caught by the legal list.
    QTest::addColumn<bool>("legal");
    // f1 attacked by the bishop on c4: not generated at the root.
    QTest::newRow("through check") << "4k3/8/8/8/2b5/8/8/4K2R w K - 0 1"
                                   << "g1" << false << false;
    QTest::newRow("out of check") << "4k3/8/8/8/8/8/4r3/R3K3 w Q - 0 1"
                                  << "c1" << false << false;
    // g1 attacked by the rook on g8: the generator lists it, the legal list does not.
    QTest::newRow("into check") << "4k1r1/8/8/8/8/8/8/4K2R w K - 0 1"
                                << "g1" << true << false;
    QTest::newRow("free") << "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1"
                          << "c1" << true << true;
    QTest::newRow("no right") << "4k3/8/8/8/8/8/8/R3K2R w K - 0 1"
                              << "c1" << false << false;
    QTest::newRow("black short") << "4k2r/8/8/8/8/8/8/4K3 b k - 0 1"
                                 << "g8" << true << true;
}

void TestKmZuege::rochade() {
    QFETCH(QString, fen);
    QFETCH(QString, nach);
    QFETCH(bool, imGenerator);
    QFETCH(bool, legal);
    Stellung s = ausFen(fen);
    const char* von = s.schwarz ? "e8" : "e1";
    const QByteArray ziel = nach.toLatin1();
    QCOMPARE(finde(generiert(s, 1), von, ziel.constData(), ZugFlag::Rochade) != nullptr,
             imGenerator);
    // The leading :: is needed because the fetched bool named legal hides the function in this
    // scope.
    QCOMPARE(finde(::legal(s), von, ziel.constData(), ZugFlag::Rochade) != nullptr, legal);
}

void TestKmZuege::enPassantNurSofort() {
    // After d7-d5 the pawn on e5 may take en passant ...
    Stellung s = ausFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    const QVector<Zug> z = legal(s);
    QVERIFY(finde(z, "e5", "d6", ZugFlag::EnPassant | ZugFlag::Schlag));
    // ... but not when another move came in between.
    s.letzter = Zug();
    QVERIFY(!finde(legal(s), "e5", "d6"));
}

// A pawn that reaches the last rank must yield exactly two entries, one for the queen and one for
// the knight, told apart by SpringerWandlung. Both carry Wandlung.
void TestKmZuege::wandlungZweimal() {
    Stellung s = ausFen("4k3/1PP5/8/8/8/8/8/4K3 w - - 0 1");
    const QVector<Zug> z = generiert(s, 1);
    for (const char* von : {"b7", "c7"}) {
        const QByteArray nach = QByteArray(von).replace('7', '8');
        int dame = 0;
        int springer = 0;
        int dameWert = 0;
        int springerWert = 0;
        for (const Zug& m : z) {
            if (zugVon(m) != feld(von) || m.nach != feld(nach.constData())) continue;
            QVERIFY(m.flags & ZugFlag::Wandlung);
            if (m.flags & ZugFlag::SpringerWandlung) {
                ++springer;
                springerWert = m.wert;
            } else {
                ++dame;
                dameWert = m.wert;
            }
        }
        QCOMPARE(dame, 1);
        QCOMPARE(springer, 1);
        // The knight entry is lower by the difference of the piece values, 1100 - 360 = 740.
        QCOMPARE(springerWert, dameWert - 740);
    }
}

void TestKmZuege::narrenmatt() {
    Stellung s = ausFen("rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2");
    bool ks = false;
    const QVector<Zug> z = legal(s, &ks);
    const Zug* m = finde(z, "d8", "h4");
    QVERIFY(m);
    const quint32 erwartet =
        ZugFlag::Schwarz | ZugFlag::Schach | ZugFlag::KeinGegenzug | ZugFlag::Matt;
    QCOMPARE(m->flags & erwartet, erwartet);
    // A quiet queen move is worth 0, the mate adds 3600, no reply subtracts anything.
    QCOMPARE(int(m->wert), 3600);
    // No black piece attacks the white king here, yet the flag is expected to be set: the mate in
    // the list raises it too. The start position, which has neither, expects false.
    QVERIFY(ks);
    QCOMPARE(zugText(zugWort(*m), m->flags), QStringLiteral("D8-H4+"));
}

void TestKmZuege::patt() {
    // Qc7 leaves the black king on a8 without a move and not in check.
    Stellung s = ausFen("k7/8/1K6/8/8/8/8/2Q5 w - - 0 1");
    const QVector<Zug> z = legal(s);
    const Zug* m = finde(z, "c1", "c7");
    QVERIFY(m);
    // KeinGegenzug is shared with mate, so the comparison also demands that Patt is present and
    // that Schach and Matt are missing.
    QCOMPARE(m->flags & (ZugFlag::KeinGegenzug | ZugFlag::Patt | ZugFlag::Schach | ZugFlag::Matt),
             quint32(ZugFlag::KeinGegenzug | ZugFlag::Patt));
}

void TestKmZuege::illegaleStellung() {
    // Black to move could take the white king with the rook.
    Stellung s = ausFen("4k3/8/8/8/8/8/8/r3K3 b - - 0 1");
    bool ks = false;
    int wert = 0;
    const QVector<Zug> z = legal(s, &ks, &wert);
    QVERIFY(ks);
    // 1800 is the value of the king, the piece that could be taken. No move is listed because the
    // position itself is not legal.
    QCOMPARE(wert, 1800);
    QVERIFY(z.isEmpty());
}

void TestKmZuege::koenigSchlagEndetListe() {
    // The rook on a1 is scanned before the king: its capture of e1 stops the list.
    Stellung s = ausFen("r3k3/8/8/8/8/8/8/r3K3 b - - 0 1");
    bool kk = false;
    const QVector<Zug> mitStop = generiert(s, 1, nullptr, &kk, true);
    QVERIFY(kk);
    const QVector<Zug> ohneStop = generiert(s, 1, nullptr, &kk, false);
    QVERIFY(kk);
    QVERIFY(mitStop.size() < ohneStop.size());
    // The king capture is reported through kk and not listed as a move, even when the scan goes
    // on.
    for (const Zug& m : ohneStop) QVERIFY(m.nach != feld("e1"));
}

void TestKmZuege::springerNachKoenigschlag() {
    // Without the stop the scan goes on with the next square: the knight's jumps after the one
    // onto e8 (c8 comes before it) are not listed, the king's moves are.
    Stellung s = ausFen("4k3/8/3N4/8/8/8/8/4K3 w - - 0 1");
    bool kk = false;
    const QVector<Zug> z = generiert(s, 1, nullptr, &kk, false);
    QVERIFY(kk);
    QVector<int> springer;
    int koenig = 0;
    for (const Zug& m : z) {
        if (zugVon(m) == feld("d6")) springer << m.nach;
        if (zugVon(m) == feld("e1")) ++koenig;
    }
    QCOMPARE(springer, QVector<int>{feld("c8")});
    QCOMPARE(koenig, 5);
}

void TestKmZuege::tauschSchaetzung_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("feld");
    // What the owner of the piece stands to lose in the exchange; 0 when the square is empty or
    // not attacked.
    QTest::addColumn<int>("verlust");
    QTest::newRow("empty square") << "4k3/8/8/8/3P4/8/8/4K3 w - - 0 1"
                                  << "e5" << 0;
    QTest::newRow("own defenders only") << "4k3/3p4/8/4n3/8/8/8/4K3 w - - 0 1"
                                        << "e5" << 0;
    QTest::newRow("knight hit by pawn") << "4k3/8/8/4n3/3P4/8/8/4K3 w - - 0 1"
                                        << "e5" << 360;
    // Knight takes rook, pawn takes knight: 600 - 360 = 240.
    QTest::newRow("rook for knight") << "4k3/8/3p4/4r3/8/3N4/8/4K3 w - - 0 1"
                                     << "e5" << 240;
}

void TestKmZuege::tauschSchaetzung() {
    QFETCH(QString, fen);
    QFETCH(QString, feld);
    QFETCH(int, verlust);
    Stellung s = ausFen(fen);
    int f = -1;
    // The fetched QString feld hides the helper of that name, so the number comes from feldNummer.
    QVERIFY(feldNummer(feld, &f));
    QCOMPARE(s.engine->tauschSchaetzung(f), verlust);
}

void TestKmZuege::zugZurueckStelltWiederHer_data() {
    QTest::addColumn<QString>("fen");
    QTest::newRow("kiwipete") << kKiwipete;
    QTest::newRow("promotions") << kPos4;
    QTest::newRow("en passant") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
}

// Makes and takes back the generated moves one after another on the same engine. A round starts on
// the board the previous one restored, so a failing undo must end the test, which QVERIFY does by
// returning.
void TestKmZuege::zugZurueckStelltWiederHer() {
    QFETCH(QString, fen);
    Stellung s = ausFen(fen);
    s.engine->init(s.letzter, 1000, 9);
    Zug liste[kZuglisteGroesse];
    bool sch = false;
    bool kk = false;
    s.engine->erzeugeZuege(s.schwarz, 1, &sch, &kk, liste, false);
    // This has to be a copy: it must stay unchanged while moves are played on the engine's own
    // board.
    const Brett vorher = s.engine->brett();
    for (int i = 0; liste[i].von != 0; ++i) {
        // The captured piece is read from the saved board, because the move overwrites its square,
        // and is then given to the undo. For en passant the target d6 is empty, so the undo has to
        // put the pawn back on d5 without help from this value.
        const int geschlagen = vorher[liste[i].nach];
        s.engine->macheZug(i, liste);
        QVERIFY(s.engine->brett() != vorher);
        s.engine->nimmZugZurueck(i, geschlagen, liste);
        QVERIFY(s.engine->brett() == vorher);
    }
}

// The main made here sets up a QCoreApplication and needs no window system. The moc output must be
// included below because the Q_OBJECT class sits in a .cpp file.
QTEST_GUILESS_MAIN(TestKmZuege)
#include "tst_kmzuege.moc"
