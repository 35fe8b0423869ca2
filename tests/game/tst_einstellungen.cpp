/*
 * Tests how the program's INI settings are read, checked and written back. leseEinstellungen fills
 * the global gEinstellungen from the file and returns a text for the user, which is empty when
 * there is nothing to report; schreibeEinstellungen writes the global out again. All cases share
 * one temporary folder and these globals, so init() resets them before every case. The cases go
 * from defaults and out-of-range values to files that cannot be read, which are renamed with the
 * ending ".defekt" so that a fresh file can be written. The last one runs the same path through
 * the Controller's constructor.
 */
#include "controller.h"
#include "einstellungen.h"
#include "globals.h"
#include "meldedialog.h"
#include "spielhilfen.h"

#include <QtTest>
#include <sys/stat.h>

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
    void bereiche_data();
    void bereiche();
    void unlesbareDatei_data();
    void unlesbareDatei();
    void keinFehlalarm_data();
    void keinFehlalarm();
    void nichtBeiseitezulegen();
    void waehrendDesLaufsVerdorben();
    void startMitDefekterDatei();

private:
    // Lives as long as the test object, so files other than the INI file pass from one case to the
    // next unless a test removes them.
    QTemporaryDir fDir;
};

// Qt Test calls this before every test function and every data row. The folder path must end in
// '/', and USER is fixed because the default player name is taken from it.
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
    // -1 means that no language has been chosen yet.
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
    // One key for each of the 23 fields compared above, so a field that is read but never written
    // would show up here.
    QCOMPARE(s.allKeys().size(), 23);
}

void TestEinstellungen::standardname_data() {
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("username");
    QTest::addColumn<QString>("name");
    QTest::newRow("USER") << QByteArray("anna") << QByteArray("bert") << "anna";
    QTest::newRow("USERNAME when USER is empty") << QByteArray() << QByteArray("bert") << "bert";
    QTest::newRow("Human when both are empty") << QByteArray() << QByteArray() << "Human";
    // After the runs of blanks are collapsed the text is "Maria von der Langen Strasse"; its first
    // 20 characters are 5 + 1 + 3 + 1 + 3 + 1 + 6, ending exactly after "Langen". Collapsing has
    // to come before cutting, or blanks would use up part of the 20.
    QTest::newRow("simplified and cut to 20") << QByteArray("  Maria   von  der Langen Strasse  ")
                                              << QByteArray() << "Maria von der Langen";
}
// USER wins over USERNAME, and an empty value falls through to the next source. The variables stay
// set after the test; init() restores USER, which is enough because it is asked first.
void TestEinstellungen::standardname() {
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, username);
    QFETCH(QString, name);
    qputenv("USER", user);
    qputenv("USERNAME", username);
    QCOMPARE(standardName(), name);
}

// Keys absent from the file take their defaults one by one, without disturbing those that are
// present. The following write then fills the gaps: QuandelZeit was not in the file and is stored
// as 7.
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

// Booleans are accepted as words in either case and as 0. Text that is not a whole number gives 0,
// not its leading digits: "12x" is 0, not 12.
void TestEinstellungen::umwandlungen() {
    schreibeDatei(
        "[Allgemein]\ngrosseSchrift=yes\nmarkiereLetztenZug=FALSE\nBrettdesign=abc\nSprache=7\n"
        "[Dateien]\nPgnAutoLaden=0\nRundenzaehler=12x\n");
    leseEinstellungen();
    QCOMPARE(gEinstellungen.grosseSchrift, true);
    QCOMPARE(gEinstellungen.markiereLetztenZug, false);
    // 0 is a permitted value here, so it stays and is not replaced by the default 1.
    QCOMPARE(gEinstellungen.Brettdesign, 0);
    QCOMPARE(gEinstellungen.Sprache, -1); // outside -1..3: the default
    QCOMPARE(gEinstellungen.PgnAutoLaden, false);
    QCOMPARE(gEinstellungen.Rundenzaehler, 0);
}

