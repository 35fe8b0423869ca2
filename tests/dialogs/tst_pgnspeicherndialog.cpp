/*
 * Drives PgnSpeichernDialog from the outside: a test fills a PgnKopf record, hands its address to
 * the dialog, works the widgets found by object name, then compares the record and the dialog
 * result. Data goes from the record into the fields when the dialog is built and comes back
 * through the OK button; cancel, Esc and the load button leave the record alone. The static
 * sTestAntwort hooks stand in for a user's answer, and init clears them before each test.
 * initTestCase must set the working folder first, because the file label shows it.
 */
#include "custom_textbrowser.h"
#include "einstellungen.h"
#include "globals.h"
#include "meldedialog.h"
#include "pgnspeicherndialog.h"

#include <QDateEdit>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

namespace {

// Gives each field that gleich compares its own non-empty value, so fields mixed up by the dialog
// show at once: the round is 17, White has 1850, Black 2010. Each call builds a fresh record,
// which lets a test hold an edited one against an untouched one.
PgnKopf beispielKopf() {
    PgnKopf k;
    k.datum = QDateTime(QDate(2023, 11, 26), QTime(0, 0));
    k.bezeichnung = QStringLiteral("Vereinsabend");
    k.eco = QStringLiteral("C60");
    k.spielort = QStringLiteral("Bochum");
    k.runde = 17;
    k.weiss = QStringLiteral("Anna");
    k.weissElo = 1850;
    k.schwarz = QStringLiteral("Bert");
    k.schwarzElo = 2010;
    k.ergebnis = QStringLiteral("1-0");
    return k;
}

// Compares the calendar date only, so a changed time of day still counts as equal. A field added
// to PgnKopf has to be added here as well, or ohneSchreiben would not notice that it was written.
bool gleich(const PgnKopf& a, const PgnKopf& b) {
    return a.datum.date() == b.datum.date() && a.bezeichnung == b.bezeichnung && a.eco == b.eco &&
           a.spielort == b.spielort && a.runde == b.runde && a.weiss == b.weiss &&
           a.weissElo == b.weissElo && a.schwarz == b.schwarz && a.schwarzElo == b.schwarzElo &&
           a.ergebnis == b.ergebnis;
}

// Looks the widget up by its object name and returns null if there is none. Callers use the result
// directly, so these names must stay in step with the object names set in the dialog.
QLineEdit* feld(QDialog& d, const char* name) {
    return d.findChild<QLineEdit*>(QString::fromLatin1(name));
}
QToolButton* knopf(QDialog& d, const char* name) {
    return d.findChild<QToolButton*>(QString::fromLatin1(name));
}

// What the save button shows instead of saving when White's name holds the trigger.
const QString kGeheimKlartext = QStringLiteral(
    "You found the hidden room behind the save button. Kormeta was written for the joy of the "
    "game: for long evenings at one board, for the move that surprises both players, and for "
    "the patience it takes to lose well. Thank you for playing, for your games and your names "
    "in the files. Now go and save a real game!");

} // namespace

// Takes the place of the desktop while dateiLink runs. QDesktopServices calls its handler by slot
// name through the meta-object, so this has to be a QObject with Q_OBJECT and a slot that takes
// one QUrl.
class LinkEmpfaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // The name is repeated as the string "oeffne" in dateiLink; renaming one without the other
    // breaks the call at run time, not at compile time.
    void oeffne(const QUrl& url) { urls.append(url); }
};

class TestPgnSpeichernDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void felderUndUnveraendertesOk();
    void ohneSchreiben_data();
    void ohneSchreiben();
    void zahlenfelder_data();
    void zahlenfelder();
    void ergebnisNurAnzeige();
    void bearbeitetesOk();
    void geheimnachricht_data();
    void geheimnachricht();
    void dateiLink();
    void knoepfeUndGroesse();

private:
    // Lives as long as the test object and removes its folder when destroyed, so the path in
    // gArbeitsverzeichnis is valid for all tests here.
    QTemporaryDir fOrdner;
};

void TestPgnSpeichernDialog::initTestCase() {
    QVERIFY(fOrdner.isValid());
    // The closing slash matters: dateiLink expects folder and file name joined with nothing
    // between them.
    gArbeitsverzeichnis = fOrdner.path() + QStringLiteral("/");
    gEinstellungenSchreibbar = false;
    gSchriftNormal = 12;
}

// Qt Test runs this before every test function and every data row. The hook set in geheimnachricht
// captures local variables by reference, so it must not outlive that function.
void TestPgnSpeichernDialog::init() {
    MeldeDialog::sTestAntwort = nullptr;
    PgnSpeichernDialog::sTestAntwort = nullptr;
}

