/*
 * Tests PgnLadenDialog, which lists games from PGN headers and ends with a code for its caller: 1
 * to load the selected game, 100 to delete games, 101 after a change of the file source. The tests
 * build header lists with partien(), select rows, trigger buttons and then read result(),
 * holeAuswahl() or holeLoeschBereiche(). The static hooks MeldeDialog::sTestAntwort and
 * PgnLadenDialog::sTestDateiwahl answer the delete question and the file choice, so no test waits
 * for a user. Settings go to an ini file in a temporary folder; init() resets the hooks, the
 * source settings and the game file before each test and data row.
 */
#include "custom_textbrowser.h"
#include "einstellungen.h"
#include "globals.h"
#include "meldedialog.h"
#include "pgnladendialog.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using Bereiche = QList<QPair<int, int>>;
// Makes the range list usable as a test data column. The alias is needed because the comma in
// QPair<int, int> would split the macro's argument in two.
Q_DECLARE_METATYPE(Bereiche)

namespace {

// Game i starts at 100 * i and, when mitEnde, ends at 100 * i + 90 in the listed text.
QList<PgnKopf> partien(int anzahl, bool mitEnde = true) {
    QList<PgnKopf> liste;
    for (int i = 0; i < anzahl; ++i) {
        PgnKopf k;
        k.start = 100 * i;
        // -1 marks a record without a known end. Game 3, for example, runs from 300 to 390, or
        // from 300 to -1; the gap of 10 up to the next start lets the tests tell a stored end from
        // a derived one.
        k.ende = mitEnde ? 100 * i + 90 : -1;
        k.weiss = QStringLiteral("Weiss%1").arg(i);
        k.schwarz = QStringLiteral("Schwarz%1").arg(i);
        liste.append(k);
    }
    return liste;
}

// Test methods call this as ::tabelle(), because the test class has a slot of the same name that
// hides it.
QTableWidget* tabelle(QDialog& d) {
    return d.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}
QToolButton* knopf(QDialog& d, const char* name) {
    return d.findChild<QToolButton*>(QString::fromLatin1(name));
}
QRadioButton* radio(QDialog& d, const char* name) {
    return d.findChild<QRadioButton*>(QString::fromLatin1(name));
}

void waehleZeilen(QDialog& d, const QList<int>& zeilen) {
    QTableWidget* t = tabelle(d);
    // setRangeSelected() adds to the selection, so the old one is cleared first. The rows are then
    // selected in the order given, and an empty list leaves nothing selected.
    t->clearSelection();
    for (int z : zeilen)
        t->setRangeSelected(QTableWidgetSelectionRange(z, 0, z, t->columnCount() - 1), true);
}

QVariant gespeichert(const char* schluessel) {
    // Reads through a QSettings object of its own instead of gEinstellungen, so a test sees what
    // was written to the ini file and not just the value in memory. A missing key gives an invalid
    // QVariant.
    QSettings s(gArbeitsverzeichnis + kEinstellungsDatei, QSettings::IniFormat);
    return s.value(QStringLiteral("Dateien/") + QLatin1String(schluessel));
}

} // namespace

// Qt Test runs the slots in the order of declaration and pairs each one with the _data slot of the
// same name. initTestCase() runs once, init() before every test and again before every data row.
class TestPgnLadenDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void tabelle();
    void startauswahl_data();
    void startauswahl();
    void knopfRegel_data();
    void knopfRegel();
    void laden();
    void okOhneAuswahl();
    void loeschen_data();
    void loeschen();
    void loeschenAbgelehnt();
    void dateiquelle_data();
    void dateiquelle();
    void radioWechsel();
    void pfadKnopf_data();
    void pfadKnopf();

private:
    // Removed with its contents when the test object is destroyed, so the ini file and the game
    // file leave nothing behind.
    QTemporaryDir fOrdner;
};

void TestPgnLadenDialog::initTestCase() {
    QVERIFY(fOrdner.isValid());
    // The closing slash is required: file names are appended to this path without a separator.
    gArbeitsverzeichnis = fOrdner.path() + QStringLiteral("/");
    gEinstellungenSchreibbar = true;
    gSchriftNormal = 12;
}

