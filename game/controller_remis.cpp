// Draw tests, the repetition test and the end of a game by resignation or agreement.
#include "controller.h"

#include "globals.h"
#include "history.h"

bool Controller::istRemis(int figurVorher, int geschlagen) {
    // Insufficient material.
    int springerW = 0, laeuferW = 0, springerS = 0, laeuferS = 0;
    bool genug = false;
    for (int s = 22; s <= 99 && !genug; ++s) {
        const int c = fBrett[s];
        switch (c) {
        case -Figur::Springer:
            ++springerW;
            break;
        case -Figur::Laeufer:
            ++laeuferW;
            break;
        case Figur::Springer:
            ++springerS;
            break;
        case Figur::Laeufer:
            ++laeuferS;
            break;
        case Figur::Bauer:
        case -Figur::Bauer:
        case Figur::Turm:
        case -Figur::Turm:
        case Figur::Dame:
        case -Figur::Dame:
            genug = true;
            break;
        default:
            break;
        }
        if (springerW + laeuferW > 2 || springerS + laeuferS > 2) genug = true;
    }
    if (!genug) {
        genug = (springerW == 1 && laeuferW == 1) || laeuferW == 2 ||
                (springerS == 1 && laeuferS == 1) || laeuferS == 2;
    }
    if (!genug) {
        gWiederholungDroht = false;
        return true;
    }

    // Fifty moves: the first half-move after the clock reached 100.
    if (qAbs(figurVorher) != Figur::Bauer && geschlagen == 0 &&
        fHistorie->getEintrag(gHistorienIndex).halbzugZaehler >= 100) {
        gWiederholungDroht = false;
        return true;
    }

    QString fen;
    getFen(figurVorher < 0, fen);
    bool droht = false;
    const bool remis = fHistorie->pruefeWiederholung(fen, droht);
    gWiederholungDroht = droht;
    return remis;
}

bool Controller::wuerdeWiederholen(int zug, int flags) {
    const int von = zug & 0xFF;
    const int nach = (zug >> 8) & 0xFF;
    if (!istSpielfeld(von) || !istSpielfeld(nach)) return false;
    const int alt = fBrett[nach];
    fBrett[nach] = fBrett[von];
    fBrett[von] = 0;
    QString fen;
    getFen(flags & 0x1, fen);
    bool droht = false;
    fHistorie->pruefeWiederholung(fen, droht);
    fBrett[von] = fBrett[nach];
    fBrett[nach] = alt;
    return droht;
}

bool Controller::nimmtRemisAn(bool seite, bool angebotVomMenschen) const {
    const int p = gMaterialSumme > 0 ? gMaterialBilanz * 100 / gMaterialSumme : 0;
    const int v = seite ? p : -p;
    const int h = fHistorie->getHalbzuege();
    if (angebotVomMenschen)
        return v >= 24 || (h > 40 && v >= 20) || (h > 60 && v >= 10) || (h > 80 && v >= 0);
    return (h > 40 && v <= 0) || (h > 60 && v <= 10) || (h > 80 && v <= 20);
}

void Controller::trageSpielendeEin(Zug* zug, int listenZeile, QString& meldung,
                                   QString& protokoll) {
    fHistorie->addZug(*zug, 0, 0, listenZeile);
    gHistorienLaenge = gHistorienIndex = fHistorie->getAnzahl();
    QString fen;
    getFen(!(zug->flags & ZugFlag::Schwarz), fen);
    fHistorie->setFenLetzterZug(fen);
    const HistorieEintrag e = fHistorie->getEintrag(gHistorienLaenge);
    meldung = e.meldung;
    protokoll = e.protokoll;
    fPgn->setErgebnis(*zug);
}
