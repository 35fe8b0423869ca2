/*
 * Reads the bench positions from suite.fen in a folder fixed at build time, one per line. An
 * unreadable file gives an empty list, which the search commands report as an error.
 */
#include "befehle.h"

#include <QFile>
#include <QTextStream>

QStringList suiteStellungen() {
    QStringList fens;
    QFile f(QStringLiteral(KORMETA_BENCH_DIR "/suite.fen"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return fens;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString zeile = in.readLine().trimmed();
        if (!zeile.isEmpty() && !zeile.startsWith(QLatin1Char('#'))) fens << zeile;
    }
    return fens;
}
