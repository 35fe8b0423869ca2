#pragma once
// The one main window: board, move list, clocks, menus and the coupling to both engines.

#include "brett.h"
#include "thrquandel.h"
#include "thrtiefe.h"

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class Controller;
struct PgnKopf;
class Languages;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsPixmapItem;
class QGraphicsTextItem;
class QGraphicsSceneMouseEvent;
class QNetworkAccessManager;
class QNetworkReply;
class QShortcut;
class QTimer;
class CustomItem;
class PictureItem;

namespace Ui {
class MainWindow;
}

// Pixel size of the captured-pieces view's count texts.
extern qint32 gSchrift22;

// Fills the colour strings and the style sheets for colour scheme 0 (grey) or 1 (green).
void setzeStyle(int schema);

class MainWindow : public QMainWindow {
    Q_OBJECT
    friend class PictureItem;
    friend class TestHauptfenster;
    friend class TestHauptfensterTexte;
    friend class TestTextpassung;
    friend class TestHauptfensterFen;
    friend class TestHauptfensterLaden;
    friend class TestHauptfensterRegeln;
    friend class FensterPruefstand;

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    bool feldGeklickt(QGraphicsSceneMouseEvent* e);
    void animationBeendet();
    bool programmBeenden();

    // The board square shown at a scene position (display square turned for black at the bottom);
    // 0 outside the board.
    static int feldAusSzenenPunkt(QPointF punkt, bool weissUnten);
    // Top-left corner of the display square of a board square.
    static QPointF feldEcke(int feld, bool weissUnten);

    // The update check: the plain query text and the value of one reply field.
    static QString updateAnfrageText(bool portabel);
    static QString holeUpdateWert(const QString& antwort, const QString& schluessel);
    // The text shown for a reply body (empty body field: the error text).
    static QString updateMeldung(const QString& antwort, bool* fehler);
    // The notice that no update server is set, in the language of the setting Sprache.
    static QString keinUpdateServerText();
    // How long the update check waits for the whole reply (15 s; tests shorten it).
    static void setzeUpdateZeitlimit(int millisekunden);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

public slots:
    void onButtonNeuesSpielClick();
    void onButtonSichernLadenClick();
    void onButtonSeitenTauschClick();
    void onButtonZugZurueckClick();
    void onHotkeyButtonZugVorClick();
    void onButtonZugVorClick();
    void onButtonInfoClick();
    void onBerechneKmZugFertig(QString ergebnis);
    void onBerechneVorschlagZugFertig(QString ergebnis);
    void onTimerEvent();
    void onStartThreadZugberechnung();
    void onSetzeTransform(QString aufrufer);
    void onSetzeTransform();
    void onHomepageReplyFinished(QNetworkReply* reply);
    void on_actionFen_Import_aus_Zwischenablage_triggered();
    void on_actionFen_Export_in_Zwischenablage_triggered();
    void on_actionSehrEinfach_triggered();
    void on_actionEinfach_triggered();
    void on_actionMittel_triggered();
    void on_actionSchwer_triggered();
    void on_actionSehrSchwer_triggered();
    void on_actionProfi_quandel_triggered();
    void on_actionKonfiguration_triggered();
    void onListItemChanged();
    void on_actionPartie_laden_triggered();
    void on_actionPartie_speichern_triggered();
    void on_action_Beenden_triggered();
    void on_actionProtokoll_in_Zwischenablage_triggered();
    void onTimerQuit();
    void onHotkeyMenschgegenMensch();
    void on_actionMenschgegenMensch_triggered();
    void onHotkeyComputergegenComputer();
    void on_actionComputergegenComputer_triggered();
    void on_actionStreng_triggered();
    void on_actionSetze_Figuren_triggered();
    void on_actionAufgeben_triggered();
    void on_actionRemis_triggered();
    void on_actionHilfe_triggered();
    void on_actionUpdate_triggered();
    void on_Bosstaste();
    void onFinishSetzeFiguren();
    void onCancelSetzeFiguren();
    void onFENaufBrettSetzen(QString fen);
    void onSeitenTauschSetzeFiguren();
    void onFigurAbwaehlen();
    void onHilfeDialogDestroyed(QObject* objekt);

private:
    // Whether the tick advances the clock of the side to move (mainwindow.cpp).
    bool uhrLaeuft() const;

    // Board scene (mainwindow_brett.cpp).
    void initBrett();
    void zeichneKoordinaten();
    void FigurenAufstellen(bool koenigMarkieren);
    void aktualisiereFreieFiguren();
    void FelderFarbenZuruecksetzen();
    void FelderFaerben(QList<int> felder);
    void initFriedhof();
    void FriedhofAktualisieren();
    void feldAuswaehlen(int spalte, int zeile);
    bool zugAusfuehren(int zug, int flags, int figur);
    void schreibeProtokollZeile(QString zeile);
    int protokollSchnitt() const;
    void schneideProtokoll(int ab);

