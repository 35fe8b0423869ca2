/*
 * Checks AesChiffre against published and openssl-made ciphertexts, and pins what it returns for
 * input that does not fit. Most tests come in pairs: the _data function fills a table, and Qt Test
 * then calls the function of the same name once per row, where QFETCH reads the columns by name.
 * The encryption tests share the constant keys, iv and plaintext below, and nistSchluessel picks
 * the key by size. A refused call is recognised by a null QByteArray, so the failure tests keep
 * every other argument valid and leave one possible reason for the null.
 */
#include "aeschiffre.h"

#include <QtTest>

// QTest::addColumn and QFETCH carry values as meta types, so each enum used as a column has to be
// declared, outside any namespace and before its first use.
Q_DECLARE_METATYPE(AesChiffre::KeySize)
Q_DECLARE_METATYPE(AesChiffre::BlockMode)
Q_DECLARE_METATYPE(AesChiffre::PaddingKind)

namespace {
// Two digits make one byte. fromHex skips characters that are not hex digits, so a mistyped
// constant gets shorter instead of raising an error.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// NIST SP 800-38A, appendix F: the keys, the iv and the four plaintext blocks of all modes.
const QByteArray kNistKey128 = hex("2b7e151628aed2a6abf7158809cf4f3c");
// 48 digits, 24 bytes.
const QByteArray kNistKey192 = hex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b");
// 64 digits, 32 bytes. falscherSchluessel_data cuts it to 31 and extends it to 33 to get lengths
// that miss by one.
const QByteArray kNistKey256 =
    hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const QByteArray kNistIv = hex("000102030405060708090a0b0c0d0e0f");
// 64 bytes, four whole blocks. The failure tests also pass it to decryptWith as ciphertext, where
// only its length matters.
const QByteArray kNistKlartext = hex("6bc1bee22e409f96e93d7e117393172a"
                                     "ae2d8a571e03ac9c9eb76fac45af8e51"
                                     "30c81c46a35ce411e5fbc1191a0a52ef"
                                     "f69f2445df4f9b17ad2b417be66c3710");

// Returns the key whose length fits the size, so the tables need no key column.
QByteArray nistSchluessel(AesChiffre::KeySize groesse) {
    switch (groesse) {
    case AesChiffre::Aes192:
        return kNistKey192;
    case AesChiffre::Aes256:
        return kNistKey256;
    // Takes Aes128 and any value outside the enum, in line with the class, which treats an unknown
    // size as AES-128.
    default:
        return kNistKey128;
    }
}
} // namespace

// Holds no fields and no init or cleanup slots, so the tests do not depend on each other or on
// their order. A new test has to stand under private slots, or Qt Test does not run it.
class TestAes : public QObject {
    Q_OBJECT
private slots:
    void fips197_data();
    void fips197();
    void sp80038a_data();
    void sp80038a();
    void polsterung_data();
    void polsterung();
    void falscherIv_data();
    void falscherIv();
    // This test and the next have no _data partner and run once.
    void ecbOhneIv();
    void unbekannterModus();
    void falscherSchluessel_data();
    void falscherSchluessel();
    void teilblock_data();
    void teilblock();
    void entferneFuellung_data();
    void entferneFuellung();
};

