#pragma once
// Game files as their bytes. A file is read only when it is a regular file of sensible size;
// a rewrite (delete, append, auto-save) works on the file as it is now under a lock beside
// it, keeps every byte it does not change (encoding, line ends, byte-order mark, comments),
// checks every write before it replaces the file, and keeps the file's permissions.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QSaveFile;

class PgnDatei {
public:
    enum class Kodierung { Utf8, Latin1 };

    // Well above any real game collection; a larger file is refused before it is read.
    static constexpr qint64 kHoechstGroesse = 256LL * 1024 * 1024;

    // Reads a regular file whole. False with a text for the user: not a regular file (a
    // FIFO, a device, a folder), too large, unreadable, or no text (NUL bytes).
    static bool lese(const QString& pfad, PgnDatei& datei, QString& fehler);
    // The text that refuses a file that does not fit into the free memory.
    static QString zuGrossMeldung(const QString& pfad);

    // Appends a game (its text with "\n" line ends) in the file's own line-end convention
    // and encoding; a missing file is created.
    static bool haengeAn(const QString& pfad, const QString& partie, QString& fehler);
    // Replaces the whole content (the auto-save).
    static bool ersetze(const QString& pfad, const QString& text, QString& fehler);
    // Cuts character ranges (start, end inclusive; end -1 = the end) of the text the games
    // were listed from, in list order, out of the file. Refused when the file's text is no
    // longer gelesen. neuerText is the text afterwards.
    static bool loesche(const QString& pfad, const QString& gelesen,
                        const QList<QPair<int, int>>& bereiche, QString& neuerText,
                        QString& fehler);

    // Tests make writes fail through this: it gets each piece written and gives the number
    // of bytes written, less on a short write, -1 on an error.
    static std::function<qint64(QSaveFile&, const char*, qint64)> sTestSchreiben;

    QString text; // decoded, without the byte-order mark, line ends as in the file
    Kodierung kodierung = Kodierung::Utf8;
    QByteArray bom;        // the UTF-8 byte-order mark, or empty
    QByteArray zeilenende; // as the file's first line ends; the platform's for a new file

    QByteArray kodiere(const QString& t) const;

private:
    static bool dekodiere(const QByteArray& daten, PgnDatei& datei);
    // With lesen the file as it is now is read (and must be readable text) for aendern.
    static bool umschreiben(const QString& pfad, bool lesen,
                            const std::function<bool(const PgnDatei* jetzt, const QByteArray& alt,
                                                     QByteArray& neu, QString& fehler)>& aendern,
                            const std::function<QString(const QString&)>& oeffnenFehler,
                            const std::function<QString(const QString&)>& ersetzenFehler,
                            QString& fehler);
};
