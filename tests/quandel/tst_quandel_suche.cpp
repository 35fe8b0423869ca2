// The quandel engine's evaluation, search, time budget and result text.
#include "quandel_hilfen.h"
#include "thrquandel.h"

#include <QtTest>

namespace {
// The same position with the colours exchanged: ranks mirrored, letters swapped.
QString spiegelFen(const QString& fen) {
    const QStringList teile = fen.split(' ');
    QStringList reihen = teile.at(0).split('/');
    std::reverse(reihen.begin(), reihen.end());
    QString brett = reihen.join('/');
    for (QChar& c : brett) c = c.isUpper() ? c.toLower() : c.toUpper();
    QString seite = teile.at(1) == "w" ? "b" : "w";
    QString rochade = teile.at(2);
    if (rochade != "-") {
        QString neu;
        for (const QChar c : QString("KQkq")) {
            const QChar gespiegelt = c.isUpper() ? c.toLower() : c.toUpper();
            if (rochade.contains(gespiegelt)) neu += c;
        }
        rochade = neu;
    }
    QString ep = teile.at(3);
    if (ep != "-") ep = QString(ep.at(0)) + (ep.at(1) == '3' ? "6" : "3");
    return QStringList{brett, seite, rochade, ep, "0", "1"}.join(' ');
}

int32_t bewerte(const QString& fen) {
    if (!quStellung(fen)) return INT32_MIN;
    gQuandelPly = 0;
    const int32_t w = QuandelBewerte();
    gQuandelPly = -1;
    return w;
}

// One think on the position at low depth, from the main search entry.
int32_t suche(const QString& fen, const QStringList& zuege, int tiefe) {
    if (!quStellung(fen, zuege)) return INT32_MIN;
    gQuandelBudget = 100;
    gQuandelAbbruch = nullptr;
    gQuandelAspiration = 1200;
    gQuandelPly = 0;
    const int32_t r = QuandelIterativeSuche(int16_t(tiefe));
    gQuandelPly = -1;
    return r;
}

QString feld10(const QString& algebraisch) {
    return QString::number(ThrQuandel::nach10(quFeld(algebraisch)));
}

} // namespace

class TestQuandelSuche : public QObject {
    Q_OBJECT
private slots:
    void symmetrie_data();
    void symmetrie();
    void laeuferSpringer_data();
    void laeuferSpringer();
    void koenigsjagd();
    void zugwerte();
    void ergebnisse_data();
    void ergebnisse();
    void wiederholungImSuchbaum();
    void zeitBudget_data();
    void zeitBudget();
    void feldUmrechnung();
    void ergebnisText();
    void nachgespielt_data();
    void nachgespielt();
    void springerUmwandlung();
    void saavedra_data();
    void saavedra();
    void ersetzterZug();
    void abbruchAbIteration5();
};

void TestQuandelSuche::symmetrie_data() {
    QTest::addColumn<QString>("fen");
    QTest::newRow("start") << kQuStart;
    QTest::newRow("kiwipete")
        << "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    QTest::newRow("position 6")
        << "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
    QTest::newRow("italian")
        << "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
    QTest::newRow("uncastled, no rights")
        << "r1bq1rk1/ppp2ppp/2np1n2/4p3/2B1P3/2NP1N2/PPP2PPP/R2QK2R b - - 0 7";
    QTest::newRow("rook endgame") << "8/5pk1/6p1/8/3R4/6P1/r4PK1/8 w - - 0 40";
    QTest::newRow("queen against rook") << "8/8/3k4/8/8/2r5/8/3QK3 b - - 0 60";
}

void TestQuandelSuche::symmetrie() {
    QFETCH(QString, fen);
    const int32_t wert = bewerte(fen);
    QVERIFY(wert != INT32_MIN);
    QCOMPARE(bewerte(spiegelFen(fen)), wert);
    if (QTest::currentDataTag() == QByteArray("start")) QCOMPARE(wert, 0);
}

void TestQuandelSuche::laeuferSpringer_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("wert");
    // 1541 + corner value - 12 * king distance - 6 * knight distance - bishop distance
    // light bishop b1, king h8: corner value of h1 = 360; 1541 + 360 - 168 - 42 - 7
    QTest::newRow("light bishop") << "7k/8/8/8/8/8/8/KBN5 w - - 0 1" << 1684;
    QTest::newRow("light bishop, weak side to move") << "7k/8/8/8/8/8/8/KBN5 b - - 0 1" << -1684;
    // dark bishop c1, king h8: corner value 930; 1541 + 930 - 168 - 42 - 7
    QTest::newRow("dark bishop") << "7k/8/8/8/8/8/8/KNB5 w - - 0 1" << 2254;
    // dark bishop c1, king e5: corner value 400, king distance 4 + 4, knight b1 and bishop
    // c1 at 4 and 4 ranks: 1541 + 400 - 96 - 24 - 4
    QTest::newRow("king in the centre") << "8/8/8/4k3/8/8/8/KNB5 w - - 0 1" << 1817;
}

