// The engine task: levels, result text, stop flag, and the evaluation report.
#include "fenstellung.h"
#include "htmlbewertung.h"
#include "notation.h"
#include "thrtiefe.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Arguments for ThrTiefe::rechne: the packed position and, beside it, the side to move, which is
// not among the things handed to ThrTiefe::paket.
struct Eingabe {
    QByteArray paket;
    bool schwarz = false;
};

Eingabe ausFen(const QString& fen, bool schach = false) {
    FenStellung f;
    Eingabe e;
    if (f.leseFen(&e.schwarz, fen) != 0) qFatal("bad FEN in test: %s", qPrintable(fen));
    Brett b;
    f.holeBrett(b);
    Zug letzter = f.letzterZug();
    // The FEN does not say that the last move gave check, so tests ask for the mark by hand. It
    // matters for the depth: level 2 then searches at 5 instead of 4.
    if (schach) letzter.flags |= ZugFlag::Schach;
    e.paket = ThrTiefe::paket(b, letzter, f.rochaden());
    return e;
}

// Settings for one level. A test that compares with a repeated search passes 0 for zufall.
KmVorgaben stufe(int s, int zufall = 30) {
    KmVorgaben v;
    v.schwierigkeit = s;
    v.zufall = zufall;
    return v;
}

Zug zug(int von, int nach, int wert, quint32 flags = 0) {
    Zug z;
    z.von = qint8(von);
    z.nach = quint8(nach);
    z.wert = qint16(wert);
    z.flags = flags;
    return z;
}

BewerteterZug bewertet(const Zug& z, int gm) {
    BewerteterZug b;
    b.zug = z;
    b.terme[Term::GM] = gm;
    return b;
}

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const kMattInEins = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";
const char* const kMattInZwei = "k7/8/2K5/8/8/8/8/7R w - - 0 1";
const char* const kMatt = "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1";
} // namespace

// Most tests call the static functions of ThrTiefe directly and get the result at once;
// aufgabeImPool goes through the future. The report tests write to a temporary folder or ask
// HtmlBewertung for a table as text.
class TestThrTiefe : public QObject {
    Q_OBJECT
private slots:
    void infoText_data();
    void infoText();
    void zugFelder();
    void ersetzeDoppelte_data();
    void ersetzeDoppelte();
    void sortiereZugfolgen();
    void indexErsterMattzug_data();
    void indexErsterMattzug();
    void ergebnisFormat();
    void keinZug();
    void kaputtesPaket();
    void tiefenfolge_data();
    void tiefenfolge();
    void mittelFolge();
    void gestoppt();
    void uhrEndetDurchgang();
    void mattInZwei();
    void vorschlagOhneErsatz();
    void leichteStufeErsetzt();
    void aufgabeImPool();
    void berichtDateien_data();
    void berichtDateien();
    void berichtOhneOrdner();
    void tabelleTiefen();
    void tabelleMinimax2();
};

void TestThrTiefe::infoText_data() {
    QTest::addColumn<int>("tiefe");
    QTest::addColumn<int>("stops");
    QTest::addColumn<int>("spielbar");
    QTest::addColumn<bool>("ersetzt");
    QTest::addColumn<bool>("zeitAus");
    QTest::addColumn<QString>("text");
    QTest::newRow("single move") << 5 << 0 << 1 << false << false << "T5 01";
    QTest::newRow("cut by time") << 6 << 7 << 25 << false << true << "T6 07/25";
    // The slash form depends on zeitAus and not on the count: with 0 moves done it still prints
    // 00/25 and not just 25.
    QTest::newRow("cut before a root move was done") << 7 << 0 << 25 << false << true << "T7 00/25";
    QTest::newRow("replaced") << 3 << 0 << 20 << true << false << "T3 20 Z";
}

void TestThrTiefe::infoText() {
    QFETCH(int, tiefe);
    QFETCH(int, stops);
    QFETCH(int, spielbar);
    QFETCH(bool, ersetzt);
    QFETCH(bool, zeitAus);
    QFETCH(QString, text);
    QCOMPARE(ThrTiefe::infoText(tiefe, stops, spielbar, ersetzt, zeitAus), text);
}

