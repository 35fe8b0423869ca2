// Start-up, tick timer, quitting and the boss key.
#include "mainwindow.h"

#include "controller.h"
#include "einstellungen.h"
#include "globals.h"
#include "hilfedialog.h"
#include "languages.h"
#include "meldedialog.h"
#include "ui_mainwindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QListWidgetItem>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

qint32 gSchrift22 = 22;

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void ladeBilder() {
    // Registers the compiled-in images by hand, which Qt requires when they sit in a static
    // library. This has to happen before setupUi and the icons further down look them up.
    Q_INIT_RESOURCE(figuren);
    Q_INIT_RESOURCE(hauptfenster_icons);
}

// Sets flags and globals first, then wires up buttons, keys and timers, and only then builds the
// board and starts a game. Loading a stored game is left to the first timer tick.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::MainWindow) {
    ladeBilder();
    ui->setupUi(this);
    richteTextfelderEin();
    // Must come before the random opening index below, which would otherwise be drawn from an
    // unseeded generator. The milliseconds run from 0 to 999.
    setzeZufallsSaat(quint32(QTime::currentTime().msec()));

    fProfi = false;
    fBossBeenden = false;
    fBerechnungLaeuft = false;
    fErsterTick = true;
    fAnzahlAnimationen = 0;
    gWeissUnten = true;
    gMenschGegenMensch = false;
    gComputerGegenComputer = false;
    gAutomatischSpielen = false;
    fQuandelSeite = 1;
    fListeAktiv = false;
    fUngesichert = false;
    fSetzeFigurenModus = false;
    fHilfeDialog = nullptr;

    gIconGroesse = 30;
    gSchriftNormal = 12;
    gSchriftGross = 14;
    gSchrift22 = 22;

    fEroeffnungsIndex = zufallsZahl(0, 2);
    for (const auto& [von, nach] : {std::pair{86, 66}, std::pair{85, 65}, std::pair{84, 64}}) {
        Zug z;
        z.von = qint8(von);
        z.nach = quint8(nach);
        fEroeffnungsZuege.append(z);
    }

    // Only slots with free names are connected by hand. Those named on_..._triggered follow the
    // pattern that Qt's connectSlotsByName links from within setupUi; connecting such an action
    // here as well would run its slot twice.
    connect(ui->tbt_NeuesSpiel, &QToolButton::clicked, this, &MainWindow::onButtonNeuesSpielClick);
    connect(ui->tbt_SeiteTauschen, &QToolButton::clicked, this,
            &MainWindow::onButtonSeitenTauschClick);
    connect(ui->tbt_SichernLaden, &QToolButton::clicked, this,
            &MainWindow::onButtonSichernLadenClick);
    connect(ui->tbt_Vor, &QToolButton::clicked, this, &MainWindow::onButtonZugVorClick);
    connect(ui->tbt_Zurueck, &QToolButton::clicked, this, &MainWindow::onButtonZugZurueckClick);
    connect(ui->tbt_Info, &QToolButton::clicked, this, &MainWindow::onButtonInfoClick);
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this,
            &MainWindow::onListItemChanged);

    const std::pair<QKeySequence, void (MainWindow::*)()> tasten[] = {
        {QKeySequence(Qt::CTRL + Qt::Key_C),
         &MainWindow::on_actionProtokoll_in_Zwischenablage_triggered},
        {QKeySequence(Qt::CTRL + Qt::Key_S), &MainWindow::on_actionPartie_speichern_triggered},
        {QKeySequence(Qt::CTRL + Qt::Key_I),
         &MainWindow::on_actionFen_Import_aus_Zwischenablage_triggered},
        {QKeySequence(Qt::CTRL + Qt::Key_E),
         &MainWindow::on_actionFen_Export_in_Zwischenablage_triggered},
        {QKeySequence(Qt::CTRL + Qt::Key_O), &MainWindow::on_actionPartie_laden_triggered},
        {QKeySequence(Qt::Key_F1), &MainWindow::on_actionHilfe_triggered},
        {QKeySequence(Qt::Key_F2), &MainWindow::onButtonNeuesSpielClick},
        {QKeySequence(Qt::Key_F3), &MainWindow::onButtonSeitenTauschClick},
        {QKeySequence(Qt::Key_F4), &MainWindow::onHotkeyButtonZugVorClick},
        {QKeySequence(Qt::Key_F8), &MainWindow::on_actionSetze_Figuren_triggered},
        {QKeySequence(Qt::Key_F9), &MainWindow::onHotkeyMenschgegenMensch},
        {QKeySequence(Qt::Key_F10), &MainWindow::onHotkeyComputergegenComputer},
        {QKeySequence(Qt::Key_F11), &MainWindow::onButtonInfoClick},
        {QKeySequence(Qt::Key_Space), &MainWindow::on_Bosstaste},
    };
    for (const auto& [taste, slot] : tasten) {
        auto* kurz = new QShortcut(taste, this);
        // The keys work only while this window is the active one, so they stay out of the way of
        // separate dialogs.
        kurz->setContext(Qt::WindowShortcut);
        connect(kurz, &QShortcut::activated, this, slot);
        fHotkeys.append(kurz);
    }

    // Set before the board is built, because its items reach the window through this global and do
    // nothing while it is null.
    gHauptfenster = this;
    fController = new Controller(this);
    fLanguages = Languages::instance();

    fTickTimer = new QTimer(this);
    connect(fTickTimer, &QTimer::timeout, this, &MainWindow::onTimerEvent);
    // Only this timer starts here. Its first timeout cannot arrive before the event loop runs, so
    // onTimerEvent finds a finished window.
    fTickTimer->start(1000);
    fZugTimer = new QTimer(this);
    connect(fZugTimer, &QTimer::timeout, this, &MainWindow::onStartThreadZugberechnung);
    fTransformTimer = new QTimer(this);
    fTransformTimer->setSingleShot(true);
    // qOverload<> picks the variant without parameters, since the name alone would be ambiguous.
    connect(fTransformTimer, &QTimer::timeout, this, qOverload<>(&MainWindow::onSetzeTransform));

    fNetzwerk = new QNetworkAccessManager(this);
    connect(fNetzwerk, &QNetworkAccessManager::finished, this,
            &MainWindow::onHomepageReplyFinished);

    ui->tbt_NeuesSpiel->setIcon(QIcon(QStringLiteral(":/Icons/Restart")));
    ui->tbt_SeiteTauschen->setIcon(QIcon(QStringLiteral(":/Icons/SeiteTauschen")));
    ui->tbt_Zurueck->setIcon(QIcon(QStringLiteral(":/Icons/LinkerPfeil")));
    ui->tbt_Info->setIcon(QIcon(QStringLiteral(":/Icons/Information")));
    for (QToolButton* b : {ui->tbt_SichernLaden, ui->tbt_NeuesSpiel, ui->tbt_SeiteTauschen,
                           ui->tbt_Zurueck, ui->tbt_Vor, ui->tbt_Info})
        b->setIconSize(QSize(gIconGroesse, gIconGroesse));

    // An action group is exclusive by default: checking one level unchecks the others.
    auto* stufen = new QActionGroup(this);
    const QList<QAction*> stufenAktionen = {ui->actionSehrEinfach, ui->actionEinfach,
                                            ui->actionMittel,      ui->actionSchwer,
                                            ui->actionSehrSchwer,  ui->actionProfi_quandel};
    for (QAction* a : stufenAktionen) stufen->addAction(a);
    const int stufe = gEinstellungen.Schwierigkeit;
    // Levels 1 to 6 map to indexes 0 to 5, so 3 checks actionMittel. A stored value outside that
    // range checks nothing instead of reading past the list.
    if (stufe >= 1 && stufe <= 6) stufenAktionen[stufe - 1]->setChecked(true);
    if (stufe == 6) fProfi = true;

    // Only remembered here; the first tick loads it.
    gPgnStartDatei = startDateiAus(QCoreApplication::arguments());

    ui->OberstesLayout->setDirection(QBoxLayout::LeftToRight);
    stelleGeometrieHer();
    setWindowTitle(fController->getTitel(false));

    ui->listWidget->setWordWrap(true);
    ui->listWidget->setMinimumHeight(200);
    ui->listWidget->setFont(QFont(QStringLiteral("Courier New")));
    QFont gross;
    gross.setPixelSize(gSchriftGross);
    for (QLabel* l : {ui->lblZeitWeissBeschriftung, ui->lblZeitWeiss,
                      ui->lblZeitSchwarzBeschriftung, ui->lblZeitSchwarz})
        l->setFont(gross);
    QFont normal;
    normal.setPixelSize(gSchriftNormal);
    ui->tEdit_Meldezeile->setFont(normal);
    for (QLineEdit* e : {ui->tEdit_Statuszeile1, ui->tEdit_Statuszeile2, ui->tEdit_Statuszeile3,
                         ui->tEdit_Statuszeile4}) {
        e->setVisible(true);
        e->setReadOnly(true);
    }
    gStatuszeilenSichtbar = true;

    initBrett();
    setzeStilUndTexte(false);
    initFriedhof();
    fStartZeilen.clear();
    neuesSpiel(0);
}

