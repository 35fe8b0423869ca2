#pragma once
// The quandel engine: plain functions over process-wide data on a 0x88 board.
// Only one computation may run at a time; nothing here is locked.

#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <cstdint>

// ---- Board, piece lists and moves -------------------------------------------------------------

struct QuandelFeld {
    uint32_t figur; // 0 empty, 1 king ... 6 pawn
    uint32_t farbe; // 0 white, 1 black
    uint32_t index; // slot in the colour's piece list, 16 for none
};

struct QuandelFigur {
    int16_t feld;
    uint32_t figur; // 0 once captured
};

struct QuandelZug {
    uint32_t figur; // type after the move (the new piece for a promotion)
    int16_t von;
    int16_t nach;
    uint32_t geschlagen; // 0 also for en passant
    uint8_t sonder;      // castling, en passant, promotion
};

inline bool operator==(const QuandelZug& a, const QuandelZug& b) {
    return a.figur == b.figur && a.von == b.von && a.nach == b.nach &&
           a.geschlagen == b.geschlagen && a.sonder == b.sonder;
}
inline bool operator!=(const QuandelZug& a, const QuandelZug& b) {
    return !(a == b);
}

enum QuandelTyp : uint32_t {
    Leer = 0,
    Koenig = 1,
    Dame = 2,
    Turm = 3,
    Laeufer = 4,
    Springer = 5,
    Bauer = 6
};

constexpr int kQuandelHistorie = 400;   // game moves kept below entry 0 of the stack
constexpr int kQuandelPfad = 40;        // search entries from 0 up (plies 0 ... 30 plus spare)
constexpr int kQuandelMaxPly = 30;      // a node on this ply searches no further
constexpr int kQuandelMaxListe = 256;   // room for the moves of any position
constexpr int32_t kQuandelMatt = 25728; // 201 * 128, the full window
constexpr int32_t kQuandelMattGrenze = 21631;

// True for the 64 squares of the board; negative and large numbers are refused too.
inline bool quandelAufBrett(int feld) {
    return (feld & ~0x77) == 0;
}

extern QuandelFeld gQuandelBrett[128];
extern QuandelFigur gQuandelFiguren[2][16];
extern QuandelZug* const gQuandelSpielzug; // entry 0 of the move stack
extern int32_t gQuandelPly;
extern int32_t gQuandelAmZug;
extern int32_t gQuandelGegner;
extern int32_t gQuandelPartieAmZug;
extern const QuandelZug gQuandelNullzug;
// Castling rights the start position grants (bit 1 queen side, 2 king side), per colour.
extern int gQuandelStartRochade[2];

extern const int16_t gQuandelRochadeFelder[4][2];
extern const int16_t gQuandelBauernschritt[2];
extern const int16_t gQuandelSpringer[8];
extern const int16_t gQuandelRichtungen[8];
extern int16_t gQuandelFigurWert[7];

void QuandelLeereBrett();
void QuandelBaueFigurenListen();
void QuandelMacheZug(QuandelZug* zug);
void QuandelNimmZugZurueck(QuandelZug* zug);
void QuandelSonderZug(QuandelZug* zug, bool zurueck);
void QuandelRochadeTurm(int16_t nach, int16_t* turmNach, int16_t* turmVon);

// ---- Position reader --------------------------------------------------------------------------

// What the reader found beside the placement.
struct QuandelFenZusatz {
    bool brettFehler = false; // a rank ran past the board's edge or was short
    int rochade[2] = {0, 0};  // castling letters read, bit 1 queen side, 2 king side
    int enPassant = -1;       // 0x88 square of the en-passant field, -1 for none
};

int FEN2BrettQua(bool* schwarz, QString fen, QuandelFenZusatz* zusatz = nullptr);
// Reads fen onto the cleared board; false when the position must not be searched.
bool SetPieces(bool* schwarz, QString fen, QuandelFenZusatz* zusatz = nullptr);

// ---- Move generation, attack tests and rule counters ------------------------------------------

struct QuandelAngriffEintrag {
    uint32_t maske;
    int32_t richtung;
};

extern QuandelAngriffEintrag gQuandelAngriff[240];
extern const uint32_t QuandelTypBit[7];
extern QuandelZug gQuandelAktZug;
extern QuandelZug gQuandelZugliste[kQuandelMaxListe];
extern int32_t gQuandelZuganzahl;
extern int32_t gQuandelListenPos;

