#include "einstellungen.h"
#include "globals.h"
#include "spielhilfen.h"

#include <QtTest>

class TestEinstellungen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void standardwerte();
    void standardname_data();
    void standardname();
    void teilweiseDatei();
    void umwandlungen();
    void leererNameBleibt();
    void rundreise();
    void nichtSchreibbar();
    void ohneSchreibbarenOrdner();

private:
    QTemporaryDir fDir;
};

void TestEinstellungen::init() {
    QVERIFY(fDir.isValid());
    gArbeitsverzeichnis = fDir.path() + QLatin1Char('/');
    gEinstellungenSchreibbar = true;
    QFile::remove(iniPfad());
    gEinstellungen = Einstellungen();
    qputenv("USER", "tester");
}

void TestEinstellungen::standardwerte() {
    leseEinstellungen();
    const Einstellungen& e = gEinstellungen;
    QCOMPARE(e.HauptfensterPositionX, 20);
    QCOMPARE(e.HauptfensterPositionY, 50);
    QCOMPARE(e.HauptfensterBreite, 950);
    QCOMPARE(e.HauptfensterHoehe, 692);
    QCOMPARE(e.Sprache, -1);
    QCOMPARE(e.NameMensch1, QStringLiteral("tester"));
    QCOMPARE(e.NameMensch2, QStringLiteral("Human"));
    QCOMPARE(e.grosseSchrift, false);
    QCOMPARE(e.Brettdesign, 1);
    QCOMPARE(e.markiereLetztenZug, true);
    QCOMPARE(e.WerFaengtAn, 2);
    QCOMPARE(e.AnzahlStarts, 0);
    QCOMPARE(e.StartEnde, 7);
    QCOMPARE(e.Eroeffnung, true);
    QCOMPARE(e.Zufall, 30);
    QCOMPARE(e.QuandelZeit, 7);
    QCOMPARE(e.HTML_Wertetabelle, false);
    QCOMPARE(e.Schwierigkeit, 3);
    QCOMPARE(e.PgnAutoLaden, true);
    QCOMPARE(e.HinweisDatenverlust, true);
    QCOMPARE(e.PgnLadenAusAppVerzeichnis, true);
    QCOMPARE(e.PgnLadeDateiname, QString());
    QCOMPARE(e.Rundenzaehler, 0);

    // a first write produces a complete file with the four groups
    schreibeEinstellungen();
    QSettings s(iniPfad(), QSettings::IniFormat);
    QCOMPARE(s.childGroups().size(), 4);
    QCOMPARE(s.allKeys().size(), 23);
}

void TestEinstellungen::standardname_data() {
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("username");
    QTest::addColumn<QString>("name");
    QTest::newRow("USER") << QByteArray("anna") << QByteArray("bert") << "anna";
    QTest::newRow("USERNAME when USER is empty") << QByteArray() << QByteArray("bert") << "bert";
    QTest::newRow("Human when both are empty") << QByteArray() << QByteArray() << "Human";
    QTest::newRow("simplified and cut to 20") << QByteArray("  Maria   von  der Langen Strasse  ")
                                              << QByteArray() << "Maria von der Langen";
}
void TestEinstellungen::standardname() {
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, username);
    QFETCH(QString, name);
    qputenv("USER", user);
    qputenv("USERNAME", username);
    QCOMPARE(standardName(), name);
}

void TestEinstellungen::teilweiseDatei() {
    schreibeDatei("[Bewertung]\nZufall=55\n[Allgemein]\nAnzahlStarts=4\n");
    leseEinstellungen();
    QCOMPARE(gEinstellungen.Zufall, 55);
    QCOMPARE(gEinstellungen.AnzahlStarts, 4);
    QCOMPARE(gEinstellungen.QuandelZeit, 7);
    schreibeEinstellungen();
    QSettings s(iniPfad(), QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("Bewertung/QuandelZeit")).toInt(), 7);
    QCOMPARE(s.value(QStringLiteral("Bewertung/Zufall")).toInt(), 55);
}

void TestEinstellungen::umwandlungen() {
    schreibeDatei(
        "[Allgemein]\ngrosseSchrift=yes\nmarkiereLetztenZug=FALSE\nBrettdesign=abc\nSprache=7\n"
        "[Dateien]\nPgnAutoLaden=0\nRundenzaehler=12x\n");
    leseEinstellungen();
    QCOMPARE(gEinstellungen.grosseSchrift, true);
    QCOMPARE(gEinstellungen.markiereLetztenZug, false);
    QCOMPARE(gEinstellungen.Brettdesign, 0);
    QCOMPARE(gEinstellungen.Sprache, 7); // no range check when reading
    QCOMPARE(gEinstellungen.PgnAutoLaden, false);
    QCOMPARE(gEinstellungen.Rundenzaehler, 0);
}

void TestEinstellungen::leererNameBleibt() {
    schreibeDatei("[Allgemein]\nNameMensch1=\n");
    leseEinstellungen();
    QCOMPARE(gEinstellungen.NameMensch1, QString());
}

void TestEinstellungen::rundreise() {
    leseEinstellungen();
    gEinstellungen.NameMensch1 = QString::fromUtf8("Şükrü Çağlar, \"=x\"");
    gEinstellungen.PgnLadeDateiname = QStringLiteral("/home/x/Partien mit Leerzeichen.pgn");
    gEinstellungen.Schwierigkeit = 6;
    gEinstellungen.HTML_Wertetabelle = true;
    gEinstellungen.Sprache = 3;
    const Einstellungen vorher = gEinstellungen;
    schreibeEinstellungen();
    gEinstellungen = Einstellungen();
    leseEinstellungen();
    QCOMPARE(gEinstellungen.NameMensch1, vorher.NameMensch1);
    QCOMPARE(gEinstellungen.PgnLadeDateiname, vorher.PgnLadeDateiname);
    QCOMPARE(gEinstellungen.Schwierigkeit, 6);
    QCOMPARE(gEinstellungen.HTML_Wertetabelle, true);
    QCOMPARE(gEinstellungen.Sprache, 3);
}

void TestEinstellungen::nichtSchreibbar() {
    schreibeDatei("[Bewertung]\nZufall=55\n");
    const QByteArray vorher = [] {
        QFile f(iniPfad());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    gEinstellungenSchreibbar = false;
    gEinstellungen.Zufall = 99;
    schreibeEinstellungen();
    QFile f(iniPfad());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), vorher);
}

void TestEinstellungen::ohneSchreibbarenOrdner() {
    // without a writable folder the language defaults to German instead of asking
    gEinstellungenSchreibbar = false;
    leseEinstellungen();
    QCOMPARE(gEinstellungen.Sprache, 0);
}

QTEST_GUILESS_MAIN(TestEinstellungen)
#include "tst_einstellungen.moc"
