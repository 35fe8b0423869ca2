#include "arbeitsverzeichnis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

const QString kUnterordner = QStringLiteral("Kormeta");

QString unterordner(const QString& basis) {
    return QDir(basis).filePath(kUnterordner);
}

// Creates the "Kormeta" subfolder and probes it; the folder actually used is the one tested.
bool bereiteVor(const QString& basis) {
    if (basis.isEmpty()) return false;
    const QString ziel = unterordner(basis);
    QDir().mkpath(ziel);
    return istSchreibbar(ziel);
}

QString mitTrenner(const QString& ordner) {
    QString s = QDir::toNativeSeparators(QDir::cleanPath(ordner));
    if (!s.endsWith(QDir::separator())) s += QDir::separator();
    return s;
}

} // namespace

bool istSchreibbar(QString verzeichnis) {
    if (verzeichnis.isEmpty() || !QFileInfo(verzeichnis).isDir()) return false;
    // A fresh name each time, opened only if new: a file of the user's is never touched.
    const QString name = QStringLiteral("DasIstEineTemporaereDummyDatei-%1.txt")
                             .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QFile probe(QDir(verzeichnis).filePath(name));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    probe.close();
    return probe.remove();
}

Verzeichniswahl waehleArbeitsverzeichnis(const QString& datenOrdner, const QString& programmOrdner,
                                         const QString& tempOrdner, bool portable) {
    Verzeichniswahl wahl;
    const QString ini = QStringLiteral("Kormeta.ini");
    const bool datenIni = QFileInfo::exists(QDir(unterordner(datenOrdner)).filePath(ini));
    const bool programmIni = QFileInfo::exists(QDir(unterordner(programmOrdner)).filePath(ini));

    // A portable start keeps the data folder's settings until a settings file exists
    // beside the program.
    const QString basis = (!portable || (datenIni && !programmIni)) ? datenOrdner : programmOrdner;
    if (bereiteVor(basis)) {
        wahl.arbeitsverzeichnis = mitTrenner(unterordner(basis));
        return wahl;
    }

    const QString gemeint = mitTrenner(unterordner(basis));
    QStringList kandidaten{datenOrdner, tempOrdner, programmOrdner};
#ifdef Q_OS_WIN
    kandidaten << QStringLiteral("C:");
#endif
    for (const QString& k : kandidaten) {
        wahl.versuchte += k + QLatin1Char('\n');
        if (bereiteVor(k)) {
            wahl.arbeitsverzeichnis = mitTrenner(unterordner(k));
            if (wahl.arbeitsverzeichnis != gemeint) wahl.vorgesehen = gemeint;
            return wahl;
        }
    }
    return wahl;
}
