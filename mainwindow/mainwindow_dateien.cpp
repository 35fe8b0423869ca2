// Loading and saving games, and the move list on the clipboard.
#include "mainwindow.h"

#include "controller.h"
#include "einstellungen.h"
#include "globals.h"
#include "languages.h"
#include "meldedialog.h"
#include "notation.h"
#include "pgn.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidgetItem>

namespace {

// Reads a game file into the running game, saves the current one, and copies the list rows to the
// clipboard. SpielLaden has the controller read the file, then replays its moves one by one
// through bewegeFigur, so a move that cannot be played ends the game just before it. The slots for
// loading and saving go ahead only when no search and no animation is running; otherwise they
// leave a number in fAusstehendeAktion and return, and a running search is asked to stop through
// gAbbruch. fUngesichert decides whether the shared button saves or loads.
QString abgelehnterZug(const QString& zug, int halbzug) {
    return Languages::instance()->text(
               463,
               QStringLiteral("Der Zug %1 (Halbzug %2) ist nicht möglich; "
                              "die Partie wurde bis vor diesen Zug geladen."),
               MeldeDialog::klartext(zug), QString::number(halbzug)) +
           QLatin1Char('\n');
}

// Padding to 13 characters lines the colons up: " Runde" has 6 characters and gets 7 blanks. A
// longer label is not cut, it only pushes its colon to the right.
QString beschriftet(const QString& name, const QString& wert) {
    return name.leftJustified(13, QLatin1Char(' ')) + QStringLiteral(": ") + wert;
}

} // namespace

// Rebuilds fStartZeilen from nothing; zuege counts full moves, not half-moves. Which lines appear
// depends on kopf alone, so two calls with the same header give the same lines at the same
// positions. SpielLaden relies on that when it corrects the move count later.
void MainWindow::partieInfoListe(const PgnKopf& kopf, int zuege) {
    const Languages* t = fLanguages;
    QStringList& z = fStartZeilen;
    z.clear();
    z.append(t->text(313, QStringLiteral("Partie geladen")));
    if (kopf.menschGegenMensch)
        z.append(t->text(315, QStringLiteral("Mensch spielt gegen Mensch")));
    z.append(beschriftet(t->text(319, QStringLiteral(" Ereignis")), kopf.bezeichnung));
    z.append(beschriftet(t->text(320, QStringLiteral(" Spielort")), kopf.spielort));
    if (kopf.datum.isValid())
        z.append(beschriftet(t->text(316, QStringLiteral("Datum Partie")),
                             kopf.datum.toString(QStringLiteral("dd.MM.yyyy"))));
    if (!kopf.eco.isEmpty()) z.append(beschriftet(QStringLiteral("Eco"), kopf.eco));
    z.append(beschriftet(t->text(317, QStringLiteral("Zahl Züge")), QString::number(zuege)));
    if (!kopf.ergebnis.isEmpty())
        z.append(beschriftet(t->text(326, QStringLiteral("Ergebnis")), kopf.ergebnis));
    z.append(beschriftet(t->text(321, QStringLiteral(" Runde")), QString::number(kopf.runde)));
    z.append(beschriftet(t->text(322, QStringLiteral("Name Weiß")), kopf.weiss));
    // A rating of 0 counts as not given and gets no line. Shorter numbers are filled from the
    // left, so 950 stands under 2100 with its last digits aligned.
    if (kopf.weissElo != 0)
        z.append(beschriftet(t->text(324, QStringLiteral("ELO Weiß")),
                             QString::number(kopf.weissElo).rightJustified(4, QLatin1Char(' '))));
    z.append(beschriftet(t->text(323, QStringLiteral("Name Schwarz")), kopf.schwarz));
    if (kopf.schwarzElo != 0)
        z.append(beschriftet(t->text(325, QStringLiteral("ELO Schwarz")),
                             QString::number(kopf.schwarzElo).rightJustified(4, QLatin1Char(' '))));
    if (kopf.eigenerTag) {
        z.append(QStringLiteral("Kormeta").leftJustified(13, QLatin1Char(' ')) +
                 QStringLiteral(": Version ") + kopf.version);
        if (kopf.schwierigkeit != 0 && !kopf.menschGegenMensch)
            z.append(beschriftet(t->text(330, QStringLiteral("Schwierigk.")),
                                 schwierigkeitsName(kopf.schwierigkeit)));
        if (kopf.strengesSpiel)
            z.append(
                t->text(332, QStringLiteral("Strenges Spiel")).leftJustified(13, QLatin1Char(' ')));
        else
            z.append(
                beschriftet(t->text(328, QStringLiteral("Hilfen")), QString::number(kopf.hilfen)));
        if (kopf.aufgabe == QStringLiteral("W"))
            z.append(t->text(335, QStringLiteral("Weiß hat aufgegeben")));
        else if (kopf.aufgabe == QStringLiteral("S"))
            z.append(t->text(336, QStringLiteral("Schwarz hat aufgegeben")));
        else if (kopf.aufgabe == QStringLiteral("R"))
            z.append(t->text(337, QStringLiteral("Auf Remis geeinigt")));
    }
    // The position is listed only when the game does not begin from gStartFen. Blanks around it
    // are ignored for the comparison.
    if (!kopf.fen.trimmed().isEmpty() && kopf.fen.trimmed() != gStartFen) z.append(kopf.fen);
}