void TestQuandelSuche::laeuferSpringer() {
    QFETCH(QString, fen);
    QFETCH(int, wert);
    QCOMPARE(bewerte(fen), wert);
    QVERIFY(gQuandelLaeuferSpringer);
}

void TestQuandelSuche::koenigsjagd() {
    // Queen against a lone king: the pieces lose their tables, the kings' take over.
    QVERIFY(bewerte("8/8/8/4k3/8/8/8/3QK3 w - - 0 1") != INT32_MIN);
    QVERIFY(gQuandelKoenigsjagd);
    for (const char* f : {"a1", "d4", "h8", "e5"}) {
        QCOMPARE(gQuandelFeldwert[0][Dame][quFeld(f)], 0);
        QCOMPARE(gQuandelFeldwert[0][Springer][quFeld(f)], 0);
    }
    // weak king: (8 - centre distance of the rank) * 16 - 12 * that of the file, -16 more on
    // the edge ranks
    QCOMPARE(gQuandelFeldwert[1][Koenig][quFeld("e4")], 128);
    QCOMPARE(gQuandelFeldwert[1][Koenig][quFeld("a1")], 28);
    // strong king: (32 - distance to the other king) * 4, -16 away from the centre
    QCOMPARE(gQuandelFeldwert[0][Koenig][quFeld("e3")], 120);
    QCOMPARE(gQuandelFeldwert[0][Koenig][quFeld("a1")], 96 - 16);
    // and the start position has no king hunt
    QCOMPARE(bewerte(kQuStart), 0);
    QVERIFY(!gQuandelKoenigsjagd);
}

void TestQuandelSuche::zugwerte() {
    // Short castling is worth 28 more than the long one, besides the tables.
    QVERIFY(bewerte("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1") != INT32_MIN);
    gQuandelPly = 0;
    QuandelZug kurz = {Koenig, 4, 6, 0, 1};
    QuandelZug lang = {Koenig, 4, 2, 0, 1};
    const auto tabellen = [](int koenigNach, int turmVon, int turmNach) {
        return gQuandelFeldwert[0][Koenig][koenigNach] - gQuandelFeldwert[0][Koenig][4] +
               gQuandelFeldwert[0][Turm][turmNach] - gQuandelFeldwert[0][Turm][turmVon];
    };
    const int32_t k = QuandelBewerteZug(&kurz, 0) - tabellen(6, 7, 5);
    const int32_t l = QuandelBewerteZug(&lang, 0) - tabellen(2, 0, 3);
    QCOMPARE(k - l, 28);
    // Below 3092 of material every capture loses 32.
    QVERIFY(bewerte("4k3/8/8/3n4/8/8/8/3RK3 w - - 0 1") != INT32_MIN);
    QVERIFY(gQuandelMaterialSumme < 3092);
    gQuandelPly = 0;
    QuandelZug schlag = {Turm, int16_t(quFeld("d1")), int16_t(quFeld("d5")), Springer, 0};
    const int32_t s = QuandelBewerteZug(&schlag, 0);
    const int32_t ohne = gQuandelFeldwert[0][Turm][quFeld("d5")] -
                         gQuandelFeldwert[0][Turm][quFeld("d1")] + gQuandelFigurWert[Springer] +
                         gQuandelFeldwert[1][Springer][quFeld("d5")];
    QCOMPARE(s, ohne - 32);
    gQuandelPly = -1;
}

void TestQuandelSuche::ergebnisse_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("tiefe");
    QTest::addColumn<int>("wert");
    QTest::addColumn<QString>("zug");     // "" for no move
    QTest::addColumn<int>("iterationen"); // -1: not checked
    QTest::newRow("mate in one") << "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1" << 6 << 25600 << "d1d8"
                                 << 1;
    QTest::newRow("mate in one for black")
        << "3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1" << 6 << 25600 << "d8d1" << 1;
    QTest::newRow("mated") << "3R2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1" << 6 << -25728 << "" << 1;
    QTest::newRow("stalemated") << "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1" << 6 << 0 << "" << 1;
    QTest::newRow("one legal move") << "7k/8/4Q2P/8/8/8/8/K7 b - - 0 1" << 6 << -1 << "h8h7" << 1;
    QTest::newRow("mate by a knight promotion")
        << "7b/5Ppk/6pp/8/8/8/B7/K7 w - - 0 1" << 6 << 25600 << "f7f8n" << 1;
}

