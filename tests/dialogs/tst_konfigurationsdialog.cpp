/*
 * Tests the settings dialog against the global record gEinstellungen and the ini file in a
 * temporary folder. init builds a known record and a fresh folder before every row, the test fills
 * widgets, and exec() is mostly answered by the function in sTestAntwort, which presses a button
 * in place of a user. OK has to carry the entries into the record, the file and the loaded
 * language, while Cancel has to leave all three alone. The globals are shared by all tests, so
 * init must set each one that a test changes.
 */
#include "einstellungen.h"
#include "globals.h"
#include "konfigurationsdialog.h"
#include "languages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

namespace {
// Ends the whole run with the widget's name when it is missing, so callers can use the result
// without a null check.
template <typename T> T* kind(QObject& d, const char* name) {
    T* w = d.findChild<T*>(QLatin1String(name));
    if (!w) qFatal("widget %s missing", name);
    return w;
}

// Fits sTestAntwort as it is and also ends a longer answer that fills widgets first. The result is
// 1 after OK and 0 after Cancel.
int drueckeOk(KonfigurationsDialog& d) {
    kind<QToolButton>(d, "okButton")->click();
    return d.result();
}
int drueckeAbbruch(KonfigurationsDialog& d) {
    kind<QToolButton>(d, "cancelButton")->click();
    return d.result();
}

// Every field of the record, so that "nothing else changed" can be compared at once.
QVariantList felder(const Einstellungen& e) {
    // A field missing from this list could change unnoticed, so a new member of Einstellungen
    // needs an entry here as well.
    return {e.AnzahlStarts,
            e.StartEnde,
            e.Schwierigkeit,
            e.grosseSchrift,
            e.Brettdesign,
            e.markiereLetztenZug,
            e.WerFaengtAn,
            e.NameMensch1,
            e.NameMensch2,
            e.Eroeffnung,
            e.Zufall,
            e.QuandelZeit,
            e.Sprache,
            e.HTML_Wertetabelle,
            e.PgnAutoLaden,
            e.PgnLadeDateiname,
            e.PgnLadenAusAppVerzeichnis,
            e.Rundenzaehler,
            e.HinweisDatenverlust,
            e.HauptfensterPositionX,
            e.HauptfensterPositionY,
            e.HauptfensterBreite,
            e.HauptfensterHoehe};
}
} // namespace

class TestKonfigurationsDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void zeigtGespeichertes();
    void okSpeichertZwoelf();
    void abbruchAendertNichts_data();
    void abbruchAendertNichts();
    void schriftGeaendert_data();
    void schriftGeaendert();
    void zahlen_data();
    void zahlen();
    void pruefer_data();
    void pruefer();
    void strengesSpiel();
    void ungueltigeAuswahl();
    void langerName();
    void verweis_data();
    void verweis();

private:
    QTemporaryDir* fOrdner = nullptr;
    // Relies on gArbeitsverzeichnis ending with a slash, which init adds.
    QString iniPfad() const { return gArbeitsverzeichnis + QStringLiteral("Kormeta.ini"); }
};

void TestKonfigurationsDialog::init() {
    // The hook is static and outlives a test, so it is cleared here: the Esc row needs the real
    // modal loop.
    KonfigurationsDialog::sTestAntwort = nullptr;
    fOrdner = new QTemporaryDir;
    QVERIFY(fOrdner->isValid());
    gArbeitsverzeichnis = fOrdner->path() + QLatin1Char('/');
    gEinstellungenSchreibbar = true;
    gStrengesSpiel = 0;
    gSchriftNormal = 12;
    // Twelve of these values differ from what okSpeichertZwoelf enters, so a field that OK forgets
    // shows up there. Others, such as Schwierigkeit 4 and AnzahlStarts 11, are not edited and must
    // come through unchanged.
    Einstellungen e;
    e.Sprache = 0;
    e.NameMensch1 = QStringLiteral("Ida");
    e.NameMensch2 = QStringLiteral("Zweiter");
    e.grosseSchrift = false;
    e.markiereLetztenZug = true;
    e.Brettdesign = 1;
    e.PgnAutoLaden = true;
    e.HinweisDatenverlust = true;
    e.WerFaengtAn = 2;
    e.StartEnde = 7;
    e.Zufall = 30;
    e.QuandelZeit = 7;
    e.HTML_Wertetabelle = false;
    e.Eroeffnung = true;
    e.Schwierigkeit = 4;
    e.AnzahlStarts = 11;
    e.Rundenzaehler = 5;
    e.PgnLadeDateiname = QStringLiteral("x.pgn");
    gEinstellungen = e;
    QVERIFY(Languages::instance()->ladeSprache(0).isEmpty());
}

