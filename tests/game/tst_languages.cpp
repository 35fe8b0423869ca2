/*
 * Checks how numbered language texts are parsed from bytes, looked up with a default and two
 * placeholders, and loaded for the languages 0 to 3. A data slot fills a table and the slot of the
 * same name without the suffix then runs once per row. Loaders answer with an empty string on
 * success and with an error text otherwise, so a comparison with QString() means the load worked.
 * Nearly all tests build their own Languages object; only the last two touch the shared instance,
 * and the last one leaves French loaded in it.
 */
#include "einstellungen.h"
#include "languages.h"

#include <QtTest>

class TestLanguages : public QObject {
    Q_OBJECT
private slots:
    void leseTexte_data();
    void leseTexte();
    void platzhalter_data();
    void platzhalter();
    void deutscheDatei();
    void fehlgeschlagenesLadenBehaeltTexte();
    void gemeinsamerWortschatz_data();
    void gemeinsamerWortschatz();
    void schwierigkeitsNamen_data();
    void schwierigkeitsNamen();
    void geteilteInstanzHatKeinenElternteil();
};

using Texte = QMap<int, QString>;

// Each row pairs raw file bytes with the map they must give. A line counts when its first four
// characters read as a number; the fifth is dropped and the rest is the text.
void TestLanguages::leseTexte_data() {
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<Texte>("erwartet");
    const QByteArray bom("\xEF\xBB\xBF");
    // The heading starts with "*** ", which is no number, and the blank line has nothing to read,
    // so only two entries remain.
    QTest::newRow("bom crlf") << bom + "*** Menu ***\r\n0050 Datei\r\n\r\n0391 Schach!\r\n"
                              << Texte{{50, "Datei"}, {391, "Schach!"}};
    // Here the number follows the mark directly. If the mark stayed in the text, it would take up
    // one of the four number places and the entry would be lost.
    QTest::newRow("bom only first line") << bom + "0050 Datei\n" << Texte{{50, "Datei"}};
    QTest::newRow("lf only") << QByteArray("0050 Datei\n0053 Laden")
                             << Texte{{50, "Datei"}, {53, "Laden"}};
    // A number that occurs twice is no error; the map keeps the text read last.
    QTest::newRow("later line wins")
        << QByteArray("0050 Alt\r\n0050 Neu\r\n") << Texte{{50, "Neu"}};
    // The doubled backslash in the source is one backslash and the letter n in the data. The
    // parser must hand on both characters and not turn them into a line break.
    QTest::newRow("placeholders and backslash n kept")
        << QByteArray("2320 Ihre Version: %1\\nAktuelle Version: %2\r\n")
        << Texte{{2320, "Ihre Version: %1\\nAktuelle Version: %2"}};
    // Only the line end is cut off, since blanks at the end belong to the text.
    QTest::newRow("trailing blanks kept") << QByteArray("0346 aus  \r\n") << Texte{{346, "aus  "}};
    // The fifth character is not checked: "0391" gives 391, "x" goes, "Schach" stays.
    QTest::newRow("fifth character dropped")
        << QByteArray("0391xSchach\r\n") << Texte{{391, "Schach"}};
    // Nothing is left after the fifth character, yet the entry exists with an empty text. A lookup
    // of 391 therefore differs from one of an absent number.
    QTest::newRow("five characters give empty text") << QByteArray("0391 \r\n") << Texte{{391, ""}};
    // The four places are " 391"; a blank in front does not spoil the number.
    QTest::newRow("blanks around number")
        << QByteArray(" 391 Schach\r\n") << Texte{{391, "Schach"}};
    QTest::newRow("leading sign") << QByteArray("+391 Schach\r\n") << Texte{{391, "Schach"}};
    // "ab12" and "12x4" both hold digits, but all four places must form the number together, so
    // neither line counts.
    QTest::newRow("no number skipped")
        << QByteArray("*** Global ***\r\nab12 x\r\n12x4 y\r\n\r\n") << Texte{};
    // A hexadecimal escape takes in every hex digit that follows it. The "s" ends it here; a
    // letter from a to f would need a split literal.
    QTest::newRow("utf8 letters") << QByteArray("9520 Dosya \xC4\xB0smi\r\n")
                                  << Texte{{9520, QString::fromUtf8("Dosya İsmi")}};
}

