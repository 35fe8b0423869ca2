/*
 * Encrypts and decrypts with AES under 128, 192 or 256 bit keys in ECB, CBC, CFB or OFB mode, and
 * adds or removes padding. Each call checks key and iv, expands the key once and passes the text
 * block by block through cipher or invCipher, which work in place on the member fState; two
 * threads must therefore not use one object at once. decrypt leaves the padding on, so
 * stripPadding has to follow with the same kind. Refused input gives an empty result.
 */
#include "aeschiffre.h"

#include <array>
#include <cstring>

namespace {

using Tabelle = std::array<quint8, 256>;

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr quint8 gfMal(quint8 a, quint8 b) {
    quint8 ergebnis = 0;
    // Adds a for each set bit of b and doubles a between them, folding an overflow back with 0x1b.
    // For 0x80 times 3 that is 0x80, then a = 0x1b, together 0x9b.
    while (b != 0) {
        if (b & 1) ergebnis ^= a;
        a = quint8((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
        b >>= 1;
    }
    return ergebnis;
}

constexpr quint8 rotiereLinks(quint8 b, int n) {
    return quint8((b << n) | (b >> (8 - n)));
}

// The S-box from its definition: the multiplicative inverse (0 stays 0), then the affine map.
// The powers of the generator 3 run through every non-zero element, and the inverse of 3^i
// is 3^(255-i); a search for each inverse would be too long a constant evaluation for clang.
constexpr Tabelle bildeSbox() {
    Tabelle potenz{};
    Tabelle logarithmus{};
    quint8 p = 1;
    for (int i = 0; i < 255; ++i) {
        potenz[i] = p;
        logarithmus[p] = quint8(i);
        p = gfMal(p, 3);
    }
    Tabelle t{};
    for (int x = 0; x < 256; ++x) {
        // The % 255 is there for x = 1, whose logarithm 0 would otherwise index the unfilled entry
        // 255. The inverse is then 1, and the affine step gives 0x1f ^ 0x63 = 0x7c.
        const quint8 inverses = x == 0 ? 0 : potenz[(255 - logarithmus[x]) % 255];
        t[x] = quint8(inverses ^ rotiereLinks(inverses, 1) ^ rotiereLinks(inverses, 2) ^
                      rotiereLinks(inverses, 3) ^ rotiereLinks(inverses, 4) ^ 0x63);
    }
    return t;
}

constexpr Tabelle bildeInvSbox(const Tabelle& sbox) {
    Tabelle t{};
    for (int x = 0; x < 256; ++x) t[sbox[x]] = quint8(x);
    return t;
}

constexpr Tabelle kSbox = bildeSbox();
constexpr Tabelle kInvSbox = bildeInvSbox(kSbox);
// Entry i is x^(i-1); entry 0 is never used.
constexpr quint8 kRcon[11] = {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36};

static_assert(kSbox[0x00] == 0x63 && kSbox[0x53] == 0xed && kInvSbox[0x63] == 0x00, "S-box");

quint8 byteAn(const QByteArray& a, int i) {
    return quint8(a.at(i));
}

} // namespace

AesChiffre::AesChiffre(KeySize keySize, BlockMode mode, PaddingKind padding)
    : fKeySize(keySize), fMode(mode), fPadding(padding) {
    switch (keySize) {
    case Aes192:
        fNk = 6;
        fNr = 12;
        break;
    case Aes256:
        fNk = 8;
        fNr = 14;
        break;
    default:
        fNk = 4;
        fNr = 10;
        break;
    }
}

QByteArray AesChiffre::encryptWith(KeySize keySize, BlockMode mode, const QByteArray& text,
                                   const QByteArray& key, const QByteArray& iv,
                                   PaddingKind padding) {
    AesChiffre aes(keySize, mode, padding);
    return aes.encrypt(text, key, iv);
}

QByteArray AesChiffre::decryptWith(KeySize keySize, BlockMode mode, const QByteArray& text,
                                   const QByteArray& key, const QByteArray& iv,
                                   PaddingKind padding) {
    AesChiffre aes(keySize, mode, padding);
    return aes.decrypt(text, key, iv);
}

bool AesChiffre::eingabenPassen(const QByteArray& key, const QByteArray& iv) const {
    // A key of another length would make the key expansion read past it.
    if (key.size() != 4 * fNk) return false;
    // ECB has no chaining, so its iv is not looked at; the other modes need one full block.
    if (fMode == Ecb) return true;
    return iv.size() == fBlockLen;
}

QByteArray AesChiffre::encrypt(const QByteArray& text, const QByteArray& key,
                               const QByteArray& iv) {
    if (!eingabenPassen(key, iv)) return QByteArray();
    const QByteArray ek = keyExpansion(key);
    // After padding the length is a multiple of the block, so the loop leaves no rest; CFB and OFB
    // pad too.
    const QByteArray t = text + paddingBytes(text.size(), fBlockLen);

    QByteArray ergebnis;
    // Carries the chain: first the iv, then the previous cipher block in CBC and CFB, or the
    // previous key stream block in OFB.
    QByteArray v = iv;
    for (int pos = 0; pos + fBlockLen <= t.size(); pos += fBlockLen) {
        const QByteArray block = t.mid(pos, fBlockLen);
        switch (fMode) {
        case Ecb:
            ergebnis += cipher(ek, block);
            break;
        case Cbc:
            v = cipher(ek, xorBytes(block, v));
            ergebnis += v;
            break;
        case Cfb:
            v = xorBytes(block, cipher(ek, v));
            ergebnis += v;
            break;
        case Ofb:
            v = cipher(ek, v);
            ergebnis += xorBytes(block, v);
            break;
        default:
            return QByteArray();
        }
    }
    return ergebnis;
}

QByteArray AesChiffre::decrypt(const QByteArray& text, const QByteArray& key,
                               const QByteArray& iv) {
    if (!eingabenPassen(key, iv)) return QByteArray();
    // A partial last block cannot be deciphered; refuse instead of guessing.
    if (text.size() % fBlockLen != 0) return QByteArray();
    const QByteArray ek = keyExpansion(key);

    QByteArray ergebnis;
    QByteArray v = iv;
    for (int pos = 0; pos < text.size(); pos += fBlockLen) {
        const QByteArray block = text.mid(pos, fBlockLen);
        switch (fMode) {
        case Ecb:
            ergebnis += invCipher(ek, block);
            break;
        case Cbc:
            ergebnis += xorBytes(invCipher(ek, block), v);
            v = block;
            break;
        // CFB and OFB run the cipher forwards here too, because both directions XOR the text with
        // the same key stream. As in CBC, the next v is the ciphertext block, not the plain text.
        case Cfb:
            ergebnis += xorBytes(block, cipher(ek, v));
            v = block;
            break;
        case Ofb:
            v = cipher(ek, v);
            ergebnis += xorBytes(block, v);
            break;
        default:
            return QByteArray();
        }
    }
    return ergebnis;
}

QByteArray AesChiffre::stripPadding(const QByteArray& text, PaddingKind padding) {
    if (text.isEmpty()) return text;
    switch (padding) {
    case Pkcs7: {
        // The last byte tells how many bytes to drop. A count outside 1 to the text length,
        // including bytes from 0x80 up that qint8 makes negative, leaves the text as it is.
        const int n = qint8(text.at(text.size() - 1));
        if (n >= 1 && n <= text.size()) return text.left(text.size() - n);
        return text;
    }
    case Zero: {
        int laenge = text.size();
        while (laenge > 0 && text.at(laenge - 1) == '\0') --laenge;
        return text.left(laenge);
    }
    case Iso7816: {
        int pos = text.size() - 1;
        while (pos >= 0 && text.at(pos) == '\0') --pos;
        if (pos >= 0 && byteAn(text, pos) == 0x80) return text.left(pos);
        return text;
    }
    }
    return text;
}

QByteArray AesChiffre::paddingBytes(int length, int blockLen) const {
    // Bytes missing to a full block: with blocks of 16, length 20 gives (16 - 4) % 16 = 12 and
    // length 32 gives 0. Pkcs7 turns that 0 into a whole block, so the last byte is a count in
    // every case.
    const int k = (blockLen - length % blockLen) % blockLen;
    switch (fPadding) {
    case Pkcs7: {
        const int m = k == 0 ? blockLen : k;
        return QByteArray(m, char(m));
    }
    case Iso7816:
        if (k == 0) return QByteArray();
        return QByteArray(1, char(0x80)) + QByteArray(k - 1, '\0');
    default:
        return QByteArray(k, '\0');
    }
}

QByteArray AesChiffre::keyExpansion(const QByteArray& key) const {
    // One round key for the start and one per round: 4 * 11 = 44 words, or 176 bytes, for a
    // 128-bit key. Each new word is the one fNk places back XORed with a form of the word before
    // it.
    const int woerter = fNb * (fNr + 1);
    QByteArray w(4 * woerter, '\0');
    std::memcpy(w.data(), key.constData(), size_t(4 * fNk));
    for (int i = fNk; i < woerter; ++i) {
        quint8 temp[4];
        for (int j = 0; j < 4; ++j) temp[j] = byteAn(w, 4 * (i - 1) + j);
        if (i % fNk == 0) {
            // Saved because temp[0] is overwritten before the rotation reaches the last byte.
            const quint8 erstes = temp[0];
            // i / fNk is at most 10, reached with 128-bit keys at i = 40, so kRcon suffices.
            temp[0] = quint8(kSbox[temp[1]] ^ kRcon[i / fNk]);
            temp[1] = kSbox[temp[2]];
            temp[2] = kSbox[temp[3]];
            temp[3] = kSbox[erstes];
        } else if (fNk > 6 && i % fNk == 4) {
            // An extra substitution that only 256-bit keys have, halfway between two rotations.
            for (quint8& b : temp) b = kSbox[b];
        }
        for (int j = 0; j < 4; ++j) w[4 * i + j] = char(byteAn(w, 4 * (i - fNk) + j) ^ temp[j]);
    }
    return w;
}

QByteArray AesChiffre::xorBytes(const QByteArray& a, const QByteArray& b) {
    const int laenge = qMin(a.size(), b.size());
    QByteArray ergebnis(laenge, '\0');
    for (int i = 0; i < laenge; ++i) ergebnis[i] = char(a.at(i) ^ b.at(i));
    return ergebnis;
}

QByteArray AesChiffre::cipher(const QByteArray& expandedKey, const QByteArray& block) {
    std::memset(fState, 0, sizeof fState);
    std::memcpy(fState, block.constData(), size_t(qMin(block.size(), fBlockLen)));
    addRoundKey(0, expandedKey);
    for (int round = 1; round < fNr; ++round) {
        subBytes();
        shiftRows();
        mixColumns();
        addRoundKey(round, expandedKey);
    }
    // The last round leaves out mixColumns, as AES defines it; invCipher therefore begins without
    // invMixColumns.
    subBytes();
    shiftRows();
    addRoundKey(fNr, expandedKey);
    return QByteArray(reinterpret_cast<const char*>(fState), fBlockLen);
}

QByteArray AesChiffre::invCipher(const QByteArray& expandedKey, const QByteArray& block) {
    std::memset(fState, 0, sizeof fState);
    std::memcpy(fState, block.constData(), size_t(qMin(block.size(), fBlockLen)));
    addRoundKey(fNr, expandedKey);
    // Runs the steps of cipher backwards. The round key comes off before invMixColumns because
    // cipher added it after mixColumns; this order lets both directions share one key expansion.
    for (int round = fNr - 1; round >= 1; --round) {
        invShiftRows();
        invSubBytes();
        addRoundKey(round, expandedKey);
        invMixColumns();
    }
    invShiftRows();
    invSubBytes();
    addRoundKey(0, expandedKey);
    return QByteArray(reinterpret_cast<const char*>(fState), fBlockLen);
}

void AesChiffre::addRoundKey(int round, const QByteArray& expandedKey) {
    for (int i = 0; i < 16; ++i) fState[i] ^= byteAn(expandedKey, 16 * round + i);
}

void AesChiffre::subBytes() {
    for (quint8& b : fState) b = kSbox[b];
}

void AesChiffre::invSubBytes() {
    for (quint8& b : fState) b = kInvSbox[b];
}

// Byte i of a block is row i mod 4 of column i div 4.
void AesChiffre::shiftRows() {
    // The copy is needed because the bytes move within the same array. Row 1 of column 0 takes
    // alt[5], which is row 1 of column 1.
    quint8 alt[16];
    std::memcpy(alt, fState, sizeof alt);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c) fState[r + 4 * c] = alt[r + 4 * ((c + r) % 4)];
}

void AesChiffre::invShiftRows() {
    quint8 alt[16];
    std::memcpy(alt, fState, sizeof alt);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c) fState[r + 4 * ((c + r) % 4)] = alt[r + 4 * c];
}

