// Set-up mode: the user edits the display board beside the set-up form, then starts from it.
#include "mainwindow.h"

#include "controller.h"
#include "einstellungen.h"
#include "fenstellung.h"
#include "globals.h"
#include "languages.h"
#include "setzefigurenform.h"
#include "ui_mainwindow.h"

#include <QDateTime>
#include <QGraphicsPixmapItem>
#include <QTimer>

namespace {
// Lets the user rearrange the pieces on fBrett with clicks or a FEN, then either restores the
// former board or starts a new game from the new one. The form receives the original board on
// opening and hands it back on Cancel; Finish has it build a FEN from fBrett, which the controller
// takes over before neuesSpiel. Board edits end in aktualisiereSetzeFiguren, which brings form and
// display up to date. fSetzeFigurenModus holds engine starts back meanwhile. The cast fits because
// fSetzeFigurenForm is only ever assigned this form or null here.
SetzeFigurenForm* form(QWidget* w) {
    return static_cast<SetzeFigurenForm*>(w);
}
} // namespace

void MainWindow::aktualisiereSetzeFiguren() {
    form(fSetzeFigurenForm)->aktualisiereFEN(fBrett);
    FigurenAufstellen(false);
    // Has to come before the piece buttons are set, because they are enabled from fFreieFiguren.
    aktualisiereFreieFiguren();
    FelderFarbenZuruecksetzen();
    form(fSetzeFigurenForm)->aktiviereFigurenButtons(fFreieFiguren);
    fAusgewaehltesFeld = 0;
}

void MainWindow::on_actionSetze_Figuren_triggered() {
    // A second trigger would put another form over the open one.
    if (fSetzeFigurenModus) return;
    if (fBerechnungLaeuft) {
        gAbbruch = true;
        fAusstehendeAktion = 10;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 10;
        return;
    }
    // No engine move while the form edits the board; Cancel lets a waiting one go on.
    fZugTimer->stop();
    const quint32 rochaden = fController->getRochaden();
    // The time shown so far is kept; the time spent setting up is not charged.
    if (uhrLaeuft()) fController->stoppeZeit(fSeite == 1, true);
    fSetzeFigurenModus = true;
    fAusgewaehltesFeld = 0;
    ui->HauptWidget->setEnabled(false);
    ui->HauptWidget->hide();
    ui->menuBar->setEnabled(false);
    setzeHotkeysAktiv(false);
    // When two engines play, Kormeta has White if the other engine's side is not 0.
    const bool kormetaWeiss = gComputerGegenComputer ? fQuandelSeite != 0 : fComputerWeiss == 1;
    auto* f = new SetzeFigurenForm(fSeite == 0, kormetaWeiss, fUngesichert, rochaden,
                                   ui->HauptWidget->width(), fController, this);
    fSetzeFigurenForm = f;
    f->aktualisiereFEN(fBrett);
    f->setOkButtonEnabled(false);
    // Stores board, orientation and the visibility of the move marks for Cancel. It must run
    // before the marks are hidden below, or Cancel would not bring them back.
    f->setBrett(fBrett, gWeissUnten, fMarkStart->isVisible());
    f->aktiviereFigurenButtons(fFreieFiguren);
    connect(f, &SetzeFigurenForm::finishSetzeFiguren, this, &MainWindow::onFinishSetzeFiguren);
    connect(f, &SetzeFigurenForm::cancelSetzeFiguren, this, &MainWindow::onCancelSetzeFiguren);
    connect(f, &SetzeFigurenForm::SeitenTauschSetzeFiguren, this,
            &MainWindow::onSeitenTauschSetzeFiguren);
    connect(f, &SetzeFigurenForm::FigurAbwaehlen, this, &MainWindow::onFigurAbwaehlen);
    connect(f, &SetzeFigurenForm::FENaufBrettSetzen, this, &MainWindow::onFENaufBrettSetzen);
    ui->OberstesLayout->addWidget(f, 0);
    fMarkStart->setVisible(false);
    fMarkEnd->setVisible(false);
    FelderFarbenZuruecksetzen();
}