void TestLanguages::leseTexte() {
    QFETCH(QByteArray, daten);
    QFETCH(Texte, erwartet);
    QCOMPARE(Languages::leseTexte(daten), erwartet);
}

void TestLanguages::platzhalter_data() {
    QTest::addColumn<QString>("dateiText");
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("vorgabe");
    QTest::addColumn<QString>("arg1");
    QTest::addColumn<QString>("arg2");
    QTest::addColumn<QString>("erwartet");
    const QString v = QStringLiteral("Ihre Version (%1) ist aktuell.");
    // An empty file loads without error and has no entries, so the default is used, and its
    // placeholder is filled like that of a loaded text.
    QTest::newRow("missing number gives default, filled") << "" << 2310 << v << "2.40"
                                                          << ""
                                                          << "Ihre Version (2.40) ist aktuell.";
    QTest::newRow("empty arg removes placeholder") << "2310 V(%1)." << 2310 << v << ""
                                                   << ""
                                                   << "V().";
    QTest::newRow("no placeholder unchanged") << "0050 Datei" << 50 << "x"
                                              << "a"
                                              << "b"
                                              << "Datei";
    QTest::newRow("both filled") << "2320 %1/%2/%1" << 2320 << ""
                                 << "A"
                                 << "B"
                                 << "A/B/A";
    // The arguments go in one after the other: "<%1>" becomes "<%2>", then "<B>". Filling both in
    // a single pass would leave "%2" standing.
    QTest::newRow("arg1 bringing %2 is filled too") << "2320 <%1>" << 2320 << ""
                                                    << "%2"
                                                    << "B"
                                                    << "<B>";
    QTest::newRow("percent signs without digit stay") << "1525 Zufall (0..100%; *30%)" << 1525 << ""
                                                      << "x"
                                                      << "y"
                                                      << "Zufall (0..100%; *30%)";
}

void TestLanguages::platzhalter() {
    QFETCH(QString, dateiText);
    QFETCH(int, nummer);
    QFETCH(QString, vorgabe);
    QFETCH(QString, arg1);
    QFETCH(QString, arg2);
    QFETCH(QString, erwartet);
    QTemporaryFile datei;
    // Opening creates the file and its name. The close further down flushes the bytes before
    // Languages reads them by name, and the file itself lasts until the object goes out of scope.
    QVERIFY(datei.open());
    datei.write(dateiText.toUtf8());
    datei.close();
    Languages l;
    QCOMPARE(l.ladeDatei(datei.fileName()), QString());
    QCOMPARE(l.text(nummer, vorgabe, arg1, arg2), erwartet);
}

void TestLanguages::deutscheDatei() {
    Languages l;
    QCOMPARE(l.ladeSprache(0), QString());
    QCOMPARE(l.text(2310, "x", "2.40"), QStringLiteral("Ihre Version (2.40) ist aktuell."));
    QCOMPARE(l.text(2320, "x", "2.40", "2.41"),
             QStringLiteral("Ihre Version: 2.40\\nAktuelle Version: 2.41"));
    // The two blanks at the end have to survive both the language file and the parser.
    QVERIFY(l.text(346, "x").endsWith(QStringLiteral("ausgeschaltet  ")));
    QCOMPARE(l.text(200, "Neues Spiel"), QStringLiteral("Starte neue Partie (F2)"));
    QCOMPARE(l.text(391, "SCHACH"), QStringLiteral("Schach!"));
    QCOMPARE(l.text(1525, "x"), QStringLiteral("Zufall (0..100%; *30%)"));
    // These texts must end in a blank. An absent number fails as well, because the default "x" has
    // none.
    for (int n : {337, 544, 664, 692})
        QVERIFY2(l.text(n, "x").endsWith(QLatin1Char(' ')), qPrintable(QString::number(n)));
    QCOMPARE(l.text(4711, QStringLiteral("fehlt %1"), "ja"), QStringLiteral("fehlt ja"));
}

