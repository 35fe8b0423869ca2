/*
 * Checks the dialog that picks the promotion piece. Each dialog is built from a move word, flags
 * and a list of free item numbers. The tests read the preselected piece value with holeFigur() and
 * the enabled buttons with freigaben(), then some of them close the dialog by button, Escape or
 * the static hook. Bit 0 of the flags chooses the side: items 8 to 15 count when it is clear, 25
 * to 32 when it is set.
 */
#include "wandlungdialog.h"

#include <QToolButton>
#include <QtTest>

namespace {
// The order fixes the digit positions in freigaben(), and the strings must equal the object names
// that findChild() looks for.
const char* const kKnoepfe[] = {"dameButton", "turmButton", "laeuferButton", "pferdButton"};

// The enabled state of the four buttons as a text such as "1000" (queen only).
QString freigaben(WandlungDialog& d) {
    QString s;
    for (const char* name : kKnoepfe)
        s += d.findChild<QToolButton*>(QLatin1String(name))->isEnabled() ? QLatin1Char('1')
                                                                         : QLatin1Char('0');
    return s;
}

// Both ends are included: bereich(8, 15) gives eight numbers. The list is empty when von is above
// bis.
QList<int> bereich(int von, int bis) {
    QList<int> l;
    for (int i = von; i <= bis; ++i) l << i;
    return l;
}
} // namespace

class TestWandlungDialog : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row, so the hook set by
    // testHaken() cannot answer exec() in another test.
    void init() { WandlungDialog::sTestAntwort = nullptr; }
    void vorgabe_data();
    void vorgabe();
    void zugWortSpieltKeineRolle();
    void knopf_data();
    void knopf();
    void escBehaeltVorgabe();
    void testHaken();
};

void TestWandlungDialog::vorgabe_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("frei");
    QTest::addColumn<int>("figur");
    QTest::addColumn<QString>("knoepfe");
    QTest::newRow("nichts frei") << 0 << QList<int>{} << 0 << "0000";
    QTest::newRow("nur Item 15") << 0 << QList<int>{15} << 1100 << "1000";
    QTest::newRow("Turm 12, Damen auf dem Brett") << 0 << QList<int>{12} << 600 << "0100";
    QTest::newRow("weisse frei, Schwarz zieht") << 1 << bereich(8, 15) << 0 << "0000";
    QTest::newRow("alle weissen frei") << 0 << bereich(8, 15) << 1100 << "1111";
    // With several kinds free the most valuable one is preselected: 32 is the queen and 27 a
    // bishop, so 1100 wins over 361.
    QTest::newRow("Schwarz: Dame 32, Laeufer 27") << 1 << QList<int>{27, 32} << 1100 << "1010";
    QTest::newRow("Schwarz: nur Springer 26") << 1 << QList<int>{26} << 360 << "0001";
    QTest::newRow("Weiss: Laeufer 11 und Springer 8") << 0 << QList<int>{8, 11} << 361 << "0011";
    QTest::newRow("Bauern und Koenige zaehlen nicht")
        << 0 << (bereich(0, 7) + bereich(16, 24) + QList<int>{33}) << 0 << "0000";
    // Bit 0 is clear, so White's item 13 gives the rook and Black's item 25 is ignored.
    QTest::newRow("nur andere Bits gesetzt")
        << int(0x2 | 0x100) << QList<int>{25, 13} << 600 << "0100";
}

void TestWandlungDialog::vorgabe() {
    QFETCH(int, flags);
    QFETCH(QList<int>, frei);
    QFETCH(int, figur);
    QFETCH(QString, knoepfe);
    WandlungDialog d(0x2C34, flags, frei);
    QCOMPARE(d.holeFigur(), figur);
    QCOMPARE(freigaben(d), knoepfe);
}

void TestWandlungDialog::zugWortSpieltKeineRolle() {
    const QList<int> frei{12, 10};
    WandlungDialog a(34 | (24 << 8), 0, frei);
    WandlungDialog b(83 | (93 << 8), 0, frei);
    QCOMPARE(a.holeFigur(), b.holeFigur());
    QCOMPARE(freigaben(a), freigaben(b));
}

void TestWandlungDialog::knopf_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("figur");
    QTest::newRow("Dame") << "dameButton" << 1100;
    QTest::newRow("Turm") << "turmButton" << 600;
    QTest::newRow("Laeufer") << "laeuferButton" << 361;
    QTest::newRow("Springer") << "pferdButton" << 360;
}

void TestWandlungDialog::knopf() {
    QFETCH(QString, name);
    QFETCH(int, figur);
    // All eight black items are free, so each button is enabled. A click on a disabled button does
    // nothing, and exec() would not return.
    WandlungDialog d(0, 1, bereich(25, 32));
    // Queued before exec(), which blocks; the click runs once the dialog's event loop has started.
    QTimer::singleShot(0, &d, [&d, name] { d.findChild<QToolButton*>(name)->click(); });
    QCOMPARE(d.exec(), 1);
    QCOMPARE(d.holeFigur(), figur);
}

void TestWandlungDialog::escBehaeltVorgabe() {
    WandlungDialog d(0, 0, QList<int>{15});
    QCOMPARE(d.holeFigur(), 1100);
    QTimer::singleShot(0, &d, [&d] {
        QApplication::setActiveWindow(&d);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // Escape rejects the dialog, hence 0, yet the preselected queen can still be read afterwards.
    QCOMPARE(d.exec(), 0);
    QCOMPARE(d.holeFigur(), 1100);
}

void TestWandlungDialog::testHaken() {
    // The hook clicks inside exec() and hands the result back, so no timer is needed here.
    WandlungDialog::sTestAntwort = [](WandlungDialog& d) {
        d.findChild<QToolButton*>(QStringLiteral("turmButton"))->click();
        return d.result();
    };
    WandlungDialog d(0, 0, bereich(8, 15));
    QCOMPARE(d.exec(), 1);
    QCOMPARE(d.holeFigur(), 600);
}

QTEST_MAIN(TestWandlungDialog)
#include "tst_wandlungdialog.moc"
