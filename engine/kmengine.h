#pragma once
// The program's own engine: one position, its move generator, evaluation and search.

#include "brett.h"
#include "zufall.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>

// Capacity of every move list, end marker included. No reachable position comes near it;
// the generator still stops adding moves when a list is full.
constexpr int kZuglisteGroesse = 256;

// Milliseconds on a steady clock. The search reads it every few hundred nodes; tests hand in
// a clock of their own so that a pass is cut at a known point.
using KmUhr = std::function<qint64()>;

// Game phase of the evaluation: 0 "Startphase 1" ... 4 "Wandlung".
using Spielphase = qint32;
namespace Phase {
enum : qint32 { Startphase1 = 0, Startphase2 = 1, Mittelphase = 2, Finale = 3, Wandlung = 4 };
}

// Indexes into BewerteterZug::terme. Labelled entries are terms, the others counts taken
// before the move (and the three parts of the back-rank term).
namespace Term {
enum : int {
    GM = 0,
    er = 1,
    ww = 2,
    dr = 3,
    ta = 4,
    mobilVor = 5,
    be = 6,
    zoneVor = 7,
    ngk = 8,
    zonenAngriffeVor = 9,
    nek = 10,
    koenigVor = 11,
    fek = 12,
    bauernVor = 13,
    bk = 14,
    turmVor = 15,
    turmTeil = 16,
    laeuferVor = 17,
    laeuferTeil = 18,
    springerVor = 19,
    springerTeil = 20,
    gf = 21,
    fi = 22,
    gkr = 23,
    zu = 24,
};
}

struct BewerteterZug {
    Zug zug;
    qint32 terme[25] = {};
};

struct KmEbene {
    Zug gespielt;
    Zug bester;
    qint32 wert = 0;
    quint8 keinLegalerZug = 0;
    quint8 schnitt = 0;
    qint32 knoten = 0;
};

// Counts of a perft walk through the legal-move list.
struct PerftMarken {
    quint64 knoten = 0;
    quint64 schach = 0;
    quint64 matt = 0;
    quint64 patt = 0;
};

class KmEngine {
public:
    KmEngine();
    ~KmEngine();
    KmEngine(const KmEngine&) = delete;
    KmEngine& operator=(const KmEngine&) = delete;

    // Position and parameters.
    void setzeBrett(const Brett& brett) { fBrett = brett; }
    const Brett& brett() const { return fBrett; }
    void setzeRochaden(quint32 rochaden) { fRochaden = rochaden; }
    quint32 getRochaden() const { return fRochaden; }
    void setzeWandlungsfigur(int figur) { fWandlungsfigur = figur; }
    void setzeTiefe(int tiefe);
    int getTiefe() const { return fTiefe; }
    // Copies the root list with its end marker into out (at most kapazitaet entries in all)
    // and returns the number of playable entries.
    int getZugliste(Zug* out, int kapazitaet = kZuglisteGroesse) const;
    Zug getBesterZug(int i) const;
    // Root moves completed by a pass the clock ended (0 also when it ended inside the first).
    int getZeitAbbruch() const { return fZeitabbruch; }
    // The clock ended the last pass before all its root moves were done.
    bool getZeitAus() const { return fZeitAus; }
    QList<QList<BewerteterZug>> getZugfolgen() const { return fZugfolgen; }
    QList<QList<int>> getZugzahlen() const { return fZugzahlen; }
    void init(Zug letzterZug, int zeitMs, int schnittEbene);
    // Empties the position tables (init does it too). After a long pass they are large, and
    // freeing them takes long enough to count against the next pass's time.
    void leereTabellen();

