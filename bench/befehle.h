#pragma once
#include <QStringList>

// A command takes the arguments after its name and returns the exit code.
using BefehlFunktion = int (*)(const QStringList& args);

struct BefehlAnmeldung {
    BefehlAnmeldung(const char* name, BefehlFunktion lauf);
};

// In a command's source file: static BefehlAnmeldung anmeldung("name", funktion);
// A variant chosen with "--engine X" registers as "name:X" and gets the other arguments.

// The twenty positions of bench/suite.fen (comments and empty lines skipped).
QStringList suiteStellungen();
