#pragma once
// The game's move history: entry 0 is the start position, entry i the position after the
// i-th half-move, each with the lines the move list and the message field show for it.

#include "brett.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <limits>

class Languages;

// A move counter one further; a counter a FEN set at the int limit stays there.
inline qint32 zaehlerPlusEins(qint32 zaehler) {
    return zaehler < std::numeric_limits<qint32>::max() ? zaehler + 1 : zaehler;
}

struct HistorieEintrag {
    Zug zug;                   // with its final flags; entry 0: the start position's last move
    qint32 wandlungsFigur = 0; // promotion: the new piece with the mover's sign
    qint32 figur = 0;          // the moved piece (the pawn for a promotion, the king for castling)
    qint32 zugNummer = 0;      // fullmove number
    qint32 halbzugZaehler = 0; // half-moves since the last pawn move or capture
    QString fen;               // the position after the move
    QString meldung;           // message line
    QString protokoll;         // move-list line, possibly several joined by "\n"
    qint32 listenZeile = 0;    // the move list's row count when the line was written
    QString kennung;           // the position's identity for the repetition rule
};

class history : public QObject {
    Q_OBJECT

public:
    explicit history(QObject* parent = nullptr);
    ~history() override;

    void neu(int zugNummer, int halbzugZaehler, int listenZeile, const Zug& letzterZug);
    // figurAufZiel: the piece on the to-square after the move (0 for a null move);
    // geschlagen: the piece that stood there before (0 also for an en-passant capture).
    void addZug(Zug zug, int figurAufZiel, int geschlagen, int listenZeile);
    void setFenLetzterZug(const QString& fen);

    int getAnzahl() const;
    HistorieEintrag getEintrag(int index) const;
    QList<HistorieEintrag> getListe() const;
    int getHalbzuege() const;
    // Three bytes per half-move up to the shown position: from, to, promotion code.
    QByteArray getZugfolge() const;

    static QString brettTeil(const QString& fen);
    QString figurName(int figur) const;

    // What makes two positions the same for the repetition rule: placement, side to
    // move, castling rights and a possible en-passant capture.
    static QString stellungsKennung(const QString& fen);
    // True when the position of fen stood twice before since the last capture or pawn
    // move (the third occurrence draws); droht set when it stood once before.
    bool pruefeWiederholung(const QString& fen, bool& droht) const;

    // The opening lines and their names, set once after the opening list is parsed.
    void setEcoTexte(const QByteArray& ecoZuege);
    void setEcoNamen(QHash<int, QString>* ecoNamen);
    Zug getBuchZug(int& linie) const;
    bool findeEco(int& linie) const;
    // The name of the last opening line that the moves up to entry index matched exactly;
    // empty when they matched none.
    QString ecoTextBis(int index) const;

private:
    void verfolgeEroeffnung();
    bool findeEcoBis(int bis, int& linie) const;

    Languages* fSprachen;
    QList<HistorieEintrag> fEintraege;
    QByteArray fEcoZuege;
    QHash<int, QString>* fEcoNamen = nullptr;
};