// Argument 0 is the program itself, and only argument 1 is looked at. The ending is accepted in
// any case, so "Partie.PGN" counts too; an empty result means there is no start file.
QString MainWindow::startDateiAus(const QStringList& argumente) {
    if (argumente.size() <= 1) return QString();
    const QString datei = argumente.at(1);
    if (!datei.contains(QStringLiteral(".pgn"), Qt::CaseInsensitive)) return QString();
    // Stored as the last chosen file, so it must not depend on the start folder.
    return QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath());
}

MainWindow::~MainWindow() {
    // A search still running must not report to a window that is gone.
    gAbbruch = true;
    // Signals are cut first, so that no finished slot runs on a window being torn down. Then comes
    // the wait, because deleting a watcher does not end its computation.
    for (QFutureWatcher<void>* w : {fKmZugWatcher, fKmZugWatcherV}) {
        if (w == nullptr) continue;
        w->disconnect();
        w->waitForFinished();
        delete w;
    }
    delete fHilfeDialog;
    // Anything destroyed later by the base classes finds a null pointer here and leaves the window
    // alone.
    if (gHauptfenster == this) gHauptfenster = nullptr;
    delete ui;
}

// Takes over the stored place only if it passes every check; otherwise it returns and the window
// keeps the geometry it has.
void MainWindow::stelleGeometrieHer() {
    const QRect bildschirm = QGuiApplication::primaryScreen()->geometry();
    const int w = bildschirm.width() - 100;
    const int h = bildschirm.height() - 100;
    const Einstellungen& e = gEinstellungen;
    // On a screen of 1920 x 1080 the limits are 1820 and 980. Both must be reached for the stored
    // size to be ignored here: 1900 x 1000 is, 1900 x 900 goes on to the next checks.
    if (e.HauptfensterBreite >= w && e.HauptfensterHoehe >= h) return;
    // Widened to 64 bits because the absolute value of the smallest int does not fit into an int.
    if (QGuiApplication::screens().size() <= 1 && qAbs(qint64(e.HauptfensterPositionX)) >= w)
        return;
    // A hand-edited place may lie far off every screen, in any direction: the window's top
    // edge, where it is grabbed, has to show on one of them.
    const QRect ort(e.HauptfensterPositionX, e.HauptfensterPositionY, e.HauptfensterBreite,
                    e.HauptfensterHoehe);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    if (ort.width() > desktop.width() || ort.height() > desktop.height()) return;
    // A strip of at most 30 pixels. With one screen of height 1080, a top edge at 1070 still
    // shows, while one at -40 covers only -40 to -11 and is refused.
    const QRect oberkante(ort.topLeft(), QSize(ort.width(), qMin(ort.height(), 30)));
    bool sichtbar = false;
    for (const QScreen* s : QGuiApplication::screens())
        sichtbar = sichtbar || s->geometry().intersects(oberkante);
    if (!sichtbar) return;
    setGeometry(ort);
}

