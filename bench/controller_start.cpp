/*
 * Gives a Controller an environment it can run in unattended: the data folder is moved into the
 * caller's temporary folder, the working folder is chosen from there, and message dialogs get a
 * fixed answer.
 */
#include "controller_start.h"

#include "arbeitsverzeichnis.h"
#include "meldedialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>

bool bereiteControllerVor(QTemporaryDir& daten) {
    if (!daten.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return false;
    }
    // Must be set before writableLocation() below, which reads this variable on Linux at the time
    // of the call.
    qputenv("XDG_DATA_HOME", daten.path().toLocal8Bit());
    const Verzeichniswahl wahl = waehleArbeitsverzeichnis(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QCoreApplication::applicationDirPath(), QDir::tempPath(), false);
    if (wahl.arbeitsverzeichnis.isEmpty()) {
        std::fprintf(stderr, "no writable working folder\n");
        return false;
    }
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
    return true;
}
