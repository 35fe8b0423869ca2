#pragma once
// Choosing the folder in which every file the program writes lives.

#include <QString>

// True when a new file can be created in the folder and removed again.
bool istSchreibbar(QString verzeichnis);

struct Verzeichniswahl {
    QString arbeitsverzeichnis; // ends with a separator; empty when nothing is writable
    QString versuchte;          // the fallbacks tried, one per line (for the error message)
    QString vorgesehen; // the "Kormeta" folder meant to be used, when another one is used
};

// Picks the working folder: the "Kormeta" subfolder of the data folder, or of the
// program folder in portable mode, with the fallbacks data, temporary and program folder.
Verzeichniswahl waehleArbeitsverzeichnis(const QString& datenOrdner, const QString& programmOrdner,
                                         const QString& tempOrdner, bool portable);
