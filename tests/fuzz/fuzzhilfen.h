#pragma once
// What the harnesses share: a quiet, headless application and a Controller of its own in a
// throw-away data folder, made once per process.

#include "controller.h"
#include "meldedialog.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline void still(QtMsgType, const QMessageLogContext&, const QString&) {}

// A broken invariant is a finding: abort, so that libFuzzer keeps the input.
inline void pruefe(bool bedingung) {
    if (!bedingung) std::abort();
}

inline QApplication& anwendung() {
    static int argc = 1;
    static char name[] = "kormeta-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(still);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The folder the Controller chose (with its settings file); it lives as long as the process.
inline QString& datenordner() {
    static QTemporaryDir* ordner = new QTemporaryDir();
    static QString pfad = ordner->path();
    return pfad;
}

inline Controller& controller() {
    static Controller* c = [] {
        anwendung();
        qputenv("XDG_DATA_HOME", QFile::encodeName(datenordner()));
        MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
        return new Controller();
    }();
    return *c;
}

inline QString alsText(const uint8_t* daten, size_t groesse) {
    return QString::fromUtf8(reinterpret_cast<const char*>(daten), int(groesse));
}

} // namespace fuzz
