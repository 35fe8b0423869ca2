#pragma once
// Small helpers the test programs share.

#include "notation.h"

#include <QByteArray>
#include <QFile>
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

// The whole text into the file; false where it cannot be written.
inline bool schreibe(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(inhalt) == inhalt.size();
}
// The file's bytes; "<missing>" where it cannot be read, which no expected content is.
inline QByteArray lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