void QuandelInitAngriffe();
bool QuandelKannAngreifen(uint32_t figur, int farbe, int16_t von, int16_t nach);
// The same test, inlined where it runs most.
inline bool quandelErreicht(uint32_t figur, int farbe, int von, int nach) {
    const int diff = nach - von;
    if (diff > 119 || diff < -119) return false;
    if (figur == Bauer) return std::abs(diff - gQuandelBauernschritt[farbe]) == 1;
    const QuandelAngriffEintrag& e = gQuandelAngriff[diff + 120];
    if ((QuandelTypBit[figur & 7] & e.maske) == 0) return false;
    if (figur == Koenig || figur == Springer) return true;
    for (int s = von + e.richtung; s != nach; s += e.richtung)
        if (gQuandelBrett[s].figur != Leer) return false;
    return true;
}
bool QuandelFeldAngegriffen(int farbe, int16_t feld);
bool QuandelFigurBewegt(int16_t feld);
int QuandelRochadeRechte(int farbe);
bool QuandelZugMoeglich(const QuandelZug* zug);
void QuandelErzeugeZugliste();
// The same generator into a list of the caller's (at least kQuandelMaxListe entries).
int QuandelErzeugeZuegeIn(QuandelZug* liste);
void QuandelUmwandlungsEintraege();
void QuandelNaechsterZug();
bool QuandelZugLaesstSchach(QuandelZug* zug);
int QuandelFuenfzigZuege();
int QuandelWiederholungen();
// Leaf count of the legal move tree below the current position (the stack entry below
// gQuandelPly is the last move made).
uint64_t QuandelPerft(int tiefe);

// ---- Evaluation -------------------------------------------------------------------------------

enum QuandelPhase { Anfang, Mitte, Ende };

struct QuandelBauernEintrag {
    uint8_t linien;
    uint8_t doppelt;
};

extern int32_t gQuandelFeldwert[2][7][128];
extern int16_t gQuandelKontrolle[2][128];
extern int32_t gQuandelReichweite[2][2][128];
extern QuandelBauernEintrag gQuandelBauernlinien[kQuandelPfad][2];
extern int32_t gQuandelMaterialSumme;
extern int32_t gQuandelUeberschuss;
extern int32_t gQuandelSchwacheSeite;
extern bool gQuandelKoenigsjagd;
extern QuandelPhase gQuandelPhase;
extern bool gQuandelLaeuferSpringer;
extern bool gQuandelDunklerLaeufer;
extern int32_t gQuandelSpringerSlot;
extern int32_t gQuandelLaeuferSlot;

int32_t QuandelBewerte();
int32_t QuandelBewerteZug(QuandelZug* zug, int32_t wurzelWert);

// ---- Search -----------------------------------------------------------------------------------

struct QuandelZugInfo {
    bool pvFolge;
    int32_t wert;
    int32_t ergebnis;
};

struct QuandelKnoten {
    int32_t alpha;
    int32_t beta;
    int32_t bester;
    QuandelZugInfo* eltern;
    QuandelZugInfo info;
    QuandelZug* linie;
    QuandelZug eigeneLinie[kQuandelMaxPly + 1];
    int32_t tiefe;
    int32_t neueTiefe;
    int32_t stufe;
    bool ruhesuche;
    bool nullfenster;
};

extern int32_t gQuandelAspiration;
extern int16_t gQuandelMaxTiefe;
extern const std::atomic<bool>* gQuandelAbbruch;
extern unsigned gQuandelBudget;
extern QuandelZug gQuandelHauptvariante[kQuandelMaxPly + 1];
extern QuandelZug gQuandelKiller[kQuandelPfad][2];
extern uint8_t gQuandelKoenigBedroht[kQuandelPfad];
extern int16_t gQuandelBauer7[kQuandelPfad + 2];
extern int32_t gQuandelWurzelWert;
extern QuandelZugInfo gQuandelWurzelInfo;
extern int32_t gQuandelFuenfzigKorrektur;
extern int32_t gQuandelListenEnde[2];
extern QElapsedTimer gQuandelStartZeit;
extern unsigned gQuandelSekundenBisher;
extern int32_t gQuandelIteration;
extern int32_t gQuandelWurzelZuege;
extern bool gQuandelStopp;
extern bool gQuandelSucheLaeuft;
extern QuandelZug gQuandelErsetzterZug;
extern uint64_t gQuandelKnoten; // moves made by the last think, for the benchmark

int32_t QuandelIterativeSuche(int16_t maxTiefe);
int32_t QuandelSuche(int32_t alpha, int32_t beta, int32_t tiefe, QuandelZugInfo* eltern,
                     QuandelZug* linie);
bool QuandelProbiereZug(QuandelKnoten* k);
bool QuandelProbiereUmwandlungen(QuandelKnoten* k);
bool QuandelBauernSchlaege(int16_t ziel, QuandelKnoten* k);
bool QuandelLeiseZuege(int16_t feld, QuandelKnoten* k);
// The worker thread's noise source; seeded per think.
void QuandelSaeZufall(unsigned saat);

// ---- Game control and time budget -------------------------------------------------------------

extern int32_t gQuandelSekunden;
extern int32_t gQuandelHalbzuege;
extern QuandelZug gQuandelEingabeZug;

// New game from a FEN text; false (and nothing to search) for a refused position.
bool QuandelNeueStellung(bool neu, QString fen);
bool QuandelSetzeZug(int16_t von, int16_t nach, int umwandlung);
void QuandelFuehreZugAus();
void QuandelMacheSpielZug(QuandelZug* zug);
void QuandelSchiebeHistorie();
void QuandelZeitBudget();
void QuandelDenke();
