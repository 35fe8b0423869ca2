/*
 * Tests the opening book: the shipped list, the choice of a book move and the naming of the
 * opening played. Moves are kept as from/to byte pairs with '|' between lines, and a line's
 * position in that string is also the key of its name. Some tests build their own history with a
 * three-line fixture to check choices exactly; others drive one shared Controller with the shipped
 * list. Both kinds use the global position gHistorienIndex, so it has to be set to match the game
 * before the book is asked.
 */
#include "controller.h"
#include "ecoliste.h"
#include "einstellungen.h"
#include "globals.h"
#include "history.h"
#include "meldedialog.h"
#include "notation.h"
#include "testhilfen.h"

#include <QtTest>
#include <map>

namespace {

// "e2e4 e7e5" as from/to bytes.
QByteArray paare(const char* zuege) {
    QByteArray b;
    for (const QString& t :
         QString::fromLatin1(zuege).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The temporary byte array lives until the end of the full expression, so the pointer is
        // valid throughout the call to feld.
        b.append(char(feld(t.left(2).toLatin1().constData())));
        b.append(char(feld(t.mid(2, 2).toLatin1().constData())));
    }
    return b;
}

// Replays the history with the given moves (entry 0 the start position).
void setzeSpiel(history& h, const char* zuege) {
    h.neu(1, 0, 0, Zug());
    const QByteArray b = paare(zuege);
    for (int i = 0; i + 1 < b.size(); i += 2) {
        Zug z;
        z.von = qint8(b.at(i));
        z.nach = quint8(b.at(i + 1));
        z.flags = (i / 2) % 2 ? ZugFlag::Schwarz : 0u;
        gHistorienIndex = i / 2;
        h.addZug(z, 360, 0, 0);
    }
    gHistorienIndex = gHistorienLaenge = h.getAnzahl();
}

// A node of a prefix tree, keyed by the two bytes of a move. Lines with the same beginning share
// nodes: "e2e4 e7e5" and "e2e4 c7c5" need three, not four.
struct Knoten {
    std::map<QByteArray, Knoten> kinder;
};

} // namespace

static QString shippedText() {
    // This macro cannot be used inside a namespace, which is why the function stands outside the
    // unnamed ones and is static instead.
    Q_INIT_RESOURCE(eroeffnung);
    QFile f(QStringLiteral(":/Eroeffnung/EcoCodes"));
    // An empty result makes the callers' checks on the content or the counts fail.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    return QString::fromLatin1(f.readAll());
}

namespace {
// A Qt message handler is a plain function without captures, so it has to collect into a global.
QStringList gMeldungen;
void sammle(QtMsgType, const QMessageLogContext&, const QString& text) {
    gMeldungen << text;
}
} // namespace

class TestEroeffnung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void liste();
    void jedeLinieLegal();
    void buchAmAnfang();
    void buchEindeutig();
    void buchEndetMitSpiel();
    void buchNachZuruecknahme();
    void eroeffnungsName();
    void ladeEroeffnung();
    void startZaehler_data();
    void startZaehler();

private:
    QTemporaryDir fHome;
    // Created once for all tests and owned by the test object as its QObject parent; init() starts
    // a new game on it each time.
    Controller* fC = nullptr;
    QByteArray fFixture;
    QHash<int, QString> fNamen;
};

void TestEroeffnung::initTestCase() {
    QVERIFY(fHome.isValid());
    // Set before the Controller exists, so that it works in the temporary folder and not in the
    // user's own.
    qputenv("XDG_DATA_HOME", fHome.path().toLocal8Bit());
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("gArbeitsverzeichnis: "));
    fC = new Controller(this);
    fFixture = paare("e2e4 e7e5 g1f3") + "|" + paare("e2e4 c7c5") + "|" + paare("d2d4") + "|";
    fNamen = {{0, QStringLiteral("C40 Springer")},
              {1, QStringLiteral("B20 Sizilianisch")},
              {2, QStringLiteral("A40 Damenbauer")}};
}

void TestEroeffnung::init() {
    gEinstellungen.Schwierigkeit = 3;
    gComputerGegenComputer = false;
    fC->setStartFen(QString());
    fC->neuesSpiel(0);
}