void TestKonfigurationsDialog::cleanup() {
    // Deleting the QTemporaryDir also removes the folder with its ini file. QtTest calls cleanup
    // after a failed row too.
    delete fOrdner;
    fOrdner = nullptr;
}

// The combo boxes use the stored number as index, so WerFaengtAn 2 selects the last of three
// entries.
void TestKonfigurationsDialog::zeigtGespeichertes() {
    KonfigurationsDialog d;
    QCOMPARE(kind<QComboBox>(d, "SpracheComboBox")->count(), 4);
    QCOMPARE(kind<QComboBox>(d, "SpracheComboBox")->currentText(), QStringLiteral("Deutsch"));
    QCOMPARE(kind<QComboBox>(d, "SpracheComboBox")->itemText(2), QStringLiteral("Français"));
    QCOMPARE(kind<QLineEdit>(d, "NameEdit")->text(), QStringLiteral("Ida"));
    QVERIFY(!kind<QCheckBox>(d, "GrosseSchriftCheckBox")->isChecked());
    QVERIFY(kind<QCheckBox>(d, "MarkiereZugCheckBox")->isChecked());
    QCOMPARE(kind<QComboBox>(d, "BrettDesignComboBox")->currentIndex(), 1);
    QCOMPARE(kind<QComboBox>(d, "AnfangComboBox")->currentIndex(), 2);
    QCOMPARE(kind<QComboBox>(d, "AnfangComboBox")->count(), 3);
    QCOMPARE(kind<QLineEdit>(d, "StartphaseEdit")->text(), QStringLiteral("7"));
    QCOMPARE(kind<QLineEdit>(d, "ZufallEdit")->text(), QStringLiteral("30"));
    QCOMPARE(kind<QLineEdit>(d, "QuandelZeitEdit")->text(), QStringLiteral("7"));
    QVERIFY(kind<QLineEdit>(d, "QuandelZeitEdit")->isEnabled());
    QCOMPARE(kind<QLabel>(d, "SpracheLabel")->text(), QStringLiteral("Sprache (Language)"));
    // A dialog that has not been confirmed reports no font change.
    QVERIFY(!d.holeSchriftGeaendert());
}

