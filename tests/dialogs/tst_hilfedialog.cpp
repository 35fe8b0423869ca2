/*
 * Tests the help window and the about box by building the real dialogs and reading their child
 * widgets. The help window takes only the kind of page as argument; language and background come
 * from globals, so a test that varies them sets them before it constructs the dialog. The data
 * functions supply rows for the test of the same name, and init puts language and background back
 * before every row.
 */
#include "einstellungen.h"
#include "globals.h"
#include "hilfedialog.h"
#include "infodialog.h"
#include "languages.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QTextFrame>
#include <QToolButton>
#include <QtTest>

class TestHilfeDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void seite_data();
    void seite();
    void keineSeite_data();
    void keineSeite();
    void hintergrund_data();
    void hintergrund();
    void schliessen_data();
    void schliessen();
    void mindestgroesse();
    void infoDialog();
};

void TestHilfeDialog::init() {
    gEinstellungen.Sprache = 0;
    gStyleColorBack1 = QStringLiteral("background-color: #EEEEEE; ");
    // ladeSprache reports success with an empty result, so a failed load stops the test here.
    QVERIFY(Languages::instance()->ladeSprache(0).isEmpty());
}

void TestHilfeDialog::seite_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("wort");
    QTest::newRow("Setzen, deutsch") << 1 << 0 << ":/Sprachen/HilfeDeutschSetzeFiguren"
                                     << "Figuren setzen";
    QTest::newRow("Setzen, englisch") << 1 << 1 << ":/Sprachen/HilfeEnglischSetzeFiguren"
                                      << "Set up pieces";
    // Languages 2 and 3 expect the English page, so the fallback is tested along with the names.
    QTest::newRow("Setzen, franzoesisch") << 1 << 2 << ":/Sprachen/HilfeEnglischSetzeFiguren"
                                          << "Set up pieces";
    QTest::newRow("Haupt, deutsch") << 2 << 0 << ":/Sprachen/HilfeDeutschHauptfenster"
                                    << "Bosstaste";
    QTest::newRow("Haupt, englisch") << 2 << 1 << ":/Sprachen/HilfeEnglischHauptfenster"
                                     << "Boss key";
    QTest::newRow("Haupt, tuerkisch") << 2 << 3 << ":/Sprachen/HilfeEnglischHauptfenster"
                                      << "Boss key";
}

void TestHilfeDialog::seite() {
    QFETCH(int, art);
    QFETCH(int, sprache);
    QFETCH(QString, name);
    QFETCH(QString, wort);
    QCOMPARE(HilfeDialog::seitenName(art, sprache), name);
    gEinstellungen.Sprache = sprache;
    HilfeDialog h(art);
    const QString text = h.findChild<QTextBrowser*>()->toPlainText();
    QVERIFY2(text.contains(wort), qPrintable(text.left(200)));
    // A leftover placeholder would mean that the colour was not put into the page.
    QVERIFY(!text.contains(QStringLiteral(":gStyleColorBack1")));
    QCOMPARE(h.windowTitle(), QStringLiteral("Kormeta"));
}

void TestHilfeDialog::keineSeite_data() {
    QTest::addColumn<int>("art");
    QTest::newRow("0") << 0;
    QTest::newRow("3") << 3;
}

// Kinds outside 1 and 2 give the name "?" and an empty page, but the window still has its OK
// button.
void TestHilfeDialog::keineSeite() {
    QFETCH(int, art);
    QCOMPARE(HilfeDialog::seitenName(art, 0), QStringLiteral("?"));
    HilfeDialog h(art);
    QVERIFY(h.findChild<QTextBrowser*>()->toPlainText().isEmpty());
    QVERIFY(h.findChild<QToolButton*>(QStringLiteral("OKtoolButton")));
}

void TestHilfeDialog::hintergrund_data() {
    QTest::addColumn<QString>("farbe");
    QTest::addColumn<QString>("rgb");
    QTest::newRow("grau") << "background-color: #EEEEEE; "
                          << "#eeeeee";
    QTest::newRow("gruen") << "background-color: #EEFFEE; "
                           << "#eeffee";
}

void TestHilfeDialog::hintergrund() {
    QFETCH(QString, farbe);
    QFETCH(QString, rgb);
    gStyleColorBack1 = farbe;
    HilfeDialog h(2);
    QTextDocument* doc = h.findChild<QTextBrowser*>()->document();
    // The page's background is read from the root frame of the document. QColor::name gives
    // lower-case hex, hence #eeffee for #EEFFEE.
    QCOMPARE(doc->rootFrame()->frameFormat().background().color().name(), rgb);
}

void TestHilfeDialog::schliessen_data() {
    QTest::addColumn<int>("taste");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    // 0 stands for no key; schliessen takes it as a click on the button.
    QTest::newRow("OK-Knopf") << 0;
}

void TestHilfeDialog::schliessen() {
    QFETCH(int, taste);
    // QPointer turns null when its object is deleted. Together with WA_DeleteOnClose this shows
    // that the window was really closed.
    QPointer<HilfeDialog> h = new HilfeDialog(2);
    h->setAttribute(Qt::WA_DeleteOnClose);
    h->show();
    QVERIFY(QTest::qWaitForWindowExposed(h));
    if (taste == 0)
        h->findChild<QToolButton*>(QStringLiteral("OKtoolButton"))->click();
    else
        QTest::keyClick(h.data(), Qt::Key(taste));
    // The deletion is only queued and no event loop runs at this point, so it is delivered by hand
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(h.isNull());
}

void TestHilfeDialog::mindestgroesse() {
    HilfeDialog h(2);
    QCOMPARE(h.minimumSize(), QSize(320, 240));
    QCOMPARE(h.size(), QSize(552, 423));
}

void TestHilfeDialog::infoDialog() {
    // Set before construction, because the label font is checked against it below; init does not
    // set this global.
    gSchriftGross = 14;
    InfoDialog d(nullptr, QStringLiteral("Nov 26 2023   17:08:56"));
    const auto text = [&d](const char* name) {
        return d.findChild<QLabel*>(QLatin1String(name))->text();
    };
    QCOMPARE(text("VersionOutLabel"), QStringLiteral("2.40"));
    QCOMPARE(text("DatumOutLabel"), QStringLiteral("Nov 26 2023   17:08:56"));
    QCOMPARE(text("VersionLabel"), QStringLiteral("Version"));
    QCOMPARE(text("AutorLabel"), QStringLiteral("Autor"));
    QCOMPARE(text("EMailLabel"), QStringLiteral("EMail"));
    QCOMPARE(text("HeadLabel"), QStringLiteral("Kormeta"));
    QVERIFY(text("EMailOutLabel").startsWith(QStringLiteral("<a href='mailto:")));
    QVERIFY(text("HomepageOutLabel").startsWith(QStringLiteral("<a href=\"https://")));
    QCOMPARE(d.findChild<QLabel*>(QStringLiteral("DatumLabel"))->font().pixelSize(), 14);
    // The heading has a size of its own and must not follow gSchriftGross.
    QVERIFY(d.findChild<QLabel*>(QStringLiteral("HeadLabel"))->font().pixelSize() != 14);
    QVERIFY(d.findChild<QPlainTextEdit*>()->isReadOnly());
    // Equal limits mean that the box cannot be resized.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    // OK closes the box
    d.show();
    QVERIFY(d.isVisible());
    d.findChild<QToolButton*>(QStringLiteral("OKButton"))->click();
    QVERIFY(!d.isVisible());
}

// Supplies the QApplication that widgets need. The moc file is included below it because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestHilfeDialog)
#include "tst_hilfedialog.moc"
