#pragma once
// Helpers of the game-management tests.

#include "globals.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QtTest>

// The settings file in the working folder the test has set.
inline QString iniPfad() {
    return gArbeitsverzeichnis + QStringLiteral("Kormeta.ini");
}

// Qt keeps a parsed settings file and reads it again only when its size or time changed, so
// each file written here gets a time of its own (files written within one millisecond
// would look unchanged).
inline void schreibeDatei(const QByteArray& inhalt) {
    static qint64 schritt = 0;
    QFile f(iniPfad());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    QVERIFY(f.flush());
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 - ++schritt),
                          QFileDevice::FileModificationTime));
}