void TestKonfigurationsDialog::okSpeichertZwoelf() {
    // Runs during exec(), when the widgets already show the stored values, so these entries are
    // what OK finds.
    KonfigurationsDialog::sTestAntwort = [](KonfigurationsDialog& d) {
        kind<QComboBox>(d, "SpracheComboBox")->setCurrentIndex(1);
        kind<QLineEdit>(d, "NameEdit")->setText(QStringLiteral(" Ada "));
        kind<QCheckBox>(d, "GrosseSchriftCheckBox")->setChecked(true);
        kind<QCheckBox>(d, "MarkiereZugCheckBox")->setChecked(false);
        kind<QComboBox>(d, "BrettDesignComboBox")->setCurrentIndex(0);
        kind<QCheckBox>(d, "AutoLadenCheckBox")->setChecked(false);
        kind<QCheckBox>(d, "HinweisDatenverlustCheckBox")->setChecked(false);
        kind<QComboBox>(d, "AnfangComboBox")->setCurrentIndex(1);
        kind<QLineEdit>(d, "StartphaseEdit")->setText(QStringLiteral("5"));
        kind<QLineEdit>(d, "ZufallEdit")->setText(QStringLiteral("44"));
        kind<QLineEdit>(d, "QuandelZeitEdit")->setText(QStringLiteral("12"));
        kind<QCheckBox>(d, "WertetabelleCheckBox")->setChecked(true);
        return drueckeOk(d);
    };
    // Copied before exec() changes the record. The twelve assignments are the whole expected
    // difference; felder shows that everything else stayed the same.
    Einstellungen erwartet = gEinstellungen;
    erwartet.Sprache = 1;
    // The spaces around the name are expected back, so the dialog must not trim it.
    erwartet.NameMensch1 = QStringLiteral(" Ada ");
    erwartet.grosseSchrift = true;
    erwartet.markiereLetztenZug = false;
    erwartet.Brettdesign = 0;
    erwartet.PgnAutoLaden = false;
    erwartet.HinweisDatenverlust = false;
    erwartet.WerFaengtAn = 1;
    erwartet.StartEnde = 5;
    erwartet.Zufall = 44;
    erwartet.QuandelZeit = 12;
    erwartet.HTML_Wertetabelle = true;

    KonfigurationsDialog d;
    QCOMPARE(d.exec(), 1);
    QVERIFY(d.holeSchriftGeaendert());
    QCOMPARE(felder(gEinstellungen), felder(erwartet));

    // written to the file, and the chosen language is loaded
    QSettings ini(iniPfad(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Allgemein/Sprache")).toInt(), 1);
    QCOMPARE(ini.value(QStringLiteral("Allgemein/NameMensch1")).toString(),
             QStringLiteral(" Ada "));
    QCOMPARE(ini.value(QStringLiteral("Allgemein/WerFaengtAn")).toInt(), 1);
    QCOMPARE(ini.value(QStringLiteral("Bewertung/Zufall")).toInt(), 44);
    QCOMPARE(ini.value(QStringLiteral("Bewertung/QuandelZeit")).toInt(), 12);
    // Not edited above: the untouched part of the record has to reach the file too.
    QCOMPARE(ini.value(QStringLiteral("Bewertung/Schwierigkeit")).toInt(), 4);
    QCOMPARE(ini.value(QStringLiteral("Dateien/PgnAutoLaden")).toBool(), false);
    // The text passed in differs from the expected one, so simply handing it back would fail; the
    // English text must be loaded.
    QCOMPARE(Languages::instance()->text(410, QStringLiteral("Wandlung")),
             QStringLiteral("change"));
}

void TestKonfigurationsDialog::abbruchAendertNichts_data() {
    QTest::addColumn<bool>("mitEsc");
    QTest::newRow("Abbruch-Knopf") << false;
    QTest::newRow("Esc") << true;
}

void TestKonfigurationsDialog::abbruchAendertNichts() {
    QFETCH(bool, mitEsc);
    const QVariantList vorher = felder(gEinstellungen);
    KonfigurationsDialog d;
    kind<QComboBox>(d, "SpracheComboBox")->setCurrentIndex(3);
    kind<QLineEdit>(d, "NameEdit")->setText(QStringLiteral("Neu"));
    kind<QCheckBox>(d, "GrosseSchriftCheckBox")->setChecked(true);
    kind<QLineEdit>(d, "ZufallEdit")->setText(QStringLiteral("99"));
    int ergebnis = -1;
    if (mitEsc) {
        // The timer fires only once exec() runs its event loop, so the key press reaches an open
        // dialog. The hook is still null from init in this branch.
        QTimer::singleShot(0, &d, [&d] {
            QApplication::setActiveWindow(&d);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        ergebnis = d.exec();
    } else {
        KonfigurationsDialog::sTestAntwort = drueckeAbbruch;
        ergebnis = d.exec();
    }
    QCOMPARE(ergebnis, 0);
    QVERIFY(!d.holeSchriftGeaendert());
    QCOMPARE(felder(gEinstellungen), vorher);
    // The folder was new for this row, so an ini file in it would show that Cancel had saved.
    QVERIFY(!QFile::exists(iniPfad()));
    // The German text must still be loaded although entry 3 was selected in the dialog.
    QCOMPARE(Languages::instance()->text(410, QStringLiteral("x")), QStringLiteral("Wandlung"));
}

void TestKonfigurationsDialog::schriftGeaendert_data() {
    QTest::addColumn<bool>("gespeichert");
    QTest::addColumn<bool>("angehakt");
    QTest::addColumn<bool>("geaendert");
    // What counts is whether the stored and the ticked state differ, not whether the box is
    // ticked: true and true give false.
    QTest::newRow("eingeschaltet") << false << true << true;
    QTest::newRow("aus bleibt aus") << false << false << false;
    QTest::newRow("an bleibt an") << true << true << false;
    QTest::newRow("ausgeschaltet") << true << false << false;
}

void TestKonfigurationsDialog::schriftGeaendert() {
    QFETCH(bool, gespeichert);
    QFETCH(bool, angehakt);
    QFETCH(bool, geaendert);
    gEinstellungen.grosseSchrift = gespeichert;
    KonfigurationsDialog d;
    kind<QCheckBox>(d, "GrosseSchriftCheckBox")->setChecked(angehakt);
    KonfigurationsDialog::sTestAntwort = drueckeOk;
    QCOMPARE(d.exec(), 1);
    QCOMPARE(d.holeSchriftGeaendert(), geaendert);
    QCOMPARE(gEinstellungen.grosseSchrift, angehakt);
}

void TestKonfigurationsDialog::zahlen_data() {
    QTest::addColumn<QString>("startphase");
    QTest::addColumn<QString>("zufall");
    QTest::addColumn<QString>("quandel");
    QTest::addColumn<int>("startEnde");
    QTest::addColumn<int>("zufallWert");
    QTest::addColumn<int>("quandelZeit");
    // Empty fields count as 0, but the computing time is raised to at least 1.
    QTest::newRow("alle leer") << ""
                               << ""
                               << "" << 0 << 0 << 1;
    QTest::newRow("Rechenzeit 0") << "12"
                                  << "100"
                                  << "0" << 12 << 100 << 1;
    QTest::newRow("gewoehnlich") << "3"
                                 << "0"
                                 << "99" << 3 << 0 << 99;
}

void TestKonfigurationsDialog::zahlen() {
    QFETCH(QString, startphase);
    QFETCH(QString, zufall);
    QFETCH(QString, quandel);
    KonfigurationsDialog d;
    // setText is not held back by a validator as typing is, so empty fields and a 0 reach the code
    // behind OK.
    kind<QLineEdit>(d, "StartphaseEdit")->setText(startphase);
    kind<QLineEdit>(d, "ZufallEdit")->setText(zufall);
    kind<QLineEdit>(d, "QuandelZeitEdit")->setText(quandel);
    KonfigurationsDialog::sTestAntwort = drueckeOk;
    QCOMPARE(d.exec(), 1);
    QTEST(gEinstellungen.StartEnde, "startEnde");
    QTEST(gEinstellungen.Zufall, "zufallWert");
    QTEST(gEinstellungen.QuandelZeit, "quandelZeit");
}

void TestKonfigurationsDialog::pruefer_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("steht");
    // The 1 is accepted and the 3 is refused because 13 is above the limit of 12, so 1 stays. In
    // the same way 101 stops at 10 under a limit of 100.
    QTest::newRow("Startphase 13") << "StartphaseEdit"
                                   << "13"
                                   << "1";
    QTest::newRow("Startphase 12") << "StartphaseEdit"
                                   << "12"
                                   << "12";
    QTest::newRow("Zufall 101") << "ZufallEdit"
                                << "101"
                                << "10";
    QTest::newRow("Zufall 100") << "ZufallEdit"
                                << "100"
                                << "100";
    // The minus sign is refused on its own, while the digit after it is taken.
    QTest::newRow("Startphase minus") << "StartphaseEdit"
                                      << "-3"
                                      << "3";
    QTest::newRow("Zufall minus") << "ZufallEdit"
                                  << "-"
                                  << "";
    QTest::newRow("Rechenzeit minus") << "QuandelZeitEdit"
                                      << "-9"
                                      << "9";
    QTest::newRow("Rechenzeit 99") << "QuandelZeitEdit"
                                   << "99"
                                   << "99";
}

void TestKonfigurationsDialog::pruefer() {
    QFETCH(QString, feld);
    QFETCH(QString, getippt);
    QFETCH(QString, steht);
    KonfigurationsDialog d;
    QLineEdit* e = d.findChild<QLineEdit*>(feld);
    QVERIFY(e);
    // The field starts with the stored value, which would otherwise become part of the text being
    // judged.
    e->clear();
    // Sent one key at a time, so each key is accepted or refused against the text entered so far.
    QTest::keyClicks(e, getippt);
    QCOMPARE(e->text(), steht);
}

// A strict game locks the field for the computing time. The stored 0 is shown as it is, yet OK
// stores 1, the same lower limit as in zahlen.
void TestKonfigurationsDialog::strengesSpiel() {
    gStrengesSpiel = 1;
    gEinstellungen.QuandelZeit = 0;
    KonfigurationsDialog d;
    QLineEdit* e = kind<QLineEdit>(d, "QuandelZeitEdit");
    QVERIFY(!e->isEnabled());
    QCOMPARE(e->text(), QStringLiteral("0"));
    KonfigurationsDialog::sTestAntwort = drueckeOk;
    QCOMPARE(d.exec(), 1);
    QCOMPARE(gEinstellungen.QuandelZeit, 1);
}

// -1 is the index of a combo box without a selection. Such stored values must survive OK and not
// turn into entry 0.
void TestKonfigurationsDialog::ungueltigeAuswahl() {
    gEinstellungen.Sprache = -1;
    gEinstellungen.Brettdesign = -1;
    gEinstellungen.WerFaengtAn = -1;
    KonfigurationsDialog d;
    QCOMPARE(kind<QComboBox>(d, "SpracheComboBox")->currentIndex(), -1);
    KonfigurationsDialog::sTestAntwort = drueckeOk;
    QCOMPARE(d.exec(), 1);
    QCOMPARE(gEinstellungen.Sprache, -1);
    QCOMPARE(gEinstellungen.Brettdesign, -1);
    QCOMPARE(gEinstellungen.WerFaengtAn, -1);
}

// The text has 26 letters and 10 digits, 36 characters, and the field keeps 30, up to Z0123. OK
// alone then stores the shortened name, even if nobody has edited it.
void TestKonfigurationsDialog::langerName() {
    const QString lang = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    gEinstellungen.NameMensch1 = lang;
    KonfigurationsDialog d;
    QCOMPARE(kind<QLineEdit>(d, "NameEdit")->text(), lang.left(30));
    KonfigurationsDialog::sTestAntwort = drueckeOk;
    QCOMPARE(d.exec(), 1);
    QCOMPARE(gEinstellungen.NameMensch1, lang.left(30));
}

void TestKonfigurationsDialog::verweis_data() {
    QTest::addColumn<bool>("mitOrdner");
    QTest::newRow("Arbeitsordner") << true;
    QTest::newRow("kein Ordner") << false;
}

void TestKonfigurationsDialog::verweis() {
    QFETCH(bool, mitOrdner);
    if (!mitOrdner) {
        // Without a working folder the link text is expected to be the bare file name.
        gArbeitsverzeichnis.clear();
        gEinstellungenSchreibbar = false;
    }
    KonfigurationsDialog d;
    QLabel* l = kind<QLabel>(d, "DateinameLabel");
    QTextDocument doc;
    // The label holds HTML; passing it through a text document strips the markup, so the visible
    // path can be compared.
    doc.setHtml(l->text());
    QCOMPARE(doc.toPlainText(), gArbeitsverzeichnis + QStringLiteral("Kormeta.ini"));
    QVERIFY(l->openExternalLinks());
    if (mitOrdner) QVERIFY(l->text().contains(QStringLiteral("file:///")));
}

// Runs the private slots in the order of their declaration. init, cleanup and the slots ending in
// _data are called around the tests and do not count as tests themselves.
QTEST_MAIN(TestKonfigurationsDialog)
#include "tst_konfigurationsdialog.moc"