void TestThrTiefe::zugFelder() {
    QCOMPARE(ThrTiefe::zugFelder(Zug(), true), QStringLiteral("00|00|D|0"));
    QCOMPARE(ThrTiefe::zugFelder(zug(86, 66, 15), true), QStringLiteral("86|66|D|15"));
    QCOMPARE(ThrTiefe::zugFelder(zug(86, 66, 15), false), QStringLiteral("00|00|D|0"));
    // P marks the knight promotion, D the other cases here, even a plain move. The two values
    // differ by 1100 - 360 = 740: 200 for the queen, -540 for the knight.
    QCOMPARE(
        ThrTiefe::zugFelder(zug(32, 22, -540, ZugFlag::Wandlung | ZugFlag::SpringerWandlung), true),
        QStringLiteral("32|22|P|-540"));
    QCOMPARE(ThrTiefe::zugFelder(zug(32, 22, 200, ZugFlag::Wandlung), true),
             QStringLiteral("32|22|D|200"));
}

void TestThrTiefe::ersetzeDoppelte_data() {
    QTest::addColumn<int>("gewaehlt");
    QTest::addColumn<int>("zweiter");
    QTest::addColumn<int>("dritter");
    // Moves are told apart by their from square here: 85 best, 86 second, 87 third.
    QTest::newRow("chosen is the second") << 86 << 85 << 87;
    QTest::newRow("chosen is the third") << 87 << 86 << 85;
    QTest::newRow("chosen is the best") << 85 << 86 << 87;
}

void TestThrTiefe::ersetzeDoppelte() {
    QFETCH(int, gewaehlt);
    QFETCH(int, zweiter);
    QFETCH(int, dritter);
    Zug z1 = zug(86, 66, 10);
    Zug z2 = zug(87, 67, 5);
    // The chosen move must not appear again as second or third. A slot that equals it gets the
    // best move instead: with 86 chosen, 86 and 87 become 85 and 87; with 87 chosen they become 86
    // and 85. With the best move chosen both stay.
    ThrTiefe::ersetzeDoppelte(zug(gewaehlt, gewaehlt - 20, 0), zug(85, 65, 20), z1, z2);
    QCOMPARE(zugVon(z1), zweiter);
    QCOMPARE(zugVon(z2), dritter);
}

void TestThrTiefe::sortiereZugfolgen() {
    QList<QList<BewerteterZug>> folgen;
    folgen << QList<BewerteterZug>{bewertet(zug(86, 66, 5), 0)}
           << QList<BewerteterZug>{bewertet(zug(85, 65, 30), 0)}
           << QList<BewerteterZug>{bewertet(zug(87, 67, 30), 0)}
           << QList<BewerteterZug>{bewertet(zug(88, 68, -7), 0)};
    ThrTiefe::sortiereZugfolgen(folgen);
    QList<int> von;
    for (const auto& f : folgen) von << zugVon(f.first().zug);
    // Equal values keep the earlier line first.
    QCOMPARE(von, (QList<int>{85, 87, 86, 88}));
}

void TestThrTiefe::indexErsterMattzug_data() {
    QTest::addColumn<int>("mattAn");
    QTest::addColumn<int>("index");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("own move") << 1 << 1;
    QTest::newRow("third") << 3 << 3;
}

void TestThrTiefe::indexErsterMattzug() {
    QFETCH(int, mattAn);
    QFETCH(int, index);
    QList<BewerteterZug> linie;
    for (int i = 1; i <= 4; ++i)
        linie << bewertet(zug(80 + i, 60 + i, 0, i == mattAn ? quint32(ZugFlag::Matt) : 0u), 0);
    // A zero move closes the line and must not count, even though it carries the mate flag.
    linie << bewertet(zug(0, 0, 0, ZugFlag::Matt), 0);
    // The index counts from 1, which leaves 0 free to mean that no move mates.
    QCOMPARE(ThrTiefe::indexErsterMattzug({linie}), index);
    QCOMPARE(ThrTiefe::indexErsterMattzug({}), 0);
}

