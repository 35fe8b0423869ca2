/*
 * Encrypts text to hexadecimal digits and back. Both directions derive the key from the caller's
 * key text and the initialisation vector from the settings, so a text comes back unchanged only
 * while TextSchluessel and SchluesselKonstante are the same as when it was encrypted.
 */
#include "verschluesselung.h"
#include "aeschiffre.h"
#include "einstellungen.h"

#include <QCryptographicHash>
#include <QStringList>

namespace {

QByteArray base64OhneGleich(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
}

// SHA-256 gives 32 bytes for input of any length, just the key size of AES-256.
QByteArray schluessel(const QString& schluesselEingabe) {
    return QCryptographicHash::hash(bildeSchluesseltext(schluesselEingabe).toLocal8Bit(),
                                    QCryptographicHash::Sha256);
}

// MD5 gives 16 bytes, the size of one AES block, which CBC needs here.
QByteArray initialisierungsVektor() {
    return QCryptographicHash::hash(gEinstellungen.TextSchluessel.toLocal8Bit(),
                                    QCryptographicHash::Md5);
}

bool istHexZiffer(char z) {
    return (z >= '0' && z <= '9') || (z >= 'a' && z <= 'f') || (z >= 'A' && z <= 'F');
}

} // namespace

// For "a" the result starts with "!YQ!", then come the encoded constant and a last "!". Base64 has
// no "!", so the parts stay distinct.
QString bildeSchluesseltext(const QString& text) {
    QStringList teile;
    teile << QStringLiteral("!") << QString::fromLatin1(base64OhneGleich(text.toUtf8()))
          << QStringLiteral("!");
    teile << QString::fromLatin1(base64OhneGleich(gEinstellungen.SchluesselKonstante.toUtf8()))
          << QStringLiteral("!");
    return teile.join(QString());
}

QString verschluesseln(const QString& klartext, const QString& schluesselEingabe) {
    const QByteArray c = AesChiffre::encryptWith(
        AesChiffre::Aes256, AesChiffre::Cbc, klartext.toLocal8Bit(), schluessel(schluesselEingabe),
        initialisierungsVektor(), AesChiffre::Iso7816);
    return QString::fromLatin1(c.toHex());
}

QString entschluesseln(const QString& hexText, const QString& schluesselEingabe) {
    // Other characters are skipped; an odd or partial block of digits is refused, since
    // fromHex would quietly turn a lone digit into a byte of its own.
    QByteArray ziffern;
    for (const char z : hexText.toLocal8Bit())
        if (istHexZiffer(z)) ziffern += z;
    // A block is 16 bytes, or 32 digits: 33 digits are refused, while no digits at all pass this
    // check.
    if (ziffern.size() % 32 != 0) return QString();
    const QByteArray raw = QByteArray::fromHex(ziffern);
    QByteArray d = AesChiffre::decryptWith(AesChiffre::Aes256, AesChiffre::Cbc, raw,
                                           schluessel(schluesselEingabe), initialisierungsVektor(),
                                           AesChiffre::Iso7816);
    if (d.isNull()) return QString();
    d = AesChiffre::stripPadding(d, AesChiffre::Iso7816);
    const int ende = d.indexOf('\0');
    return QString::fromLocal8Bit(ende < 0 ? d : d.left(ende));
}
