// Game flow: new game, game end, deferred actions, history, side swap, FEN, modes, levels.
#include "mainwindow.h"

#include "brettitems.h"
#include "controller.h"
#include "einstellungen.h"
#include "fenstellung.h"
#include "globals.h"
#include "infodialog.h"
#include "languages.h"
#include "meldedialog.h"
#include "notation.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QShortcut>
#include <QTimer>

// Steers a game from its start to its end and through its history. Handlers that cannot run during
// a search or an animation store their number in fAusstehendeAktion, set gAbbruch if a search
// runs, and return; planeAusstehendeAktion later has ausstehendeAktionAusfuehren call the same
// handler again. Browsing moves gHistorienIndex first and then lets zeigeStellung rebuild board,
// buttons and roles from the controller. Starting a game means preparing the controller and the
// start lines, calling neuesSpiel, and then starting a move or a suggestion. Side 0 is White and
// side 1 is Black throughout.
bool MainWindow::frageDatenverlust(bool ungesichert) {
    return fController->pruefeDatenverlust(ungesichert, this);
}

// Raised at a new game, a game end, a step in the history, a turned board and a change of play
// mode. A value noted before one of these no longer equals the counter afterwards.
void MainWindow::spielGeaendert() {
    ++fSpielStand;
}

// Resets the window and the controller for a fresh game but starts no search; the caller does
// that. Mode 1 plays on from the position the controller already holds, mode 0 sets the normal
// start position and decides who has White. The orientation gWeissUnten must be set before the
// call, because mode 0 only turns it to false when the computer gets White.
void MainWindow::neuesSpiel(int modus) {
    // Set to true first on purpose: switching computer-versus-computer off just below returns
    // early for a finished game, so no suggestion is started for the old position. The real value
    // is worked out once the new moves have been generated.
    fSpielEnde = true;
    stoppeZugstart();
    spielGeaendert();
    const bool cgc = gComputerGegenComputer;
    // The mode is switched off for the reset and on again near the end, so its icons and buttons
    // are applied after the general ones, which would overwrite them.
    if (cgc) onHotkeyComputergegenComputer();
    gAbbruch = false;
    fListeAktiv = false;
    fAusstehendeAktion = 0;
    fUngesichert = false;
    fAusAutoGeladen = false;
    fKoenigAngegriffen = false;
    fVorschlagZug.von = 0;
    fVorschlagAngezeigt = false;
    gStrengesSpiel = 0;
    fEpFigur = -1;
    fStartModus = modus;
    fAusgewaehltesFeld = 0;
    // A swap notice of the old game must not reach the new game's list.
    fSeitentauschMeldung.clear();

    bool menschWeiss = true;
    if (modus == 1) {
        // The person gets the side to move. With Black to move in the loaded position, fSeite is 1
        // and the computer takes White, so the first move is the person's.
        if (fController->getAmZug() == 1) {
            fSeite = 1;
            fComputerSchwarz = 0;
            fComputerWeiss = 1;
        } else {
            fSeite = 0;
            fComputerSchwarz = 1;
            fComputerWeiss = 0;
        }
    } else if (modus == 0) {
        fSeite = 0;
        fController->setStartFen(QString());
        fController->resetPgnKopf(QString());
        const int wer = gEinstellungen.WerFaengtAn;
        // 0 gives White to the person, 2 draws a number and gives White to the person up to 499,
        // and other values give White to the computer.
        menschWeiss = wer == 0 || (wer == 2 && zufallsZahl(0, 1000) <= 499);
        // Without a computer opponent the drawn result is overruled, so White starts at the bottom
        // even if the setting would have given White to the computer.
        if (gMenschGegenMensch || menschWeiss) {
            fComputerSchwarz = 1;
            fComputerWeiss = 0;
            menschWeiss = true;
        } else {
            gWeissUnten = false;
            fComputerSchwarz = 0;
            fComputerWeiss = 1;
        }
    }
    zeichneKoordinaten();
    zeigeMeldung(fLanguages->text(355, QStringLiteral("Willkommen zu Kormeta")), false);

    QListWidget* liste = ui->listWidget;
    // Clearing, filling and selecting a row would otherwise emit signals, and a row change could
    // be taken for the user picking an old move while the history is being replaced.
    liste->blockSignals(true);
    liste->clear();
    liste->addItem(fLanguages->text(355, QStringLiteral("Willkommen zu Kormeta")));
    // Start lines prepared by the caller, such as an imported FEN, replace the usual lines about
    // date, level and colours.
    if (fStartZeilen.isEmpty()) {
        liste->addItem(fLanguages->text(369, QStringLiteral("Spielstart:")) + QStringLiteral(" ") +
                       QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        if (!cgc) {
            if (gMenschGegenMensch)
                liste->addItem(fLanguages->text(315, QStringLiteral("Mensch spielt gegen Mensch")));
            else
                liste->addItem(fLanguages->text(384, QStringLiteral("Schwierigkeit:")) +
                               QStringLiteral(" ") +
                               schwierigkeitsName(gEinstellungen.Schwierigkeit));
            if (modus == 1)
                liste->addItem(fLanguages->text(389, QStringLiteral("FEN Startbrett geladen")));
            else if (!gMenschGegenMensch)
                liste->addItem(menschWeiss
                                   ? fLanguages->text(385, QStringLiteral("Sie haben weiß und "
                                                                          "fangen an."))
                                   : fLanguages->text(386, QStringLiteral("Ich habe weiß und "
                                                                          "fange an.")));
        }
    } else {
        liste->addItem(QString());
        for (const QString& z : fStartZeilen) liste->addItem(z);
    }
    const int runden = gEinstellungen.Rundenzaehler;
    // Shown at every fifth round above 10: at 15, 20 and 25, but not at 10 or 12.
    if (runden % 5 == 0 && runden > 10) {
        liste->addItem(QString());
        liste->addItem(fLanguages->text(357, QStringLiteral("Danke für eine Spende (PayPal Link "
                                                            "auf der Homepage)!")));
    }
    liste->addItem(QString());
    liste->setCurrentRow(liste->count() - 1);
    liste->blockSignals(false);

    // The controller receives the number of the last row, the blank one, as the place in the list
    // where this game begins. The list must therefore be complete before this call.
    fController->neuesSpiel(liste->count() - 1);
    fController->getBrett(fBrett.data());
    FigurenAufstellen(false);
    aktualisiereFreieFiguren();
    FriedhofAktualisieren();
    FelderFarbenZuruecksetzen();
    fMarkStart->setVisible(false);
    fMarkEnd->setVisible(false);
    // Needs the position set up by the controller's neuesSpiel. If the side to move has no move,
    // which a loaded position can bring about, the game counts as finished at once and the swap
    // button stays off.
    fSpielEnde = !fController->generiereZuege(fSeite == 1);

    ui->lblZeitWeiss->setText(QStringLiteral("00:00:00"));
    ui->lblZeitSchwarz->setText(QStringLiteral("00:00:00"));
    if (fSeite == 1) {
        ui->lblZeitSchwarz->setStyleSheet(QStringLiteral("background-color: black; color: white"));
        ui->lblZeitWeiss->setStyleSheet(
            QStringLiteral("background-color: transparent; color: black"));
    } else {
        ui->lblZeitSchwarz->setStyleSheet(
            QStringLiteral("background-color: transparent; color: black"));
        ui->lblZeitWeiss->setStyleSheet(QStringLiteral("background-color: white; ") +
                                        gStyleColorFore5);
    }
    const quint32 rochaden = fController->getRochaden();
    setzeHotkeysAktiv(true);
    ui->tEdit_Statuszeile1->setText(
        gMenschGegenMensch ? fLanguages->text(590, QStringLiteral("Mensch/Mensch")) : QString());
    ui->tEdit_Statuszeile2->clear();
    ui->tEdit_Statuszeile3->setText(rochadeText(rochaden));
    ui->tEdit_Statuszeile4->setText(schwierigkeitsName(gEinstellungen.Schwierigkeit));

    ui->tbt_Vor->setIcon(QIcon(QStringLiteral(":/Icons/Vorschlag")));
    ui->tbt_Vor->setToolTip(fLanguages->text(203, QStringLiteral("Vorschlag")));
    ui->tbt_Vor->setEnabled(false);
    ui->tbt_Zurueck->setEnabled(false);
    ui->tbt_SeiteTauschen->setEnabled(!fSpielEnde);
    ui->tbt_SichernLaden->setIcon(QIcon(QStringLiteral(":/Icons/Laden")));
    ui->tbt_SichernLaden->setToolTip(fLanguages->text(201, QStringLiteral("Partie laden")));
    ui->tbt_SichernLaden->setEnabled(true);
    ui->actionPartie_speichern->setEnabled(false);
    ui->actionAufgeben->setEnabled(false);
    ui->actionRemis->setEnabled(false);
    ui->actionStreng->setEnabled(true);
    ui->actionStreng->setChecked(false);
    ui->actionSetze_Figuren->setEnabled(true);
    ui->actionMenschgegenMensch->setEnabled(true);
    ui->actionComputergegenComputer->setEnabled(true);
    // Strict play locks the level entries, so a new game has to release them along with the other
    // entries it had locked.
    for (QAction* a : {ui->actionSehrEinfach, ui->actionEinfach, ui->actionMittel, ui->actionSchwer,
                       ui->actionSehrSchwer, ui->actionProfi_quandel})
        a->setEnabled(true);
    if (cgc) onHotkeyComputergegenComputer();
    // Comes last, so that none of the list changes above, including the lines written by the mode
    // switch, is handled as a choice of the user.
    fListeAktiv = true;
}

// Runs twice when a search or an animation is in the way: the first call notes action 1 and
// returns, the second comes from the runner. The question about unsaved data stands behind both
// checks, so it is asked once, and a game that was loaded automatically does not raise it.
void MainWindow::onButtonNeuesSpielClick() {
    if (fBerechnungLaeuft) {
        gAbbruch = true;
        fAusstehendeAktion = 1;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 1;
        return;
    }
    if (!frageDatenverlust(fUngesichert && !fAusAutoGeladen)) return;
    setWindowTitle(fController->getTitel(false));
    fStartZeilen.clear();
    gWeissUnten = true;
    neuesSpiel(0);
    // The computer opens if it has White; otherwise the person moves first and a suggestion is
    // worked out meanwhile.
    if (fComputerWeiss == 1)
        starteZugberechnung(1100);
    else
        starteVorschlagBerechnung();
}

// The side the person plays: the one to move in human-versus-human mode, else the
// side the computer does not play.
int MainWindow::menschSeite() const {
    if (gMenschGegenMensch || gComputerGegenComputer) return fSeite;
    return fComputerWeiss == 1 ? 1 : 0;
}

void MainWindow::spielBeenden(int flags) {
    stoppeZugstart();
    // A running suggestion is of no use any more; its result is dropped.
    if (fBerechnungLaeuft) gAbbruch = true;
    Zug z;
    // A resignation names the side that gave up, also while the computer is to move.
    const int seite = (flags & ZugFlag::Aufgegeben) ? menschSeite() : fSeite;
    // Bit 0 names the side, the other bits the kind of end. A draw with Black to move gives 1
    // combined with Remis, a resignation by White gives Aufgegeben with bit 0 clear.
    z.flags = quint32(seite == 1 ? 1 : 0) | quint32(flags);
    QString meldung, protokoll;
    // This and the row to cut at are read before the controller enters the end, so both still
    // describe the position being looked at. When the game is ended from an earlier position, the
    // rows of the later moves are removed before the end line is written.
    const bool frueher = gHistorienIndex < gHistorienLaenge;
    const int zeile = protokollSchnitt();
    fController->trageSpielendeEin(&z, zeile, meldung, protokoll);
    if (frueher) schneideProtokoll(zeile);
    spielGeaendert();
    schreibeProtokollZeile(protokoll);
    fSpielEnde = true;
    ui->tbt_Vor->setEnabled(false);
    ui->tbt_SeiteTauschen->setEnabled(false);
    ui->actionAufgeben->setEnabled(false);
    ui->actionRemis->setEnabled(false);
}

void MainWindow::on_actionAufgeben_triggered() {
    if (fSpielEnde) return;
    // Action 11 is noted only after the person has confirmed, so the deferred run finds it set and
    // does not ask a second time.
    if (fAusstehendeAktion != 11) {
        MeldeDialog frage(true, '?', fLanguages->text(690, QStringLiteral("Möchten Sie aufgeben?")),
                          1, nullptr);
        if (frage.exec() == 0) return;
    }
    if (fBerechnungLaeuft) {
        gAbbruch = true;
        fAusstehendeAktion = 11;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 11;
        return;
    }
    // The dialog runs its own event loop, so a move may have finished the game while the question
    // was open; a second end must not be entered.
    if (fSpielEnde) return;
    spielBeenden(ZugFlag::Aufgegeben);
    zeigeMeldung(fLanguages->text(692, QStringLiteral("Aufgegeben, vielen Dank")));
}

// Between two people a confirmation is enough. Against the computer the controller first decides
// whether it accepts a draw for the person's side, and only then is the question asked. No
// deferral is needed, since spielBeenden itself stops a running search.
void MainWindow::on_actionRemis_triggered() {
    if (fSpielEnde) return;
    if (gMenschGegenMensch) {
        MeldeDialog frage(true, '?',
                          fLanguages->text(654, QStringLiteral("Soll die Partie mit Remis beendet "
                                                               "werden?")),
                          1, nullptr);
        // The game state is tested again after the dialog, because the game may have ended while
        // it was open.
        if (frage.exec() == 1 && !fSpielEnde) {
            spielBeenden(ZugFlag::Remis);
            zeigeMeldung(fLanguages->text(543, QStringLiteral("Partie mit Remis beendet")));
        }
        return;
    }
    if (fController->nimmtRemisAn(menschSeite() == 1, true)) {
        MeldeDialog frage(true, '?',
                          fLanguages->text(650, QStringLiteral("Mit Remis wäre ich einverstanden. "
                                                               "Spiel beenden?")),
                          1, nullptr);
        if (frage.exec() == 1 && !fSpielEnde) {
            spielBeenden(ZugFlag::Remis);
            zeigeMeldung(fLanguages->text(544, QStringLiteral("Remis angenommen, vielen Dank")));
        }
    } else {
        MeldeDialog info(false, 'i',
                         fLanguages->text(651, QStringLiteral("Ich möchte gerne noch weiter "
                                                              "spielen.")),
                         1, nullptr);
        info.exec();
    }
}

// Calls the handler that belongs to the stored number. The number stays set during the call,
// because the handlers for 3 and 11 use it to recognise the deferred run and skip their questions;
// it is cleared afterwards. A handler that starts a new game clears it earlier through neuesSpiel,
// so the later tests no longer match.
void MainWindow::ausstehendeAktionAusfuehren() {
    if (fAusstehendeAktion == 1) onButtonNeuesSpielClick();
    if (fAusstehendeAktion == 2) onButtonSeitenTauschClick();
    if (fAusstehendeAktion == 3) on_actionFen_Import_aus_Zwischenablage_triggered();
    if (fAusstehendeAktion == 4) onButtonZugZurueckClick();
    if (fAusstehendeAktion == 5) {
        // The list must accept choices again before the row is evaluated; the row itself is read
        // anew, so the latest selection counts.
        fListeAktiv = true;
        protokollZeileGewaehlt();
    }
    if (fAusstehendeAktion == 6) onButtonSichernLadenClick();
    if (fAusstehendeAktion == 7) starteZugberechnung(1100);
    if (fAusstehendeAktion == 9) {
        // With nothing unsaved there is nothing to write, so the save is skipped and only the
        // held-back move start is resumed.
        if (!fUngesichert) {
            fAusstehendeAktion = 0;
            setzeZugstartFort();
            return;
        }
        on_actionPartie_speichern_triggered();
    }
    if (fAusstehendeAktion == 8) on_actionPartie_laden_triggered();
    if (fAusstehendeAktion == 10) on_actionSetze_Figuren_triggered();
    if (fAusstehendeAktion == 11) on_actionAufgeben_triggered();
    if (fAusstehendeAktion == 12) on_actionMenschgegenMensch_triggered();
    if (fAusstehendeAktion == 13) on_actionComputergegenComputer_triggered();
    fAusstehendeAktion = 0;
    setzeZugstartFort();
}

// The runner never runs inside an animation's end or a search's result: a dialog opened
// there would stop the animations until it closes.
void MainWindow::planeAusstehendeAktion() {
    // Several requests before the event loop gets its turn result in one run.
    if (fAktionGeplant) return;
    fAktionGeplant = true;
    QTimer::singleShot(0, this, [this]() {
        fAktionGeplant = false;
        // Both conditions are tested again when the timer fires, since a new search or animation
        // may have begun since. In that case nothing is lost: the number stays stored for the next
        // planned run.
        if (!fBerechnungLaeuft && fAnzahlAnimationen == 0) ausstehendeAktionAusfuehren();
    });
}

// ---- History browsing ----

void MainWindow::zeigeStellung(bool zeileWaehlen) {
    // Callers set gHistorienIndex before this. The list is ignored until the end of the method,
    // because selecting the matching row below would otherwise look like a new choice and lead
    // back in here.
    fListeAktiv = false;
    stoppeZugstart();
    spielGeaendert();
    // The forward button has two roles. With 6 entries and index 5 it is an arrow that steps to
    // the next move; at index 6 it offers the suggestion and is enabled only if one exists.
    if (gHistorienIndex < gHistorienLaenge) {
        ui->tbt_Vor->setIcon(QIcon(QStringLiteral(":/Icons/RechterPfeil")));
        ui->tbt_Vor->setToolTip(fLanguages->text(207, QStringLiteral("Zug vor")));
        ui->tbt_Vor->setEnabled(true);
    }
    if (gHistorienIndex == 0) {
        ui->tbt_Zurueck->setEnabled(false);
        ui->tbt_Vor->setEnabled(true);
    } else {
        ui->tbt_Zurueck->setEnabled(true);
        if (gHistorienIndex == gHistorienLaenge && !gComputerGegenComputer) {
            fVorschlagAngezeigt = false;
            fController->stoppeZeit(fSeite == 1, false);
            ui->tbt_Vor->setIcon(QIcon(QStringLiteral(":/Icons/Vorschlag")));
            ui->tbt_Vor->setToolTip(fLanguages->text(203, QStringLiteral("Vorschlag")));
            ui->tbt_Vor->setEnabled(fVorschlagZug.von != 0);
        }
    }
    // Must be tested before the flags of the new position replace fKoenigAngegriffen, since it is
    // the colouring of the old position that has to go.
    if (fAusgewaehltesFeld != 0 || fKoenigAngegriffen) {
        fAusgewaehltesFeld = 0;
        FelderFarbenZuruecksetzen();
    }
    Zug z;
    int zeile = 0;
    QString meldung;
    // Moves the controller to gHistorienIndex and returns the move that led there, its list row
    // and its message. Board, side to move and castling rights are read after this, as they belong
    // to the new position.
    fController->geheZuZug(&z, &zeile, &meldung);
    // The end state is taken from the entry shown, so stepping back from a resignation or a draw
    // makes the game playable again. A position without moves is recognised further down by
    // generating them.
    fSpielEnde = (z.flags & (ZugFlag::Remis | ZugFlag::Aufgegeben)) != 0;
    fKoenigAngegriffen = (z.flags & ZugFlag::Schach) != 0;
    // False when the user clicked a row: the selection is already there and must not jump to
    // another row of the same move.
    if (zeileWaehlen) ui->listWidget->setCurrentRow(zeile);
    zeigeMeldung(meldung, false);
    fController->getBrett(fBrett.data());
    fSeite = fController->getAmZug();
    FigurenAufstellen(fKoenigAngegriffen);
    aktualisiereFreieFiguren();
    FriedhofAktualisieren();
    // The start position and an entry without a start square, such as a game end, have no move to
    // mark.
    if (gHistorienIndex == 0 || z.von == 0) {
        fMarkStart->setVisible(false);
        fMarkEnd->setVisible(false);
    } else {
        fMarkStart->setPos(feldEcke(zugVon(z), gWeissUnten));
        fMarkEnd->setPos(feldEcke(z.nach, gWeissUnten));
        fMarkStart->setVisible(true);
        fMarkEnd->setVisible(true);
    }
    if (fSeite == 0) {
        ui->lblZeitSchwarz->setStyleSheet(
            QStringLiteral("background-color: transparent; color: black"));
        ui->lblZeitWeiss->setStyleSheet(QStringLiteral("background-color: white; ") +
                                        gStyleColorFore5);
    } else {
        ui->lblZeitSchwarz->setStyleSheet(QStringLiteral("background-color: black; color: white"));
        ui->lblZeitWeiss->setStyleSheet(
            QStringLiteral("background-color: transparent; color: black"));
    }
    ui->tEdit_Statuszeile3->setText(rochadeText(fController->getRochaden()));
    if (gComputerGegenComputer) {
        if (fSpielEnde || !fController->generiereZuege(fSeite == 1)) {
            // Set before the mode is switched off, so that the switch returns early and starts no
            // suggestion in a finished position.
            fSpielEnde = true;
            onHotkeyComputergegenComputer();
            ui->tbt_Vor->setEnabled(false);
        }
    } else {
        if (!gMenschGegenMensch) {
            // The person always takes over the side to move in the position shown. Going back a
            // single move from a position with White to move therefore gives the person Black and
            // the computer White.
            fComputerSchwarz = fSeite == 0 ? 1 : 0;
            fComputerWeiss = fSeite == 0 ? 0 : 1;
            // A suggestion is computed only at the end of the history and only if none is present,
            // so paging through old moves starts no searches.
            if (gHistorienIndex == gHistorienLaenge && fVorschlagZug.von == 0 && !fSpielEnde)
                starteVorschlagBerechnung();
        }
        if (fSpielEnde) {
            ui->tbt_Vor->setEnabled(false);
        } else if (!fController->generiereZuege(fSeite == 1)) {
            fSpielEnde = true;
            ui->tbt_Vor->setEnabled(false);
        }
    }
    // What makes no sense in a finished position is off there.
    if (!gComputerGegenComputer) ui->tbt_SeiteTauschen->setEnabled(!fSpielEnde);
    if (fSpielEnde) {
        ui->actionAufgeben->setEnabled(false);
        ui->actionRemis->setEnabled(false);
    }
    fListeAktiv = true;
}

// Does nothing at the start of the history or in strict play. The first accepted call also locks
// the strict entry, even if the step itself is deferred, as a game with moves taken back can no
// longer become a strict one.
void MainWindow::onButtonZugZurueckClick() {
    if (gHistorienIndex <= 0 || gStrengesSpiel) return;
    ui->actionStreng->setEnabled(false);
    if (fBerechnungLaeuft) {
        gAbbruch = true;
        fAusstehendeAktion = 4;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 4;
        return;
    }
    --gHistorienIndex;
    zeigeStellung(true);
}

void MainWindow::protokollZeileGewaehlt() {
    const int r = ui->listWidget->currentRow();
    // The last row at the end of the history is where new lines arrive, so the position is already
    // on the board.
    if (r == ui->listWidget->count() - 1 && gHistorienIndex == gHistorienLaenge) return;
    const int i = fController->sucheHistorieIndex(r);
    // Several rows can belong to one history entry, for example notes below a move; choosing among
    // them must not rebuild the board.
    if (i == gHistorienIndex) return;
    if (fBerechnungLaeuft) {
        gAbbruch = true;
        fAusstehendeAktion = 5;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 5;
        return;
    }
    gHistorienIndex = i;
    zeigeStellung(false);
}

void MainWindow::onListItemChanged() {
    // The flag is off while the program itself changes the list, during strict play and during
    // automatic play.
    if (fListeAktiv) protokollZeileGewaehlt();
}

// What a click does depends on the state: it steps forward while browsing, has the computer make
// one move in computer-versus-computer mode, and otherwise shows the suggestion at the first click
// and plays it at the second. Strict play rules all of this out.
void MainWindow::onButtonZugVorClick() {
    if (gStrengesSpiel) return;
    if (gHistorienIndex < gHistorienLaenge) {
        ++gHistorienIndex;
        zeigeStellung(true);
        return;
    }
    // A finished game takes no further move, and a running search no second one.
    if (fSpielEnde) return;
    if (gComputerGegenComputer) {
        ui->tbt_Vor->setEnabled(false);
        if (!fBerechnungLaeuft) starteZugberechnung(0);
        return;
    }
    if (fVorschlagZug.von == 0) return;
    // Showing counts as a help, playing the shown move does not count again. zeigeStellung clears
    // the flag when it returns to the end of the history.
    if (!fVorschlagAngezeigt) {
        fVorschlagAngezeigt = true;
        zaehleHilfe();
        QString t = zugText(zugWort(fVorschlagZug), fVorschlagZug.flags);
        if (gBuchVorschlagText.isEmpty()) {
            zeigeMeldung(fLanguages->text(532, QStringLiteral("Vorschlag")) + QStringLiteral(": ") +
                             t,
                         false);
        } else {
            // The book text holds three characters, a separator and a description. "ABC xyz" puts
            // "(ABC)" behind the move in the list and shows "xyz" as the message.
            t += QStringLiteral(" (") + gBuchVorschlagText.left(3) + QStringLiteral(")");
            zeigeMeldung(gBuchVorschlagText.mid(4), false);
        }
        schreibeProtokollZeile(fLanguages->text(532, QStringLiteral("Vorschlag")) +
                               QStringLiteral(": ") + t);
        fAusgewaehltesFeld = zugVon(fVorschlagZug);
        FelderFaerben({zugVon(fVorschlagZug), int(fVorschlagZug.nach)});
        ui->tbt_Vor->setIcon(QIcon(QStringLiteral(":/Icons/RechterPfeil")));
        ui->tbt_Vor->setToolTip(fLanguages->text(207, QStringLiteral("Zug vor")));
        return;
    }
    // The start square goes into the low byte and the target square into the next one: squares 12
    // and 28 give 12 + 28 * 256 = 7180.
    const int wort = zugVon(fVorschlagZug) | int(fVorschlagZug.nach) << 8;
    // The computer answers only if the move was carried out and did not end the game.
    if (zugAusfuehren(wort, int(fVorschlagZug.flags), Figur::Dame) && !fSpielEnde)
        starteZugberechnung(1100);
    fAusgewaehltesFeld = 0;
}

void MainWindow::onHotkeyButtonZugVorClick() {
    // The key works only at the end of the history and does not page through old moves. The
    // button's state is tested because a shortcut does not pass through the button.
    if (gHistorienIndex == gHistorienLaenge && ui->tbt_Vor->isEnabled()) onButtonZugVorClick();
}

// ---- Side swap and FEN ----

void MainWindow::onButtonSeitenTauschClick() {
    // The swap needs a board at rest, so it is deferred as action 2 during a search or an
    // animation.
    if (fBerechnungLaeuft) {
        gAbbruch = true;
        fAusstehendeAktion = 2;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 2;
        return;
    }
    if (gComputerGegenComputer) {
        // Here the two programs change colours, 0 becoming 1 and 1 becoming 0; the board is not
        // turned and the history stays as it is.
        fQuandelSeite = quint8(1 - fQuandelSeite);
        const QString zeile = compGegenCompText();
        zeigeMeldung(zeile);
        fSeitentauschMeldung = zeile;
        return;
    }
    if (fSpielEnde) return;
    stoppeZugstart();
    spielGeaendert();
    // While browsing only the board turns; the sides stay, so it is no help and no notice.
    const bool amEnde = gHistorienIndex >= gHistorienLaenge;
    // A swap within the first two entries is free; from the third on it counts as a help.
    if (amEnde && gHistorienLaenge > 2) zaehleHilfe();
    gWeissUnten = !gWeissUnten;
    FelderFarbenZuruecksetzen();
    zeichneKoordinaten();
    fMarkStart->setVisible(false);
    fMarkEnd->setVisible(false);
    if (!amEnde) {
        FigurenAufstellen(fKoenigAngegriffen);
        return;
    }
    FigurenAufstellen((fController->getLetzterZug().flags & ZugFlag::Schach) != 0);
    std::swap(fComputerSchwarz, fComputerWeiss);
    // Tested after the exchange. If the person had White with White to move, the computer now
    // holds White and starts at once.
    if ((fSeite == 1 && fComputerSchwarz != 0) || (fSeite == 0 && fComputerWeiss != 0)) {
        starteZugberechnung(0);
    } else if (!gMenschGegenMensch) {
        // The person now has the side to move: its moves, and a suggestion for them.
        fController->generiereZuege(fSeite == 1);
        if (!gStrengesSpiel) starteVorschlagBerechnung();
    }
    const QString notiz = fLanguages->text(74, QStringLiteral("Seitentausch"));
    // A notice still waiting means the sides were swapped once already; the second swap restores
    // them, so both cancel out and no notice remains.
    if (!fSeitentauschMeldung.isEmpty()) {
        fSeitentauschMeldung.clear();
        zeigeMeldung(QString(), false);
    } else {
        fSeitentauschMeldung = notiz;
        zeigeMeldung(notiz);
    }
}

void MainWindow::on_actionFen_Export_in_Zwischenablage_triggered() {
    QString fen;
    // The side to move is handed over separately, as it is part of the FEN. The same string goes
    // to the clipboard and into the message.
    fController->getFen(fSeite == 1, fen);
    QApplication::clipboard()->setText(fen, QClipboard::Clipboard);
    MeldeDialog info(
        false, 'i',
        fLanguages->text(620, QStringLiteral("Die Figurenstellung auf dem Brett wurde als FEN "
                                             "Zeichenfolge")) +
            QStringLiteral("\n") +
            fLanguages->text(621, QStringLiteral("in die Zwischenablage kopiert. FEN bedeutet: "
                                                 "Forsyth-Edwards-")) +
            QStringLiteral("\n") +
            fLanguages->text(622, QStringLiteral("Notation. Damit ist es möglich, Stellungen zu "
                                                 "dokumentieren")) +
            QStringLiteral("\n") +
            fLanguages->text(623, QStringLiteral("oder mit anderen Schachprogrammen "
                                                 "auszutauschen.")) +
            QStringLiteral("\n\n") + fen,
        3, nullptr);
    info.exec();
}

void MainWindow::on_actionFen_Import_aus_Zwischenablage_triggered() {
    // The set-up form edits the display board; a new position under it would disagree.
    if (fSetzeFigurenModus) return;
    const QString text = QApplication::clipboard()->text(QClipboard::Clipboard).trimmed();
    // Shows why the game does not take the text; false then.
    const auto stellungGut = [this, &text]() {
        // The text is read into a separate object, so a faulty one leaves the running game
        // untouched.
        FenStellung pruefung;
        bool schwarz = false;
        // 0 means readable, a positive result is the position of the error, and a negative one
        // means the text is no FEN at all. A result of 7 is reported as an error at position 7.
        const int r = pruefung.leseFen(&schwarz, text);
        QString meldung;
        if (r != 0)
            meldung =
                r > 0
                    ? fLanguages->text(627, QStringLiteral("Fen String fehlerhaft an Position:")) +
                          QStringLiteral(" ") + QString::number(r)
                    : fLanguages->text(628, QStringLiteral("In der Zwischenablage befindet sich "
                                                           "kein FEN-String."));
        else {
            // Correct notation is not enough: the position itself is tested as well, together with
            // the side to move. An empty message stands for an acceptable position.
            Brett brett;
            pruefung.holeBrett(brett);
            meldung = Controller::stellungsFehlerText(FenStellung::stellungsFehler(brett, schwarz));
        }
        if (meldung.isEmpty()) return true;
        MeldeDialog warnung(
            false, '!', meldung + QStringLiteral("\n\n") + MeldeDialog::klartext(text.left(100)), 1,
            nullptr);
        warnung.exec();
        return false;
    };
    // Text and unsaved data are dealt with before the import is deferred, so the deferred run,
    // recognised by action 3, does not put the data question again.
    if (fAusstehendeAktion != 3) {
        if (!stellungGut()) return;
        if (!frageDatenverlust(fUngesichert && !fAusAutoGeladen)) return;
        if (fBerechnungLaeuft) {
            gAbbruch = true;
            fAusstehendeAktion = 3;
            return;
        }
        if (fAnzahlAnimationen != 0) {
            fAusstehendeAktion = 3;
            return;
        }
    } else if (fBerechnungLaeuft || fAnzahlAnimationen != 0) {
        return;
    }
    // The deferred run reads the clipboard anew; what changed there is reported too.
    if (fController->setFen(text) != 0) {
        stellungGut();
        return;
    }
    fController->resetPgnKopf(text);
    setWindowTitle(fController->getTitel(false) + QStringLiteral(" ;   FEN Import"));
    fStartZeilen.clear();
    // Only a position other than the normal start is listed. The line also makes neuesSpiel leave
    // out its usual opening lines.
    if (text != gStartFen) fStartZeilen.append(text);
    // The side to move is placed at the bottom, which suits neuesSpiel(1), where the person gets
    // that side. For the same reason a suggestion follows and not a computer move.
    gWeissUnten = fController->getAmZug() == 0;
    neuesSpiel(1);
    gSpielAusFen = true;
    starteVorschlagBerechnung();
}

// ---- Play modes ----

QString MainWindow::compGegenCompText() const {
    const QString km = fLanguages->text(9531, QStringLiteral("Kormeta"));
    const QString qu = fLanguages->text(9532, QStringLiteral("Quandel"));
    const QString ws = fLanguages->text(9500, QStringLiteral("Weiß"));
    const QString sw = fLanguages->text(9501, QStringLiteral("Schwarz"));
    // At level 6 the same program plays both sides, so no colours need to be named.
    if (fProfi) return qu + QStringLiteral(" : ") + qu;
    if (fQuandelSeite == 1)
        return km + QStringLiteral(" = ") + ws + QStringLiteral(" : ") + qu +
               QStringLiteral(" = ") + sw;
    return qu + QStringLiteral(" = ") + ws + QStringLiteral(" : ") + km + QStringLiteral(" = ") +
           sw;
}

void MainWindow::onHotkeyMenschgegenMensch() {
    // The handler reads the wanted mode from the check mark. A menu click changes that mark by
    // itself, a call from code has to do it first.
    ui->actionMenschgegenMensch->setChecked(!ui->actionMenschgegenMensch->isChecked());
    on_actionMenschgegenMensch_triggered();
}

// A deferred run does not toggle twice, because the mode is taken from the check mark and not
// reversed here.
void MainWindow::on_actionMenschgegenMensch_triggered() {
    if (fBerechnungLaeuft) {
        gAbbruch = true;
        fAusstehendeAktion = 12;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 12;
        return;
    }
    // The two modes exclude each other. Their handlers call each other without looping, since the
    // global flag of the mode being switched on is set only after the other one is off.
    if (gComputerGegenComputer) onHotkeyComputergegenComputer();
    // Read before stoppeZugstart withdraws the request, otherwise it would be unknown that a move
    // was waiting.
    const bool angefordert = fZugAngefordert;
    stoppeZugstart();
    spielGeaendert();
    gMenschGegenMensch = ui->actionMenschgegenMensch->isChecked();
    if (gMenschGegenMensch) {
        ui->tEdit_Statuszeile1->setText(fLanguages->text(590, QStringLiteral("Mensch/Mensch")));
        zeigeMeldung(fLanguages->text(570, QStringLiteral("Mensch gegen Mensch")), false);
        schreibeProtokollZeile(fLanguages->text(315, QStringLiteral("Mensch spielt gegen Mensch")));
        // The computer's pending move becomes the next player's turn.
        if (angefordert && !fSpielEnde) starteZugberechnung(1100);
    } else {
        ui->tEdit_Statuszeile1->clear();
        zeigeMeldung(QString());
        schreibeProtokollZeile(
            fLanguages->text(314, QStringLiteral("Mensch gegen Mensch ausgeschaltet")));
        // Back against the computer, it moves at once if the side to move is its own; otherwise
        // the person simply plays on.
        if (!fSpielEnde &&
            ((fSeite == 0 && fComputerWeiss == 1) || (fSeite == 1 && fComputerSchwarz == 1))) {
            zeigeMeldung(fLanguages->text(572, QStringLiteral("Zugberechnung")));
            starteZugberechnung(1100);
        }
    }
}

void MainWindow::onHotkeyComputergegenComputer() {
    ui->actionComputergegenComputer->setChecked(!ui->actionComputergegenComputer->isChecked());
    on_actionComputergegenComputer_triggered();
}

void MainWindow::on_actionComputergegenComputer_triggered() {
    if (fBerechnungLaeuft) {
        gAbbruch = true;
        fAusstehendeAktion = 13;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 13;
        return;
    }
    if (gMenschGegenMensch) onHotkeyMenschgegenMensch();
    // Switching the mode either way starts no move by itself.
    stoppeZugstart();
    spielGeaendert();
    gComputerGegenComputer = ui->actionComputergegenComputer->isChecked();
    if (gComputerGegenComputer) {
        zeigeMeldung(fLanguages->text(571, QStringLiteral("Computer gegen Computer")), false);
        schreibeProtokollZeile(
            fLanguages->text(347, QStringLiteral("Computer spielt gegen Computer")));
        schreibeProtokollZeile(compGegenCompText());
        ui->tbt_Info->setIcon(QIcon(QStringLiteral(":/Icons/AutoStart")));
        ui->tbt_Info->setToolTip(
            fLanguages->text(208, QStringLiteral("Automatisch spielen: Start / Stopp")));
        // In this mode the forward button makes single computer moves, so it is enabled without a
        // suggestion. Resigning, offering a draw and strict play need a person and are locked.
        ui->tbt_Vor->setIcon(QIcon(QStringLiteral(":/Icons/RechterPfeil")));
        ui->tbt_Vor->setToolTip(fLanguages->text(207, QStringLiteral("Zug vor")));
        ui->tbt_Vor->setEnabled(true);
        ui->actionAufgeben->setEnabled(false);
        ui->actionRemis->setEnabled(false);
        ui->actionStreng->setEnabled(false);
        fController->stoppeZeit(fSeite == 1, gHistorienLaenge > 0);
        return;
    }
    zeigeMeldung(QString());
    schreibeProtokollZeile(
        fLanguages->text(346, QStringLiteral("Computer gegen Computer ausgeschaltet")));
    // Automatic play ends with the mode, and its locked controls come back.
    if (gAutomatischSpielen) setzeAutomatik(false);
    ui->tbt_Info->setIcon(QIcon(QStringLiteral(":/Icons/Information")));
    ui->tbt_Info->setToolTip(fLanguages->text(209, QStringLiteral("Info")));
    // Strict play can be chosen only before the first move.
    ui->actionStreng->setEnabled(gHistorienLaenge == 0);
    // While browsing, the button keeps its arrow, because it still has to step forward.
    if (gHistorienIndex == gHistorienLaenge) {
        ui->tbt_Vor->setIcon(QIcon(QStringLiteral(":/Icons/Vorschlag")));
        ui->tbt_Vor->setToolTip(fLanguages->text(203, QStringLiteral("Vorschlag")));
        ui->tbt_Vor->setEnabled(fVorschlagZug.von != 0);
    }
    fController->stoppeZeit(fSeite == 1, false);
    if (fSpielEnde) return;
    // The person takes the side to move, so leaving the mode does not make the computer move.
    fComputerSchwarz = fSeite == 0 ? 1 : 0;
    fComputerWeiss = fSeite == 0 ? 0 : 1;
    if (gHistorienIndex == gHistorienLaenge && fVorschlagZug.von == 0) starteVorschlagBerechnung();
    fSpielEnde = !fController->generiereZuege(fSeite == 1);
}

// One button with two jobs: outside computer-versus-computer mode it opens the information dialog,
// inside it starts and stops automatic play.
void MainWindow::onButtonInfoClick() {
    if (!gComputerGegenComputer) {
        InfoDialog info(this, QStringLiteral(__DATE__ "   " __TIME__));
        info.exec();
        return;
    }
    if (fSetzeFigurenModus) return;
    if (fBerechnungLaeuft) {
        zeigeMeldung(fLanguages->text(574, QStringLiteral("Bitte warten")));
        fAusstehendeAktion = 14;
        // Stopping automatic play stops the running search; its move ends the run.
        if (gAutomatischSpielen) gAbbruch = true;
        return;
    }
    // Starting requires an unfinished game, while a click during automatic play always stops it.
    setzeAutomatik(!gAutomatischSpielen && !fSpielEnde);
}

void MainWindow::setzeAutomatik(bool an) {
    gAutomatischSpielen = an;
    ui->tbt_Info->setIcon(
        QIcon(an ? QStringLiteral(":/Icons/AutoStop") : QStringLiteral(":/Icons/AutoStart")));
    // Everything that could disturb the running series is locked, including the whole menu. The
    // button that stops it is left out of the list and stays usable.
    for (QWidget* w :
         {static_cast<QWidget*>(ui->tbt_NeuesSpiel), static_cast<QWidget*>(ui->tbt_SeiteTauschen),
          static_cast<QWidget*>(ui->tbt_SichernLaden), static_cast<QWidget*>(ui->tbt_Vor),
          static_cast<QWidget*>(ui->tbt_Zurueck), static_cast<QWidget*>(ui->menuBar)})
        w->setEnabled(!an);
    // The loop has just enabled all the buttons, so the swap must be locked again for a finished
    // game.
    if (!an && fSpielEnde) ui->tbt_SeiteTauschen->setEnabled(false);
    setzeHotkeysAktiv(!an);
    fListeAktiv = !an;
    if (an)
        starteZugberechnung(1100);
    else
        stoppeZugstart();
}

// ---- Levels, strict play, helps, hotkeys ----

void MainWindow::setzeSchwierigkeit(int stufe) {
    // Level 6 is the one that sets fProfi; each other level clears it. The level is stored in the
    // settings before they are written, so the choice outlasts the session.
    fProfi = stufe == 6;
    gEinstellungen.Schwierigkeit = stufe;
    ui->tEdit_Statuszeile4->setText(schwierigkeitsName(stufe));
    schreibeEinstellungen();
    const QString zeile = fLanguages->text(384, QStringLiteral("Schwierigkeit:")) +
                          QStringLiteral(" ") + schwierigkeitsName(stufe);
    zeigeMeldung(zeile, false);
    schreibeProtokollZeile(zeile);
    gSpielSchwierigkeit = 0;
    // A computer move still waiting to start is started anew, at the new level.
    if (fZugAngefordert) {
        stoppeZugstart();
        starteZugberechnung(1100);
    }
}

// The six level handlers differ only in the number passed on, from 1 to 6; everything else happens
// in setzeSchwierigkeit.
void MainWindow::on_actionSehrEinfach_triggered() {
    setzeSchwierigkeit(1);
}
void MainWindow::on_actionEinfach_triggered() {
    setzeSchwierigkeit(2);
}
void MainWindow::on_actionMittel_triggered() {
    setzeSchwierigkeit(3);
}
void MainWindow::on_actionSchwer_triggered() {
    setzeSchwierigkeit(4);
}
void MainWindow::on_actionSehrSchwer_triggered() {
    setzeSchwierigkeit(5);
}
void MainWindow::on_actionProfi_quandel_triggered() {
    setzeSchwierigkeit(6);
}

// Switches strict play on or off and locks what would help or change the game: taking back,
// swapping sides, choosing old moves, levels, set-up and play modes.
void MainWindow::on_actionStreng_triggered() {
    const bool streng = ui->actionStreng->isChecked();
    gStrengesSpiel = streng ? 1 : 0;
    if (streng) {
        ui->tbt_Vor->setIcon(QIcon(QStringLiteral(":/Icons/Streng")));
        ui->tbt_Vor->setToolTip(fLanguages->text(92, QStringLiteral("Strenges Spiel")));
        // Enabled only as a sign of strict play; onButtonZugVorClick returns at once in this
        // state.
        ui->tbt_Vor->setEnabled(true);
    } else {
        ui->tbt_Vor->setIcon(QIcon(QStringLiteral(":/Icons/Vorschlag")));
        ui->tbt_Vor->setToolTip(fLanguages->text(203, QStringLiteral("Vorschlag")));
        ui->tbt_Vor->setEnabled(fVorschlagZug.von != 0);
    }
    const bool a = !streng;
    ui->tbt_Zurueck->setEnabled(a);
    ui->tbt_SeiteTauschen->setEnabled(a);
    fListeAktiv = a;
    for (QAction* act : {ui->actionSehrEinfach, ui->actionEinfach, ui->actionMittel,
                         ui->actionSchwer, ui->actionSehrSchwer, ui->actionProfi_quandel,
                         ui->actionSetze_Figuren, ui->actionMenschgegenMensch,
                         ui->actionComputergegenComputer})
        act->setEnabled(a);
    // F3, F4, F8, F9, F10 in the order of creation.
    for (int i : {7, 8, 9, 10, 11}) fHotkeys[i]->setEnabled(a);
}

// Called when a suggestion is shown and when the sides are swapped later in the game. The count
// takes the place of the castling rights in the third status field until a position is shown
// again. Once a help has been used, strict play is no longer offered.
void MainWindow::zaehleHilfe() {
    ++gHilfen;
    ui->tEdit_Statuszeile3->setText(fLanguages->text(328, QStringLiteral("Hilfen")) +
                                    QStringLiteral(": ") + QString::number(gHilfen));
    ui->actionStreng->setEnabled(false);
}

// The numbers are places in fHotkeys, in the order of creation, as in on_actionStreng_triggered. A
// shortcut inserted in between shifts the places behind it, and both lists then have to follow.
void MainWindow::setzeHotkeysAktiv(bool an) {
    // All but Ctrl+I, Ctrl+E, F11 and Space.
    for (int i : {0, 1, 4, 5, 6, 7, 8, 9, 10, 11}) fHotkeys[i]->setEnabled(an);
}