// A load that fails must not empty or change the texts already there: after two unknown language
// numbers and a missing file, 9040 is still the English one. An object that never loaded anything
// answers with the default.
void TestLanguages::fehlgeschlagenesLadenBehaeltTexte() {
    Languages l;
    QCOMPARE(l.ladeSprache(1), QString());
    QCOMPARE(l.text(9040, "BAUER"), QStringLiteral("Pawn"));
    QCOMPARE(l.ladeSprache(7), QStringLiteral("Sprache nicht gefunden"));
    QCOMPARE(l.ladeSprache(-1), QStringLiteral("Sprache nicht gefunden"));
    QCOMPARE(l.ladeDatei(QStringLiteral(":/Sprachen/Gibtsnicht")),
             QStringLiteral("Konnte nicht geöffnet werden."));
    QCOMPARE(l.text(9040, "BAUER"), QStringLiteral("Pawn"));
    Languages leer;
    QCOMPARE(leer.text(9040, "BAUER"), QStringLiteral("BAUER"));
}

// The position in each list is the language number, so the order must match the one ladeSprache
// uses.
void TestLanguages::gemeinsamerWortschatz_data() {
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QStringList>("texte");
    // German, English, French, Turkish
    QTest::newRow("9021") << 9021
                          << QStringList{"Weiß gewinnt", "White wins", "Blanc gagne",
                                         "Beyaz Galip Gelir"};
    QTest::newRow("9022") << 9022
                          << QStringList{"Schwarz gewinnt", "Black wins", "Noir gagne",
                                         "Siyah Galip Gelir"};
    QTest::newRow("9025") << 9025
                          << QStringList{"Aufgegeben", "Match conceded", "Abandonné", "Terk"};
    QTest::newRow("9040") << 9040 << QStringList{"Bauer", "Pawn", "Pion", "Piyon"};
    QTest::newRow("9041") << 9041 << QStringList{"Läufer", "Bishop", "Fou", "Fil"};
    QTest::newRow("9042") << 9042 << QStringList{"Pferd", "Knight", "Cheval", "At"};
    QTest::newRow("9043") << 9043 << QStringList{"Turm", "Rook", "Tour", "Kale"};
    QTest::newRow("9044") << 9044 << QStringList{"Dame", "Queen", "Reine", "Vezir"};
    QTest::newRow("9045") << 9045 << QStringList{"König", "King", "Roi", "Şah"};
    QTest::newRow("9500") << 9500 << QStringList{"Weiß", "White", "Blanc", "Beyaz"};
    QTest::newRow("9501") << 9501 << QStringList{"Schwarz", "Black", "Noir", "Siyah"};
    QTest::newRow("9502") << 9502 << QStringList{"ws", "wh", "bl", "beyaz"};
    QTest::newRow("9503") << 9503 << QStringList{"sw", "bl", "no", "siyah"};
    QTest::newRow("9510") << 9510
                          << QStringList{"Sehr einfach", "Very easy", "Très Facile", "Pek Basit"};
    QTest::newRow("9511") << 9511 << QStringList{"Einfach", "Easy", "Facile", "Basit"};
    QTest::newRow("9512") << 9512 << QStringList{"Mittel", "Medium", "Moyen", "Orta Düzey"};
    QTest::newRow("9513") << 9513 << QStringList{"Schwer", "Hard", "Difficile", "Zor"};
    QTest::newRow("9514") << 9514
                          << QStringList{"Sehr schwer", "Very hard", "Très Difficile", "Hayli Zor"};
    QTest::newRow("9516") << 9516 << QStringList{"Profi", "Professional", "Pro", "Profesyonel"};
    // The Turkish capital dotted I, not the corrupted "Ý".
    QTest::newRow("9520") << 9520
                          << QStringList{"Dateiname", "Filename", "nom du fichier", "Dosya İsmi"};
    QTest::newRow("9531") << 9531 << QStringList{"Kormeta", "Kormeta", "Kormeta", "Kormeta"};
    QTest::newRow("9532") << 9532 << QStringList{"quandel", "quandel", "quandel", "quandel"};
    QTest::newRow("9540") << 9540 << QStringList{"Ja", "Yes", "Oui", "Olumlu"};
    QTest::newRow("9545") << 9545 << QStringList{"Nein", "No", "Non", "Olumsuz"};
    QTest::newRow("9600") << 9600 << QStringList{"Klassisch", "Classic", "Classique", "Klasik"};
    QTest::newRow("9605") << 9605 << QStringList{"Holz", "Wood", "Bois", "Ağaç Kaplama"};
    QTest::newRow("0099") << 99 << QStringList{"Profi", "Professional", "Pro", "Profesyonel"};
    QTest::newRow("0410") << 410
                          << QStringList{"Wandlung", "change", "changement", "Piyon Terfisi"};
}

