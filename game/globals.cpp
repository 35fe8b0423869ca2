/*
 * Gives the state of the running game, the paths and the colour scheme their one definition, so
 * that the rest of the program shares the same objects. Apart from the two fixed positions, texts
 * start empty, counters at zero and flags at false.
 */
#include "globals.h"

const QString gStartFen =
    QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
const QString gLeeresBrettFen = QStringLiteral("4k3/5p2/8/8/8/8/3P4/4K3 w - - 0 1");

qint32 gHistorienIndex = 0;
qint32 gHistorienLaenge = 0;
qint32 gMaterialBilanz = 0;
qint32 gMaterialSumme = 0;
bool gWiederholungDroht = false;
bool gAufgabeAngeboten = false;
bool gRemisAngeboten = false;
qint32 gHilfen = 0;
qint32 gStrengesSpiel = 0;
qint32 gSpielSchwierigkeit = 0;
bool gWeissUnten = false;
bool gMenschGegenMensch = false;
bool gComputerGegenComputer = false;
bool gAutomatischSpielen = false;
bool gSpielAusAufstellung = false;
bool gSpielAusFen = false;
bool gStartphase1 = false;
bool gStartphase2 = false;
bool gBuchErlaubt = false;
qint32 gBuchVerlassenIndex = 0;
QString gEcoText;
QString gBuchVorschlagText;

// Atomic, so a value stored in one thread can be read in another without a lock.
std::atomic<bool> gAbbruch{false};

QString gArbeitsverzeichnis;
bool gEinstellungenSchreibbar = false;
QString gPgnStartDatei;
MainWindow* gHauptfenster = nullptr;
qint32 gSchriftNormal = 0;
qint32 gSchriftGross = 0;
qint32 gIconGroesse = 0;

QString gStyleColorBack0;
QString gStyleColorBack1;
QString gStyleColorBack2;
QString gStyleColorBack3;
QString gStyleColorVerlauf;
QString gStyleColorFore1;
QString gStyleColorFore3;
QString gStyleColorFore5;
QString gStyleColorAlarm;
QString gStyleScrollBarV;
QString gStyleScrollBarH;
QString gStyleKalender;
QString gStyleMenu;

// n keeps the length before a dot goes in. The right dot is set first, so position n - 6 still
// counts unchanged digits: 1234567 becomes 1234.567 and then 1.234.567.
QString zahlMitPunkten(int zahl) {
    QString t = QString::number(zahl);
    const int n = t.size();
    if (n >= 4) t.insert(n - 3, QLatin1Char('.'));
    if (n >= 7) t.insert(n - 6, QLatin1Char('.'));
    return t;
}
