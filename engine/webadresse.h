#pragma once
// The maker's web site: the one address the program names, in the about box, the game
// files and the evaluation report.
#include <QString>

inline QString webHost() {
    return QStringLiteral("www.kormeta.example");
}

inline QString webAdresse() {
    return QStringLiteral("https://") + webHost() + QLatin1Char('/');
}