void TestThrTiefe::ergebnisFormat() {
    const Eingabe e = ausFen(kStart);
    // rechne takes the side to move, whether this is only a suggestion, the packet and the
    // settings. Its answer is 16 fields separated by vertical bars: three moves of four fields
    // each, the info text at index 12, a number, a letter, and at index 15 the place of the first
    // mating move.
    const QStringList f = ThrTiefe::rechne(false, false, e.paket, stufe(1)).split('|');
    QCOMPARE(f.size(), 16);
    // Field 13 of a start-position move at level 1: one pass at depth 3, 20 playable moves
    // (a replaced move adds " Z").
    QVERIFY(f.at(12) == QLatin1String("T3 20") || f.at(12) == QLatin1String("T3 20 Z"));
    QCOMPARE(f.at(14), QStringLiteral("M"));
    QCOMPARE(f.at(15), QStringLiteral("0"));
    for (int m = 0; m < 3; ++m) {
        const int von = f.at(4 * m).toInt();
        const int nach = f.at(4 * m + 1).toInt();
        // White's first moves start on the pawn row, 82 to 89, or from the knights on 93 and 98,
        // and end on 62 to 79, inside these bounds.
        QVERIFY(von >= 82 && von <= 98);
        QVERIFY(nach >= 52 && nach <= 79);
        QCOMPARE(f.at(4 * m + 2), QStringLiteral("D"));
        bool ok = false;
        f.at(4 * m + 3).toInt(&ok);
        QVERIFY(ok);
    }
    // Three different moves.
    QVERIFY(f.mid(0, 2) != f.mid(4, 2));
    QVERIFY(f.mid(0, 2) != f.mid(8, 2));
    bool ok = false;
    QVERIFY(f.at(13).toInt(&ok) >= 0 && ok);
}

void TestThrTiefe::keinZug() {
    QTemporaryDir ordner;
    KmVorgaben v = stufe(3);
    v.htmlWertetabelle = true;
    v.arbeitsverzeichnis = ordner.path() + QLatin1Char('/');
    const Eingabe e = ausFen(kMatt, true);
    const QStringList f = ThrTiefe::rechne(true, false, e.paket, v).split('|');
    QCOMPARE(f.size(), 16);
    // A mated side gets three zero moves, but the 16 fields remain, so a reader can split the text
    // as usual. No report is written either, although the table is switched on.
    QCOMPARE(f.mid(0, 12).join('|'), QStringLiteral("00|00|D|0|00|00|D|0|00|00|D|0"));
    QCOMPARE(f.at(12), QStringLiteral("T5 00"));
    QVERIFY(QDir(ordner.path()).entryList(QDir::Files).isEmpty());
}

void TestThrTiefe::kaputtesPaket() {
    const Eingabe e = ausFen(kStart);
    // A square takes 4 bytes, so 300 bytes end after square 74, in the middle of the board.
    QByteArray kurz = e.paket.left(300);
    QByteArray rand = e.paket;
    rand[0] = 7; // square 0 is a border square
    QByteArray fremd = e.paket;
    // The rook on a8 is 600, that is 2 * 256 + 88, and so fills the two low bytes. Both are
    // overwritten so that the square reads exactly 7.
    fremd[4 * 22] = 7; // a8, a playing square, with no piece code
    fremd[4 * 22 + 1] = 0;
    for (const QByteArray& p : {kurz, rand, fremd}) {
        const QStringList f = ThrTiefe::rechne(false, false, p, stufe(1)).split('|');
        QCOMPARE(f.size(), 16);
        QCOMPARE(f.mid(0, 12).join('|'), QStringLiteral("00|00|D|0|00|00|D|0|00|00|D|0"));
    }
}