// Sets the text at once, while the colour follows on the next ticks. An empty text never blinks,
// and a counter of 0 still lets one tick restore the normal colour after an earlier alarm.
void MainWindow::zeigeMeldung(const QString& text, bool blinken) {
    ui->tEdit_Meldezeile->setText(text);
    fBlinkZaehler = (blinken && !text.isEmpty()) ? 9 : 0;
}

// Runs once a second. The first tick does the start-up work that may open dialogs and so needs the
// running event loop; later ones advance the clocks. The blinking is served on every tick.
void MainWindow::onTimerEvent() {
    if (fErsterTick) {
        fErsterTick = false;
        if (gEinstellungen.Sprache == -1 && gEinstellungenSchreibbar) zeigeStartDialog();
        zeigeAusweichHinweis();
        // A file from the command line goes before the auto-save, and a failed load of either ends
        // in a new game.
        if (!gPgnStartDatei.isEmpty()) {
            if (!SpielLaden(2)) onButtonNeuesSpielClick();
        } else if (gEinstellungen.PgnAutoLaden) {
            if (SpielLaden(1)) {
                // The reloaded game counts as unsaved, or programmBeenden would delete its
                // auto-save at the next exit. fAusAutoGeladen keeps it from being reported there
                // as a possible loss.
                fUngesichert = true;
                fAusAutoGeladen = true;
                ui->tbt_SichernLaden->setIcon(QIcon(QStringLiteral(":/Icons/Speichern")));
                ui->tbt_SichernLaden->setToolTip(
                    fLanguages->text(202, QStringLiteral("Partie speichern")));
                ui->tbt_SichernLaden->setEnabled(true);
                ui->actionPartie_speichern->setEnabled(true);
            } else {
                onButtonNeuesSpielClick();
            }
        } else {
            onButtonNeuesSpielClick();
        }
    } else if (uhrLaeuft()) {
        QString weiss = ui->lblZeitWeiss->text();
        QString schwarz = ui->lblZeitSchwarz->text();
        fController->getZeiten(fSeite == 1, weiss, schwarz);
        ui->lblZeitWeiss->setText(weiss);
        ui->lblZeitSchwarz->setText(schwarz);
    }
    // Started at 9, the odd values 9, 7, 5, 3 and 1 show the alarm colour and the even ones the
    // normal colour. The last step at 0 restores the normal colour, and -1 then ends the work.
    if (fBlinkZaehler >= 0) {
        ui->tEdit_Meldezeile->setStyleSheet(
            QStringLiteral("* { ") + (fBlinkZaehler % 2 ? gStyleColorAlarm : gStyleColorBack3) +
            QStringLiteral("}"));
        --fBlinkZaehler;
    }
}