void TestAes::fips197_data() {
    // The order of the columns is the order of the values after each newRow, and the types must
    // match exactly: a row value or a QFETCH of another type stops the test program.
    QTest::addColumn<AesChiffre::KeySize>("groesse");
    QTest::addColumn<QByteArray>("schluessel");
    QTest::addColumn<QByteArray>("chiffrat");
    // FIPS-197 appendix C; plaintext 00112233445566778899aabbccddeeff.
    QTest::newRow("C.1 AES-128") << AesChiffre::Aes128 << hex("000102030405060708090a0b0c0d0e0f")
                                 << hex("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("C.2 AES-192") << AesChiffre::Aes192
                                 << hex("000102030405060708090a0b0c0d0e0f1011121314151617")
                                 << hex("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("C.3 AES-256")
        << AesChiffre::Aes256
        << hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")
        << hex("8ea2b7ca516745bfeafc49904b496089");
    // The size is unknown but the key has 16 bytes, and the result is that of C.1. The key length
    // still counts: falscherSchluessel shows that AES-128 refuses 15 bytes.
    QTest::newRow("unknown key size works as AES-128")
        << AesChiffre::KeySize(5) << hex("000102030405060708090a0b0c0d0e0f")
        << hex("69c4e0d86a7b0430d8cdb78070b4c55a");
}

// One block in each direction, in ECB and without an iv, so that a failure here points at the
// block cipher or key schedule and not at the chaining.
void TestAes::fips197() {
    QFETCH(AesChiffre::KeySize, groesse);
    QFETCH(QByteArray, schluessel);
    QFETCH(QByteArray, chiffrat);
    const QByteArray klartext = hex("00112233445566778899aabbccddeeff");
    // Iso7816 leaves a whole block as it is, 16 bytes in and 16 out. Pkcs7 would append a second
    // block, and the comparison would fail.
    QCOMPARE(AesChiffre::encryptWith(groesse, AesChiffre::Ecb, klartext, schluessel, QByteArray(),
                                     AesChiffre::Iso7816),
             chiffrat);
    QCOMPARE(AesChiffre::decryptWith(groesse, AesChiffre::Ecb, chiffrat, schluessel, QByteArray(),
                                     AesChiffre::Iso7816),
             klartext);
}

// Four modes times three key sizes. Key, iv and plaintext are the same constants throughout, so a
// row carries only what differs.
void TestAes::sp80038a_data() {
    QTest::addColumn<AesChiffre::KeySize>("groesse");
    QTest::addColumn<AesChiffre::BlockMode>("modus");
    QTest::addColumn<QByteArray>("chiffrat");
    // NIST SP 800-38A, F.1 to F.4 (CFB with 128-bit feedback).
    QTest::newRow("F.1.1 ECB-AES128") << AesChiffre::Aes128 << AesChiffre::Ecb
                                      << hex("3ad77bb40d7a3660a89ecaf32466ef97"
                                             "f5d3d58503b9699de785895a96fdbaaf"
                                             "43b1cd7f598ece23881b00e3ed030688"
                                             "7b0c785e27e8ad3f8223207104725dd4");
    QTest::newRow("F.1.3 ECB-AES192") << AesChiffre::Aes192 << AesChiffre::Ecb
                                      << hex("bd334f1d6e45f25ff712a214571fa5cc"
                                             "974104846d0ad3ad7734ecb3ecee4eef"
                                             "ef7afd2270e2e60adce0ba2face6444e"
                                             "9a4b41ba738d6c72fb16691603c18e0e");
    QTest::newRow("F.1.5 ECB-AES256") << AesChiffre::Aes256 << AesChiffre::Ecb
                                      << hex("f3eed1bdb5d2a03c064b5a7e3db181f8"
                                             "591ccb10d410ed26dc5ba74a31362870"
                                             "b6ed21b99ca6f4f9f153e7b1beafed1d"
                                             "23304b7a39f9f3ff067d8d8f9e24ecc7");
    // CBC mixes the iv into the first block before encrypting it: 6b c1 xor 00 01 gives 6b c0.
    // This is why the first ciphertext block differs from the ECB row with the same key.
    QTest::newRow("F.2.1 CBC-AES128") << AesChiffre::Aes128 << AesChiffre::Cbc
                                      << hex("7649abac8119b246cee98e9b12e9197d"
                                             "5086cb9b507219ee95db113a917678b2"
                                             "73bed6b8e3c1743b7116e69e22229516"
                                             "3ff1caa1681fac09120eca307586e1a7");
    QTest::newRow("F.2.3 CBC-AES192") << AesChiffre::Aes192 << AesChiffre::Cbc
                                      << hex("4f021db243bc633d7178183a9fa071e8"
                                             "b4d9ada9ad7dedf4e5e738763f69145a"
                                             "571b242012fb7ae07fa9baac3df102e0"
                                             "08b0e27988598881d920a9e64f5615cd");
    QTest::newRow("F.2.5 CBC-AES256") << AesChiffre::Aes256 << AesChiffre::Cbc
                                      << hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
                                             "9cfc4e967edb808d679f777bc6702c7d"
                                             "39f23369a9d9bacfa530e26304231461"
                                             "b2eb05e2c39be9fcda6c19078c6a9d1b");
    QTest::newRow("F.3.13 CFB128-AES128") << AesChiffre::Aes128 << AesChiffre::Cfb
                                          << hex("3b3fd92eb72dad20333449f8e83cfb4a"
                                                 "c8a64537a0b3a93fcde3cdad9f1ce58b"
                                                 "26751f67a3cbb140b1808cf187a4f4df"
                                                 "c04b05357c5d1c0eeac4c66f9ff7f2e6");
    QTest::newRow("F.3.15 CFB128-AES192") << AesChiffre::Aes192 << AesChiffre::Cfb
                                          << hex("cdc80d6fddf18cab34c25909c99a4174"
                                                 "67ce7f7f81173621961a2b70171d3d7a"
                                                 "2e1e8a1dd59b88b1c8e60fed1efac4c9"
                                                 "c05f9f9ca9834fa042ae8fba584b09ff");
    QTest::newRow("F.3.17 CFB128-AES256") << AesChiffre::Aes256 << AesChiffre::Cfb
                                          << hex("dc7e84bfda79164b7ecd8486985d3860"
                                                 "39ffed143b28b1c832113c6331e5407b"
                                                 "df10132415e54b92a13ed0a8267ae2f9"
                                                 "75a385741ab9cef82031623d55b1e471");
    // The first block equals that of the CFB row with the same key, as both xor the plaintext with
    // the encrypted iv. They part at the second block, c8a6 there and 7789 here, because CFB feeds
    // back the ciphertext and OFB the key stream.
    QTest::newRow("F.4.1 OFB-AES128") << AesChiffre::Aes128 << AesChiffre::Ofb
                                      << hex("3b3fd92eb72dad20333449f8e83cfb4a"
                                             "7789508d16918f03f53c52dac54ed825"
                                             "9740051e9c5fecf64344f7a82260edcc"
                                             "304c6528f659c77866a510d9c1d6ae5e");
    QTest::newRow("F.4.3 OFB-AES192") << AesChiffre::Aes192 << AesChiffre::Ofb
                                      << hex("cdc80d6fddf18cab34c25909c99a4174"
                                             "fcc28b8d4c63837c09e81700c1100401"
                                             "8d9a9aeac0f6596f559c6d4daf59a5f2"
                                             "6d9f200857ca6c3e9cac524bd9acc92a");
    QTest::newRow("F.4.5 OFB-AES256") << AesChiffre::Aes256 << AesChiffre::Ofb
                                      << hex("dc7e84bfda79164b7ecd8486985d3860"
                                             "4febdc6740d20b3ac88f6ad82a4fb08d"
                                             "71ab47a086e86eedf39d1c5bba97c408"
                                             "0126141d67f37be8538f5a8be740e484");
}

// Four blocks in a row also test the feedback from one block to the next, which the single block
// of fips197 cannot.
void TestAes::sp80038a() {
    QFETCH(AesChiffre::KeySize, groesse);
    QFETCH(AesChiffre::BlockMode, modus);
    QFETCH(QByteArray, chiffrat);
    const QByteArray schluessel = nistSchluessel(groesse);
    // Whole blocks: ISO/IEC 7816-4 padding adds nothing here.
    QCOMPARE(AesChiffre::encryptWith(groesse, modus, kNistKlartext, schluessel, kNistIv,
                                     AesChiffre::Iso7816),
             chiffrat);
    // QCOMPARE leaves the function at the first failure, so decryption is checked only where
    // encryption already gave the published bytes.
    QCOMPARE(
        AesChiffre::decryptWith(groesse, modus, chiffrat, schluessel, kNistIv, AesChiffre::Iso7816),
        kNistKlartext);
}

// The column gepolstert holds the text as decryptWith returns it, with the padding still on;
// klartext is what remains after stripPadding.
void TestAes::polsterung_data() {
    QTest::addColumn<AesChiffre::KeySize>("groesse");
    QTest::addColumn<AesChiffre::BlockMode>("modus");
    QTest::addColumn<AesChiffre::PaddingKind>("fuellung");
    QTest::addColumn<QByteArray>("klartext");
    QTest::addColumn<QByteArray>("gepolstert");
    QTest::addColumn<QByteArray>("chiffrat");
    // Ciphertexts from `openssl enc` with the SP 800-38A keys and iv: its own PKCS#7 padding
    // for the Pkcs7 rows, -nopad over the padded text for the others.
    QTest::newRow("Pkcs7, empty text gives one block")
        << AesChiffre::Aes128 << AesChiffre::Ecb << AesChiffre::Pkcs7 << QByteArray("")
        << QByteArray(16, char(16)) << hex("a254be88e037ddd9d79fb6411c3f9df8");
    // 5 bytes lack 11 to a block, so eleven bytes of value 11 follow.
    QTest::newRow("Pkcs7, 5 bytes")
        << AesChiffre::Aes128 << AesChiffre::Cbc << AesChiffre::Pkcs7 << QByteArray("Hallo")
        << QByteArray("Hallo") + QByteArray(11, char(11))
        << hex("6d7d340e624f5118589802a4e0f26ef0");
    // Nothing is missing from the block, yet 16 bytes of value 16 are added, 32 in all. Without
    // them the last byte of the text itself would be read as a padding count.
    QTest::newRow("Pkcs7, whole block gets a block more")
        << AesChiffre::Aes256 << AesChiffre::Cbc << AesChiffre::Pkcs7
        << QByteArray("0123456789abcdef")
        << QByteArray("0123456789abcdef") + QByteArray(16, char(16))
        << hex("af7982f678f498be053f0ec06bc547caf81dab9022f1009991cdf5a02a864a5d");
    // Zero bytes count as whole blocks, so no padding is added and there is nothing to encrypt.
    QTest::newRow("Iso7816, empty text stays empty")
        << AesChiffre::Aes256 << AesChiffre::Cbc << AesChiffre::Iso7816 << QByteArray("")
        << QByteArray() << QByteArray();
    // 5 bytes of text, the marker 0x80 and ten zeros make 16.
    QTest::newRow("Iso7816, 5 bytes")
        << AesChiffre::Aes192 << AesChiffre::Cbc << AesChiffre::Iso7816 << QByteArray("Hallo")
        << QByteArray("Hallo\x80") + QByteArray(10, '\0')
        << hex("ae55e8098045a2d90879fed3bda2195c");
    // OFB could stop after 5 bytes, but the class pads in this mode too. The key stream begins
    // with 6b xor 3b = 50, taken from the F.4.1 vector; the letter H, 48, xor 50 gives 18, the
    // first byte expected here.
    QTest::newRow("Zero, 5 bytes in OFB give a whole block")
        << AesChiffre::Aes128 << AesChiffre::Ofb << AesChiffre::Zero << QByteArray("Hallo")
        << QByteArray("Hallo") + QByteArray(11, '\0') << hex("189f0ba0f66d32b6da0937e99bafec60");
    // 17 bytes are one over a block, so 15 zeros fill the second.
    QTest::newRow("Zero, 17 bytes in CFB give two blocks")
        << AesChiffre::Aes256 << AesChiffre::Cfb << AesChiffre::Zero
        << QByteArray("0123456789abcdefg") << QByteArray("0123456789abcdefg") + QByteArray(15, '\0')
        << hex("878e086ec00cbfeaafc99bf588aa4a2cbe953e223b5a3279b7f280af6a8e1568");
}

// Follows one text through encryptWith, decryptWith and stripPadding, comparing after each step.
void TestAes::polsterung() {
    QFETCH(AesChiffre::KeySize, groesse);
    QFETCH(AesChiffre::BlockMode, modus);
    QFETCH(AesChiffre::PaddingKind, fuellung);
    QFETCH(QByteArray, klartext);
    QFETCH(QByteArray, gepolstert);
    QFETCH(QByteArray, chiffrat);
    const QByteArray schluessel = nistSchluessel(groesse);
    const QByteArray c =
        AesChiffre::encryptWith(groesse, modus, klartext, schluessel, kNistIv, fuellung);
    QCOMPARE(c, chiffrat);
    // QCOMPARE treats a null and an empty QByteArray as equal, so this line is needed to pin that
    // an empty result is null. A caller therefore cannot tell it from a refused call by isNull
    // alone.
    QCOMPARE(c.isNull(), chiffrat.isEmpty());
    // Decryption leaves the padding in place; stripPadding takes it off.
    const QByteArray d = AesChiffre::decryptWith(groesse, modus, c, schluessel, kNistIv, fuellung);
    QCOMPARE(d, gepolstert);
    // The Zero rows come back whole only because their texts do not end in a zero byte;
    // stripPadding would take that off as well.
    QCOMPARE(AesChiffre::stripPadding(d, fuellung), klartext);
}

void TestAes::falscherIv_data() {
    QTest::addColumn<AesChiffre::BlockMode>("modus");
    QTest::addColumn<QByteArray>("iv");
    QTest::newRow("CBC, 15 bytes") << AesChiffre::Cbc << kNistIv.left(15);
    // An iv that is too long is refused too, not cut to 16 bytes.
    QTest::newRow("CBC, 17 bytes") << AesChiffre::Cbc << kNistIv + QByteArray(1, 'x');
    QTest::newRow("CBC, null") << AesChiffre::Cbc << QByteArray();
    QTest::newRow("CFB, 15 bytes") << AesChiffre::Cfb << kNistIv.left(15);
    QTest::newRow("OFB, null") << AesChiffre::Ofb << QByteArray();
}

// Key and data fit, so only the iv can be the reason for the null. With a valid iv, Pkcs7 would
// turn the 64 bytes into 80.
void TestAes::falscherIv() {
    QFETCH(AesChiffre::BlockMode, modus);
    QFETCH(QByteArray, iv);
    QVERIFY(AesChiffre::encryptWith(AesChiffre::Aes128, modus, kNistKlartext, kNistKey128, iv,
                                    AesChiffre::Pkcs7)
                .isNull());
    // The 64 bytes are whole blocks, which rules out the refusal that teilblock tests.
    QVERIFY(AesChiffre::decryptWith(AesChiffre::Aes128, modus, kNistKlartext, kNistKey128, iv,
                                    AesChiffre::Pkcs7)
                .isNull());
}

// The expected value is the first block of F.1.1. One block is enough, as ECB encrypts each block
// by itself.
void TestAes::ecbOhneIv() {
    // ECB ignores the iv, even a wrong one.
    QCOMPARE(AesChiffre::encryptWith(AesChiffre::Aes128, AesChiffre::Ecb, kNistKlartext.left(16),
                                     kNistKey128, kNistIv.left(15), AesChiffre::Iso7816),
             hex("3ad77bb40d7a3660a89ecaf32466ef97"));
}

// An unknown mode is refused in both directions, unlike an unknown key size, which falls back to
// AES-128.
void TestAes::unbekannterModus() {
    const auto modus = AesChiffre::BlockMode(7);
    QVERIFY(AesChiffre::encryptWith(AesChiffre::Aes128, modus, kNistKlartext, kNistKey128, kNistIv,
                                    AesChiffre::Iso7816)
                .isNull());
    QVERIFY(AesChiffre::decryptWith(AesChiffre::Aes128, modus, kNistKlartext, kNistKey128, kNistIv,
                                    AesChiffre::Iso7816)
                .isNull());
}

void TestAes::falscherSchluessel_data() {
    QTest::addColumn<AesChiffre::KeySize>("groesse");
    QTest::addColumn<QByteArray>("schluessel");
    QTest::newRow("AES-256, 31 bytes") << AesChiffre::Aes256 << kNistKey256.left(31);
    // A valid key of another size: the length must match the size asked for, and the class does
    // not pick the size from the key.
    QTest::newRow("AES-256, 16 bytes") << AesChiffre::Aes256 << kNistKey128;
    // A longer key is not cut to fit.
    QTest::newRow("AES-256, 33 bytes") << AesChiffre::Aes256 << kNistKey256 + QByteArray(1, 'x');
    QTest::newRow("AES-192, 16 bytes") << AesChiffre::Aes192 << kNistKey128;
    QTest::newRow("AES-128, 15 bytes") << AesChiffre::Aes128 << kNistKey128.left(15);
    QTest::newRow("AES-128, empty") << AesChiffre::Aes128 << QByteArray();
}

void TestAes::falscherSchluessel() {
    QFETCH(AesChiffre::KeySize, groesse);
    QFETCH(QByteArray, schluessel);
    // One mode that ignores the iv and one that uses it; the key has to be refused in both. Qt's
    // failure report names the row but not the mode.
    for (const AesChiffre::BlockMode modus : {AesChiffre::Ecb, AesChiffre::Cbc}) {
        QVERIFY(AesChiffre::encryptWith(groesse, modus, kNistKlartext, schluessel, kNistIv,
                                        AesChiffre::Iso7816)
                    .isNull());
        QVERIFY(AesChiffre::decryptWith(groesse, modus, kNistKlartext, schluessel, kNistIv,
                                        AesChiffre::Iso7816)
                    .isNull());
    }
}

// No length here is a multiple of 16, and all stay below the 64 bytes of kNistKlartext, so left()
// really shortens it.
void TestAes::teilblock_data() {
    QTest::addColumn<AesChiffre::BlockMode>("modus");
    QTest::addColumn<int>("laenge");
    QTest::newRow("ECB, 15 bytes") << AesChiffre::Ecb << 15;
    QTest::newRow("CBC, 1 byte") << AesChiffre::Cbc << 1;
    QTest::newRow("CBC, 17 bytes") << AesChiffre::Cbc << 17;
    // 47 is two blocks and 15 bytes. CFB and OFB could decrypt a partial block, but encryptWith
    // pads in these modes as well, so its output has whole blocks.
    QTest::newRow("CFB, 47 bytes") << AesChiffre::Cfb << 47;
    QTest::newRow("OFB, 33 bytes") << AesChiffre::Ofb << 33;
}

// Covers decryption only, since encryptWith fills up a partial block instead of refusing it.
void TestAes::teilblock() {
    QFETCH(AesChiffre::BlockMode, modus);
    QFETCH(int, laenge);
    QVERIFY(AesChiffre::decryptWith(AesChiffre::Aes128, modus, kNistKlartext.left(laenge),
                                    kNistKey128, kNistIv, AesChiffre::Iso7816)
                .isNull());
}

// These texts go straight to stripPadding without a cipher, so they need not fill whole blocks.
void TestAes::entferneFuellung_data() {
    QTest::addColumn<AesChiffre::PaddingKind>("fuellung");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("ergebnis");
    // There is no last byte to look at here, so the length has to be checked before it is read.
    QTest::newRow("empty") << AesChiffre::Pkcs7 << QByteArray() << QByteArray();
    // The last byte is 3, so 7 - 3 = 4 bytes remain.
    QTest::newRow("Pkcs7, three bytes of 3")
        << AesChiffre::Pkcs7 << QByteArray("abcd\x03\x03\x03") << QByteArray("abcd");
    // The last byte says 2, so two bytes go, although the other one is 7. The padding bytes are
    // not compared with each other.
    QTest::newRow("Pkcs7, last byte alone is trusted")
        << AesChiffre::Pkcs7 << QByteArray("abcd\x07\x02") << QByteArray("abcd");
    // The length is passed because a QByteArray made from the bare literal would end before the
    // zero byte. A count of 0 leaves the text unchanged.
    QTest::newRow("Pkcs7, ends with 0x00")
        << AesChiffre::Pkcs7 << QByteArray("abc\0", 4) << QByteArray("abc\0", 4);
    // 0x90 is 144, or -112 as a signed char; neither is a possible count, so the text stays.
    QTest::newRow("Pkcs7, ends with 0x90")
        << AesChiffre::Pkcs7 << QByteArray("abc\x90") << QByteArray("abc\x90");
    // The count 3 exceeds the 2 bytes present, so nothing is cut.
    QTest::newRow("Pkcs7, larger than the text")
        << AesChiffre::Pkcs7 << QByteArray("a\x03") << QByteArray("a\x03");
    // Here the count equals the length, which is still allowed and leaves an empty text.
    QTest::newRow("Pkcs7, the whole text")
        << AesChiffre::Pkcs7 << QByteArray("\x02\x02") << QByteArray("");
    // Cutting stops at the first other byte from the end: 6 bytes become 3, and the zero between a
    // and b stays.
    QTest::newRow("Zero, all trailing zeros")
        << AesChiffre::Zero << QByteArray("a\0b\0\0\0", 6) << QByteArray("a\0b", 3);
    QTest::newRow("Zero, only zeros") << AesChiffre::Zero << QByteArray(16, '\0') << QByteArray("");
    // The zeros are passed over from the end, then the marker goes with them.
    QTest::newRow("Iso7816, 0x80 and zeros")
        << AesChiffre::Iso7816 << QByteArray("ab\x80\0\0", 5) << QByteArray("ab");
    // The marker may stand without any zeros, as when the text lacks one byte to a block.
    QTest::newRow("Iso7816, 0x80 last")
        << AesChiffre::Iso7816 << QByteArray("ab\x80") << QByteArray("ab");
    // Only the last byte before the zeros counts. It is 0x81, so the 0x80 further in is text and
    // nothing is removed.
    QTest::newRow("Iso7816, other byte before the zeros")
        << AesChiffre::Iso7816 << QByteArray("a\x80\x81\0", 4) << QByteArray("a\x80\x81\0", 4);
    // Without a marker the zeros belong to the text, where the Zero kind would remove all 16.
    QTest::newRow("Iso7816, 16 zero bytes")
        << AesChiffre::Iso7816 << QByteArray(16, '\0') << QByteArray(16, '\0');
    // The bytes would be valid Iso7816 padding, which shows that an unknown kind does not fall
    // back to another one.
    QTest::newRow("unknown kind") << AesChiffre::PaddingKind(9) << QByteArray("ab\x80\0", 4)
                                  << QByteArray("ab\x80\0", 4);
}

void TestAes::entferneFuellung() {
    QFETCH(AesChiffre::PaddingKind, fuellung);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, ergebnis);
    QCOMPARE(AesChiffre::stripPadding(text, fuellung), ergebnis);
}

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include has
// to follow the class, because Q_OBJECT is used in a source file here.
QTEST_GUILESS_MAIN(TestAes)
#include "tst_aes.moc"