// Checks the way in and the way back: the fields show the record as text, the numbers included,
// and OK without an edit writes back equal values.
void TestPgnSpeichernDialog::felderUndUnveraendertesOk() {
    PgnKopf kopf = beispielKopf();
    PgnSpeichernDialog d(&kopf);
    QCOMPARE(d.windowTitle(), QStringLiteral("Partie im PGN Format speichern"));
    QCOMPARE(d.findChild<QDateEdit*>(QStringLiteral("dateEdit"))->date(), QDate(2023, 11, 26));
    QCOMPARE(feld(d, "BezeichnungL_Edit")->text(), QStringLiteral("Vereinsabend"));
    QCOMPARE(feld(d, "EcoL_Edit")->text(), QStringLiteral("C60"));
    QCOMPARE(feld(d, "SpielortL_Edit")->text(), QStringLiteral("Bochum"));
    QCOMPARE(feld(d, "RundeL_Edit")->text(), QStringLiteral("17"));
    QCOMPARE(feld(d, "NameWeissL_Edit")->text(), QStringLiteral("Anna"));
    QCOMPARE(feld(d, "EloWsL_Edit")->text(), QStringLiteral("1850"));
    QCOMPARE(feld(d, "NameSchwarzL_Edit")->text(), QStringLiteral("Bert"));
    QCOMPARE(feld(d, "EloSwL_Edit")->text(), QStringLiteral("2010"));
    QCOMPARE(feld(d, "ErgebnisL_Edit")->text(), QStringLiteral("1-0"));
    const QStringList beschriftungen = {"DatumLabel",       "BezeichnungLabel", "EcoLabel",
                                        "SpielortLabel",    "RundeLabel",       "NameWeissLabel",
                                        "NameSchwarzLabel", "ErgebnisLabel"};
    const QStringList texte = {"Datum", "Bezeichnung", "ECO (Eröffnung)", "Spielort",
                               "Runde", "Name Weiß",   "Name Schwarz",    "Ergebnis"};
    for (int i = 0; i < beschriftungen.size(); ++i) {
        auto* l = d.findChild<QLabel*>(beschriftungen.at(i));
        QCOMPARE(l->text(), texte.at(i));
        QVERIFY(l->minimumWidth() >= 100);
    }

    // The dialog is neither shown nor run with exec; the click goes straight to the button, and
    // result() then holds the code the dialog closed with.
    QTest::mouseClick(knopf(d, "okButton"), Qt::LeftButton);
    QCOMPARE(d.result(), 1);
    QVERIFY(gleich(kopf, beispielKopf()));
}

// The first column is the object name of the button to press, or "Esc" for the key. The second is
// the code exec must return: 0 for giving up, 5 for the wish to load a game instead.
void TestPgnSpeichernDialog::ohneSchreiben_data() {
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("ergebnis");
    QTest::newRow("cancel") << "cancelButton" << 0;
    QTest::newRow("Esc") << "Esc" << 0;
    QTest::newRow("load instead") << "ladenButton" << 5;
}
void TestPgnSpeichernDialog::ohneSchreiben() {
    QFETCH(QString, weg);
    QFETCH(int, ergebnis);
    PgnKopf kopf = beispielKopf();
    PgnSpeichernDialog d(&kopf);
    // Two fields are edited first. Without that, an unchanged record would prove nothing, since
    // writing back the old values would look the same.
    feld(d, "NameWeissL_Edit")->setText(QStringLiteral("Geändert"));
    feld(d, "RundeL_Edit")->setText(QStringLiteral("3"));
    // Has to be queued before exec, which blocks until the dialog closes. The zero timer fires
    // once the dialog's own event loop runs and then closes it from inside.
    QTimer::singleShot(0, &d, [&] {
        if (weg == QLatin1String("Esc"))
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            QTest::mouseClick(d.findChild<QToolButton*>(weg), Qt::LeftButton);
    });
    QCOMPARE(d.exec(), ergebnis);
    QVERIFY(gleich(kopf, beispielKopf()));
}