void TestLanguages::gemeinsamerWortschatz() {
    QFETCH(int, nummer);
    QFETCH(QStringList, texte);
    for (int sprache = 0; sprache < 4; ++sprache) {
        // A new object per language keeps a text of the previous language from hiding a number
        // that the next file lacks.
        Languages l;
        QCOMPARE(l.ladeSprache(sprache), QString());
        QCOMPARE(l.text(nummer, QStringLiteral("fehlt")), texte.at(sprache));
    }
}

void TestLanguages::schwierigkeitsNamen_data() {
    QTest::addColumn<int>("sprache");
    QTest::addColumn<int>("stufe");
    QTest::addColumn<QString>("name");
    QTest::newRow("German 3") << 0 << 3 << "Mittel";
    QTest::newRow("German 5 from file") << 0 << 5 << "Sehr schwer";
    QTest::newRow("German 6 from file") << 0 << 6 << "Profi";
    QTest::newRow("English 1") << 1 << 1 << "Very easy";
    QTest::newRow("Turkish 3") << 3 << 3 << "Orta Düzey";
    // The built-in names differ from the German file, "Sehr Schwer" against "Sehr schwer", which
    // shows which source was used.
    QTest::newRow("no file 5 default") << -1 << 5 << "Sehr Schwer";
    QTest::newRow("no file 6 default") << -1 << 6 << "Profi quandel";
    // Levels run from 1 to 6; anything outside gives a question mark.
    QTest::newRow("0") << 0 << 0 << "?";
    QTest::newRow("7") << 0 << 7 << "?";
    QTest::newRow("-1") << 0 << -1 << "?";
}

void TestLanguages::schwierigkeitsNamen() {
    QFETCH(int, sprache);
    QFETCH(int, stufe);
    QFETCH(QString, name);
    const int vorher = gEinstellungen.Sprache;
    gEinstellungen.Sprache = sprache;
    Languages* geteilt = Languages::instance();
    // The name is looked up in the configured language without loading it into the shared
    // instance. 9512 is a text that differs between languages, so a reload to another language
    // would show; with nothing loaded, both reads give the default.
    const QString geteilterText = geteilt->text(9512, QStringLiteral("unberührt"));
    QCOMPARE(schwierigkeitsName(stufe), name);
    QCOMPARE(geteilt->text(9512, QStringLiteral("unberührt")), geteilterText);
    gEinstellungen.Sprache = vorher;
}

// The shared instance must outlive whichever object first asked for it. Had it accepted the
// parent, deleting that object would destroy it and leave the pointer dangling, so the parent is
// checked before the delete. The load and lookup afterwards show that the instance still works.
void TestLanguages::geteilteInstanzHatKeinenElternteil() {
    auto* fenster = new QObject;
    Languages* a = Languages::instance(fenster);
    QCOMPARE(a->parent(), static_cast<QObject*>(nullptr));
    delete fenster;
    QCOMPARE(Languages::instance(nullptr), a);
    QCOMPARE(a->ladeSprache(2), QString());
    QCOMPARE(a->text(9040, "BAUER"), QStringLiteral("Pion"));
}

// No window is needed, so a plain core application is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestLanguages)
#include "tst_languages.moc"
