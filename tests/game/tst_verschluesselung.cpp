/*
 * Checks the text encryption in two stages: bildeSchluesseltext() turns a key text into a pass
 * phrase, and verschluesseln() and entschluesseln() use the key and iv described below to go
 * between text and hex digits. Fixed expected values pin the format, round trips cover the
 * padding, and damaged input must be refused. The last tests take the built-in key parts from a
 * settings file and make sure they are not written back. All tests share the global settings,
 * which init() resets before each row.
 */
#include "einstellungen.h"
#include "globals.h"
#include "spielhilfen.h"
#include "verschluesselung.h"

#include <QRegularExpression>
#include <QTextCodec>
#include <QtTest>

namespace {
// A file that cannot be opened reads as empty, so the caller has to check for content before
// checking what is absent.
QByteArray leseDatei() {
    QFile f(iniPfad());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QString u(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

class TestVerschluesselung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void schluesseltext_data();
    void schluesseltext();
    void verschluesseln_data();
    void verschluesseln();
    void rundreise_data();
    void rundreise();
    void unvollstaendig_data();
    void unvollstaendig();
    void fremdeZeichenUebersprungen();
    void andererSchluessel();
    void schluesselAusEinstellungen_data();
    void schluesselAusEinstellungen();
    void schluesselNieGeschrieben();

private:
    QTemporaryDir fDir;
};

void TestVerschluesselung::initTestCase() {
    // The local 8-bit encoding decides the bytes; fix it so the expected values hold anywhere.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QVERIFY(fDir.isValid());
}

// Runs before every data row, not just every test. Removing the file and resetting gEinstellungen
// keeps the keys that one row of schluesselAusEinstellungen() loads out of the next.
void TestVerschluesselung::init() {
    gArbeitsverzeichnis = fDir.path() + QLatin1Char('/');
    gEinstellungenSchreibbar = true;
    QFile::remove(iniPfad());
    gEinstellungen = Einstellungen();
}

void TestVerschluesselung::schluesseltext_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("passphrase");
    // Base64 from coreutils' base64, trailing "=" dropped; "QZV" is "UVpW".
    QTest::newRow("save dialog's trigger") << "5271"
                                           << "!NTI3MQ!UVpW!";
    QTest::newRow("empty") << ""
                           << "!!UVpW!";
    // The form is "!", Base64 of the text, "!", Base64 of the constant, "!". "ab" encodes to
    // "YWI=", and the "=" is dropped.
    QTest::newRow("one padding character dropped") << "ab"
                                                   << "!YWI!UVpW!";
    QTest::newRow("UTF-8 bytes") << u("Şükrü Çağlar") << "!xZ7DvGtyw7wgw4dhxJ9sYXI!UVpW!";
}

void TestVerschluesselung::schluesseltext() {
    QFETCH(QString, text);
    QFETCH(QString, passphrase);
    QCOMPARE(bildeSchluesseltext(text), passphrase);
}

// The result has two hex digits per byte of the padded text: 15 bytes gain one 0x80 and fill a
// block of 32 digits, while 17 bytes gain 0x80 and 14 zeros and give 64.
void TestVerschluesselung::verschluesseln_data() {
    QTest::addColumn<QString>("schluesselEingabe");
    QTest::addColumn<QString>("klartext");
    QTest::addColumn<QString>("chiffrat");
    // Expected: key = `openssl dgst -sha256` of the pass phrase, iv = `openssl dgst -md5` of
    // "OtqxAsgfhpw243?", text padded with 0x80 and zeros up to a block, then
    // `openssl enc -aes-256-cbc -nopad`.
    QTest::newRow("empty text, no padding block") << "5271"
                                                  << ""
                                                  << "";
    QTest::newRow("15 bytes, one block") << "5271"
                                         << "Kormeta 2.40 de"
                                         << "306fa15b145ef96158e70c568f1f9624";
    QTest::newRow("16 bytes, one block, no padding") << "5271"
                                                     << "Kormeta 2.40 deu"
                                                     << "4e8a1f0e919af6a83697a3c075ac18f5";
    // The first 32 digits equal the whole result of the 16-byte row: same key, same iv and same
    // first 16 bytes give the same first CBC block.
    QTest::newRow("17 bytes, two blocks")
        << "5271"
        << "Kormeta 2.40 deut"
        << "4e8a1f0e919af6a83697a3c075ac18f581906846a61745b251ae8a582b1e0ff2";
    QTest::newRow("UTF-8 text and key")
        << u("Şükrü Çağlar") << u("Grüße aus Köln – ♞ Springer auf f3!")
        << "cdd1abcbaac21cf5e7eb3077450f41d57b6c7ed2afd03ff53781b097ffe7eaa805ba2d04901c5d06957102"
           "3d2e3e4aaa";
    QTest::newRow("empty key text")
        << ""
        << "2.40|L|0|1|tester|0|1|1|3|30|12|4"
        << "a3f9ef95fafaf7036043dfd64cb6c1cbdca33fee9d8d3a6f819ca4cca1fefce3ead20d259cfa1c274af4ed"
           "19f875c146";
}

void TestVerschluesselung::verschluesseln() {
    QFETCH(QString, schluesselEingabe);
    QFETCH(QString, klartext);
    QFETCH(QString, chiffrat);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    const QString c = ::verschluesseln(klartext, schluesselEingabe);
    QCOMPARE(c, chiffrat);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]*$")).match(c).hasMatch());
    QCOMPARE(::verschluesseln(klartext, schluesselEingabe), c); // the iv is fixed
    // Empty text becomes an empty string, which entschluesseln() refuses with a null string like
    // other incomplete input, so empty text does not survive as a round trip of its own.
    if (chiffrat.isEmpty())
        QVERIFY(::entschluesseln(c, schluesselEingabe).isNull());
    else
        QCOMPARE(::entschluesseln(c, schluesselEingabe), klartext);
}

