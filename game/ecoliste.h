#pragma once
// The embedded list of named openings, parsed into move bytes and names.

#include <QByteArray>
#include <QHash>
#include <QString>

// Parses the list text (line ends already single line feeds). Each opening's moves
// become from/to byte pairs ended by '|'; names are keyed by the opening's number.
void parseEcoText(const QString& text, QByteArray& zuege, QHash<int, QString>& namen);
