// Draw tests, the repetition test and the end of a game by resignation or agreement.
#include "controller.h"

#include "globals.h"
#include "history.h"

bool Controller::istRemis(int figurVorher, int geschlagen) {
    fRemisArt = RemisArt::Keine;
    // Insufficient material: only positions in which no mate can arise at all, bare
    // kings, a single knight or bishop, or bishops all on squares of one colour.
    int springer = 0;
    int laeufer[2] = {0, 0};
    bool genug = false;
    for (int s = 22; s <= 99 && !genug; ++s) {
        switch (qAbs(fBrett[s])) {
        case Figur::Springer:
            ++springer;
            break;
        case Figur::Laeufer:
            ++laeufer[(s / 10 + s % 10) % 2];
            break;
        case Figur::Bauer:
        case Figur::Turm:
        case Figur::Dame:
            genug = true;
            break;
        default:
            break;
        }
    }
    if (!genug)
        genug = springer + laeufer[0] + laeufer[1] > 1 &&
                (springer > 0 || (laeufer[0] > 0 && laeufer[1] > 0));
    if (!genug) {
        gWiederholungDroht = false;
        fRemisArt = RemisArt::Material;
        return true;
    }

    // Fifty moves: this half-move is the hundredth without a capture or pawn move.
    if (qAbs(figurVorher) != Figur::Bauer && geschlagen == 0 &&
        zaehlerPlusEins(fHistorie->getEintrag(gHistorienIndex).halbzugZaehler) >= 100) {
        gWiederholungDroht = false;
        fRemisArt = RemisArt::FuenfzigZuege;
        return true;
    }

    QString fen;
    getFen(figurVorher < 0, fen);
    bool droht = false;
    const bool remis = fHistorie->pruefeWiederholung(fen, droht);
    gWiederholungDroht = droht;
    if (remis) fRemisArt = RemisArt::Wiederholung;
    return remis;
}

bool Controller::wuerdeWiederholen(int zug, int flags) {
    const int von = zug & 0xFF;
    const int nach = (zug >> 8) & 0xFF;
    if (!istSpielfeld(von) || !istSpielfeld(nach)) return false;
    // The candidate is tried as the game would play it (castling rook, promotion, rights,
    // en passant), then everything is put back.
    const bool schwarz = flags & ZugFlag::Schwarz;
    Zug liste[kControllerZuege];
    legaleZuege(schwarz, 0, liste);
    const Brett brett = fBrett;
    const quint32 rochaden = fRochaden;
    const Zug letzter = fLetzterZug;
    Zug z;
    z.von = qint8(von);
    z.nach = quint8(nach);
    z.flags = quint32(flags) & (ZugFlag::Schwarz | ZugFlag::SpringerWandlung);
    const int figur = (flags & ZugFlag::SpringerWandlung) ? Figur::Springer : Figur::Dame;
    bool droht = false;
    if (macheZug(liste, z, figur)) {
        fLetzterZug = z;
        QString fen;
        getFen(!schwarz, fen);
        fHistorie->pruefeWiederholung(fen, droht);
    }
    fBrett = brett;
    fRochaden = rochaden;
    fLetzterZug = letzter;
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
