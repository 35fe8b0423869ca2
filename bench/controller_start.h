#pragma once
// The Controller for bench commands that play through it.

#include <QTemporaryDir>

// The Controller chooses a working folder and writes its settings there: a folder of its
// own (daten, kept by the caller while the Controller lives) keeps the user's settings
// untouched. The bench has no widgets, so a message the Controller would show is answered
// at once. False, with the reason on stderr, when no folder can be used.
bool bereiteControllerVor(QTemporaryDir& daten);
