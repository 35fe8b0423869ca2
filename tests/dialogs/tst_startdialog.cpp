/*
 * Checks StartDialog, which asks for a name and stores it with the language of the flag button
 * pressed, both in gEinstellungen. Each test starts from the known values set in init, builds a
 * dialog, closes it by flag, Esc or hook, and then reads the settings. With sTestAntwort set, exec
 * takes its return value from the hook; with it null, exec waits for real input.
 */
#include "einstellungen.h"
#include "globals.h"
#include "startdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {
QLineEdit* namensFeld(StartDialog& d) {
    return d.findChild<QLineEdit*>(QStringLiteral("NameEdit"));
}
} // namespace

class TestStartDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void aufbau();
    void flagge_data();
    void flagge();
    void tippenErsetztNamen();
    void escSpeichertNichts();
    void testHaken();
};

// The hook and the settings are global, so a language or name stored by one test would otherwise
// leak into the next.
void TestStartDialog::init() {
    StartDialog::sTestAntwort = nullptr;
    gSchriftGross = 14;
    gEinstellungen.Sprache = 0;
    gEinstellungen.NameMensch1 = QStringLiteral("Gespeichert");
}

void TestStartDialog::aufbau() {
    gEinstellungen.Sprache = 2;
    StartDialog d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Kormeta"));
    QCOMPARE(d.size(), QSize(500, 450));
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QCOMPARE(namensFeld(d)->text(), QStringLiteral("Gespeichert"));
    // The stored name is selected from the start, so that typing replaces it instead of adding to
    // it.
    QCOMPARE(namensFeld(d)->selectedText(), QStringLiteral("Gespeichert"));
    QCOMPARE(namensFeld(d)->maxLength(), 20);
    // the texts stand in four languages whatever language is stored
    QCOMPARE(d.findChild<QLabel*>(QStringLiteral("label_2"))->text(),
             QStringLiteral("Wie heißen Sie?"));
    QCOMPARE(d.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Adınız ne?"));
    QCOMPARE(d.findChild<QLabel*>(QStringLiteral("HeaderLabel"))->text(),
             QStringLiteral("Welcome to Kormeta"));
    for (const char* name :
         {"DeutschButton", "EnglischButton", "FranzoesischButton", "TuerkischButton"}) {
        QToolButton* k = d.findChild<QToolButton*>(QLatin1String(name));
        QCOMPARE(k->iconSize(), QSize(84, 60));
        QVERIFY2(!k->icon().isNull(), name);
    }
    QVERIFY(!d.findChild<QLabel*>(QStringLiteral("label_Pix"))->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(d.findChild<QLabel*>(QStringLiteral("label_4"))->font().pixelSize(), 14);
}

// The flags store 0 to 3 in the order of the rows. Only an empty field keeps the old name: three
// blanks count as a name and are stored untrimmed, just like " Bo ".
void TestStartDialog::flagge_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("name");
    QTest::newRow("Deutsch") << "DeutschButton"
                             << "Jan" << 0 << "Jan";
    QTest::newRow("Englisch") << "EnglischButton"
                              << "Ann" << 1 << "Ann";
    QTest::newRow("Franzoesisch, leer") << "FranzoesischButton"
                                        << "" << 2 << "Gespeichert";
    QTest::newRow("Tuerkisch, Leerzeichen") << "TuerkischButton"
                                            << "   " << 3 << "   ";
    QTest::newRow("nicht gekuerzt") << "EnglischButton"
                                    << " Bo " << 1 << " Bo ";
}

void TestStartDialog::flagge() {
    QFETCH(QString, knopf);
    QFETCH(QString, eingabe);
    StartDialog d;
    namensFeld(d)->setText(eingabe);
    // Presses the flag from within exec and passes on the code that the click left in the dialog.
    // The button name is captured by value, so the hook does not depend on this function's locals.
    StartDialog::sTestAntwort = [knopf](StartDialog& dlg) {
        dlg.findChild<QToolButton*>(knopf)->click();
        return dlg.result();
    };
    QCOMPARE(d.exec(), 1);
    QTEST(gEinstellungen.Sprache, "sprache");
    QTEST(gEinstellungen.NameMensch1, "name");
}

void TestStartDialog::tippenErsetztNamen() {
    StartDialog d;
    // The first letter replaces the selected name, and typing stops at 20 characters: A to T fit,
    // U to Z are dropped.
    QTest::keyClicks(namensFeld(d), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(namensFeld(d)->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
}

void TestStartDialog::escSpeichertNichts() {
    StartDialog d;
    namensFeld(d)->setText(QStringLiteral("Neu"));
    // No hook is set, so exec blocks. The key press is queued beforehand and arrives once the
    // dialog's event loop runs.
    QTimer::singleShot(0, &d, [&d] {
        QApplication::setActiveWindow(&d);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QCOMPARE(d.exec(), 0);
    QCOMPARE(gEinstellungen.Sprache, 0);
    QCOMPARE(gEinstellungen.NameMensch1, QStringLiteral("Gespeichert"));
}

// Shows the hook alone: exec hands back its 0, and the settings stay as they were.
void TestStartDialog::testHaken() {
    StartDialog::sTestAntwort = [](StartDialog&) { return 0; };
    StartDialog d;
    QCOMPARE(d.exec(), 0);
    QCOMPARE(gEinstellungen.Sprache, 0);
}

QTEST_MAIN(TestStartDialog)
#include "tst_startdialog.moc"