void TestQuandelSuche::ergebnisse() {
    QFETCH(QString, fen);
    QFETCH(int, tiefe);
    QFETCH(int, wert);
    QFETCH(QString, zug);
    QFETCH(int, iterationen);
    const int32_t r = suche(fen, {}, tiefe);
    if (wert != -1) QCOMPARE(int(r), wert);
    if (zug.isEmpty())
        QCOMPARE(int(gQuandelHauptvariante[0].figur), 0);
    else
        QCOMPARE(quZugText(gQuandelHauptvariante[0]), zug);
    if (iterationen >= 0) QCOMPARE(int(gQuandelIteration), iterationen);
}

void TestQuandelSuche::wiederholungImSuchbaum() {
    // White, a rook behind, checks on f6 and g5; black's replies are forced. The cycle has
    // been played once, so the reply that repeats it scores 0, and that beats every other move.
    const QString fen = "r4r1k/pp3p1p/8/6Q1/8/8/8/K7 w - - 0 1";
    const QStringList runde{"g5f6", "h8g8", "f6g5", "g8h8"};
    QCOMPARE(int(suche(fen, runde, 1)), 0);
    QCOMPARE(quZugText(gQuandelHauptvariante[0]), QString("g5f6"));
    QCOMPARE(int(suche(fen, runde, 4)), 0);
    QCOMPARE(quZugText(gQuandelHauptvariante[0]), QString("g5f6"));
    // Without the played cycle a one-ply look sees no draw; a deeper one finds the cycle
    // inside the search (the reply at ply 3 repeats the root position).
    QVERIFY(suche(fen, {}, 1) < 0);
    QCOMPARE(int(suche(fen, {}, 4)), 0);
}

void TestQuandelSuche::zeitBudget_data() {
    QTest::addColumn<int>("sekunden");
    QTest::addColumn<int>("halbzuege");
    QTest::addColumn<int>("budget");
    QTest::newRow("4 s at the start") << 4 << 0 << 4;
    QTest::newRow("4 s after 30") << 4 << 30 << 4;
    QTest::newRow("4 s after 40") << 4 << 40 << 5;
    QTest::newRow("4 s after 60") << 4 << 60 << 6;
    QTest::newRow("4 s after 80") << 4 << 80 << 6;
    QTest::newRow("4 s after 200") << 4 << 200 << 7;
    QTest::newRow("0 s") << 0 << 0 << 0;
    QTest::newRow("0 s after 100") << 0 << 100 << 0;
}

void TestQuandelSuche::zeitBudget() {
    QFETCH(int, sekunden);
    QFETCH(int, halbzuege);
    QFETCH(int, budget);
    gQuandelSekunden = sekunden;
    gQuandelHalbzuege = halbzuege;
    QuandelZeitBudget();
    QCOMPARE(int(gQuandelBudget), budget);
}

void TestQuandelSuche::feldUmrechnung() {
    QCOMPARE(ThrQuandel::nach0x88(92), 0);
    QCOMPARE(ThrQuandel::nach0x88(29), 119);
    QCOMPARE(ThrQuandel::nach10(0), 92);
    QCOMPARE(ThrQuandel::nach10(119), 29);
    for (int s = 0; s < 128; ++s)
        if (quandelAufBrett(s)) QCOMPARE(ThrQuandel::nach0x88(ThrQuandel::nach10(s)), s);
}

void TestQuandelSuche::ergebnisText() {
    const QString text = ThrQuandel::rechne(QByteArray(), kQuStart, 0, nullptr, 3);
    const QStringList f = text.split('|');
    QCOMPARE(f.size(), 16);
    QVERIFY(f.at(0).toInt() >= 82 && f.at(0).toInt() <= 99); // a white piece's square
    QVERIFY(f.at(1).toInt() >= 22 && f.at(1).toInt() <= 99);
    QCOMPARE(f.at(2), QString("D"));
    QCOMPARE(f.at(3), QString("0"));
    QVERIFY(f.at(6) == "D" && f.at(7) == "0");
    QCOMPARE(f.mid(8, 4).join('|'), QString("00|00|D|0"));
    QCOMPARE(f.at(12), QString("-"));
    bool zahl = false;
    QVERIFY(f.at(13).toLongLong(&zahl) >= 0 && zahl);
    QCOMPARE(f.at(14), QString("b"));
    QCOMPARE(f.at(15), QString("0"));
    // No move at all: the first four fields as well.
    const QString matt =
        ThrQuandel::rechne(QByteArray(), "3R2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 0, nullptr, 3);
    QVERIFY(matt.startsWith("00|00|D|0|00|00|D|0|00|00|D|0|-|"));
    QVERIFY(matt.endsWith("|b|0"));
}

void TestQuandelSuche::nachgespielt_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QStringList>("zuege");
    QTest::addColumn<bool>("zug");      // a move is expected
    QTest::addColumn<int>("halbzuege"); // half-moves after the engine's move
    QTest::newRow("from the start") << kQuStart << QStringList{"e2e4", "e7e5", "g1f3"} << true << 4;
    QTest::newRow("from a set-up")
        << "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1" << QStringList{"e2e4", "e8d7"} << true << 3;
    QTest::newRow("promotion in the game")
        << "4k3/P7/8/8/8/8/8/4K3 w - - 0 1" << QStringList{"a7a8n", "e8d7"} << true << 3;
    QTest::newRow("an illegal move") << kQuStart << QStringList{"e2e4", "e7e4"} << false << 1;
    QTest::newRow("refused position")
        << "4k3/8/8/8/8/8/8/3KK3 w - - 0 1" << QStringList() << false << 0;
}