// Index and length are equal only at the latest position: with 12 entries and the index at 10 the
// user is looking back, and the clock stands. It also needs a first move or a set-up position, and
// between two computers a running calculation.
bool MainWindow::uhrLaeuft() const {
    // Set-up mode is no thinking time: the clock stands until the mode ends.
    return !fSetzeFigurenModus && !fSpielEnde && gHistorienIndex == gHistorienLaenge &&
           (gHistorienIndex >= 1 || gSpielAusAufstellung) &&
           (!gComputerGegenComputer || fBerechnungLaeuft);
}

// Returns false, with nothing changed, when the question about losing data is declined. Otherwise
// it saves, shows the farewell and leaves the actual quitting to a timer one second later.
bool MainWindow::programmBeenden() {
    const bool ungesichert = fUngesichert && !fAusAutoGeladen && !fBossBeenden;
    if (!frageDatenverlust(ungesichert)) return false;
    // The auto-save holds what was on the board at this exit, or nothing.
    if (gEinstellungenSchreibbar) {
        // Tests fUngesichert and not the local ungesichert, so a game left through the boss key or
        // reloaded from the auto-save is stored again. A game with 4 history entries or fewer
        // removes the old auto-save instead.
        if (fUngesichert && gHistorienLaenge > 4 && gEinstellungen.PgnAutoLaden)
            fController->autoSpeichern();
        else
            fController->entferneAutoSpeicherung();
    }
    if (fBerechnungLaeuft) gAbbruch = true;
    // geometry() leaves out the window frame, as setGeometry does in stelleGeometrieHer. Mixing it
    // with pos() would shift the window a little at each start.
    const QRect g = geometry();
    gEinstellungen.HauptfensterPositionX = g.x();
    gEinstellungen.HauptfensterPositionY = g.y();
    gEinstellungen.HauptfensterBreite = g.width();
    gEinstellungen.HauptfensterHoehe = g.height();
    schreibeEinstellungen();

    // Clearing the list could otherwise fire itemSelectionChanged and run onListItemChanged in the
    // middle of quitting.
    ui->listWidget->blockSignals(true);
    ui->listWidget->clear();
    ui->listWidget->addItem(QStringLiteral("Bye Bye :)"));
    ui->listWidget->addItem(QString());
    ui->listWidget->addItem(QStringLiteral("再見"));
    QFont f = ui->listWidget->item(0)->font();
    f.setPointSize(20);
    f.setWeight(75);
    ui->listWidget->item(0)->setFont(f);
    f.setPointSize(15);
    ui->listWidget->item(2)->setFont(f);
    ui->listWidget->blockSignals(false);

    // Made once and reused, so a second close during the farewell restarts the second instead of
    // adding a timer.
    if (fQuitTimer == nullptr) {
        fQuitTimer = new QTimer(this);
        connect(fQuitTimer, &QTimer::timeout, this, &MainWindow::onTimerQuit);
        fQuitTimer->setSingleShot(true);
    }
    fQuitTimer->start(1000);
    return true;
}