// A key that is present but empty is a choice of its own: the name stays empty and does not become
// "tester", as it would if the key were missing.
void TestEinstellungen::leererNameBleibt() {
    schreibeDatei("[Allgemein]\nNameMensch1=\n");
    leseEinstellungen();
    QCOMPARE(gEinstellungen.NameMensch1, QString());
}

void TestEinstellungen::rundreise() {
    leseEinstellungen();
    // Letters outside Latin-1, a comma, quotes and '=' all have a meaning or need escaping in an
    // INI file, so this name exercises the quoting in both directions.
    gEinstellungen.NameMensch1 = QString::fromUtf8("Şükrü Çağlar, \"=x\"");
    gEinstellungen.PgnLadeDateiname = QStringLiteral("/home/x/Partien mit Leerzeichen.pgn");
    gEinstellungen.Schwierigkeit = 6;
    gEinstellungen.HTML_Wertetabelle = true;
    gEinstellungen.Sprache = 3;
    const Einstellungen vorher = gEinstellungen;
    schreibeEinstellungen();
    // Clears the global, so that the values compared below can only have come from the file.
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
    // The raw bytes are kept, since a rewrite with equal values but another layout would also
    // count as a change.
    const QByteArray vorher = [] {
        QFile f(iniPfad());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // With this flag off, schreibeEinstellungen must leave the file alone although the setting in
    // memory differs from it.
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

namespace {

// The setting of a field by its key, for the tables.
QVariant feld(const QString& name) {
    // The table is built anew on each call, so it shows the settings as they are now. A name that
    // is not in it gives an invalid QVariant, which equals none of the expected values, so a
    // misspelt row fails instead of passing.
    const Einstellungen& e = gEinstellungen;
    const QHash<QString, QVariant> felder = {
        {"HauptfensterPositionX", e.HauptfensterPositionX},
        {"HauptfensterPositionY", e.HauptfensterPositionY},
        {"HauptfensterBreite", e.HauptfensterBreite},
        {"HauptfensterHoehe", e.HauptfensterHoehe},
        {"Sprache", e.Sprache},
        {"NameMensch1", e.NameMensch1},
        {"grosseSchrift", e.grosseSchrift},
        {"Brettdesign", e.Brettdesign},
        {"markiereLetztenZug", e.markiereLetztenZug},
        {"WerFaengtAn", e.WerFaengtAn},
        {"AnzahlStarts", e.AnzahlStarts},
        {"StartEnde", e.StartEnde},
        {"Zufall", e.Zufall},
        {"QuandelZeit", e.QuandelZeit},
        {"Schwierigkeit", e.Schwierigkeit},
        {"PgnLadeDateiname", e.PgnLadeDateiname},
        {"Rundenzaehler", e.Rundenzaehler},
    };
    return felder.value(name);
}

// A file that cannot be opened gives the same empty result as an empty one; callers compare with
// non-empty content.
QByteArray liesDatei(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestEinstellungen::bereiche_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QVariant>("wert");
    // Hand-edited extremes: outside its range a setting takes its default.
    QTest::newRow("Zufall am int-Rand")
        << QByteArray("[Bewertung]\nZufall=2147483647\n") << "Zufall" << QVariant(30);
    // Pairs of rows pin each limit from both sides: 100 is the last value accepted, 101 falls back
    // to the default 30 and is not clipped to 100.
    QTest::newRow("Zufall 100") << QByteArray("[Bewertung]\nZufall=100\n") << "Zufall"
                                << QVariant(100);
    QTest::newRow("Zufall 101") << QByteArray("[Bewertung]\nZufall=101\n") << "Zufall"
                                << QVariant(30);
    QTest::newRow("Zufall negativ")
        << QByteArray("[Bewertung]\nZufall=-1\n") << "Zufall" << QVariant(30);
    QTest::newRow("QuandelZeit riesig")
        << QByteArray("[Bewertung]\nQuandelZeit=400000000\n") << "QuandelZeit" << QVariant(7);
    // 0 is refused although it is a proper number; the upper limit 99 in the next row is accepted.
    QTest::newRow("QuandelZeit 0")
        << QByteArray("[Bewertung]\nQuandelZeit=0\n") << "QuandelZeit" << QVariant(7);
    QTest::newRow("QuandelZeit 99")
        << QByteArray("[Bewertung]\nQuandelZeit=99\n") << "QuandelZeit" << QVariant(99);
    QTest::newRow("StartEnde 12") << QByteArray("[Bewertung]\nStartEnde=12\n") << "StartEnde"
                                  << QVariant(12);
    QTest::newRow("StartEnde 13") << QByteArray("[Bewertung]\nStartEnde=13\n") << "StartEnde"
                                  << QVariant(7);
    QTest::newRow("Schwierigkeit 0")
        << QByteArray("[Bewertung]\nSchwierigkeit=0\n") << "Schwierigkeit" << QVariant(3);
    QTest::newRow("Schwierigkeit 6")
        << QByteArray("[Bewertung]\nSchwierigkeit=6\n") << "Schwierigkeit" << QVariant(6);
    QTest::newRow("Schwierigkeit 7")
        << QByteArray("[Bewertung]\nSchwierigkeit=7\n") << "Schwierigkeit" << QVariant(3);
    QTest::newRow("Sprache -2") << QByteArray("[Allgemein]\nSprache=-2\n") << "Sprache"
                                << QVariant(-1);
    QTest::newRow("Sprache 3") << QByteArray("[Allgemein]\nSprache=3\n") << "Sprache"
                               << QVariant(3);
    QTest::newRow("Brettdesign 2")
        << QByteArray("[Allgemein]\nBrettdesign=2\n") << "Brettdesign" << QVariant(1);
    QTest::newRow("WerFaengtAn 3")
        << QByteArray("[Allgemein]\nWerFaengtAn=3\n") << "WerFaengtAn" << QVariant(2);
    QTest::newRow("WerFaengtAn -1")
        << QByteArray("[Allgemein]\nWerFaengtAn=-1\n") << "WerFaengtAn" << QVariant(2);
    // The largest int is itself a valid count. The next rows go one beyond it and then beyond 64
    // bits, where the result must be the default 0 and not a wrapped or truncated number.
    QTest::newRow("AnzahlStarts am int-Rand")
        << QByteArray("[Allgemein]\nAnzahlStarts=2147483647\n") << "AnzahlStarts"
        << QVariant(2147483647);
    QTest::newRow("AnzahlStarts jenseits int")
        << QByteArray("[Allgemein]\nAnzahlStarts=2147483648\n") << "AnzahlStarts" << QVariant(0);
    QTest::newRow("AnzahlStarts jenseits 64 Bit")
        << QByteArray("[Allgemein]\nAnzahlStarts=99999999999999999999999\n") << "AnzahlStarts"
        << QVariant(0);
    QTest::newRow("AnzahlStarts negativ")
        << QByteArray("[Allgemein]\nAnzahlStarts=-5\n") << "AnzahlStarts" << QVariant(0);
    QTest::newRow("Rundenzaehler 9999")
        << QByteArray("[Dateien]\nRundenzaehler=9999\n") << "Rundenzaehler" << QVariant(9999);
    QTest::newRow("Rundenzaehler 10000")
        << QByteArray("[Dateien]\nRundenzaehler=10000\n") << "Rundenzaehler" << QVariant(0);
    QTest::newRow("x am int-Rand") << QByteArray("[AppInfos]\nHauptfensterPositionX=2147483647\n")
                                   << "HauptfensterPositionX" << QVariant(20);
    QTest::newRow("x am unteren int-Rand")
        << QByteArray("[AppInfos]\nHauptfensterPositionX=-2147483648\n") << "HauptfensterPositionX"
        << QVariant(20);
    // A negative position is kept, because a screen placed to the left of the main one has
    // negative coordinates. Only absurd values such as the int limits are replaced.
    QTest::newRow("x links vom Bildschirm")
        << QByteArray("[AppInfos]\nHauptfensterPositionX=-2500\n") << "HauptfensterPositionX"
        << QVariant(-2500);
    QTest::newRow("y am int-Rand") << QByteArray("[AppInfos]\nHauptfensterPositionY=2147483647\n")
                                   << "HauptfensterPositionY" << QVariant(50);
    QTest::newRow("Breite am int-Rand") << QByteArray("[AppInfos]\nHauptfensterBreite=2147483647\n")
                                        << "HauptfensterBreite" << QVariant(950);
    QTest::newRow("Hoehe negativ")
        << QByteArray("[AppInfos]\nHauptfensterHoehe=-1\n") << "HauptfensterHoehe" << QVariant(692);
    // Values of the wrong type take the default too.
    QTest::newRow("Zufall als Rechteck")
        << QByteArray("[Bewertung]\nZufall=@Rect(1 2 3 4)\n") << "Zufall" << QVariant(30);
    // QSettings splits an unquoted value at commas and returns a list, so the reader gets no
    // single number here and takes the default.
    QTest::newRow("Zufall als Liste")
        << QByteArray("[Bewertung]\nZufall=1, 2\n") << "Zufall" << QVariant(30);
    // The bytes spell "true", and a plain QVariant conversion would accept them; the expected
    // false shows that the stored type is checked before the value.
    QTest::newRow("Bool als Bytefolge")
        << QByteArray("[Allgemein]\ngrosseSchrift=@ByteArray(true)\n") << "grosseSchrift"
        << QVariant(false);
    QTest::newRow("Bool als Liste") << QByteArray("[Allgemein]\nmarkiereLetztenZug=0,0\n")
                                    << "markiereLetztenZug" << QVariant(true);
    QTest::newRow("Dateiname als Punkt") << QByteArray("[Dateien]\nPgnLadeDateiname=@Point(1 2)\n")
                                         << "PgnLadeDateiname" << QVariant(QString());
    // A name typed with a comma and without quotes stays the name.
    QTest::newRow("Name mit Komma") << QByteArray("[Allgemein]\nNameMensch1=Doe, John\n")
                                    << "NameMensch1" << QVariant(QStringLiteral("Doe, John"));
}
void TestEinstellungen::bereiche() {
    QFETCH(QByteArray, datei);
    QFETCH(QString, feld);
    QFETCH(QVariant, wert);
    schreibeDatei(datei);
    // An empty result means that there is nothing to tell the user: a bad single value is
    // corrected silently.
    QCOMPARE(leseEinstellungen(), QString());
    // The fetched variable hides the function of the same name, so the function has to be called
    // with "::".
    QCOMPARE(::feld(feld), wert);
    // The file stays in place; only a file that is unreadable as a whole is moved aside.
    QVERIFY(QFile::exists(iniPfad()));
}

void TestEinstellungen::unlesbareDatei_data() {
    QTest::addColumn<QByteArray>("datei");
    // The file that aborted every start, 22 bytes.
    QTest::newRow("Variante ohne Schluessel") << QByteArray("=@Variant(\\0\\0\\0\\teAr)");
    QTest::newRow("Variante als Einstellung")
        << QByteArray("[Bewertung]\nZufall=@Variant(\\0\\0\\0\\teAr)\n");
    // The same mark spelt with escapes, quotes, in a list and over a continued line.
    QTest::newRow("Variante in Anfuehrungszeichen")
        << QByteArray("[Allgemein]\nNameMensch1=\"\\x40Variant(\\0\\0\\0\\teAr)\"\n");
    // Octal 100 is 64, the same character '@' as hexadecimal 40 in the row above. A search of the
    // raw bytes for "@Variant" would miss both, so escapes must be resolved first.
    QTest::newRow("Variante oktal") << QByteArray("a=\\100Variant(\\0\\0\\0\\teAr)\n");
    QTest::newRow("Variante in Liste") << QByteArray("a=x, \\x40Variant(\\0\\0\\0\\teAr)\n");
    // A backslash at the end of a line joins it with the next one, so the mark appears only after
    // joining.
    QTest::newRow("Variante fortgesetzt") << QByteArray("a=\"\" @Var\\\n  iant(\\0\\0\\0\\teAr)\n");
    // Qt's parser reports an error.
    QTest::newRow("offener Abschnitt") << QByteArray("[Bewertung\nZufall=55\n");
    // 2 << 20 is 2,097,152 bytes, a file far larger than any real settings.
    QTest::newRow("riesig") << QByteArray(2 << 20, 'x');
    // Empty data tells the test to create a named pipe in place of a regular file.
    QTest::newRow("FIFO") << QByteArray();
}
void TestEinstellungen::unlesbareDatei() {
    QFETCH(QByteArray, datei);
    const QString beiseite = iniPfad() + QStringLiteral(".defekt");
    // Left over from an earlier case, it would push the file to a numbered name and fail the
    // comparisons below.
    QFile::remove(beiseite);
    // Opening a pipe for reading normally blocks until somebody writes to it, so this row would
    // hang if the reader opened the path before looking at what kind of file it is.
    const bool fifo = datei.isEmpty();
    if (fifo)
        QCOMPARE(mkfifo(QFile::encodeName(iniPfad()).constData(), 0600), 0);
    else
        schreibeDatei(datei);

    const QString hinweis = leseEinstellungen();
    // The user must be told where the old file went, so the full new path has to appear in the
    // text.
    QVERIFY(hinweis.contains(beiseite));
    // Moved aside whole, not deleted; every setting has its default.
    QVERIFY(!QFileInfo::exists(iniPfad()));
    if (fifo) {
        // Still a pipe under the new name: it was renamed, not copied into a regular file.
        QVERIFY(!QFileInfo(beiseite).isFile() && QFileInfo::exists(beiseite));
    } else {
        QCOMPARE(liesDatei(beiseite), datei);
    }
    QCOMPARE(gEinstellungen.Zufall, 30);
    QCOMPARE(gEinstellungen.Sprache, -1);
    // The environment's user name, so computed defaults are applied in this case as well as
    // constant ones.
    QCOMPARE(gEinstellungen.NameMensch1, QStringLiteral("tester"));

    // The next write makes a fresh file, the next start reads it and says nothing.
    gEinstellungen.Zufall = 44;
    schreibeEinstellungen();
    QCOMPARE(leseEinstellungen(), QString());
    QCOMPARE(gEinstellungen.Zufall, 44);
    // A second bad file does not replace the first one set aside.
    schreibeDatei("[Bewertung\n");
    // ".defekt" is taken by the first file, so the second gets ".defekt.2" and no earlier content
    // is lost.
    QVERIFY(leseEinstellungen().contains(beiseite + QStringLiteral(".2")));
    QVERIFY(QFileInfo::exists(beiseite));
    QFile::remove(beiseite);
    QFile::remove(beiseite + QStringLiteral(".2"));
}

void TestEinstellungen::keinFehlalarm_data() {
    QTest::addColumn<QString>("name");
    // Qt writes a text that starts with "@" with a second "@"; it is no binary value.
    QTest::newRow("Name wie eine Variante") << QStringLiteral("@Variant(\\0\\0\\0\\teAr)");
    // Holds the mark in mid-text, a backslash followed by x40 as plain characters, a comma and a
    // final backslash. QSettings writes a backslash doubled, so the check must not read the stored
    // text as an escaped '@'.
    QTest::newRow("Umlaute und Sonderzeichen")
        << QString::fromUtf8("J\u00fcrgen =\"@Variant(\" \\x40, \\");
    QTest::newRow("Klammeraffe") << QStringLiteral("@ByteArray(x)");
}
void TestEinstellungen::keinFehlalarm() {
    QFETCH(QString, name);
    // The name is written by the program itself and read back; its own output must never be taken
    // for a damaged file, or the user would lose all settings because of an unusual name.
    gEinstellungen.NameMensch1 = name;
    schreibeEinstellungen();
    gEinstellungen = Einstellungen();
    QCOMPARE(leseEinstellungen(), QString());
    QCOMPARE(gEinstellungen.NameMensch1, name);
}

void TestEinstellungen::nichtBeiseitezulegen() {
    // Every name beside the file is taken: the file stays, and is neither read nor written.
    const QByteArray kaputt("[Update]\nServer=@Variant(\\0\\0\\0\\teAr)\n");
    schreibeDatei(kaputt);
    const QString beiseite = iniPfad() + QStringLiteral(".defekt");
    QStringList belegt{beiseite};
    // Together with the plain ".defekt" this gives 99 names, up to ".defekt.99", after which no
    // further one is tried.
    for (int n = 2; n < 100; ++n) belegt << beiseite + QStringLiteral(".%1").arg(n);
    for (const QString& p : belegt) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString hinweis = leseEinstellungen();
    // Nothing was moved, so the text names the settings file itself.
    QVERIFY(hinweis.contains(iniPfad()));
    QCOMPARE(gEinstellungen.Zufall, 30);
    // This write must do nothing, since it would destroy the content that could not be set aside.
    schreibeEinstellungen();
    QCOMPARE(liesDatei(iniPfad()), kaputt);
    // Reading a single text obeys the same rule: the file does have an entry Update/Server, yet
    // the fallback is returned.
    QCOMPARE(leseEinstellungsText(QStringLiteral("Update"), QStringLiteral("Server"),
                                  QStringLiteral("keiner")),
             QStringLiteral("keiner"));
    // It is said again at the next start, as long as the file is there.
    QVERIFY(!leseEinstellungen().isEmpty());
    // These would otherwise block the renaming in the tests that follow.
    for (const QString& p : belegt) QFile::remove(p);
}

void TestEinstellungen::waehrendDesLaufsVerdorben() {
    // The file is spoilt while the program runs: the next write sets it aside, then writes.
    QCOMPARE(leseEinstellungen(), QString());
    const QByteArray kaputt("=@Variant(\\0\\0\\0\\teAr)");
    schreibeDatei(kaputt);
    gEinstellungen.Zufall = 61;
    // The write inspects the file on disk again and does not rely on the result of the earlier
    // read.
    schreibeEinstellungen();
    const QString beiseite = iniPfad() + QStringLiteral(".defekt");
    QCOMPARE(liesDatei(beiseite), kaputt);
    // The fresh file is well formed, so the next read is silent and finds the value set before the
    // write.
    QCOMPARE(leseEinstellungen(), QString());
    QCOMPARE(gEinstellungen.Zufall, 61);
    QFile::remove(beiseite);
}

void TestEinstellungen::startMitDefekterDatei() {
    // The program's start: the Controller reads the file, tells the person once, counts the start.
    QTemporaryDir home;
    // Must be set before the Controller is built, because its constructor reads the settings from
    // the folder Kormeta below this path. The folder is created here so that the damaged file is
    // already there.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Kormeta")));
    const QString ini = home.path() + QStringLiteral("/Kormeta/Kormeta.ini");
    {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("=@Variant(\\0\\0\\0\\teAr)");
    }
    QStringList meldungen;
    // Stands in for the user: records the title of a dialog and answers it with 1, so no window
    // waits for a click. The lambda refers to the local list, so it must be unset before that list
    // goes away.
    MeldeDialog::sTestAntwort = [&meldungen](MeldeDialog& d) {
        meldungen << d.windowTitle();
        return 1;
    };
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("gArbeitsverzeichnis: "));
    // The constructor does all the work under test, so the object can be deleted at once.
    delete new Controller();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(QFileInfo::exists(ini + QStringLiteral(".defekt")));
    // The damaged file gave the default 0, and this start counts as the first.
    QCOMPARE(gEinstellungen.AnzahlStarts, 1);

    // The count of starts stands still at the largest int.
    QSettings s(ini, QSettings::IniFormat);
    s.setValue(QStringLiteral("Allgemein/AnzahlStarts"), 2147483647);
    s.setValue(QStringLiteral("Dateien/Rundenzaehler"), 12);
    // Puts the two values on disk before the next Controller reads the file.
    s.sync();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("gArbeitsverzeichnis: "));
    delete new Controller();
    // Still the one message from the first start: the file is now in order.
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(gEinstellungen.AnzahlStarts, 2147483647);
    // The round counter is kept here; it is reset only when the stored number of starts is 0.
    QCOMPARE(gEinstellungen.Rundenzaehler, 12);
    MeldeDialog::sTestAntwort = nullptr;
}

QTEST_MAIN(TestEinstellungen)
#include "tst_einstellungen.moc"