void TestThrTiefe::tiefenfolge_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<bool>("schach");
    QTest::addColumn<int>("stufe");
    QTest::addColumn<bool>("startphase1");
    QTest::addColumn<QList<int>>("tiefen");
    QTest::addColumn<QString>("info");
    QTest::newRow("level 1") << kStart << false << 1 << false << QList<int>{3} << "T3 20";
    QTest::newRow("level 2") << kStart << false << 2 << false << QList<int>{4} << "T4 20";
    // At level 2 its own row wins over the opening flag.
    QTest::newRow("level 2 opening") << kStart << false << 2 << true << QList<int>{4} << "T4 20";
    // The king on e1 can go to d1 or f1 or take on e2, hence 03.
    QTest::newRow("level 2 after check")
        << "4k3/8/8/8/8/8/4r3/4K3 w - - 0 1" << true << 2 << false << QList<int>{5} << "T5 03";
    // The pawn's push is the only legal move.
    QTest::newRow("level 5 single move")
        << "k7/8/8/8/7p/8/2q4P/K7 w - - 0 1" << false << 5 << false << QList<int>{5} << "T5 01";
    // A mating root move ends the deepening.
    QTest::newRow("level 3 mate") << kMattInEins << false << 3 << false << QList<int>{5} << "T5 17";
}

void TestThrTiefe::tiefenfolge() {
    QFETCH(QString, fen);
    QFETCH(bool, schach);
    QFETCH(int, stufe);
    QFETCH(bool, startphase1);
    QFETCH(QList<int>, tiefen);
    QFETCH(QString, info);
    const Eingabe e = ausFen(fen, schach);
    // The leading :: is needed because the fetched int hides the helper.
    KmVorgaben v = ::stufe(stufe);
    v.startphase1 = startphase1;
    QList<int> gelaufen;
    // Asked as a suggestion, because a computer move at a low level may be replaced, which would
    // add " Z" to the info text.
    const QStringList f = ThrTiefe::rechne(e.schwarz, true, e.paket, v, &gelaufen).split('|');
    QCOMPARE(gelaufen, tiefen);
    QCOMPARE(f.at(12), info);
}

void TestThrTiefe::mittelFolge() {
    // Level 3 and the opening flag at level 5: start at depth 5, one more per pass.
    KmVorgaben fuenf = stufe(5);
    fuenf.startphase1 = true;
    for (const KmVorgaben& v : {stufe(3), fuenf}) {
        const Eingabe e = ausFen(kStart);
        QList<int> gelaufen;
        ThrTiefe::rechne(false, false, e.paket, v, &gelaufen);
        QVERIFY(!gelaufen.isEmpty());
        QCOMPARE(gelaufen.first(), 5);
        // How many passes fit in depends on the speed of the machine, so only the first depth and
        // the step are fixed.
        for (int i = 1; i < gelaufen.size(); ++i) QCOMPARE(gelaufen.at(i), gelaufen.at(i - 1) + 1);
    }
}

void TestThrTiefe::gestoppt() {
    // Set before the start, so the search is asked to stop from the beginning. It must still
    // record the pass at depth 5 and return a move, but leave no report.
    std::atomic<bool> abbruch{true};
    QTemporaryDir ordner;
    KmVorgaben v = stufe(5);
    v.abbruch = &abbruch;
    v.htmlWertetabelle = true;
    v.arbeitsverzeichnis = ordner.path() + QLatin1Char('/');
    const Eingabe e = ausFen(kStart);
    QList<int> gelaufen;
    const QStringList f = ThrTiefe::rechne(false, false, e.paket, v, &gelaufen).split('|');
    QCOMPARE(gelaufen, QList<int>{5});
    QVERIFY(f.at(0) != QLatin1String("00"));
    QVERIFY(QDir(ordner.path()).entryList(QDir::Files).isEmpty());
}

