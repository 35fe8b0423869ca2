#pragma once
// The AES block cipher (128, 192 and 256-bit keys) in the modes ECB, CBC, CFB and OFB.

#include <QByteArray>
#include <QObject>

class AesChiffre : public QObject {
    Q_OBJECT
public:
    // Fixed underlying type: values outside the lists are legal and handled.
    enum KeySize : int { Aes128 = 0, Aes192 = 1, Aes256 = 2 };
    enum BlockMode : int { Ecb = 0, Cbc = 1, Cfb = 2, Ofb = 3 };
    enum PaddingKind : int { Zero = 0, Pkcs7 = 1, Iso7816 = 2 };

    AesChiffre(KeySize keySize, BlockMode mode, PaddingKind padding);
    ~AesChiffre() override = default;

    // Pads text and encrypts it. A null result when the key does not fit the key size
    // or, outside ECB, the iv is not 16 bytes long.
    QByteArray encrypt(const QByteArray& text, const QByteArray& key, const QByteArray& iv);
    // Decrypts and leaves the padding in place. A null result as for encrypt, and also
    // when text is not made of whole blocks.
    QByteArray decrypt(const QByteArray& text, const QByteArray& key, const QByteArray& iv);

    static QByteArray encryptWith(KeySize keySize, BlockMode mode, const QByteArray& text,
                                  const QByteArray& key, const QByteArray& iv, PaddingKind padding);
    static QByteArray decryptWith(KeySize keySize, BlockMode mode, const QByteArray& text,
                                  const QByteArray& key, const QByteArray& iv, PaddingKind padding);
    static QByteArray stripPadding(const QByteArray& text, PaddingKind padding);

private:
    QByteArray paddingBytes(int length, int blockLen) const;
    QByteArray keyExpansion(const QByteArray& key) const;
    static QByteArray xorBytes(const QByteArray& a, const QByteArray& b);
    QByteArray cipher(const QByteArray& expandedKey, const QByteArray& block);
    QByteArray invCipher(const QByteArray& expandedKey, const QByteArray& block);
    void addRoundKey(int round, const QByteArray& expandedKey);
    void subBytes();
    void shiftRows();
    void mixColumns();
    void invSubBytes();
    void invShiftRows();
    void invMixColumns();

    bool eingabenPassen(const QByteArray& key, const QByteArray& iv) const;

    qint32 fNb = 4;
    qint32 fBlockLen = 16;
    KeySize fKeySize;
    BlockMode fMode;
    qint32 fNk;
    qint32 fNr;
    PaddingKind fPadding;
    quint8 fState[16] = {};
};
