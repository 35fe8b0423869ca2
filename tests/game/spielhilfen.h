#pragma once
// Helpers of the game-management tests.

#include "globals.h"

#include <QFile>
#include <QString>
#include <QtTest>

// The settings file in the working folder the test has set.
inline QString iniPfad() {
    return gArbeitsverzeichnis + QStringLiteral("Kormeta.ini");
}

inline void schreibeDatei(const QByteArray& inhalt) {
    QFile f(iniPfad());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}
