#pragma once
// The game record of a PGN game and the writer of the program's PGN dialect.

#include "brett.h"
#include "history.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class Languages;

struct PgnKopf {
    qint32 start = 0;     // offset of the game's first "[" in the file it was read from
    qint32 ende = -1;     // offset of its last character there (-1: the end of the text)
    qint32 zugStart = -1; // where its move text starts and ends there
    qint32 zugEnde = -1;
    QDateTime datum;     // only the date is written
    QString bezeichnung; // written as Site
    QString eco;
    QString spielort; // written as Event
    qint32 runde = 0;
    QString weiss;
    qint32 weissElo = 0;
    QString schwarz;
    qint32 schwarzElo = 0;
    QString fen;      // empty: the standard start, no FEN tag
    QString ergebnis; // "1-0", "0-1", "1/2-1/2" or "*"
    QString zugtext;  // the move text of a game read from a file
    // The program's own tag of a game read from a file.
    bool eigenerTag = false;
    QString version;
    qint32 hilfen = 0;
    bool strengesSpiel = false;
    qint32 schwierigkeit = 0;
    bool weissUnten = false;
    QString aufgabe; // "0", "S" (Black resigned) or "W" (White resigned)
    bool menschGegenMensch = false;
    bool computerGegenComputer = false;
};

// The place written for every new game: the maker's web address.
extern const QString kPgnSpielort;

class Pgn {
public:
    Pgn();

    PgnKopf getKopf() const;
    // An invalid date becomes the current date and time.
    void setKopf(const PgnKopf& kopf);
    // The result after the move just recorded; a move that does not end the game sets "*".
    void setErgebnis(Zug zug);
    void initKopf(int computerWeiss, bool profi, bool quandelSeite, const QString& startFen);
    static void resetKopf(PgnKopf& kopf, int start);

    // The whole game as PGN text: the tags of the record, the moves of the history.
    void PgnAusZugliste(const QList<HistorieEintrag>& eintraege, QString& text) const;

    // Splits a file's text into game records; each knows its range (start, ende) in that
    // text, which is left as it is (comments are skipped, not removed).
    // False only when the text's first tag line is missing or malformed.
    bool PartienAusPgn(QString& dateitext, QList<PgnKopf>& partien);
    // The same; without mitZugtext the records get only the range of their move text
    // (the listing needs the tags alone), which zugtextAus reads when the game is chosen.
    bool PartienAusPgn(const QString& dateitext, QList<PgnKopf>& partien, bool mitZugtext);
    static QString zugtextAus(const QString& dateitext, const PgnKopf& kopf);
    // One tag line without its "[" and its closing quote and "]".
    void leseTagZeile(const QString& zeile, PgnKopf& kopf);
    // The record's moves with partly known from-squares (flag 0x800); "" or an error text.
    QString ZuglisteAusPgn(const PgnKopf& kopf, QList<Zug>& zuege);
    // The same, and for each move read how the file wrote it, with its number ("2. Ke3").
    QString ZuglisteAusPgn(const PgnKopf& kopf, QList<Zug>& zuege, QStringList* geschrieben);
    // A move as the reader gives it, for the side that plays it: the side bit for Black, and
    // castling moved to Black's rank (the reader writes it on White's).
    static Zug zugFuerSeite(Zug zug, bool schwarz);
    // Cuts the ranges (start, end; end -1 = the end) out of the text the games were listed
    // from, last game first, and rewrites the file byte for byte otherwise; false with
    // fehler set (file and text unchanged) when the file is no longer that text, is locked
    // by another instance, or could not be written.
    static bool loeschePartien(QString& dateitext, const QList<QPair<int, int>>& bereiche,
                               const QString& dateiname, QString& fehler);

private:
    // leseTagZeile with a store of dates already converted (or none).
    static void leseTag(const QString& zeile, PgnKopf& kopf, QHash<QString, QDateTime>* daten);

    PgnKopf fKopf;
    Languages* fSprachen;
};
