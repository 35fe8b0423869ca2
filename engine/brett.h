#pragma once
// Board, move and castling types shared by every part of the program.

#include <QtGlobal>
#include <array>

// 12 rows of 10 squares plus two spare squares: a8 = 22 ... h8 = 29, a1 = 92 ... h1 = 99.
// Border squares hold 1, empty squares 0; white pieces negative, black positive.
using Brett = std::array<qint32, 122>;
static_assert(sizeof(Brett) == 488, "the board is handed around as 488 raw bytes");

namespace Figur {
enum : qint32 {
    Leer = 0,
    Rand = 1,
    Bauer = 120,
    Springer = 360,
    Laeufer = 361,
    Turm = 600,
    Dame = 1100,
    Koenig = 1800,
};
}

// The kind of a piece code, white or black: 0 pawn, 1 knight, 2 bishop, 3 rook, 4 queen,
// 5 king; -1 for an empty or border square.
inline int figurArt(qint32 code) {
    switch (qAbs(code)) {
    case Figur::Bauer:
        return 0;
    case Figur::Springer:
        return 1;
    case Figur::Laeufer:
        return 2;
    case Figur::Turm:
        return 3;
    case Figur::Dame:
        return 4;
    case Figur::Koenig:
        return 5;
    default:
        return -1;
    }
}

// The 64 playing squares, rank 8 first, a to h.
extern const std::array<int, 64> gFelderListe;
// The four straight steps first, then the four diagonal ones.
extern const std::array<int, 8> gRichtungen;
extern const std::array<int, 8> gSpringerSpruenge;

inline bool istSpielfeld(int feld) {
    return feld >= 22 && feld <= 99 && feld % 10 >= 2;
}

namespace ZugFlag {
enum : quint32 {
    Schwarz = 0x1,
    Wandlung = 0x2,
    Rochade = 0x4,
    Unspielbar = 0x8,
    Doppelschritt = 0x10,
    EnPassant = 0x20,
    Schach = 0x40,
    KeinGegenzug = 0x80,
    Schlag = 0x100,
    GleicheLinie = 0x200,
    AndereLinie = 0x400,
    VonUnsicher = 0x800,
    AusTabelle = 0x1000,
    Patt = 0x2000,
    Remis = 0x4000,
    Aufgegeben = 0x8000,
    Matt = 0x10000,
    Buchzug = 0x20000,
    SpringerWandlung = 0x80000,
};
}
// The game is over when the flags of its last move meet this mask.
constexpr quint32 Spielende = ZugFlag::Aufgegeben | ZugFlag::Remis | ZugFlag::KeinGegenzug;

// 8-byte move record; lists of moves end with an entry whose from square is 0.
struct Zug {
    qint8 von = 0;
    quint8 nach = 0;
    qint16 wert = 0;
    quint32 flags = 0;
};
static_assert(sizeof(Zug) == 8, "Zug is an 8-byte record");

// From in bits 0-7, to in bits 8-15, value in bits 16-31.
using Zugwort = quint32;

inline Zugwort zugWort(const Zug& z) {
    return quint32(quint8(z.von)) | (quint32(z.nach) << 8) | (quint32(quint16(z.wert)) << 16);
}
inline Zug zugAusWort(Zugwort w, quint32 flags = 0) {
    Zug z;
    z.von = qint8(quint8(w & 0xFF));
    z.nach = quint8((w >> 8) & 0xFF);
    z.wert = qint16(quint16(w >> 16));
    z.flags = flags;
    return z;
}
inline int zugVon(const Zug& z) {
    return quint8(z.von);
}

// Castling rights: four bytes, handed around as one 32-bit word (byte 0 lowest).
struct Rochaderechte {
    enum Byte { schwarzLang = 0, schwarzKurz = 1, weissLang = 2, weissKurz = 3 };

    static bool hat(quint32 wort, Byte b) { return ((wort >> (8 * b)) & 0xFF) != 0; }
    static quint32 setze(quint32 wort, Byte b, bool an) {
        const quint32 maske = 0xFFu << (8 * b);
        return an ? ((wort & ~maske) | (1u << (8 * b))) : (wort & ~maske);
    }
    static constexpr quint32 alle = 0x01010101u;
};