void TestThrTiefe::uhrEndetDurchgang() {
    // The clock stands still through the pass at depth 5 and then runs 5 s a reading: the
    // pass at depth 6 ends inside its first root move, and the result is the pass at depth
    // 5, which a plain search at that depth repeats.
    const char* fen = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
    const Eingabe e = ausFen(fen); // 46 legal moves (stockfish perft 1)
    QTemporaryDir ordner;
    QList<int> gelaufen;
    // No random part, otherwise the repeated search below could end with another move.
    KmVorgaben v = stufe(3, 0);
    v.htmlWertetabelle = true;
    v.arbeitsverzeichnis = ordner.path() + QLatin1Char('/');
    qint64 jetzt = 0;
    // The clock looks at gelaufen to know when to start: it gives 0 while the list is empty and
    // then 5000 more at each reading. Both variables are captured by reference, so they must live
    // until rechne returns.
    v.uhr = [&gelaufen, &jetzt]() -> qint64 {
        if (!gelaufen.isEmpty()) jetzt += 5000;
        return jetzt;
    };
    const QStringList f = ThrTiefe::rechne(e.schwarz, true, e.paket, v, &gelaufen).split('|');
    QCOMPARE(gelaufen, (QList<int>{5, 6}));
    QCOMPARE(f.size(), 16);
    // The info names the pass that was cut, 6, with none of the 46 root moves finished, while the
    // move fields come from depth 5.
    QCOMPARE(f.at(12), QStringLiteral("T6 00/46"));

    FenStellung fs;
    bool schwarz = false;
    QCOMPARE(fs.leseFen(&schwarz, fen), 0);
    Brett b;
    fs.holeBrett(b);
    // Repeats the pass at depth 5 by hand. Rights, board, depth, evaluation and last move are set
    // before suche runs; afterwards the engine's list has the best move in front, and
    // getBesterZug(1) and getBesterZug(2) give the second and third.
    KmEngine k;
    k.setzePhase(false, false);
    k.setzeRochaden(fs.rochaden());
    k.setzeBrett(b);
    k.setzeTiefe(5);
    k.bereiteBewertungVor();
    k.init(fs.letzterZug(), 1 << 30, 3);
    bool matt = false;
    int wert = 0;
    k.suche(schwarz, 0, &matt, &wert, -20000);
    Zug liste[kZuglisteGroesse];
    QCOMPARE(k.getZugliste(liste), 46);
    QCOMPARE(f.at(0).toInt(), zugVon(liste[0]));
    QCOMPARE(f.at(1).toInt(), int(liste[0].nach));
    QCOMPARE(f.at(3).toInt(), int(liste[0].wert));
    QCOMPARE(f.mid(4, 8).join('|'), (QStringList{ThrTiefe::zugFelder(k.getBesterZug(1), true),
                                                 ThrTiefe::zugFelder(k.getBesterZug(2), true)})
                                        .join('|'));
    // The report shows the lines of the pass at depth 5, one per root move.
    const QStringList dateien = QDir(ordner.path()).entryList(QDir::Files);
    QCOMPARE(dateien.size(), 1);
    QFile bericht(ordner.filePath(dateien.first()));
    QVERIFY(bericht.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromLocal8Bit(bericht.readAll()).count(QStringLiteral("<tr align='left'>")),
             46);
}

void TestThrTiefe::mattInZwei() {
    // 1.Kc7 (or 1.Kb6) and mate next move: the first mating move is the third of the line.
    const Eingabe e = ausFen(kMattInZwei, true);
    const QStringList f = ThrTiefe::rechne(false, true, e.paket, stufe(2)).split('|');
    QCOMPARE(f.at(12).left(2), QStringLiteral("T5"));
    QCOMPARE(f.at(15), QStringLiteral("3"));
}

void TestThrTiefe::vorschlagOhneErsatz() {
    const Eingabe e = ausFen(kStart);
    // At a chance of one in seven, 40 runs without a replacement happen in about 0.2 percent of
    // cases, so suggestions that could be replaced would almost surely show here.
    for (int i = 0; i < 40; ++i)
        QVERIFY(!ThrTiefe::rechne(false, true, e.paket, stufe(1)).split('|').at(12).endsWith(" Z"));
}