// Each row gives the keys typed, the text left in the field and the number stored by OK. A refused
// key is dropped and typing goes on: "1a2" leaves "12", and "10000" loses its fifth digit and
// leaves "1000".
void TestPgnSpeichernDialog::zahlenfelder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("angezeigt");
    QTest::addColumn<int>("gespeichert");
    QTest::newRow("round 10000 stops at 1000") << "RundeL_Edit"
                                               << "10000"
                                               << "1000" << 1000;
    QTest::newRow("round 9999") << "RundeL_Edit"
                                << "9999"
                                << "9999" << 9999;
    QTest::newRow("round letters refused") << "RundeL_Edit"
                                           << "1a2"
                                           << "12" << 12;
    // An empty field is stored as 0 and does not keep the old round 17.
    QTest::newRow("round empty") << "RundeL_Edit"
                                 << ""
                                 << "" << 0;
    // The check works on each keystroke: "500" is fine, the final 1 would make 5001 and is
    // refused, so 500 is stored. The next row shows that 5000 itself still passes.
    QTest::newRow("White Elo 5001 refused") << "EloWsL_Edit"
                                            << "5001"
                                            << "500" << 500;
    QTest::newRow("White Elo 5000") << "EloWsL_Edit"
                                    << "5000"
                                    << "5000" << 5000;
    QTest::newRow("Black Elo 0") << "EloSwL_Edit"
                                 << "0"
                                 << "0" << 0;
    QTest::newRow("Black Elo minus refused") << "EloSwL_Edit"
                                             << "-5"
                                             << "5" << 5;
}
void TestPgnSpeichernDialog::zahlenfelder() {
    QFETCH(QString, name);
    QFETCH(QString, eingabe);
    QFETCH(QString, angezeigt);
    QFETCH(int, gespeichert);
    PgnKopf kopf = beispielKopf();
    PgnSpeichernDialog d(&kopf);
    QLineEdit* e = d.findChild<QLineEdit*>(name);
    e->clear();
    // Typed key by key because setText would bypass a validator on the line edit. The clear before
    // it removes the value taken from the record, so the keys start from an empty field.
    QTest::keyClicks(e, eingabe);
    QCOMPARE(e->text(), angezeigt);
    QTest::mouseClick(knopf(d, "okButton"), Qt::LeftButton);
    // Any name other than the two listed falls through to Black's Elo, so a row for another field
    // needs its own branch here.
    const int wert = name == QLatin1String("RundeL_Edit")   ? kopf.runde
                     : name == QLatin1String("EloWsL_Edit") ? kopf.weissElo
                                                            : kopf.schwarzElo;
    QCOMPARE(wert, gespeichert);
}

// The result can be seen but not changed: the typed "0-1" has no effect, and OK stores the old
// "1-0".
void TestPgnSpeichernDialog::ergebnisNurAnzeige() {
    PgnKopf kopf = beispielKopf();
    PgnSpeichernDialog d(&kopf);
    QLineEdit* e = feld(d, "ErgebnisL_Edit");
    QVERIFY(!e->isEnabled());
    QVERIFY(e->isReadOnly());
    QTest::keyClicks(e, QStringLiteral("0-1"));
    QCOMPARE(e->text(), QStringLiteral("1-0"));
    QTest::mouseClick(knopf(d, "okButton"), Qt::LeftButton);
    QCOMPARE(kopf.ergebnis, QStringLiteral("1-0"));
}

void TestPgnSpeichernDialog::bearbeitetesOk() {
    // texts are stored as they stand, blanks included
    PgnKopf kopf = beispielKopf();
    PgnSpeichernDialog d(&kopf);
    // A leap day, so the date has to pass through the date field and back without being moved.
    d.findChild<QDateEdit*>(QStringLiteral("dateEdit"))->setDate(QDate(2024, 2, 29));
    feld(d, "BezeichnungL_Edit")->setText(QStringLiteral(" Blitz "));
    feld(d, "EcoL_Edit")->setText(QStringLiteral("B01"));
    feld(d, "SpielortL_Edit")->setText(QStringLiteral("Köln"));
    feld(d, "NameSchwarzL_Edit")->setText(QStringLiteral("Cora "));
    QTest::mouseClick(knopf(d, "okButton"), Qt::LeftButton);
    QCOMPARE(d.result(), 1);
    QCOMPARE(kopf.datum.date(), QDate(2024, 2, 29));
    QCOMPARE(kopf.bezeichnung, QStringLiteral(" Blitz "));
    QCOMPARE(kopf.eco, QStringLiteral("B01"));
    QCOMPARE(kopf.spielort, QStringLiteral("Köln"));
    QCOMPARE(kopf.schwarz, QStringLiteral("Cora "));
    // White's name was not edited and must come back as it was, next to the changed fields.
    QCOMPARE(kopf.weiss, QStringLiteral("Anna"));
}