void TestEroeffnung::liste() {
    // our list, made from the public-domain data: count, first and last openings
    const QString text = shippedText();
    QVERIFY(text.startsWith(QStringLiteral("Chess ECO Codes 2\n\n--- A00 ---\n")));
    QVERIFY(text.endsWith(QStringLiteral("\n   ")));
    QByteArray zuege;
    QHash<int, QString> namen;
    gMeldungen.clear();
    const QtMessageHandler alt = qInstallMessageHandler(sammle);
    parseEcoText(text, zuege, namen);
    // The old handler is back before the comparisons, so that a failure is reported in the normal
    // way.
    qInstallMessageHandler(alt);
    QCOMPARE(gMeldungen, QStringList()); // no debug line
    // One '|' per line, so this counts the lines; with as many names, the keys run from 0 to 3806.
    QCOMPARE(zuege.count('|'), 3807);
    QCOMPARE(namen.size(), 3807);
    QCOMPARE(namen.value(0), QStringLiteral("A00 Amar Opening"));
    QCOMPARE(zuege.left(3), paare("g1h3") + "|");
    QCOMPARE(
        namen.value(3806),
        QStringLiteral(
            "E99 King's Indian Defense: Orthodox Variation, Classical System, Traditional Line"));
    for (int s = 0; s < 500; ++s) {
        // Runs through A00 to E99: s = 237 gives 'A' + 2 = 'C' and the padded rest "37", so C37.
        const QString code = QString(QChar('A' + s / 100)) +
                             QStringLiteral("%1").arg(s % 100, 2, 10, QLatin1Char('0'));
        QVERIFY2(text.contains(QStringLiteral("--- ") + code + QStringLiteral(" ---\n")),
                 qPrintable(code));
    }
}

void TestEroeffnung::jedeLinieLegal() {
    // every line of the shipped list replays with the program's rules: walk the tree of
    // lines, each position once
    QByteArray zuege;
    QHash<int, QString> namen;
    parseEcoText(shippedText(), zuege, namen);
    Knoten wurzel;
    for (const QByteArray& linie : zuege.split('|')) {
        // Follows the line from the root and adds missing nodes on the way. The pointer stays
        // valid because a std::map does not move its elements when others are inserted. The empty
        // piece after the last '|' adds nothing.
        Knoten* k = &wurzel;
        for (int i = 0; i + 1 < linie.size(); i += 2) k = &k->kinder[linie.mid(i, 2)];
    }
    int geprueft = 0;
    // A std::function, because the lambda has to call itself. tiefe is the number of half-moves
    // already played, so it is also the history entry to return to and tells whose turn it is.
    std::function<void(const Knoten&, int)> besuche = [&](const Knoten& k, int tiefe) {
        for (const auto& [paar, kind] : k.kinder) {
            // The previous sibling's subtree has moved the game on, so the position is restored
            // before each move, not once per node.
            gHistorienIndex = tiefe;
            Zug z;
            int zeile = 0;
            QString meldung, protokoll;
            fC->geheZuZug(&z, &zeile, &meldung);
            Zug zug;
            zug.von = qint8(paar.at(0));
            zug.nach = quint8(paar.at(1));
            zug.flags = tiefe % 2 ? ZugFlag::Schwarz : 0u;
            bool ende = false;
            QVERIFY2(fC->bewegeFigur(zug, 1100, 0, meldung, protokoll, ende), qPrintable(meldung));
            ++geprueft;
            besuche(kind, tiefe + 1);
        }
    };
    besuche(wurzel, 0);
    // Guards against a walk that checked nothing, for instance because the list could not be
    // loaded.
    QVERIFY(geprueft > 3807);
}

void TestEroeffnung::buchAmAnfang() {
    // At the start every line is a candidate. e2e4 comes first (line 0, also the run of line 1);
    // d2d4 (line 2) only when the threshold falls to 2: after line 1 took over (a draw of at
    // most 499) and a second such draw. So about one choice in four is d2d4.
    history h;
    h.setEcoTexte(fFixture);
    setzeSpiel(h, "");
    // A fixed seed makes the 400 draws the same in every run.
    setzeZufallsSaat(12345);
    int d4 = 0;
    for (int i = 0; i < 400; ++i) {
        // Neither a line number nor the -1 for "none", so the checks show that the call really
        // sets it.
        int linie = -9;
        const Zug z = h.getBuchZug(linie);
        if (zugVon(z) == feld("e2")) {
            QCOMPARE(int(z.nach), feld("e4"));
            QCOMPARE(linie, 0);
        } else {
            QCOMPARE(zugVon(z), feld("d2"));
            QCOMPARE(int(z.nach), feld("d4"));
            QCOMPARE(linie, 2);
            ++d4;
        }
        QCOMPARE(z.flags, 0u);
    }
    // A quarter of 400 is 100; the margin of 40 either way is more than four standard deviations
    // (about 8.7).
    QVERIFY2(d4 > 60 && d4 < 140, qPrintable(QString::number(d4)));
}

void TestEroeffnung::buchEindeutig() {
    history h;
    h.setEcoTexte(fFixture);
    setzeSpiel(h, "e2e4 e7e5");
    for (int i = 0; i < 20; ++i) {
        int linie = -9;
        const Zug z = h.getBuchZug(linie);
        QCOMPARE(zugVon(z), feld("g1"));
        QCOMPARE(int(z.nach), feld("f3"));
        QCOMPARE(linie, 0);
    }
}

