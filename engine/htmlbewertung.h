#pragma once
// The HTML page that shows how the own engine valued its candidate moves.

#include "kmengine.h"

#include <QList>
#include <QString>

class HtmlBewertung {
public:
    // arbeitsverzeichnis ends with a folder separator; empty means no page is written.
    HtmlBewertung(bool schwarz, bool vorschlag, QString text, QString arbeitsverzeichnis);

    QString kopf() const;
    QString tabelleMinimax2(const QList<QList<BewerteterZug>>& zugfolgen) const;
    QString tabelleTiefen(const QList<QList<int>>& zugzahlen) const;
    void speichern(const QString& seite) const;

    QString dateiName() const;

private:
    bool fSchwarz;
    bool fVorschlag;
    QString fText;
    QString fArbeitsverzeichnis;
};