    // What a search reads besides the position; set before it starts, so that a search on a
    // worker thread reads nothing the main thread may change except the stop flag.
    void setzeZufall(int prozent) { fZufall = prozent; }
    // Root moves a pass must finish before the time limit may end it: three on the first
    // pass, so there is a choice; none on a deeper pass, which the clock may end inside its
    // first root move. Once they are done the clock is read inside the tree too; a root move
    // it interrupts is dropped, and a pass that completed none keeps the root list of the
    // pass before.
    void setzeZeitMindestzuege(int anzahl) { fZeitMindestzuege = anzahl; }
    // An empty clock: the engine's own steady clock.
    void setzeUhr(KmUhr uhr) { fUhr = std::move(uhr); }
    void setzeAbbruchFlag(const std::atomic<bool>* abbruch) { fAbbruch = abbruch; }

    // Moves.
    void macheZug(int i, Zug* liste);
    void nimmZugZurueck(int i, int geschlagen, Zug* liste);
    void erzeugeZuege(bool schwarz, int ebene, bool* schach, bool* koenigSchlagbar, Zug* liste,
                      bool stopBeiKoenig);
    void feldAngegriffen(bool schwarz, int feld, bool* angegriffen) const;
    int bauernWert(int feld) const;
    static void sortiereZuege(Zug* liste);
    void koenigsZonen(bool schwarz);
    void stellungsSchluessel(QByteArray& key) const;

    // Captures, legal moves and root order.
    void schlagZuege(bool schwarz, bool* koenigSchlagbar, Zug* liste);
    int tauschSchaetzung(int feld);
    // The exchange estimate on the to-square once the move has been tried (board restored).
    int tauschNachZug(const Zug& zug) {
        const int von = zugVon(zug);
        const int nach = zug.nach;
        const int figur = fBrett[von];
        const int geschlagen = fBrett[nach];
        fBrett[nach] = figur;
        fBrett[von] = 0;
        const int e = tauschSchaetzung(nach);
        fBrett[von] = figur;
        fBrett[nach] = geschlagen;
        return e;
    }
    void blattSuche(bool schwarz, int ebene, bool* koenigSchlagbar, int* wert, int schranke);
    void legaleZuege(bool schwarz, int ebene, bool* koenigSchlagbar, int* wert);
    void ordneWurzelZuege(Zug* erzeugt);

    // Evaluation set-up.
    void setzePhase(bool startphase1, bool startphase2);
    void bereiteBewertungVor();
    QString phasenText(QString& name) const;
    Spielphase getPhase() const { return fPhase; }
    static int feldAbstand(int a, int b);
    int feldwert(bool schwarz, int feld) const {
        return schwarz ? fFeldwerteSchwarz[feld] : fFeldwerteWeiss[feld];
    }
    int material() const { return fMaterial; }
    int figuren(bool schwarz) const { return schwarz ? fFigurenSchwarz : fFigurenWeiss; }
    int koenigsfeld(bool schwarz) const { return schwarz ? fKoenigSchwarz : fKoenigWeiss; }
    int bauernzugBasis() const { return fBauernzugBasis; }
    int bauernzugVierte() const { return fBauernzugVierte; }
    int bauernzugDritte() const { return fBauernzugDritte; }
    int bauernwert3() const { return fBauernwert3; }
    int bauernwert2() const { return fBauernwert2; }

    // Move evaluation.
    void bewerteZug(bool schwarz, Zug* zug, int geschlagen, BewerteterZug* bz);
    int tauschWert(bool schwarz, int ziel, int geschlagen);
    int drohung(bool schwarz);
    int oeffnungsBonus(Zug* zug) const;
    int endspielTerm(Zug* zug, bool schwarz) const;
    int bauernStruktur(bool schwarz) const;
    void beweglichkeit(bool schwarz, BewerteterZug* bz);
    void zaehleKoenigsumfeld(Zug* liste, bool schwarz, int* mobil, int* zone, int* koenig,
                             int* turm, int* laeufer, int* springer);
    void schachTerm(bool schwarz, int* zonenAngriffe, int* randWert);
    int gegnerKoenigAmRand(bool schwarz, Zug* gegnerZuege);

