// The text cipher and the AES class under it: any ciphertext and key decrypt without harm, in
// every key size, mode and padding (also values outside the lists); what is encrypted
// decrypts to itself.
#include "aeschiffre.h"
#include "verschluesselung.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

void pruefe(bool bedingung) {
    if (!bedingung) std::abort();
}

// Printable ASCII only: the same bytes in every 8-bit encoding, no zero byte, no 0x80.
QString druckbar(const QByteArray& roh) {
    QString t;
    for (char c : roh) t += QChar(0x20 + uchar(c) % 0x5f);
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse < 3 || groesse > 8192) return -1;
    const int n = int(groesse);
    const char* roh = reinterpret_cast<const char*>(daten);
    // Bytes 0 and 1 choose key size, mode and padding; byte 2 the length of the key; the rest
    // is key and data.
    const auto schluesselgroesse = AesChiffre::KeySize(qint8(roh[0]) % 4);
    const auto modus = AesChiffre::BlockMode(qint8(roh[1]) % 5);
    const auto polster = AesChiffre::PaddingKind((qint8(roh[1]) / 5) % 4);
    const int schluesselLaenge = qMin(int(quint8(roh[2])), n - 3);
    const QByteArray schluessel(roh + 3, schluesselLaenge);
    const QByteArray nutzdaten(roh + 3 + schluesselLaenge, n - 3 - schluesselLaenge);

    // The text helpers: a ciphertext of any kind under any key text, and a round trip.
    entschluesseln(QString::fromLatin1(nutzdaten), QString::fromLatin1(schluessel));
    const QString klartext = druckbar(nutzdaten.left(512));
    const QString schluesseltext = QString::fromLatin1(schluessel);
    pruefe(entschluesseln(verschluesseln(klartext, schluesseltext), schluesseltext) == klartext);

    // The class itself, with a key and iv that may or may not fit.
    const QByteArray iv = nutzdaten.left(16);
    const QByteArray key = schluessel.left(32);
    AesChiffre::stripPadding(
        AesChiffre::decryptWith(schluesselgroesse, modus, nutzdaten, key, iv, polster), polster);
    const QByteArray c =
        AesChiffre::encryptWith(schluesselgroesse, modus, nutzdaten, key, iv, polster);
    if (!c.isNull() && polster == AesChiffre::Pkcs7)
        pruefe(AesChiffre::stripPadding(
                   AesChiffre::decryptWith(schluesselgroesse, modus, c, key, iv, polster),
                   polster) == nutzdaten);
    return 0;
}
