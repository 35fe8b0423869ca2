#pragma once
// Small helpers shared by the quandel engine's tests.
#include "quandel.h"
#include "thrquandel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

inline int quFeld(const QString& name) {
    return (name.at(1).toLatin1() - '1') * 16 + (name.at(0).toLatin1() - 'a');
}

// A game move in coordinate form, "e2e4" or "e7e8n".
inline bool quSpiele(const QString& zug) {
    int umwandlung = 0;
    if (zug.size() == 5) umwandlung = QString("qrbn").indexOf(zug.at(4)) + 2;
    return QuandelSetzeZug(int16_t(quFeld(zug.left(2))), int16_t(quFeld(zug.mid(2, 2))),
                           umwandlung);
}

inline bool quStellung(const QString& fen, const QStringList& zuege = {}) {
    QuandelInitAngriffe();
    if (!QuandelNeueStellung(true, fen)) return false;
    for (const QString& z : zuege)
        if (!quSpiele(z)) return false;
    return true;
}

inline QString quZugText(const QuandelZug& z) {
    const auto feld = [](int q) {
        return QString(QChar('a' + (q & 7))) + QString::number((q >> 4) + 1);
    };
    QString t = feld(z.von) + feld(z.nach);
    if (z.sonder != 0 && z.figur >= Dame && z.figur <= Springer)
        t += QLatin1Char("??qrbn"[z.figur]);
    return t;
}

const char* const kQuStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Coordinate moves as the game's move bytes for the engine task: from, to (10-wide board
// numbering) and the promotion code.
inline QByteArray zugBytes(const QStringList& zuege) {
    QByteArray b;
    for (const QString& z : zuege) {
        b.append(char(ThrQuandel::nach10(quFeld(z.left(2)))));
        b.append(char(ThrQuandel::nach10(quFeld(z.mid(2, 2)))));
        b.append(char(z.size() == 5 ? QString("qrbn").indexOf(z.at(4)) + 2 : 0));
    }
    return b;
}