    // The evaluation's sum beyond +-48 and the mobility difference beyond +-24 grow slower.
    static int stauche(int summe);
    static int weiche(int x);

    // Search.
    void suche(bool schwarz, int ebene, bool* koenigSchlagbar, int* wert, int schranke);
    const KmEbene& ebene(int i) const { return fEbenen[i]; }
    BewerteterZug besteAntwort() const { return fBesteAntwort; }

    // Perft: leaves of the legal tree, castling rights and en passant kept as in a game.
    // The fast form uses the generator and the attack test; the marked form walks the
    // legal-move list and counts the marks of the last ply.
    quint64 perft(bool schwarz, int tiefe, Zug letzterZug, QList<QPair<Zug, quint64>>* teilung);
    PerftMarken perftMarken(bool schwarz, int tiefe, Zug letzterZug);

private:
    void erzeuge(bool schwarz, int ebene, bool* schach, bool* koenigSchlagbar, Zug* liste,
                 bool stopBeiKoenig, bool sortieren);
    quint64 perftKnoten(bool schwarz, int ply, int tiefe);
    void perftMarkenKnoten(bool schwarz, int tiefe, Zug letzterZug, PerftMarken& m);
    static quint32 rechteNachZug(quint32 rechte, const Zug& z);
    bool abbruchGesetzt() const { return fAbbruch && fAbbruch->load(std::memory_order_relaxed); }
    void starteDurchgangsUhr();
    qint64 durchgangsZeit() const;
    // Reads the clock every kUhrTakt nodes once the pass may be cut; true when it ran out.
    bool zeitImBaumUm();

    QHash<QByteArray, int> fStellungen3;
    QHash<QByteArray, int> fStellungen5;
    QHash<QByteArray, int> fStellungen7;
    QList<int> fKoenigszoneSchwarz;
    QList<int> fKoenigszoneWeiss;
    Brett fBrett;
    Zug fWurzelzuege[kZuglisteGroesse];
    // The root list as the pass before left it, for a pass that completes no root move.
    Zug fVorigeWurzelzuege[kZuglisteGroesse];
    QList<QList<BewerteterZug>> fZugfolgen;
    QList<QList<int>> fZugzahlen;
    // Plies run from 1 to at most 18; one spare record for the leaf's "none below".
    KmEbene fEbenen[20];
    BewerteterZug fBesteAntwort;
    qint32 fFeldwerteWeiss[100];
    qint32 fFeldwerteSchwarz[100];
    quint32 fRochaden = 0;
    qint32 fWandlungsfigur = 1100;
    qint32 fTiefe = 3;
    qint32 fTiefengrenze = 3;
    qint32 fZeitgrenze = 5000;
    qint32 fZeitMindestzuege = 3;
    qint32 fZeitabbruch = 0;
    bool fZeitAus = false;
    bool fUhrScharf = false;
    qint32 fUhrTakt = 0;
    qint64 fDurchgangsStart = 0;
    QElapsedTimer fDurchgangsUhr;
    KmUhr fUhr;
    qint32 fSchnittebene = 17;
    qint32 fMaterial = 0;
    qint32 fKoenigSchwarz = 0;
    qint32 fKoenigWeiss = 0;
    qint32 fFigurenSchwarz = 0;
    qint32 fFigurenWeiss = 0;
    qint32 fBauernzugBasis = 0;
    qint32 fBauernzugVierte = 40;
    qint32 fBauernzugDritte = 100;
    qint32 fBauernzugWandlung = 200;
    qint32 fBauernwert3 = 140;
    qint32 fBauernwert2 = 180;
    qint32 fBauernwert1 = 270;
    Zug fBesteZuege[3];
    Spielphase fPhase = Phase::Mittelphase;

    qint32 fZufall = 0;
    bool fStartphase2 = false;
    const std::atomic<bool>* fAbbruch = nullptr;
};
