#pragma once
// The game behind the main window: position, legal moves, history, game record, clocks.

#include "brett.h"
#include "pgn.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class history;
class QWidget;
class Languages;

// Room for every legal move of any position, plus the end entry.
constexpr int kControllerZuege = 256;

class Controller : public QObject {
    Q_OBJECT
public:
    explicit Controller(QObject* parent = nullptr);
    ~Controller() override;

    // Accessors and small operations.
    void getBrett(qint32* ziel) const;
    Zug getLetzterZug() const { return fLetzterZug; }
    quint32 getRochaden() const { return fRochaden; }
    quint8 getAmZug() const { return fAmZug; }
    PgnKopf getPgnKopf() const { return fKopf; }
    QList<Zug> getZugliste() const { return fPartieZuege; }
    // How the file wrote each move of the loaded game, with its number ("2. Ke3").
    QStringList getZugTexte() const { return fPartieZugTexte; }
    void getFen(bool schwarzAmZug, QString& fen) const;
    static void zeigeMeldung(QString text);
    // The message for a FenStellung::stellungsFehler code; empty for 0.
    static QString stellungsFehlerText(int fehler);
    void setStartFen(const QString& fen) { fStartFen = fen; }
    bool istPortable() const { return fPortable; }
    // The folder the program meant to use, when it had to keep its files elsewhere and has
    // not said so yet; empty otherwise.
    QString getAusweichHinweis() const { return fAusweichVon; }
    void ausweichHinweisGegeben() { fAusweichVon.clear(); }
    void setEcoIndex(int index) { fEcoIndex = index; }
    QString getTitel(bool mitStatus) const;
    void getZeiten(bool schwarz, QString& weissText, QString& schwarzText) const;
    void stoppeZeit(bool schwarz, bool anrechnen);
    // Sets a side's used time (tests; a clock continued from elsewhere).
    void setzeVerbrauchteZeit(bool schwarz, qint64 ms) {
        (schwarz ? fZeitSchwarz : fZeitWeiss) = ms;
    }
    void initPgnKopf(int computerWeiss, int computerSchwarz, bool profi, bool quandelSeite);
    void resetPgnKopf(const QString& fen);

    // Playing a move and setting the position.
    bool bewegeFigur(Zug& zug, int wandlungsFigur, int listenZeile, QString& meldung,
                     QString& protokoll, bool& spielEnde);
    int setFen(const QString& fen);
    void neuesSpiel(int listenZeile);
    void geheZuZug(Zug* zug, int* listenZeile, QString* meldung);
    int sucheHistorieIndex(int listenZeile) const;
    bool generiereZuege(bool schwarz);
    bool istZugErlaubt(Zug zug) const;
    void getZielfelder(int feld, QList<int>& ziele) const;
    QByteArray getZugfolge() const;

    // Draws and game end.
    enum class RemisArt { Keine, Material, FuenfzigZuege, Wiederholung };
    // Why the last move played drew by the rules (Keine when it did not).
    RemisArt remisArt() const { return fRemisArt; }
    bool istRemis(int figurVorher, int geschlagen);
    bool wuerdeWiederholen(int zug, int flags);
    bool nimmtRemisAn(bool seite, bool angebotVomMenschen) const;
    void trageSpielendeEin(Zug* zug, int listenZeile, QString& meldung, QString& protokoll);

    // Opening list and book.
    QString EcoTextDateiParsen();
    Zug getBuchZug(QString& ecoName);
    bool ladeEcoEroeffnung();

    // Game files: the data-loss question, saving, the auto-save and choosing, listing,
    // loading and deleting games.
    bool pruefeDatenverlust(bool ungesichert, QWidget* parent);
    int speicherePartie(QString& meldung);
    void autoSpeichern();
    void entferneAutoSpeicherung();
    bool autoLaden();
    static bool waehlePgnDatei(int modus, QString& text, QString& datei, QString& fehler,
                               QWidget* parent);
    bool ladePartie(int modus, bool pruefen, QString& meldung, QWidget* parent);
    // A loaded game's moves and start position, checked before it replaces anything.
    QString liesPartie(PgnKopf& kopf, const QString& dateitext);

    history* getHistorie() const { return fHistorie; }
    Pgn* getPgn() const { return fPgn; }

private:
    QString fAusweichVon;
    bool macheZug(Zug* liste, Zug& zug, int wandlungsFigur);
    void fuehreZugAus(int index, Zug* liste, int wandlungsFigur);
    // Fills liste (kControllerZuege entries) with the legal moves of one side.
    void legaleZuege(bool schwarz, int wandlungsFigur, Zug* liste) const;
    void berechneMaterial();

    history* fHistorie = nullptr;
    Pgn* fPgn = nullptr;
    Languages* fSprachen = nullptr;
    QString fStatusText;
    bool fPortable = false;
    QString fStartFen;
    quint8 fAmZug = 0;
    Brett fBrett{};
    Zug fZuege[kControllerZuege];
    quint32 fRochaden = 0;
    Zug fLetzterZug;
    qint32 fHalbzugZaehler = 0;
    qint32 fZugNummer = 0;
    qint32 fEcoIndex = -1;
    QByteArray fEcoZuege;
    QHash<int, QString> fEcoNamen;
    QList<Zug> fPartieZuege;
    QStringList fPartieZugTexte;
    PgnKopf fKopf;
    qint64 fZeitstempel = 0;
    qint64 fZeitSchwarz = 0;
    qint64 fZeitWeiss = 0;
    RemisArt fRemisArt = RemisArt::Keine;
};