// The event is ignored whatever the result: the window stays for a declined question as well as
// for the farewell, and the program ends through onTimerQuit.
void MainWindow::closeEvent(QCloseEvent* event) {
    programmBeenden();
    event->ignore();
}

void MainWindow::on_action_Beenden_triggered() {
    programmBeenden();
}

void MainWindow::onTimerQuit() {
    QCoreApplication::quit();
}

// Hides the window before anything else. The dialog gets no parent, so it does not depend on the
// hidden window.
void MainWindow::on_Bosstaste() {
    hide();
    MeldeDialog frage(true, '!',
                      fLanguages->text(700, QStringLiteral("Bosstaste gedrückt: Mit Leertaste "
                                                           "Anwendung sofort beenden, mit ESC "
                                                           "zum Spiel zurück.")),
                      1, nullptr);
    if (frage.exec() == 1) {
        // Has to be set before the call, since programmBeenden reads it to leave out the warning
        // about an unsaved game.
        fBossBeenden = true;
        programmBeenden();
    } else {
        show();
        fBossBeenden = false;
    }
}

void MainWindow::on_actionHilfe_triggered() {
    // One help window at a time: the pointer is non-null as long as it is open.
    if (fHilfeDialog != nullptr) return;
    auto* hilfe = new HilfeDialog(2, nullptr);
    fHilfeDialog = hilfe;
    // Closing deletes the dialog, and this connection then clears the pointer. Without it the
    // pointer would dangle, help could not be opened again and the destructor would delete it
    // twice.
    connect(hilfe, &QObject::destroyed, this, &MainWindow::onHilfeDialogDestroyed);
    hilfe->setAttribute(Qt::WA_DeleteOnClose);
    hilfe->show();
}

void MainWindow::onHilfeDialogDestroyed(QObject*) {
    fHilfeDialog = nullptr;
}