    // Engines (mainwindow_engine.cpp).
    // Whether the computer may start its move now, must wait, or may not at all.
    enum class Zugstart { Jetzt, Warten, Nie };
    Zugstart zugstartPruefen() const;
    bool computerAmZug() const;
    void starteZugberechnung(int msec);
    void stoppeZugstart();
    void setzeZugstartFort();
    bool eroeffnungsZug();
    void meldeKeinZug();
    QByteArray stellungPaket() const;
    KmVorgaben kmVorgaben() const;
    void starteVorschlagBerechnung();
    bool pruefeBuchvorschlag();

    // Game flow (mainwindow_spiel.cpp).
    void neuesSpiel(int modus);
    void spielBeenden(int flags);
    int menschSeite() const;
    void spielGeaendert();
    void ausstehendeAktionAusfuehren();
    void planeAusstehendeAktion();
    void setzeAutomatik(bool an);
    void zeigeStellung(bool zeileWaehlen);
    QString compGegenCompText() const;
    void protokollZeileGewaehlt();
    void zaehleHilfe();
    void setzeHotkeysAktiv(bool an);
    void setzeSchwierigkeit(int stufe);
    void zeigeMeldung(const QString& text, bool blinken = true);
    bool frageDatenverlust(bool ungesichert);

    // Set-up mode (mainwindow_setzen.cpp).
    void feldKlickSetzeFiguren(int spalte, int zeile);
    void aktualisiereSetzeFiguren();

    // Game files (mainwindow_dateien.cpp).
    bool SpielLaden(int modus);
    void partieInfoListe(const PgnKopf& kopf, int zuege);
    void partieSpeichernWennFrei();
    void partieSpeichern();

    // Look and texts (mainwindow_stil.cpp).
    void setzeStilUndTexte(bool schriftVergroessert);
    void richteTextfelderEin();
    // Messages of their own (mainwindow_hinweise.cpp).
    void zeigeAusweichHinweis();
    void passeTextfelderAn();
    void passeZeilenhoehenAn(int von = 0, int bis = -1);
    static QFont protokollSchrift();
    void zeigeStartDialog();
    void stelleGeometrieHer();
    // The game file named on the command line, as an absolute path; empty when none is named.
    static QString startDateiAus(const QStringList& argumente);

    Ui::MainWindow* ui = nullptr;
    Controller* fController = nullptr;
    Languages* fLanguages = nullptr;
    QWidget* fSetzeFigurenForm = nullptr;
    QWidget* fHilfeDialog = nullptr;
    QGraphicsScene* fBrettScene = nullptr;
    QGraphicsScene* fFriedhofScene = nullptr;
    QVector<CustomItem*> fFelder;
    QVector<QGraphicsSimpleTextItem*> fKoordinaten;
    QVector<PictureItem*> fFiguren;
    QVector<QGraphicsPixmapItem*> fFriedhofFiguren;
    QGraphicsPixmapItem* fMarkStart = nullptr;
    QGraphicsPixmapItem* fMarkEnd = nullptr;
    QVector<QShortcut*> fHotkeys;
    bool fSpielEnde = false;
    bool fUngesichert = false;
    bool fSetzeFigurenModus = false;
    bool fAusAutoGeladen = false;
    quint8 fSeite = 0;
    qint32 fComputerSchwarz = 1;
    qint32 fComputerWeiss = 0;
    qint32 fStartModus = 0;
    bool fProfi = false;
    quint8 fQuandelSeite = 1;
    bool fBerechnungLaeuft = false;
    qint32 fAnzahlAnimationen = 0;
    qint32 fAusstehendeAktion = 0;
    bool fBossBeenden = false;
    qint32 fBlinkZaehler = 0;
    QString fSeitentauschMeldung;
    bool fListeAktiv = false;
    QStringList fStartZeilen;
    bool fKoenigAngegriffen = false;
    qint32 fEpFigur = -1;
    Zug fVorschlagZug;
    bool fVorschlagAngezeigt = false;
    Brett fBrett{};
    qint32 fAusgewaehltesFeld = 0;
    QHash<int, int> fFigurIndex;
    QList<int> fFreieFiguren;
    QGraphicsTextItem* fFriedhofBauernWeiss = nullptr;
    QGraphicsTextItem* fFriedhofBauernSchwarz = nullptr;
    QTimer* fTickTimer = nullptr;
    bool fErsterTick = true;
    QTimer* fZugTimer = nullptr;
    QTimer* fQuitTimer = nullptr;
    QTimer* fTransformTimer = nullptr;
    // An engine start is asked for and waits for the timer or for the flow to be free.
    bool fZugAngefordert = false;
    // Counts every change of the game; a search result of an older count is dropped.
    quint32 fSpielStand = 0;
    quint32 fSucheStand = 0;
    bool fAktionGeplant = false;
    QFutureWatcher<void>* fKmZugWatcher = nullptr;
    ThrTiefe fThrTiefe;
    QFutureWatcher<void>* fKmZugWatcherV = nullptr;
    ThrQuandel fThrQuandel;
    QList<Zug> fEroeffnungsZuege;
    qint32 fEroeffnungsIndex = 0;
    QNetworkAccessManager* fNetzwerk = nullptr;
};