// Returns true as soon as one move has been replayed, even if a later one is refused. An empty
// move list or a refused first move gives false.
bool MainWindow::SpielLaden(int modus) {
    QString meldung, fehler;
    bool ergebnis = false;
    bool gelesen = false;
    if (modus == 1)
        gelesen = fController->autoLaden();
    else
        gelesen = fController->ladePartie(modus, fUngesichert && !fAusAutoGeladen, meldung, this);
    if (gelesen) {
        const QList<Zug> zuege = fController->getZugliste();
        if (!zuege.isEmpty()) {
            setWindowTitle(fController->getTitel(true));
            const PgnKopf kopf = fController->getPgnKopf();
            // The start position has to be set before getAmZug is asked, because the side to move
            // comes from it. A header without a position means gStartFen.
            fController->setFen(kopf.fen.isEmpty() ? gStartFen : kopf.fen);
            bool schwarz = fController->getAmZug() == 1;
            // Half-moves become full moves, rounded up: 5 half-moves give 3, 4 give 2.
            partieInfoListe(kopf, (zuege.size() + 1) / 2);
            gWeissUnten = kopf.weissUnten;
            neuesSpiel(1);
            gSpielSchwierigkeit = gEinstellungen.Schwierigkeit;
            gHilfen = kopf.hilfen;
            ui->actionStreng->setEnabled(false);
            fListeAktiv = false;
            // Remembers the row selected before the replay, since each replayed move selects its
            // own row; loads other than mode 1 go back to it.
            const int startZeile = ui->listWidget->currentRow();
            const QStringList geschrieben = fController->getZugTexte();
            int halbzug = 0;
            for (const Zug& gelesen : zuege) {
                Zug z = Pgn::zugFuerSeite(gelesen, schwarz);
                // For a promotion wert carries the piece, whose sign is dropped here. Other moves
                // pass the queen as a mere default.
                const int figur = (z.flags & ZugFlag::Wandlung) ? int(qAbs(z.wert)) : Figur::Dame;
                QString text, zeile;
                bool ende = false;
                // Kept because bewegeFigur is handed z itself; the error text must name the move
                // as it was before the attempt.
                const Zug vorher = z;
                if (fController->bewegeFigur(z, figur, ui->listWidget->count(), text, zeile,
                                             ende)) {
                    // Selecting the new row would otherwise emit the list's row signals once per
                    // replayed move.
                    ui->listWidget->blockSignals(true);
                    ui->listWidget->addItem(zeile);
                    ui->listWidget->setCurrentRow(ui->listWidget->count() - 1);
                    ui->listWidget->blockSignals(false);
                    ergebnis = true;
                } else {
                    // The moves after it would be played by the wrong side: the game ends
                    // before the first move that cannot be played, named as the file wrote it.
                    fehler = abgelehnterZug(geschrieben.size() == zuege.size()
                                                ? geschrieben.at(halbzug)
                                                : zugText(zugWort(vorher), vorher.flags),
                                            halbzug + 1);
                    // The information lines count the moves the game now holds.
                    const QStringList vorherZeilen = fStartZeilen;
                    // halbzug has not been raised for the refused move, so it equals the number of
                    // moves played. If the fifth is refused it is 4, which gives 2 full moves.
                    partieInfoListe(kopf, (halbzug + 1) / 2);
                    // Finds the information rows by their old text and gives them the new line of
                    // the same index. Move rows do not occur in vorherZeilen and stay as they are.
                    for (int i = 0; i < ui->listWidget->count(); ++i) {
                        const int k = vorherZeilen.indexOf(ui->listWidget->item(i)->text());
                        if (k >= 0 && k < fStartZeilen.size())
                            ui->listWidget->item(i)->setText(fStartZeilen.at(k));
                    }
                    break;
                }
                schwarz = !schwarz;
                ++halbzug;
            }
            // The automatic load leaves the history index at the end of the game; the other modes
            // put it back to the beginning and scroll the list up.
            if (modus == 1) {
                gHistorienIndex = gHistorienLaenge;
                meldung = fLanguages->text(368, QStringLiteral("Starte neue Partie mit F2!"));
            } else {
                gHistorienIndex = 0;
                ui->listWidget->scrollToTop();
                if (startZeile != 0) {
                    ui->listWidget->blockSignals(true);
                    ui->listWidget->setCurrentRow(startZeile);
                    ui->listWidget->blockSignals(false);
                }
            }
        }
        zeigeStellung(true);
        ui->listWidget->setFocus();
    }
    if (!meldung.isEmpty()) zeigeMeldung(meldung);
    if (!fehler.isEmpty())
        Controller::zeigeMeldung(QStringLiteral("MainWindow::SpielLaden\n") + fehler);
    fListeAktiv = true;
    return ergebnis;
}