// Both rows must bring up a message. The long plain text is compared only where the name is the
// trigger and nothing else.
void TestPgnSpeichernDialog::geheimnachricht_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("klartextErwartet");
    QTest::newRow("exactly the trigger") << "5271" << true;
    QTest::newRow("trigger inside the name") << "Herr 5271 B." << false;
}
void TestPgnSpeichernDialog::geheimnachricht() {
    QFETCH(QString, name);
    QFETCH(bool, klartextErwartet);
    int gezeigt = 0;
    QChar art;
    QString text;
    // Runs in place of the user's answer: it counts the messages, copies sign and text out of the
    // box while it still exists, and returns 1 as the answer.
    MeldeDialog::sTestAntwort = [&](MeldeDialog& m) {
        ++gezeigt;
        art = m.findChild<QLabel*>(QStringLiteral("zeichenLabel"))->text().at(0);
        text = m.findChild<Custom_TextBrowser*>()->toPlainText();
        return 1;
    };
    PgnKopf kopf = beispielKopf();
    PgnSpeichernDialog d(&kopf);
    feld(d, "NameWeissL_Edit")->setText(name);
    QTest::mouseClick(knopf(d, "okButton"), Qt::LeftButton);
    QCOMPARE(gezeigt, 1);
    QCOMPARE(art, QLatin1Char('i'));
    if (klartextErwartet) QCOMPARE(text.trimmed(), kGeheimKlartext);
    // the save counts as cancelled, though the record took the fields
    QCOMPARE(d.result(), 0);
    QCOMPARE(kopf.weiss, name);

    // a name without the trigger saves without a message
    gezeigt = 0;
    PgnKopf zweiter = beispielKopf();
    PgnSpeichernDialog e(&zweiter);
    feld(e, "NameWeissL_Edit")->setText(QStringLiteral("527"));
    QTest::mouseClick(knopf(e, "okButton"), Qt::LeftButton);
    QCOMPARE(gezeigt, 0);
    QCOMPARE(e.result(), 1);
}

void TestPgnSpeichernDialog::dateiLink() {
    PgnKopf kopf = beispielKopf();
    PgnSpeichernDialog d(&kopf);
    auto* l = d.findChild<QLabel*>(QStringLiteral("PGN_DateinameLabel"));
    // The label holds HTML. Loading it into a text document strips the tags and leaves what the
    // user reads, while the regular expression below picks the link target from the raw markup.
    QTextDocument doc;
    doc.setHtml(l->text());
    QCOMPARE(doc.toPlainText(), gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn"));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(l->text());
    QVERIFY(m.hasMatch());
    const QUrl ziel(m.captured(1));
    QCOMPARE(ziel.scheme(), QStringLiteral("file"));
    // Compared as QDir objects, so a slash at the end of one path and not the other makes no
    // difference.
    QCOMPARE(QDir(ziel.toLocalFile()), QDir(gArbeitsverzeichnis));
    QVERIFY(l->openExternalLinks());
    QVERIFY(l->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    QVERIFY(l->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
    QVERIFY(l->textInteractionFlags() & Qt::TextSelectableByMouse);

    // a click on the link hands the folder to the desktop's handler
    LinkEmpfaenger empfaenger;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &empfaenger, "oeffne");
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The window must be on screen first, so that the layout has given the label its final size.
    // The point lies 8 pixels from the left edge at half height, where the link text is.
    QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, QPoint(8, l->height() / 2));
    // Removed before the comparisons, because a failing QCOMPARE leaves the function at once and
    // would skip this line.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(empfaenger.urls.size(), 1);
    QCOMPARE(QDir(empfaenger.urls.first().toLocalFile()), QDir(gArbeitsverzeichnis));
}

void TestPgnSpeichernDialog::knoepfeUndGroesse() {
    PgnKopf kopf = beispielKopf();
    PgnSpeichernDialog d(&kopf);
    QCOMPARE(d.size(), QSize(424, 401));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QVERIFY(!(d.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(knopf(d, "okButton")->toolTip(), QStringLiteral("Partie speichern"));
    QCOMPARE(knopf(d, "cancelButton")->toolTip(), QStringLiteral("Abbruch"));
    QCOMPARE(knopf(d, "ladenButton")->toolTip(), QStringLiteral("Partie laden"));
    for (const char* n : {"okButton", "cancelButton", "ladenButton"}) {
        QVERIFY(!knopf(d, n)->icon().isNull());
        QCOMPARE(knopf(d, n)->iconSize(), QSize(30, 30));
    }
    QCOMPARE(d.findChild<QGroupBox*>(QStringLiteral("DateiNameGroupBox"))->title(),
             QStringLiteral("PGN-Dateiname"));
    QCOMPARE(feld(d, "EloWsL_Edit")->width(), 58);
    QVERIFY(feld(d, "EcoL_Edit")->maximumWidth() <= 58);
    QCOMPARE(feld(d, "EcoL_Edit")->maxLength(), 4);
}

// Generates main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT classes are declared in a source file and not in a header.
QTEST_MAIN(TestPgnSpeichernDialog)
#include "tst_pgnspeicherndialog.moc"