// ziffern is twice the byte count rounded up to a multiple of 16, so 32 bytes give 64 digits and
// 33 bytes give 96. zurueck differs from klartext where the padding scheme loses bytes.
void TestVerschluesselung::rundreise_data() {
    QTest::addColumn<QByteArray>("klartext");
    QTest::addColumn<int>("ziffern");
    QTest::addColumn<QByteArray>("zurueck");
    const QByteArray a31 = QByteArray(31, 'x');
    QTest::newRow("1 byte") << QByteArray("a") << 32 << QByteArray("a");
    QTest::newRow("31 bytes") << a31 << 64 << a31;
    QTest::newRow("32 bytes") << a31 + "y" << 64 << a31 + "y";
    QTest::newRow("33 bytes") << a31 + "yz" << 96 << a31 + "yz";
    // These 5 bytes are followed by a padding 0x80 and ten zeros. Only that one 0x80 is taken off
    // again, so the text's own 0x80 stays.
    QTest::newRow("ends with 0x80 inside a block")
        << QByteArray("abc\xc3\x80") << 32 << QByteArray("abc\xc3\x80");
    // Whole blocks get no padding, so a last byte 0x80 reads as padding and is lost.
    QTest::newRow("16 bytes ending with 0x80")
        << QByteArray("12345678901234\xc3\x80") << 32 << QByteArray("12345678901234\xc3");
    // The explicit length 14 keeps the bytes after the zero in the array; without it the literal
    // would end at "vorher".
    QTest::newRow("stops at a zero byte")
        << QByteArray("vorher\0nachher", 14) << 32 << QByteArray("vorher");
}

void TestVerschluesselung::rundreise() {
    QFETCH(QByteArray, klartext);
    QFETCH(int, ziffern);
    QFETCH(QByteArray, zurueck);
    const QString text = QString::fromUtf8(klartext);
    const QString c = ::verschluesseln(text, QStringLiteral("geheim"));
    QCOMPARE(c.size(), ziffern);
    // The expected bytes are decoded as UTF-8 too, because the lone 0xc3 left in the 16-byte row
    // is no complete character and is expected as the replacement character.
    QCOMPARE(::entschluesseln(c, QStringLiteral("geheim")), QString::fromUtf8(zurueck));
}