void TestThrTiefe::leichteStufeErsetzt() {
    // One chance in seven per computer move at level 1: in 100 moves practically certain.
    const Eingabe e = ausFen(kStart);
    int ersetzt = 0;
    for (int i = 0; i < 100; ++i) {
        // A zufall of 0 does not turn the replacement off. That all 100 runs miss it has a chance
        // of (6/7)^100, about one in five million.
        const QStringList f = ThrTiefe::rechne(false, false, e.paket, stufe(1, 0)).split('|');
        if (f.at(12).endsWith(QLatin1String(" Z"))) ++ersetzt;
    }
    QVERIFY(ersetzt > 0);
    QVERIFY(ersetzt < 100);
}

void TestThrTiefe::aufgabeImPool() {
    ThrTiefe thr;
    const Eingabe e = ausFen(kMattInEins);
    // thr is declared first and so outlives the future. result() waits until the task has
    // finished.
    QFuture<QString> z = thr.berechneKmZug(false, false, e.paket, stufe(1));
    const QStringList f = z.result().split('|');
    QCOMPARE(f.size(), 16);
    // Ra1-a8 mates.
    QCOMPARE(f.at(0), QStringLiteral("92"));
    // A computer move at level 1 may be replaced, so the fixed answer also demands that a mate is
    // kept.
    QCOMPARE(f.at(1), QStringLiteral("22"));
}

void TestThrTiefe::berichtDateien_data() {
    QTest::addColumn<QString>("fen");
    QTest::addColumn<bool>("vorschlag");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<int>("zeilen");
    // Colour and suggestion decide the file name: ws for a white move, sw with an added word for a
    // black suggestion.
    QTest::newRow("white move") << kStart << false << "Schach-Bewertung_ws.html" << 20;
    QTest::newRow("black suggestion")
        << "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1" << true
        << "Schach-Bewertung_sw_Vorschlag.html" << 20;
}

void TestThrTiefe::berichtDateien() {
    QFETCH(QString, fen);
    QFETCH(bool, vorschlag);
    QFETCH(QString, datei);
    QFETCH(int, zeilen);
    QTemporaryDir ordner;
    KmVorgaben v = stufe(1);
    v.htmlWertetabelle = true;
    v.arbeitsverzeichnis = ordner.path() + QLatin1Char('/');
    const Eingabe e = ausFen(fen);
    ThrTiefe::rechne(e.schwarz, vorschlag, e.paket, v);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{datei});
    QFile f(ordner.filePath(datei));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    // Read back in the local 8-bit encoding; the ß in the white title compares equal only if the
    // page was written in the same one.
    const QString seite = QString::fromLocal8Bit(f.readAll());
    QVERIFY(seite.startsWith(QLatin1String("<!DOCTYPE HTML PUBLIC")));
    QVERIFY(seite.contains(e.schwarz ? QStringLiteral("<title>Bewertung schwarz</title>")
                                     : QStringLiteral("<title>Bewertung weiß</title>")));
    QVERIFY(seite.contains(QStringLiteral("Mittelphase</p>")));
    // One pass at depth 3, pruning level 3: every root move has a line and a count row; the
    // counts reach ply 5 (depth + 2), so the count table has the columns Tiefe 2 to Tiefe 5.
    QCOMPARE(seite.count(QStringLiteral("<tr align='left'>")), zeilen);
    QCOMPARE(seite.count(QStringLiteral("<tr align='right'>")), zeilen + 1);
    QVERIFY(seite.contains(QStringLiteral("<th>Tiefe 5</th></tr>\n")));
    QVERIFY(!seite.contains(QStringLiteral("<th>Tiefe 6</th></tr>\n")));
    QVERIFY(seite.trimmed().endsWith(QLatin1String("<br></div>")));
}

