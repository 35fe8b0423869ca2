/*
 * Checks zahlMitPunkten, zufallsZahl, two FEN constants and the initial values of several globals.
 * The tests share no data of their own, but startzustand reads globals that hold their initial
 * values only as long as no earlier test writes them.
 */
#include "globals.h"

#include <QtConcurrent/QtConcurrent>
#include <QtTest>
#include <set>

class TestGlobals : public QObject {
    Q_OBJECT
private slots:
    void zahlMitPunktenTabelle_data();
    void zahlMitPunktenTabelle();
    void zufallGrenzen();
    void zufallVerteilt();
    void konstanten();
    void startzustand();
};

void TestGlobals::zahlMitPunktenTabelle_data() {
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("999") << 999 << "999";
    QTest::newRow("1000") << 1000 << "1.000";
    QTest::newRow("123456") << 123456 << "123.456";
    QTest::newRow("1234567") << 1234567 << "1.234.567";
    // Only two dots are ever placed, before the last three and the last six digits, so the leading
    // 1234 stays undivided.
    QTest::newRow("ten digits keep four together") << 1234567890 << "1234.567.890";
}
void TestGlobals::zahlMitPunktenTabelle() {
    QFETCH(int, zahl);
    QFETCH(QString, text);
    QCOMPARE(zahlMitPunkten(zahl), text);
}

void TestGlobals::zufallGrenzen() {
    // Equal bounds are a valid range with one value.
    for (int i = 0; i < 200; ++i) QCOMPARE(zufallsZahl(5, 5), 5);
    std::set<int> gesehen;
    for (int i = 0; i < 2000; ++i) {
        const int r = zufallsZahl(-2, 2);
        QVERIFY(r >= -2 && r <= 2);
        gesehen.insert(r);
    }
    // Both ends belong to the range: -2, -1, 0, 1 and 2 must each have come up.
    QCOMPARE(int(gesehen.size()), 5);
}

void TestGlobals::zufallVerteilt() {
    // Two worker threads draw their own sequences; they must not repeat each other.
    auto folge = [] {
        QVector<int> v;
        for (int i = 0; i < 32; ++i) v << zufallsZahl(0, 1000000);
        return v;
    };
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    QFuture<QVector<int>> a = QtConcurrent::run(&pool, folge);
    QFuture<QVector<int>> b = QtConcurrent::run(&pool, folge);
    // With 32 draws from about a million values, equal lists mean equal seeding, not chance.
    // result() waits for its task.
    QVERIFY(a.result() != b.result());
}

void TestGlobals::konstanten() {
    QCOMPARE(gStartFen, QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    QCOMPARE(gLeeresBrettFen, QStringLiteral("4k3/5p2/8/8/8/8/3P4/4K3 w - - 0 1"));
}

void TestGlobals::startzustand() {
    QVERIFY(gArbeitsverzeichnis.isEmpty());
    QVERIFY(!gEinstellungenSchreibbar);
    QVERIFY(!gAbbruch.load());
    QVERIFY(gHauptfenster == nullptr);
    QCOMPARE(gHistorienIndex, 0);
}

QTEST_APPLESS_MAIN(TestGlobals)
#include "tst_globals.moc"