void TestQuandelSuche::nachgespielt() {
    QFETCH(QString, fen);
    QFETCH(QStringList, zuege);
    QFETCH(bool, zug);
    QFETCH(int, halbzuege);
    const auto alt =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QString text = ThrQuandel::rechne(zugBytes(zuege), fen, 0, nullptr, 2);
    qInstallMessageHandler(alt);
    QCOMPARE(text.startsWith("00|00|D|0|"), !zug);
    QCOMPARE(int(gQuandelHalbzuege), halbzuege);
    if (!zug) return;
    // The engine's move belongs to the position after the game's moves.
    QVERIFY(quStellung(fen, zuege));
    const QStringList f = text.split('|');
    const int von = ThrQuandel::nach0x88(f.at(0).toInt());
    QCOMPARE(int(gQuandelBrett[von].farbe), gQuandelAmZug);
    QVERIFY(gQuandelBrett[von].figur != 0);
}

void TestQuandelSuche::springerUmwandlung() {
    // f8=N is mate; the knight is reported with "P".
    const QString text =
        ThrQuandel::rechne(QByteArray(), "7b/5Ppk/6pp/8/8/8/B7/K7 w - - 0 1", 0, nullptr, 4);
    QVERIFY2(text.startsWith(feld10("f7") + "|" + feld10("f8") + "|P|0|"), qPrintable(text));
}

void TestQuandelSuche::saavedra_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QStringList>("zuege");
    // c8=R wins (stockfish: mate in 10); c8=Q is met by Rc4+ Qxc4 stalemate.
    QTest::newRow("from the FEN") << "8/2P5/8/8/3r4/8/2K5/k7 w - - 0 6" << QStringList();
    QTest::newRow("replayed from the study")
        << "8/8/1KP5/3r4/8/8/8/k7 w - - 0 1" << QStringList{"c6c7", "d5d6", "b6b5", "d6d5", "b5b4",
                                                            "d5d4", "b4b3", "d4d3", "b3c2", "d3d4"};
}

void TestQuandelSuche::saavedra() {
    QFETCH(QString, fen);
    QFETCH(QStringList, zuege);
    // The rook promotion is reported as a rook, so the game plays the move chosen.
    const QString text = ThrQuandel::rechne(zugBytes(zuege), fen, 0, nullptr, 6);
    QVERIFY2(text.startsWith(feld10("c7") + "|" + feld10("c8") + "|T|0|"), qPrintable(text));
}

void TestQuandelSuche::ersetzterZug() {
    // With one legal move the best move never changes: fields 5 to 8 stay empty.
    const QString text =
        ThrQuandel::rechne(QByteArray(), "7k/8/4Q2P/8/8/8/8/K7 b - - 0 1", 0, nullptr, 4);
    QVERIFY2(text.startsWith(feld10("h8") + "|" + feld10("h7") + "|D|0|00|00|D|0|"),
             qPrintable(text));
}

void TestQuandelSuche::abbruchAbIteration5() {
    // A raised stop flag is honoured from the fifth iteration on, on the thread pool too.
    std::atomic<bool> abbruch(true);
    ThrQuandel thr;
    QFuture<QString> zukunft = thr.berechneQuandelZug(QByteArray(), kQuStart, 99, &abbruch);
    const QString text = zukunft.result();
    QCOMPARE(int(gQuandelIteration), 5);
    QCOMPARE(text.split('|').size(), 16);
    QVERIFY(!text.startsWith("00|"));
    QVERIFY(abbruch.load()); // the engine never clears it
}

QTEST_APPLESS_MAIN(TestQuandelSuche)
#include "tst_quandel_suche.moc"
