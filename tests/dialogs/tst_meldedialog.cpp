/*
 * Tests MeldeDialog and the Custom_TextBrowser inside it: line breaks, markup, symbol colour,
 * buttons, result codes and width. Most tests build a dialog from a flag, a type character, a text
 * and a size class, then read its child widgets or the result of exec(). The dialog depends on
 * globals and on the static hook sTestAntwort, so init() resets the font settings and the hook
 * before every test function and every data row. The key tests run the real modal loop through
 * mitTaste().
 */
#include "custom_textbrowser.h"
#include "einstellungen.h"
#include "globals.h"
#include "meldedialog.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {
QString browserText(MeldeDialog& d) {
    return d.findChild<Custom_TextBrowser*>()->toPlainText();
}

// Runs the dialog and presses a key once it is shown; gives exec()'s result.
int mitTaste(MeldeDialog& d, Qt::Key taste) {
    // exec() blocks, so the key press must be queued beforehand; the zero timer fires once
    // exec()'s event loop runs. With d as context the call is dropped if d is destroyed first. A
    // key that does not close the dialog leaves exec() waiting.
    QTimer::singleShot(0, &d, [&d, taste] {
        // Window shortcuts react in the active window, so d is activated before the key is sent.
        QApplication::setActiveWindow(&d);
        QTest::keyClick(&d, taste);
    });
    return d.exec();
}
} // namespace

class TestMeldeDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void zeilenumbrueche();
    void klartext();
    void art_data();
    void art();
    void knoepfe();
    void tasten_data();
    void tasten();
    void groesse_data();
    void groesse();
    void testHaken();
    void browserPasstSich();
};

void TestMeldeDialog::init() {
    gEinstellungen.grosseSchrift = false;
    gSchriftNormal = 12;
    gSchriftGross = 14;
    MeldeDialog::sTestAntwort = nullptr;
}

void TestMeldeDialog::zeilenumbrueche() {
    // a real newline and the two characters backslash and n both break the line, and every
    // text ends with one extra break
    MeldeDialog d(false, QLatin1Char('i'), QStringLiteral("eins\nzwei\\ndrei"), 1);
    const QString t = browserText(d);
    // One break from the real newline, one from the backslash and n, one added at the end: 1 + 1 +
    // 1 = 3.
    QCOMPARE(t.count(QLatin1Char('\n')), 3);
    QVERIFY(t.startsWith(QStringLiteral("eins")));
    QVERIFY(t.contains(QStringLiteral("drei")));
}

void TestMeldeDialog::klartext() {
    // markup from outside is shown as it stands, and a path's backslash-n is no break
    const QString fremd = QStringLiteral("<a href=\"http://x\">Link</a> C:\\neu");
    MeldeDialog d(false, QLatin1Char('X'), MeldeDialog::klartext(fremd), 1);
    const QString t = browserText(d);
    QVERIFY(t.contains(fremd));
    // Here the closing break is the whole count; without klartext() the path would add a second
    // one.
    QCOMPARE(t.count(QLatin1Char('\n')), 1);
    // the program's own markup is rendered
    MeldeDialog e(false, QLatin1Char('i'), QStringLiteral("<b>fett</b>"), 1);
    QCOMPARE(browserText(e).trimmed(), QStringLiteral("fett"));
}

void TestMeldeDialog::art_data() {
    QTest::addColumn<QChar>("typ");
    QTest::addColumn<QString>("stil");
    gStyleColorFore3 = QStringLiteral("color: #444444; ");
    gStyleColorFore5 = QStringLiteral("color: #666666; ");
    // The expected text is "QLabel { " + "color: #444444; " + " }", hence the two blanks before
    // the brace. The globals are set in this data function because it runs before the first row's
    // test.
    QTest::newRow("?") << QChar('?') << "QLabel { color: #444444;  }";
    QTest::newRow("i") << QChar('i') << "QLabel { color: #666666;  }";
    QTest::newRow("I") << QChar('I') << "QLabel { color: #666666;  }";
    QTest::newRow("!") << QChar('!') << "QLabel { color: rgb(200, 200, 0) }";
    QTest::newRow("x") << QChar('x') << "QLabel { color: red }";
    QTest::newRow("X") << QChar('X') << "QLabel { color: red }";
    // An unknown type character is still shown, but gets no style sheet.
    QTest::newRow("a") << QChar('a') << "";
}
void TestMeldeDialog::art() {
    QFETCH(QChar, typ);
    QFETCH(QString, stil);
    MeldeDialog d(false, typ, QStringLiteral("t"), 1);
    QLabel* zeichen = d.findChild<QLabel*>(QStringLiteral("zeichenLabel"));
    QCOMPARE(zeichen->text(), QString(typ));
    QCOMPARE(zeichen->styleSheet(), stil);
}