void MainWindow::feldKlickSetzeFiguren(int spalte, int zeile) {
    if (fSetzeFigurenForm == nullptr) return;
    const int figur = form(fSetzeFigurenForm)->gewaehlteFigur();
    // Column 5 in row 8 is square 85; with White on top the same click means 121 - 85 = 36.
    int feld = spalte + 10 * zeile;
    if (!gWeissUnten) feld = 121 - feld;
    if (!istSpielfeld(feld)) return;
    // Tests the row on the screen, which is enough for both orientations: turning the board only
    // swaps rows 2 and 9.
    const bool randReihe = zeile == 2 || zeile == 9;
    const bool koenig = qAbs(fBrett[feld]) == Figur::Koenig;
    bool waehlen = false;
    if (figur != 0) {
        // A king must not be overwritten and a pawn must not stand on an outer row. Such a click
        // drops the chosen piece and picks up the one on the square instead.
        if (koenig || (qAbs(figur) == Figur::Bauer && randReihe)) {
            fAusgewaehltesFeld = 0;
            form(fSetzeFigurenForm)->alleFigurenAbwaehlen();
            waehlen = true;
        } else {
            fAusgewaehltesFeld = 0;
            fBrett[feld] = figur;
            aktualisiereSetzeFiguren();
            return;
        }
    } else if (fAusgewaehltesFeld != 0) {
        const int von = fAusgewaehltesFeld;
        // The same limits apply to the target of a move. They also keep a king from being removed
        // by a second click on it.
        if (koenig || (qAbs(fBrett[von]) == Figur::Bauer && randReihe)) {
            fAusgewaehltesFeld = 0;
            FelderFarbenZuruecksetzen();
            waehlen = true;
        } else {
            const int p = fBrett[von];
            fBrett[von] = 0;
            // Clicking the picked-up piece again removes it from the board.
            fBrett[feld] = feld == von ? 0 : p;
            aktualisiereSetzeFiguren();
            return;
        }
    } else {
        waehlen = true;
    }
    // An empty square cannot be picked up, so the click has no effect there.
    if (waehlen && fBrett[feld] != 0) {
        fAusgewaehltesFeld = feld;
        FelderFaerben({feld});
    }
}

void MainWindow::onFENaufBrettSetzen(QString fen) {
    FenStellung stellung;
    bool schwarz = false;
    stellung.leseFen(&schwarz, fen);
    stellung.holeBrett(fBrett);
    aktualisiereSetzeFiguren();
}

void MainWindow::onSeitenTauschSetzeFiguren() {
    // Only the view turns; fBrett keeps its contents.
    gWeissUnten = !gWeissUnten;
    FelderFarbenZuruecksetzen();
    zeichneKoordinaten();
    FigurenAufstellen(false);
    // A square picked up before the turn would point elsewhere now.
    fAusgewaehltesFeld = 0;
}

void MainWindow::onFigurAbwaehlen() {
    FelderFarbenZuruecksetzen();
    fAusgewaehltesFeld = 0;
}

void MainWindow::onCancelSetzeFiguren() {
    if (fSetzeFigurenForm == nullptr) return;
    ui->HauptWidget->setEnabled(true);
    ui->HauptWidget->show();
    ui->menuBar->setEnabled(true);
    setzeHotkeysAktiv(true);
    fSetzeFigurenModus = false;
    fAusgewaehltesFeld = 0;
    SetzeFigurenForm* f = form(fSetzeFigurenForm);
    ui->OberstesLayout->removeWidget(f);
    f->hide();
    f->deleteLater();
    bool markiert = false;
    // Overwrites all edits with the board stored on opening. The form can still be asked, since
    // deleteLater destroys it only once control is back in the event loop.
    f->getBrett(fBrett, gWeissUnten, markiert);
    fSetzeFigurenForm = nullptr;
    fMarkStart->setVisible(markiert);
    fMarkEnd->setVisible(markiert);
    FigurenAufstellen(false);
    aktualisiereFreieFiguren();
    FelderFarbenZuruecksetzen();
    zeichneKoordinaten();
    // The side to move thinks on from now.
    fController->stoppeZeit(fSeite == 1, false);
    // Works only because fSetzeFigurenModus was cleared above. The request outlived the set-up, as
    // opening the form stopped the timer but left fZugAngefordert set.
    setzeZugstartFort();
    fTransformTimer->start(100);
}