void AesChiffre::mixColumns() {
    for (int c = 0; c < 4; ++c) {
        quint8* s = fState + 4 * c;
        // The old values are held because every output byte needs all four. A column of four equal
        // bytes stays unchanged, since 2a ^ 3a ^ a ^ a = a.
        const quint8 a0 = s[0], a1 = s[1], a2 = s[2], a3 = s[3];
        s[0] = quint8(gfMal(a0, 2) ^ gfMal(a1, 3) ^ a2 ^ a3);
        s[1] = quint8(a0 ^ gfMal(a1, 2) ^ gfMal(a2, 3) ^ a3);
        s[2] = quint8(a0 ^ a1 ^ gfMal(a2, 2) ^ gfMal(a3, 3));
        s[3] = quint8(gfMal(a0, 3) ^ a1 ^ a2 ^ gfMal(a3, 2));
    }
}

void AesChiffre::invMixColumns() {
    for (int c = 0; c < 4; ++c) {
        quint8* s = fState + 4 * c;
        // The factors 0e, 0b, 0d and 09 form the inverse matrix of mixColumns; their XOR is 1, so
        // equal bytes again stay unchanged.
        const quint8 a0 = s[0], a1 = s[1], a2 = s[2], a3 = s[3];
        s[0] = quint8(gfMal(a0, 0x0e) ^ gfMal(a1, 0x0b) ^ gfMal(a2, 0x0d) ^ gfMal(a3, 0x09));
        s[1] = quint8(gfMal(a0, 0x09) ^ gfMal(a1, 0x0e) ^ gfMal(a2, 0x0b) ^ gfMal(a3, 0x0d));
        s[2] = quint8(gfMal(a0, 0x0d) ^ gfMal(a1, 0x09) ^ gfMal(a2, 0x0e) ^ gfMal(a3, 0x0b));
        s[3] = quint8(gfMal(a0, 0x0b) ^ gfMal(a1, 0x0d) ^ gfMal(a2, 0x09) ^ gfMal(a3, 0x0e));
    }
}
