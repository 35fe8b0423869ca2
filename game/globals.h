#pragma once
// Process-wide state of the one game being played, and small shared helpers.

#include "zufall.h"

#include <QString>
#include <atomic>

class MainWindow;

extern const QString gStartFen;
extern const QString gLeeresBrettFen;

// Game state (written on the main thread only).
extern qint32 gHistorienIndex;
extern qint32 gHistorienLaenge;
extern qint32 gMaterialBilanz;
extern qint32 gMaterialSumme;
extern bool gWiederholungDroht;
extern bool gAufgabeAngeboten;
extern bool gRemisAngeboten;
extern qint32 gHilfen;
extern qint32 gStrengesSpiel;
extern qint32 gSpielSchwierigkeit;
extern bool gWeissUnten;
extern bool gMenschGegenMensch;
extern bool gComputerGegenComputer;
extern bool gAutomatischSpielen;
extern bool gSpielAusAufstellung;
extern bool gSpielAusFen;
extern bool gStartphase1;
extern bool gStartphase2;
extern bool gBuchErlaubt;
extern qint32 gBuchVerlassenIndex;
extern QString gEcoText;
extern QString gBuchVorschlagText;

// The one value shared with running searches.
extern std::atomic<bool> gAbbruch;

extern QString gArbeitsverzeichnis;
extern bool gEinstellungenSchreibbar;
extern QString gPgnStartDatei;
extern MainWindow* gHauptfenster;
extern qint32 gSchriftNormal;
extern qint32 gSchriftGross;
extern qint32 gIconGroesse;

// Colour scheme, filled by the main window's setzeStyle.
extern QString gStyleColorBack0;
extern QString gStyleColorBack1;
extern QString gStyleColorBack2;
extern QString gStyleColorBack3;
extern QString gStyleColorVerlauf;
extern QString gStyleColorFore1;
extern QString gStyleColorFore3;
extern QString gStyleColorFore5;
extern QString gStyleColorAlarm;
extern QString gStyleScrollBarV;
extern QString gStyleScrollBarH;
extern QString gStyleKalender;
extern QString gStyleMenu;

// Decimal text with "." before the last three and the last six digits.
QString zahlMitPunkten(int zahl);
