#pragma once
// The main window's handle on the quandel engine: one computation per call, on the global
// thread pool.

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <atomic>

class ThrQuandel {
public:
    ThrQuandel() {}

    // zuege: three bytes per half-move (from, to, promotion code) in the 10-wide numbering;
    // the result is the 16-field result text.
    QFuture<QString> berechneQuandelZug(const QByteArray& zuege, QString fen, int sekunden,
                                        const std::atomic<bool>* abbruch);

    // The computation itself, on the calling thread.
    // maxTiefe below 31 only for quick checks.
    static QString rechne(const QByteArray& zuege, const QString& fen, int sekunden,
                          const std::atomic<bool>* abbruch, int maxTiefe = 31);

    static void initQuandel();
    // False at the first move the engine refuses.
    static bool spieleZuegeNach(const QByteArray& zuege);

    static int nach0x88(int feld10);
    static int nach10(int feld0x88);
};
