#pragma once
// Runs one computation of the own engine as a task on the global thread pool.

#include "kmengine.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>

// Everything the task reads of the program's state, copied when it starts. Only the stop flag
// is shared with the main thread while the task runs.
struct KmVorgaben {
    qint32 schwierigkeit = 3;      // level 1..5 (6: a suggestion at the second engine's level)
    qint32 zufall = 30;            // randomness of the root moves in percent
    bool htmlWertetabelle = false; // write the evaluation report
    bool startphase1 = false;
    bool startphase2 = false;
    QString arbeitsverzeichnis; // ends with a separator; empty: no report
    const std::atomic<bool>* abbruch = nullptr;
    KmUhr uhr; // empty: the steady clock; tests hand in their own
};

class ThrTiefe : public QObject {
public:
    ThrTiefe() : QObject(nullptr) {}

    // Starts the computation with copies of its inputs and returns the future of its result
    // text at once. stellung is the 500-byte package: board, last move, castling word.
    QFuture<QString> berechneKmZug(const bool& schwarz, const bool& vorschlag,
                                   const QByteArray& stellung, const KmVorgaben& vorgaben);

    // The task's body on the calling thread; tiefen, when given, receives each pass's depth.
    static QString rechne(bool schwarz, bool vorschlag, const QByteArray& stellung,
                          const KmVorgaben& vorgaben, QList<int>* tiefen = nullptr);

    static QByteArray paket(const Brett& brett, const Zug& letzterZug, quint32 rochaden);
    static void sortiereZugfolgen(QList<QList<BewerteterZug>>& zugfolgen);
    static int indexErsterMattzug(const QList<QList<BewerteterZug>>& zugfolgen);
    // Field 13 of the result: depth, root moves of a pass cut by time, playable moves.
    // zeitAus marks a cut pass also when it completed no root move ("00/").
    static QString infoText(int tiefe, int zeitAbbruch, int spielbar, bool ersetzt,
                            bool zeitAus = false);
    // Four fields of one move; "00|00|D|0" when there is none.
    static QString zugFelder(const Zug& zug, bool gueltig);
    // The second and third move must differ from the chosen one.
    static void ersetzeDoppelte(const Zug& gewaehlt, const Zug& bester, Zug& zweiter, Zug& dritter);
};