void MainWindow::on_actionPartie_laden_triggered() {
    if (fBerechnungLaeuft) {
        // The flag only asks the search to stop. Loading stays parked as action 8 until the
        // engine's result handler calls planeAusstehendeAktion.
        gAbbruch = true;
        fAusstehendeAktion = 8;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 8;
        return;
    }
    SpielLaden(3);
}

void MainWindow::on_actionPartie_speichern_triggered() {
    if (fUngesichert) partieSpeichernWennFrei();
}

void MainWindow::partieSpeichernWennFrei() {
    if (fBerechnungLaeuft) {
        gAbbruch = true;
        fAusstehendeAktion = 9;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 9;
        return;
    }
    partieSpeichern();
}

void MainWindow::partieSpeichern() {
    QString meldung;
    // Result 5 leads on to loading a game, and the unsaved mark then falls only if that load
    // succeeds. Result 1 clears it directly; other results keep the game marked as unsaved and
    // just show the message.
    const int r = fController->speicherePartie(meldung);
    if (r == 5) {
        if (SpielLaden(3)) fUngesichert = false;
    } else {
        if (r == 1) fUngesichert = false;
        zeigeMeldung(meldung);
    }
    if (!fUngesichert) {
        ui->tbt_SichernLaden->setIcon(QIcon(QStringLiteral(":/Icons/Laden")));
        ui->tbt_SichernLaden->setToolTip(fLanguages->text(201, QStringLiteral("Partie laden")));
        ui->actionPartie_speichern->setEnabled(false);
        ui->actionPartie_laden->setEnabled(true);
    }
}

void MainWindow::onButtonSichernLadenClick() {
    if (fBerechnungLaeuft) {
        gAbbruch = true;
        // Action 6 stands for the button itself, so parking it does not yet settle whether to save
        // or to load.
        fAusstehendeAktion = 6;
        return;
    }
    if (fAnzahlAnimationen != 0) {
        fAusstehendeAktion = 6;
        return;
    }
    if (fUngesichert)
        partieSpeichern();
    else
        SpielLaden(3);
}

void MainWindow::on_actionProtokoll_in_Zwischenablage_triggered() {
    QString text;
    // The information rows are part of the same list and are copied too. The last row also ends
    // with a newline.
    for (int i = 0; i < ui->listWidget->count(); ++i)
        text += ui->listWidget->item(i)->text() + QStringLiteral("\n");
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
