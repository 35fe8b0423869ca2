#pragma once
// Small helpers the test programs share.

#include "notation.h"

#include <QStandardPaths>
#include <QString>

// The square of a name such as "e2" in the board's numbering; -1 for no square.
inline int feld(const QString& name) {
    int f = -1;
    feldNummer(name, &f);
    return f;
}
inline int feld(const char* name) {
    return feld(QString::fromLatin1(name));
}

// Debian's pgn-extract, the independent PGN reader the tests compare with.
inline QString pgnExtract() {
    QString pfad = QStandardPaths::findExecutable(QStringLiteral("pgn-extract"));
    if (pfad.isEmpty())
        pfad = QStandardPaths::findExecutable(
            QStringLiteral("pgn-extract"),
            {QStringLiteral("/usr/games"), QStringLiteral("/usr/bin")});
    return pfad;
}
