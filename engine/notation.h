#pragma once
// Squares, pieces, moves and castling rights as text and back.

#include "brett.h"
#include <QString>

bool rochadeTurmzug(Zugwort zug, quint32 flags, quint8 turm[2]);
int feldIndex64(int feld, bool normal);
QString feldName(int feld);
QString zugText(Zugwort zug, quint32 flags);
bool feldNummer(const QString& text, int* feld);
QString figurBuchstabe(int code);
int figurWert(char buchstabe);
QString rochadeText(quint32 rochaden);
// Sorts a zero-terminated list by value, highest first, and drops unplayable entries.
void sortiereZugliste(Zug* liste);