void TestMeldeDialog::knoepfe() {
    MeldeDialog ohne(false, QLatin1Char('i'), QStringLiteral("t"), 1);
    // isVisible() is true for a child once its window is shown, so show() has to come before the
    // checks.
    ohne.show();
    QVERIFY(ohne.findChild<QToolButton*>(QStringLiteral("okButton"))->isVisible());
    QVERIFY(!ohne.findChild<QToolButton*>(QStringLiteral("cancelButton"))->isVisible());
    QVERIFY(!(ohne.windowFlags() & Qt::WindowCloseButtonHint));
    MeldeDialog mit(true, QLatin1Char('?'), QStringLiteral("t"), 1);
    mit.show();
    QVERIFY(mit.findChild<QToolButton*>(QStringLiteral("cancelButton"))->isVisible());
    QCOMPARE(mit.windowTitle(), QStringLiteral("Kormeta"));
}

void TestMeldeDialog::tasten_data() {
    QTest::addColumn<bool>("mitNein");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("ergebnis");
    // Escape gives 0 even when the dialog has no No button; Return and the keypad's Enter both
    // give 1.
    QTest::newRow("Esc without no button") << false << int(Qt::Key_Escape) << 0;
    QTest::newRow("Esc") << true << int(Qt::Key_Escape) << 0;
    QTest::newRow("Return") << true << int(Qt::Key_Return) << 1;
    QTest::newRow("Enter") << false << int(Qt::Key_Enter) << 1;
}
void TestMeldeDialog::tasten() {
    QFETCH(bool, mitNein);
    QFETCH(int, taste);
    QFETCH(int, ergebnis);
    MeldeDialog d(mitNein, QLatin1Char('?'), QStringLiteral("Frage?"), 1);
    QCOMPARE(mitTaste(d, Qt::Key(taste)), ergebnis);
}

void TestMeldeDialog::groesse_data() {
    QTest::addColumn<int>("klasse");
    QTest::addColumn<bool>("gross");
    QTest::addColumn<int>("breite");
    // the browser is fixed to the dialog's width after the size-class step (397 wide form)
    QTest::newRow("0") << 0 << false << 119;
    QTest::newRow("1") << 1 << false << 198;
    QTest::newRow("2") << 2 << false << 277;
    QTest::newRow("3") << 3 << false << 357;
    QTest::newRow("1 large font") << 1 << true << 277;
    QTest::newRow("2 large font") << 2 << true << 357;
    QTest::newRow("3 large font") << 3 << true << 357;
    QTest::newRow("7 as 1") << 7 << false << 198;
}
void TestMeldeDialog::groesse() {
    QFETCH(int, klasse);
    QFETCH(bool, gross);
    QFETCH(int, breite);
    gEinstellungen.grosseSchrift = gross;
    MeldeDialog d(false, QLatin1Char('i'), QStringLiteral("t"), klasse);
    QCOMPARE(d.findChild<Custom_TextBrowser*>()->width(), breite);
}

void TestMeldeDialog::testHaken() {
    // With the hook set, exec() returns the hook's answer without any input. init() clears it
    // again, so the key tests reach the real loop.
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 0; };
    MeldeDialog d(true, QLatin1Char('?'), QStringLiteral("t"), 1);
    QCOMPARE(d.exec(), 0);
}

void TestMeldeDialog::browserPasstSich() {
    Custom_TextBrowser b;
    // The width is set first because line wrapping, and with it the document height, depends on
    // it.
    b.resize(200, 50);
    b.setPlainText(QStringLiteral("eine Zeile"));
    const int niedrig = b.height();
    QCOMPARE(niedrig, qRound(b.document()->size().height()) + 10);
    b.setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    QVERIFY(b.height() > niedrig);
    QCOMPARE(b.height(), qRound(b.document()->size().height()) + 10);
    QCOMPARE(b.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// QTEST_MAIN supplies main() with the QApplication that widgets need. The moc file is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMeldeDialog)
#include "tst_meldedialog.moc"