void MainWindow::onFinishSetzeFiguren() {
    if (fSetzeFigurenForm == nullptr) return;
    SetzeFigurenForm* f = form(fSetzeFigurenForm);
    ui->HauptWidget->setEnabled(true);
    ui->HauptWidget->show();
    ui->menuBar->setEnabled(true);
    fSetzeFigurenModus = false;
    fAusgewaehltesFeld = 0;
    // Rebuilt from the board once more, so that the FEN read next surely holds the last edit.
    f->aktualisiereFEN(fBrett);
    const QString fen = f->getFEN();
    // Must precede getAmZug, which reports the side to move of the position set here.
    fController->setFen(fen);
    fController->resetPgnKopf(fen);
    fSeite = fController->getAmZug();
    const bool kormetaWeiss = f->kormetaHatWeiss();
    ui->OberstesLayout->removeWidget(f);
    f->hide();
    f->deleteLater();
    fSetzeFigurenForm = nullptr;
    zeigeMeldung(fLanguages->text(565, QStringLiteral("\"Spiel/Setze Figuren\" durchgeführt")));

    fStartZeilen.clear();
    fStartZeilen.append(fLanguages->text(318, QStringLiteral("\"Setze Figuren\" durchgeführt")));
    fStartZeilen.append(fLanguages->text(369, QStringLiteral("Spielstart:")) + QStringLiteral(" ") +
                        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    bool computerZuerst = false;
    if (gComputerGegenComputer) {
        // The other engine takes the colour Kormeta does not have.
        fQuandelSeite = kormetaWeiss ? 1 : 0;
    } else if (gMenschGegenMensch) {
        fStartZeilen.append(fLanguages->text(315, QStringLiteral("Mensch gegen Mensch")));
    } else {
        fStartZeilen.append(fLanguages->text(384, QStringLiteral("Schwierigkeit:")) +
                            QStringLiteral(" ") + schwierigkeitsName(gEinstellungen.Schwierigkeit));
        const bool weissAmZug = fSeite == 0;
        // computerZuerst becomes true when the computer's colour is the one to move: with Kormeta
        // playing Black, that is when Black begins.
        if (!kormetaWeiss) {
            fStartZeilen.append(
                weissAmZug
                    ? fLanguages->text(385, QStringLiteral("Sie haben weiß und fangen an."))
                    : fLanguages->text(388, QStringLiteral("Ich habe schwarz und fange an.")));
            fComputerWeiss = 0;
            fComputerSchwarz = 1;
            computerZuerst = !weissAmZug;
        } else {
            fStartZeilen.append(
                weissAmZug
                    ? fLanguages->text(386, QStringLiteral("Ich habe weiß und fange an."))
                    : fLanguages->text(387, QStringLiteral("Sie haben schwarz und fangen an.")));
            fComputerWeiss = 1;
            fComputerSchwarz = 0;
            computerZuerst = weissAmZug;
        }
    }
    if (!gComputerGegenComputer)
        fStartZeilen.append(gWeissUnten
                                ? fLanguages->text(380, QStringLiteral("Weiß steht unten."))
                                : fLanguages->text(381, QStringLiteral("Weiß steht oben.")));
    if (fen.trimmed() != gStartFen) fStartZeilen.append(fen);

    neuesSpiel(2);
    gHilfen = 1;
    gSpielAusAufstellung = true;
    // If the game is already over after neuesSpiel, neither the clock nor a search is started.
    if (!fSpielEnde) {
        fController->stoppeZeit(fSeite == 1, false);
        if (computerZuerst) {
            zeigeMeldung(fLanguages->text(572, QStringLiteral("Zugberechnung")));
            starteZugberechnung(1100);
        } else {
            starteVorschlagBerechnung();
        }
    }
    fTransformTimer->start(100);
}
