#pragma once
#include <QStringList>

// Each command takes the arguments after its name and returns the exit code.
int fenBefehl(const QStringList& args);
