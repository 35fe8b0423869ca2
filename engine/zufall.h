#pragma once
// Random whole numbers; every thread draws from its own generator.

#include <QtGlobal>

// A number from min to max, both included (max >= min).
int zufallsZahl(int min, int max);
// Restarts the calling thread's generator from a fixed seed (tests, reproducible runs).
void setzeZufallsSaat(quint32 saat);