void TestPgnLadenDialog::init() {
    MeldeDialog::sTestAntwort = nullptr;
    PgnLadenDialog::sTestDateiwahl = nullptr;
    gEinstellungen.PgnLadenAusAppVerzeichnis = true;
    gEinstellungen.PgnLadeDateiname.clear();
    // Some rows create this file and others expect it to be absent. The dateiquelle row with the
    // ampersand path, for example, follows two rows that create it. The result is ignored because
    // the file is often not there.
    QFile::remove(gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn"));
}

void TestPgnLadenDialog::tabelle() {
    QList<PgnKopf> liste = partien(2);
    PgnKopf& k = liste[0];
    k.bezeichnung = QStringLiteral("Vereinsabend");
    k.spielort = QStringLiteral("Bochum");
    k.datum = QDateTime(QDate(2023, 11, 26), QTime(0, 0));
    k.runde = 17;
    k.eco = QStringLiteral("C60");
    k.weiss = QStringLiteral("Anna");
    k.weissElo = 1850;
    k.schwarz = QStringLiteral("Bert");
    k.schwarzElo = 2010;
    k.ergebnis = QStringLiteral("1-0");
    // The second game has names and a FEN but no date and no ratings, which gives the row for the
    // checks on marked and empty fields further down.
    liste[1].fen = QStringLiteral("4k3/8/8/8/8/8/8/4K3 w - - 0 1");

    PgnLadenDialog d(QString(), liste);
    QTableWidget* t = ::tabelle(d);
    QCOMPARE(d.windowTitle(), QStringLiteral("Partie laden"));
    QCOMPARE(t->columnCount(), 11);
    QCOMPARE(t->rowCount(), 2);
    const QStringList koepfe = {"Bezeichnung", "Spielort", "Datu",         "F",   "Rund",    "ECO",
                                "Name Weiß",   "ELO",      "Name Schwarz", "ELO", "Ergebnis"};
    // The first cell and both name cells start with a blank, and the date is shown with a
    // two-digit year. The F column is empty here because this game has no FEN.
    const QStringList zellen = {" Vereinsabend", "Bochum", "26.11.23", "",     "17", "C60",
                                " Anna",         "1850",   " Bert",    "2010", "1-0"};
    const Qt::Alignment mitte = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment rechts = Qt::AlignRight | Qt::AlignVCenter;
    // An empty entry stands for an item with no text alignment of its own.
    const QList<Qt::Alignment> ausrichtung = {{}, {},     mitte, mitte,  rechts, mitte,
                                              {}, rechts, {},    rechts, mitte};
    // The two zeros are placeholders: columns 0 and 1 stretch with the window, so the loop checks
    // widths from column 2 on.
    const int breiten[11] = {0, 0, 58, 19, 49, 39, 127, 39, 127, 39, 68};
    for (int s = 0; s < 11; ++s) {
        QCOMPARE(t->horizontalHeaderItem(s)->text(), koepfe.at(s));
        QCOMPARE(t->item(0, s)->text(), zellen.at(s));
        QCOMPARE(Qt::Alignment(t->item(0, s)->textAlignment()), ausrichtung.at(s));
        QVERIFY(!(t->item(0, s)->flags() & Qt::ItemIsEditable));
        if (s >= 2) QCOMPARE(t->columnWidth(s), breiten[s]);
    }
    QCOMPARE(t->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(t->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    // a game from a FEN position is marked, its empty fields stay empty or zero
    QCOMPARE(t->item(1, 3)->text(), QStringLiteral("F"));
    // A date that was never set shows as an empty cell, whereas a rating that was never set shows
    // as 0.
    QCOMPARE(t->item(1, 2)->text(), QString());
    QCOMPARE(t->item(1, 7)->text(), QStringLiteral("0"));
    QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(d.size(), QSize(980, 653));
    QCOMPARE(knopf(d, "okButton")->toolTip(), QStringLiteral("Ausgewählte Partie laden"));
    QCOMPARE(knopf(d, "deleteButton")->toolTip(), QStringLiteral("Partie löschen"));
    QCOMPARE(knopf(d, "cancelButton")->toolTip(), QStringLiteral("Abbruch"));
    QCOMPARE(knopf(d, "pathButton")->toolTip(), QStringLiteral("Verzeichnis wählen"));
    for (const char* n : {"okButton", "deleteButton", "cancelButton", "pathButton"})
        QVERIFY(!knopf(d, n)->icon().isNull());
}

void TestPgnLadenDialog::startauswahl_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<bool>("gewaehlt");
    // A single game is selected from the start, so it can be loaded or deleted at once. With
    // several games the user has to choose first, and both buttons start disabled.
    QTest::newRow("one game") << 1 << true;
    QTest::newRow("several games") << 4 << false;
    QTest::newRow("no game") << 0 << false;
}
void TestPgnLadenDialog::startauswahl() {
    QFETCH(int, anzahl);
    QFETCH(bool, gewaehlt);
    PgnLadenDialog d(QString(), partien(anzahl));
    QCOMPARE(::tabelle(d)->selectionModel()->selectedRows().size(), gewaehlt ? 1 : 0);
    QCOMPARE(knopf(d, "okButton")->isEnabled(), gewaehlt);
    QCOMPARE(knopf(d, "deleteButton")->isEnabled(), gewaehlt);
    QVERIFY(knopf(d, "cancelButton")->isEnabled());
}

void TestPgnLadenDialog::knopfRegel_data() {
    QTest::addColumn<QList<int>>("zeilen");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("loeschen");
    QTest::newRow("none") << QList<int>{} << false << false;
    QTest::newRow("one") << QList<int>{3} << true << true;
    // Loading needs exactly one row, deleting at least one.
    QTest::newRow("three") << QList<int>{0, 1, 4} << false << true;
}
void TestPgnLadenDialog::knopfRegel() {
    QFETCH(QList<int>, zeilen);
    QFETCH(bool, ok);
    QFETCH(bool, loeschen);
    PgnLadenDialog d(QString(), partien(6));
    // Row 2 is selected first so that every row of test data arrives as a change from a state with
    // both buttons enabled. For "none" this checks that they are switched off again, not just that
    // they started off.
    waehleZeilen(d, {2});
    waehleZeilen(d, zeilen);
    QCOMPARE(knopf(d, "okButton")->isEnabled(), ok);
    QCOMPARE(knopf(d, "deleteButton")->isEnabled(), loeschen);
}

void TestPgnLadenDialog::laden() {
    PgnLadenDialog d(QString(), partien(5));
    waehleZeilen(d, {2});
    // A click on a disabled button has no effect, so this also relies on the single selected row
    // having enabled it.
    QTest::mouseClick(knopf(d, "okButton"), Qt::LeftButton);
    QCOMPARE(d.result(), 1);
    QCOMPARE(d.holeAuswahl().weiss, QStringLiteral("Weiss2"));

    // a double-click chooses the row under the pointer
    PgnLadenDialog e(QString(), partien(5));
    e.show();
    // The item positions used below are reliable once the window is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QTableWidget* t = ::tabelle(e);
    // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not to
    // the table. Column 6 is arbitrary; the row decides, and row 3 must return Schwarz3.
    const QPoint p = t->visualItemRect(t->item(3, 6)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QCOMPARE(e.result(), 1);
    QCOMPARE(e.holeAuswahl().schwarz, QStringLiteral("Schwarz3"));
}

void TestPgnLadenDialog::okOhneAuswahl() {
    PgnLadenDialog d(QString(), partien(3));
    QSignalSpy ende(&d, &QDialog::finished);
    // The slots are called by name because the disabled button would not pass on a click.
    // invokeMethod() returns false if the slot is missing or its signature differs, so a renamed
    // slot fails here.
    QVERIFY(QMetaObject::invokeMethod(&d, "OkClick"));
    QVERIFY(QMetaObject::invokeMethod(&d, "on_tableWidget_doubleClicked",
                                      Q_ARG(QModelIndex, QModelIndex())));
    // Without a selection both slots must return without ending the dialog; even a double-click
    // with an invalid index changes nothing.
    QCOMPARE(ende.count(), 0);
}

void TestPgnLadenDialog::loeschen_data() {
    QTest::addColumn<QList<int>>("zeilen");
    QTest::addColumn<bool>("mitEnde");
    QTest::addColumn<QString>("frage");
    QTest::addColumn<Bereiche>("bereiche");
    using B = Bereiche;
    QTest::newRow("one") << QList<int>{1} << true << "Möchten Sie die ausgewählte Partie löschen?"
                         << B{{100, 190}};
    // The ranges come back in descending order, whatever the order of selection: rows 4, 0, 2 give
    // 400, 200, 0. Text cut out in this order does not shift the ranges that are still to come.
    QTest::newRow("rows 5 and 2") << QList<int>{5, 2} << true
                                  << "Möchten Sie die 2  Partie(n) löschen?"
                                  << B{{500, 590}, {200, 290}};
    QTest::newRow("three") << QList<int>{4, 0, 2} << true << "Möchten Sie die 3  Partie(n) löschen?"
                           << B{{400, 490}, {200, 290}, {0, 90}};
    // records without their end: up to the next game's start, the last to the end
    QTest::newRow("last game without end")
        << QList<int>{6, 3} << false << "Möchten Sie die 2  Partie(n) löschen?"
        << B{{600, -1}, {300, 399}};
}
void TestPgnLadenDialog::loeschen() {
    QFETCH(QList<int>, zeilen);
    QFETCH(bool, mitEnde);
    QFETCH(QString, frage);
    QFETCH(Bereiche, bereiche);
    QString gefragt;
    bool mitNein = false;
    // The hook captures locals by reference, so it must not be called after this function returns;
    // init() clears it before the next row. Its return value 1 confirms the deletion.
    MeldeDialog::sTestAntwort = [&](MeldeDialog& m) {
        gefragt = m.findChild<Custom_TextBrowser*>()->toPlainText().trimmed();
        // isHidden() reports the button's own state, while isVisible() would also depend on the
        // message dialog being on screen.
        mitNein = !m.findChild<QToolButton*>(QStringLiteral("cancelButton"))->isHidden();
        return 1;
    };
    PgnLadenDialog d(QString(), partien(7, mitEnde));
    waehleZeilen(d, zeilen);
    QTest::mouseClick(knopf(d, "deleteButton"), Qt::LeftButton);
    // the rendered question shows runs of blanks as one
    QCOMPARE(gefragt, frage.simplified());
    QVERIFY(mitNein);
    QCOMPARE(d.result(), 100);
    // The dialog reports the ranges and leaves the removal to its caller.
    QCOMPARE(d.holeLoeschBereiche(), bereiche);
}

void TestPgnLadenDialog::loeschenAbgelehnt() {
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 0; };
    PgnLadenDialog d(QString(), partien(4));
    QSignalSpy ende(&d, &QDialog::finished);
    waehleZeilen(d, {1, 2});
    QTest::mouseClick(knopf(d, "deleteButton"), Qt::LeftButton);
    // After a refusal the dialog stays open, hands out no ranges and keeps both rows selected, so
    // the user can go on from there.
    QCOMPARE(ende.count(), 0);
    QVERIFY(d.holeLoeschBereiche().isEmpty());
    QCOMPARE(::tabelle(d)->selectionModel()->selectedRows().size(), 2);
}

void TestPgnLadenDialog::dateiquelle_data() {
    QTest::addColumn<bool>("spieldateiDa");
    QTest::addColumn<QString>("gewaehlteDatei");
    QTest::addColumn<bool>("ausArbeitsordner");
    // The application folder stays the checked source here although its button is disabled for
    // lack of a file.
    QTest::newRow("no game file, no chosen file") << false << "" << true;
    QTest::newRow("game file and chosen file") << true << "/daten/partien.pgn" << true;
    QTest::newRow("chosen file is the source") << true << "/daten/partien.pgn" << false;
    QTest::newRow("path with an ampersand") << false << "/daten/A&B.pgn" << false;
}
void TestPgnLadenDialog::dateiquelle() {
    QFETCH(bool, spieldateiDa);
    QFETCH(QString, gewaehlteDatei);
    QFETCH(bool, ausArbeitsordner);
    const QString spieldatei = gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn");
    if (spieldateiDa) {
        QFile f(spieldatei);
        // Opening for writing creates an empty file, which is enough: the button depends on the
        // file being there, not on its content.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    gEinstellungen.PgnLadeDateiname = gewaehlteDatei;
    gEinstellungen.PgnLadenAusAppVerzeichnis = ausArbeitsordner;
    PgnLadenDialog d(QString(), partien(2));
    QCOMPARE(radio(d, "ApplDirRadio")->text(), spieldatei);
    QCOMPARE(radio(d, "ApplDirRadio")->isEnabled(), spieldateiDa);
    // The dialog is never shown in this test, so isHidden() is used; isVisible() would be false
    // for every child.
    QCOMPARE(radio(d, "PgnDirRadio")->isHidden(), gewaehlteDatei.isEmpty());
    // the button shows the path as it stands ("&&" is a shown "&")
    if (!gewaehlteDatei.isEmpty())
        QCOMPARE(radio(d, "PgnDirRadio")->text(),
                 QString(gewaehlteDatei).replace(QLatin1Char('&'), QStringLiteral("&&")));
    QCOMPARE(radio(d, "ApplDirRadio")->isChecked(), ausArbeitsordner);
    QCOMPARE(radio(d, "PgnDirRadio")->isChecked(), !ausArbeitsordner);
    QVERIFY(d.findChild<QPlainTextEdit*>(QStringLiteral("DateinamePlainTextEdit"))->isHidden());
    QCOMPARE(d.findChild<QGroupBox*>(QStringLiteral("DateiNameGroupBox"))->title(),
             QStringLiteral("PGN-Dateiname"));
    // presetting the buttons did not end the dialog
    QCOMPARE(d.result(), 0);
}

void TestPgnLadenDialog::radioWechsel() {
    QFile f(gArbeitsverzeichnis + QStringLiteral("Kormeta.pgn"));
    // The file must exist, or ApplDirRadio would be disabled and its click() would do nothing.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    gEinstellungen.PgnLadeDateiname = QStringLiteral("/daten/partien.pgn");
    gEinstellungen.PgnLadenAusAppVerzeichnis = true;

    // the checked button again: nothing happens
    PgnLadenDialog d(QString(), partien(2));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QSignalSpy ende(&d, &QDialog::finished);
    radio(d, "ApplDirRadio")->click();
    QCOMPARE(ende.count(), 0);
    // the other one: the chosen file is the source now, written at once
    radio(d, "PgnDirRadio")->click();
    QCOMPARE(d.result(), 101);
    QCOMPARE(ende.count(), 1);
    QCOMPARE(gEinstellungen.PgnLadenAusAppVerzeichnis, false);
    QCOMPARE(gespeichert("PgnLadenAusAppVerzeichnis").toBool(), false);

    // This dialog starts from the state the first one left: PgnDirRadio is the checked source, so
    // clicking ApplDirRadio is a real change back.
    PgnLadenDialog e(QString(), partien(2));
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    radio(e, "ApplDirRadio")->click();
    QCOMPARE(e.result(), 101);
    QCOMPARE(gEinstellungen.PgnLadenAusAppVerzeichnis, true);
    QCOMPARE(gespeichert("PgnLadenAusAppVerzeichnis").toBool(), true);
}

void TestPgnLadenDialog::pfadKnopf_data() {
    QTest::addColumn<QString>("wahl");
    QTest::newRow("file chosen") << "/daten/neu/turnier.pgn";
    QTest::newRow("cancelled") << "";
}
void TestPgnLadenDialog::pfadKnopf() {
    QFETCH(QString, wahl);
    gEinstellungen.PgnLadeDateiname = QStringLiteral("/daten/alt.pgn");
    gEinstellungen.PgnLadenAusAppVerzeichnis = true;
    // Writes the old values to the ini file first, so the new ones read back below must come from
    // the dialog.
    schreibeEinstellungen();
    PgnLadenDialog d(QString(), partien(2));
    QWidget* eltern = nullptr;
    PgnLadenDialog::sTestDateiwahl = [&](QWidget* p) {
        // Records the parent widget passed in, which must be the dialog itself. An empty return
        // value stands for a cancelled choice and must leave the dialog open and the settings as
        // they were.
        eltern = p;
        return wahl;
    };
    QSignalSpy ende(&d, &QDialog::finished);
    QTest::mouseClick(knopf(d, "pathButton"), Qt::LeftButton);
    QCOMPARE(eltern, &d);
    if (wahl.isEmpty()) {
        QCOMPARE(ende.count(), 0);
        QCOMPARE(gEinstellungen.PgnLadeDateiname, QStringLiteral("/daten/alt.pgn"));
        QCOMPARE(gEinstellungen.PgnLadenAusAppVerzeichnis, true);
    } else {
        QCOMPARE(d.result(), 101);
        // The path is stored with the platform's separators, so on Windows the expected value has
        // backslashes. Choosing a file also makes it the source, which is why the flag turns
        // false.
        QCOMPARE(gEinstellungen.PgnLadeDateiname, QDir::toNativeSeparators(wahl));
        QCOMPARE(gEinstellungen.PgnLadenAusAppVerzeichnis, false);
        QCOMPARE(gespeichert("PgnLadeDateiname").toString(), QDir::toNativeSeparators(wahl));
        QCOMPARE(gespeichert("PgnLadenAusAppVerzeichnis").toBool(), false);
    }
}

QTEST_MAIN(TestPgnLadenDialog)
#include "tst_pgnladendialog.moc"