// Only a whole, non-zero number of blocks is accepted, counted in hex digits after other
// characters are skipped; "zz xx" therefore counts as empty.
void TestVerschluesselung::unvollstaendig_data() {
    QTest::addColumn<QString>("hexText");
    const QString block = QStringLiteral("306fa15b145ef96158e70c568f1f9624");
    QTest::newRow("empty") << "";
    QTest::newRow("no hex digits at all") << "zz xx";
    QTest::newRow("31 digits") << block.left(31);
    QTest::newRow("33 digits") << block + "3";
    QTest::newRow("a block and a half") << block + block.left(16);
}

void TestVerschluesselung::unvollstaendig() {
    QFETCH(QString, hexText);
    QVERIFY(::entschluesseln(hexText, QStringLiteral("5271")).isNull());
}

void TestVerschluesselung::fremdeZeichenUebersprungen() {
    const QString c = QStringLiteral("4E8A1F0E 919AF6A8 3697a3c0:75ac18f5\n"
                                     "81906846-a61745b2-51ae8a58-2b1e0ff2");
    QCOMPARE(::entschluesseln(c, QStringLiteral("5271")), QStringLiteral("Kormeta 2.40 deut"));
}

void TestVerschluesselung::andererSchluessel() {
    // No integrity check: a wrong key text gives other bytes, not an error.
    const QString c = QStringLiteral("306fa15b145ef96158e70c568f1f9624");
    const QString d = ::entschluesseln(c, QStringLiteral("5272"));
    QVERIFY(!d.isNull());
    QVERIFY(d != QStringLiteral("Kormeta 2.40 de"));
}

// SchluesselKonstante shows in the pass phrase, where "ABC" becomes "QUJD". TextSchluessel goes
// into the iv instead, so only the chiffrat column can reveal whether it was read.
void TestVerschluesselung::schluesselAusEinstellungen_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("passphrase");
    QTest::addColumn<QString>("chiffrat");
    // Expected as in verschluesseln_data, with the file's text key and constant.
    QTest::newRow("both from the file")
        << QByteArray("[Chiffre]\nTextSchluessel=AnderesGeheimnis\nSchluesselKonstante=ABC\n")
        << "!NTI3MQ!QUJD!"
        << "0ed11c357417aaa0812b937c081447b9";
    QTest::newRow("empty entries keep the built-in keys")
        << QByteArray("[Chiffre]\nTextSchluessel=\nSchluesselKonstante=\n") << "!NTI3MQ!UVpW!"
        << "306fa15b145ef96158e70c568f1f9624";
    QTest::newRow("no group") << QByteArray("[Bewertung]\nZufall=5\n") << "!NTI3MQ!UVpW!"
                              << "306fa15b145ef96158e70c568f1f9624";
}

void TestVerschluesselung::schluesselAusEinstellungen() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, passphrase);
    QFETCH(QString, chiffrat);
    schreibeDatei(ini);
    // A leftover key in memory must not outlive the read: in the rows with an empty or absent
    // entry, leseEinstellungen() has to put the built-in key back, or the ciphertext would differ.
    gEinstellungen.TextSchluessel = QStringLiteral("vom letzten Lauf");
    leseEinstellungen();
    QCOMPARE(bildeSchluesseltext(QStringLiteral("5271")), passphrase);
    QCOMPARE(::verschluesseln(QStringLiteral("Kormeta 2.40 de"), QStringLiteral("5271")), chiffrat);
}

void TestVerschluesselung::schluesselNieGeschrieben() {
    leseEinstellungen();
    schreibeEinstellungen();
    const QByteArray inhalt = leseDatei();
    // An absent or empty file would pass the three checks below without proving anything.
    QVERIFY(!inhalt.isEmpty());
    QVERIFY(!inhalt.contains("OtqxAsgfhpw243"));
    QVERIFY(!inhalt.contains("Chiffre"));
    QVERIFY(!inhalt.contains("Schluessel"));
}

QTEST_GUILESS_MAIN(TestVerschluesselung)
#include "tst_verschluesselung.moc"