void TestThrTiefe::berichtOhneOrdner() {
    QTemporaryDir ordner;
    const QString vorher = QDir::currentPath();
    // A report saved under a relative name would land in the current directory, so that is pointed
    // at an empty folder where such a file would show.
    QDir::setCurrent(ordner.path());
    HtmlBewertung b(false, false, QStringLiteral("Mittelphase"), QString());
    b.speichern(b.kopf());
    // Set back before the check, because QVERIFY returns on failure and would leave the later
    // tests in a deleted folder.
    QDir::setCurrent(vorher);
    QVERIFY(QDir(ordner.path()).entryList(QDir::Files).isEmpty());
}

void TestThrTiefe::tabelleTiefen() {
    HtmlBewertung b(false, false, QStringLiteral("Mittelphase"), QString());
    // A row is from square, target square and then the counts from ply 2 on. The longest row, with
    // three counts, sets the columns Tiefe 2 to Tiefe 4, and the shorter one is not padded. The
    // totals are 1200 + 20 = 1220, 5 + 10 = 15 and 3, together 1238.
    const QString t = b.tabelleTiefen({{86, 66, 1200, 5, 3}, {85, 65, 20, 10}});
    QVERIFY(t.contains(
        QStringLiteral("<tr><th>Zug</th><th>Tiefe 2</th><th>Tiefe 3</th><th>Tiefe 4</th></tr>\n")));
    QVERIFY(t.contains(QStringLiteral(
        "<tr align='right'><td>E2-E4</td><td>1.200</td><td>5</td><td>3</td></tr>\n")));
    QVERIFY(t.contains(
        QStringLiteral("<tr align='right'><td>D2-D4</td><td>20</td><td>10</td></tr>\n")));
    // Totals: all, then per depth.
    QVERIFY(t.contains(QStringLiteral(
        "<tr align='right'><td>1.238</td><td>1.220</td><td>15</td><td>3</td></tr>\n")));
}

void TestThrTiefe::tabelleMinimax2() {
    HtmlBewertung b(false, false, QStringLiteral("Finale"), QString());
    // W in the report is the move value plus the GM term: 25 + 10 = 35 here and 10 + 7 = 17 for
    // the reply. The first column repeats the value of the root move alone, 25.
    BewerteterZug wurzel = bewertet(zug(86, 66, 25, ZugFlag::Schach), 10);
    wurzel.terme[Term::ww] = 3;
    wurzel.terme[Term::be] = 4;
    wurzel.terme[Term::ta] = 20;
    wurzel.terme[Term::zu] = -2;
    // AusTabelle changes the label of the last term from GM to H. The terms ta and zu are left out
    // of this cell because they are 0.
    BewerteterZug antwort = bewertet(zug(35, 55, 10, ZugFlag::Schlag | ZugFlag::AusTabelle), 7);
    // Squares are set but value and GM term are 0: such an entry must close its line without a
    // cell, so C2 must not appear in the table.
    BewerteterZug nie = bewertet(zug(84, 64, 0), 0);
    BewerteterZug zweiteWurzel = bewertet(zug(85, 65, 5), 0);
    // A zero move, in contrast, gets a cell with a plain 0.
    BewerteterZug ende = bewertet(Zug(), 0);
    const QString t = b.tabelleMinimax2({{wurzel, antwort, nie}, {zweiteWurzel, ende}});
    QVERIFY(t.contains(QStringLiteral("<tr><th>Summe</th><th>Tiefe 1</th><th>Tiefe 2</th>\n")));
    QVERIFY(t.contains(QStringLiteral(
        "<tr align='left'><td>25</td><td bgcolor='#44FF44'>E2E4 + W=35 ww=3<b> ta=20</b> be=4"
        " zu=-2 GM=10</td><td>D7xD5 W=17 ww=0 be=0 H=7</td></tr>\n")));
    QVERIFY(t.contains(QStringLiteral(
        "<tr align='left'><td>5</td><td>D2D4 W=5 ww=0 be=0 GM=0</td><td>0</td></tr>\n")));
    QVERIFY(!t.contains(QStringLiteral("C2")));
    QVERIFY(t.endsWith(QLatin1String("zu=Zufall</p>")));
}

QTEST_GUILESS_MAIN(TestThrTiefe)
#include "tst_thrtiefe.moc"