void TestEroeffnung::buchEndetMitSpiel() {
    history h;
    h.setEcoTexte(fFixture);
    setzeSpiel(h, "e2e4 c7c5");
    int linie = -9;
    QCOMPARE(int(h.getBuchZug(linie).von), 0);
    QCOMPARE(linie, -1);
    // The result says whether the game so far is the beginning of some line; the argument gets a
    // line number only if the whole line equals the game.
    QVERIFY(h.findeEco(linie));
    QCOMPARE(linie, 1);
    setzeSpiel(h, "e2e4");
    QVERIFY(h.findeEco(linie)); // continues lines 0 and 1, equals none
    QCOMPARE(linie, -1);
    setzeSpiel(h, "c2c4");
    QVERIFY(!h.findeEco(linie));
}

void TestEroeffnung::buchNachZuruecknahme() {
    // the book answers for the position shown, not for moves about to be cut off
    history h;
    h.setEcoTexte(fFixture);
    setzeSpiel(h, "e2e4 c7c5");
    gHistorienIndex = 1;
    int linie = -9;
    const Zug z = h.getBuchZug(linie);
    QVERIFY(zugVon(z) == feld("e7") || zugVon(z) == feld("c7"));
}

void TestEroeffnung::eroeffnungsName() {
    // with the shipped list, through the Controller
    QString meldung, protokoll;
    bool ende = false;
    auto spiele = [&](const char* von, const char* nach, bool schwarz) {
        Zug z;
        z.von = qint8(feld(von));
        z.nach = quint8(feld(nach));
        z.flags = schwarz ? ZugFlag::Schwarz : 0u;
        QVERIFY(fC->bewegeFigur(z, 1100, 0, meldung, protokoll, ende));
    };
    spiele("e2", "e4", false);
    QCOMPARE(gEcoText, QStringLiteral("B00 King's Pawn Game"));
    QVERIFY(meldung.endsWith(gEcoText));
    spiele("e7", "e5", true);
    spiele("g1", "f3", false);
    QCOMPARE(gEcoText, QStringLiteral("C40 King's Knight Opening"));
    // 0 means that the game is still within the book.
    QCOMPARE(gBuchVerlassenIndex, 0);
    // 2...h6 is in no line: the position before it (entry 3) is remembered and the last
    // opening name heads the protocol line
    spiele("h7", "h6", true);
    // Three half-moves had been played when h7h6 left the book.
    QCOMPARE(gBuchVerlassenIndex, 3);
    QVERIFY(protokoll.startsWith(QStringLiteral("C40 King's Knight Opening\n ")));
    // the tracking has ended: later moves change nothing
    spiele("d2", "d4", false);
    QCOMPARE(gBuchVerlassenIndex, 3);
    QCOMPARE(gEcoText, QStringLiteral("C40 King's Knight Opening"));
}

void TestEroeffnung::ladeEroeffnung() {
    fC->setEcoIndex(0);
    QVERIFY(fC->ladeEcoEroeffnung());
    const QList<Zug> z = fC->getZugliste();
    QCOMPARE(z.size(), 1);
    QCOMPARE(zugVon(z.at(0)), feld("g1"));
    QCOMPARE(fC->getPgnKopf().eco, QStringLiteral("A00"));
    QCOMPARE(fC->getPgnKopf().bezeichnung, QStringLiteral("Amar Opening"));
    // Far beyond the last key, 3806. Loading must fail and also clear the moves and the name left
    // by the successful load above.
    fC->setEcoIndex(100000);
    QVERIFY(!fC->ladeEcoEroeffnung());
    QVERIFY(fC->getZugliste().isEmpty());
    QVERIFY(fC->getPgnKopf().bezeichnung.isEmpty());
}

void TestEroeffnung::startZaehler_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("runde");
    QTest::newRow("stored 0 resets the round counter")
        << QByteArray("[Allgemein]\nAnzahlStarts=0\n[Dateien]\nRundenzaehler=5\n") << 1 << 0;
    QTest::newRow("other values keep it")
        << QByteArray("[Allgemein]\nAnzahlStarts=3\n[Dateien]\nRundenzaehler=5\n") << 4 << 5;
}
// A stored 0 becomes 1 and sets the round counter from 5 to 0; a stored 3 becomes 4 and leaves the
// 5 alone.
void TestEroeffnung::startZaehler() {
    QFETCH(QByteArray, ini);
    QFETCH(int, starts);
    QFETCH(int, runde);
    QFile f(gArbeitsverzeichnis + QStringLiteral("Kormeta.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ini);
    // Flushes the text to disk before the new Controller reads it.
    f.close();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("gArbeitsverzeichnis: "));
    Controller neu;
    QCOMPARE(gEinstellungen.AnzahlStarts, starts);
    QCOMPARE(gEinstellungen.Rundenzaehler, runde);
    // Reads the file again, because the new count must be saved during the start and not just held
    // in memory.
    QSettings s(gArbeitsverzeichnis + QStringLiteral("Kormeta.ini"), QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("Allgemein/AnzahlStarts")).toInt(), starts);
}

QTEST_MAIN(TestEroeffnung)
#include "tst_eroeffnung.moc"
