// Starting both engines, their results, suggestions and mate announcements.
#include "mainwindow.h"

#include "controller.h"
#include "einstellungen.h"
#include "globals.h"
#include "languages.h"
#include "meldedialog.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDebug>
#include <QTimer>

namespace {

// Obtains moves from an engine or the opening book and plays them, or keeps them as a suggestion
// for the human. starteZugberechnung requests a start through fZugTimer,
// onStartThreadZugberechnung launches the background search, and a QFutureWatcher brings its text
// result back to a handler. fBerechnungLaeuft keeps it to one search at a time, gAbbruch asks that
// search to stop, and fSucheStand, copied from fSpielStand at launch, tells afterwards whether the
// result still fits the game. Results are fields separated by '|', the first twelve being three
// candidate moves of four fields.
struct Kandidat {
    int von = 0;
    int nach = 0;
    int figur = Figur::Dame; // the promotion piece the engine named
    int wert = 0;
};

// Other letters, and an empty field, count as queen, so moves that are no promotion carry
// Figur::Dame as well.
int wandlungsFigur(const QString& buchstabe) {
    if (buchstabe == QStringLiteral("P")) return Figur::Springer;
    if (buchstabe == QStringLiteral("T")) return Figur::Turm;
    if (buchstabe == QStringLiteral("L")) return Figur::Laeufer;
    return Figur::Dame;
}

// Four fields from position erstes (0-based) of a split result; missing fields count as none.
Kandidat leseKandidat(const QStringList& teile, int erstes) {
    Kandidat k;
    // A start square of 0 is the sign for "no move" that the callers test. With 7 fields the
    // second candidate, which needs 8, stays empty.
    if (teile.size() < erstes + 4) return k;
    // Text that is not a number converts to 0 and so also ends up as "no move".
    k.von = teile.at(erstes).toInt() & 0xFF;
    k.nach = teile.at(erstes + 1).toInt() & 0xFF;
    k.figur = wandlungsFigur(teile.at(erstes + 2));
    // The score is taken as a signed 16-bit number, so 65236 reads as -300.
    k.wert = qint16(teile.at(erstes + 3).toInt());
    return k;
}

// Counts fields from 1, unlike leseKandidat: field 13 is teile.at(12), the first one after the
// three candidates.
QString feld(const QStringList& teile, int nummer) {
    return nummer >= 1 && nummer <= teile.size() ? teile.at(nummer - 1) : QString();
}

// How often a waiting engine start looks again whether the flow is free.
constexpr int kZugstartNachfrage = 200;

} // namespace

bool MainWindow::computerAmZug() const {
    // fSeite is 1 for Black and 0 for White.
    return (fSeite == 1 ? fComputerSchwarz : fComputerWeiss) == 1;
}

// Nie makes the caller drop the request, Warten keeps it for another try, Jetzt lets it run. The
// permanent reasons are tested first, so a finished game is not polled.
MainWindow::Zugstart MainWindow::zugstartPruefen() const {
    if (fSpielEnde || gHistorienIndex != gHistorienLaenge) return Zugstart::Nie;
    // Both play modes ask for their steps themselves; otherwise only the computer's side moves.
    if (!gMenschGegenMensch && !gComputerGegenComputer && !computerAmZug()) return Zugstart::Nie;
    // An open modal dialog has to be checked because it runs its own event loop, in which the
    // start timer still fires.
    if (fBerechnungLaeuft || fAnzahlAnimationen != 0 || fSetzeFigurenModus ||
        QApplication::activeModalWidget() != nullptr)
        return Zugstart::Warten;
    return Zugstart::Jetzt;
}

// Only places a request. Calling it again while the timer runs restarts that timer, so there is at
// most one pending start.
void MainWindow::starteZugberechnung(int msec) {
    ui->actionRemis->setEnabled(false);
    fZugAngefordert = true;
    fZugTimer->setSingleShot(true);
    fZugTimer->start(msec);
}

// Stopping the timer alone would not be enough: with the request still set, setzeZugstartFort
// would start it again.
void MainWindow::stoppeZugstart() {
    fZugTimer->stop();
    fZugAngefordert = false;
}

// A start that had to wait goes on once the flow is free again.
void MainWindow::setzeZugstartFort() {
    // A timer that is already running is left alone, since starting it anew would delay the move
    // further.
    if (fZugAngefordert && !fZugTimer->isActive() && !fSetzeFigurenModus) {
        fZugTimer->setSingleShot(true);
        fZugTimer->start(1100);
    }
}

QByteArray MainWindow::stellungPaket() const {
    return ThrTiefe::paket(fBrett, fController->getLetzterZug(), fController->getRochaden());
}

KmVorgaben MainWindow::kmVorgaben() const {
    KmVorgaben v;
    v.schwierigkeit = gEinstellungen.Schwierigkeit;
    v.zufall = gEinstellungen.Zufall;
    v.htmlWertetabelle = gEinstellungen.HTML_Wertetabelle;
    v.startphase1 = gStartphase1;
    v.startphase2 = gStartphase2;
    v.arbeitsverzeichnis = gArbeitsverzeichnis;
    // Passed as an address, so a stop requested during the search still reaches it.
    v.abbruch = &gAbbruch;
    return v;
}

void MainWindow::onStartThreadZugberechnung() {
    if (!fZugAngefordert) return;
    switch (zugstartPruefen()) {
    case Zugstart::Nie:
        fZugAngefordert = false;
        return;
    case Zugstart::Warten:
        // Set-up mode holds the start until it is left (Cancel goes on with it).
        if (!fSetzeFigurenModus) fZugTimer->start(kZugstartNachfrage);
        return;
    case Zugstart::Jetzt:
        break;
    }
    // Cleared before anything is played. In automatic play eroeffnungsZug places the next request
    // itself, and clearing the flag afterwards would lose it.
    fZugAngefordert = false;
    if (!gAutomatischSpielen) {
        ui->tEdit_Statuszeile1->clear();
        ui->tEdit_Statuszeile2->clear();
    }
    ui->actionRemis->setEnabled(false);
    // A start square of 0 means there is no suggestion.
    fVorschlagZug.von = 0;
    if (gMenschGegenMensch) {
        ui->actionRemis->setEnabled(true);
        ui->tEdit_Statuszeile1->setText(fLanguages->text(590, QStringLiteral("Mensch/Mensch")));
        ui->tEdit_Statuszeile2->clear();
        fController->generiereZuege(fSeite == 1);
        if (!gStrengesSpiel) starteVorschlagBerechnung();
        return;
    }
    if (eroeffnungsZug()) return;
    // Set before the launch; from here on the menu slots park their action instead of touching the
    // game.
    fBerechnungLaeuft = true;
    fSucheStand = fSpielStand;
    const bool quandel = fProfi || (gComputerGegenComputer && fSeite == fQuandelSeite);
    fKmZugWatcher = new QFutureWatcher<void>();
    QString name;
    if (!quandel) {
        const QFuture<QString> zukunft =
            fThrTiefe.berechneKmZug(fSeite == 1, false, stellungPaket(), kmVorgaben());
        // Connected before setFuture, so that the finished signal of a very quick search is not
        // missed. The lambda holds its own copy of the future, whose result is ready by then.
        connect(fKmZugWatcher, &QFutureWatcher<void>::finished, fKmZugWatcher,
                [this, zukunft]() { onBerechneKmZugFertig(zukunft.result()); });
        fKmZugWatcher->setFuture(zukunft);
        name = QStringLiteral("Kormeta");
    } else {
        const QString fen = fController->getPgnKopf().fen;
        const int zeit = gEinstellungen.QuandelZeit;
        // Integer arithmetic turns the setting into whole seconds: 10 gives 69 / 10 = 6, 1 gives
        // 0, and zero or less gives 0.
        const int sekunden = zeit > 0 ? (7 * zeit - 1) / 10 : 0;
        // This engine receives the start position and the moves played since, not the packed
        // board.
        const QFuture<QString> zukunft = fThrQuandel.berechneQuandelZug(
            fController->getZugfolge(), fen.isEmpty() ? gStartFen : fen, sekunden, &gAbbruch);
        connect(fKmZugWatcher, &QFutureWatcher<void>::finished, fKmZugWatcher,
                [this, zukunft]() { onBerechneKmZugFertig(zukunft.result()); });
        fKmZugWatcher->setFuture(zukunft);
        name = QStringLiteral("quandel");
    }
    if (gComputerGegenComputer) {
        zeigeMeldung(fLanguages->text(572, QStringLiteral("Zugberechnung")) + QStringLiteral(" ") +
                         name,
                     false);
        fController->stoppeZeit(fSeite == 1, false);
    }
}

// Returns true only when a move was really played; on false the caller goes on to a search. The
// first move of the game comes from fEroeffnungsZuege, later ones from the book.
bool MainWindow::eroeffnungsZug() {
    Zug z;
    if (gHistorienIndex != 0) {
        if (!(gBuchErlaubt && gBuchVerlassenIndex == 0 && !gComputerGegenComputer &&
              gEinstellungen.Eroeffnung && gEinstellungen.Schwierigkeit >= 3))
            return false;
        QString ecoName;
        z = fController->getBuchZug(ecoName);
        if (z.von == 0) return false;
    } else {
        if (fSeite != 0 || fStartModus != 0) return false;
        z = fEroeffnungsZuege.value(fEroeffnungsIndex);
        // The index runs 0, 1, 2, 0, so the next opening takes the next entry.
        fEroeffnungsIndex = (fEroeffnungsIndex + 1) % 3;
    }
    // The start square goes into the low byte and the target into the next one: 35 to 55 gives 35
    // + 55 * 256 = 14115. The upper half, where a searched move carries its score, stays 0.
    const int wort = zugVon(z) | int(z.nach) << 8;
    if (!zugAusfuehren(wort, fSeite | ZugFlag::Buchzug, Figur::Dame)) return false;
    ui->tEdit_Statuszeile1->setText(QStringLiteral("ECO ") + gEcoText.left(3));
    if (!fSpielEnde) {
        if (gComputerGegenComputer) {
            if (gAutomatischSpielen)
                starteZugberechnung(1100);
            else
                ui->tbt_Vor->setEnabled(true);
        } else if ((fSeite == 0 ? fComputerWeiss : fComputerSchwarz) == 0) {
            // Reached when the side now to move is human.
            fController->generiereZuege(fSeite == 1);
            if (!gStrengesSpiel) starteVorschlagBerechnung();
        }
    }
    return true;
}

void MainWindow::onBerechneKmZugFertig(QString ergebnis) {
    // Read before the flag is reset below; the status text and the later suggestion search depend
    // on it.
    const bool abgebrochen = gAbbruch;
    // Turns the sign of the material balance to the side that searched: a balance of 500 counts as
    // 500 for Black and -500 for White.
    const int m = fSeite == 1 ? gMaterialBilanz : -gMaterialBilanz;
    fBerechnungLaeuft = false;
    gAbbruch = false;
    if (fSucheStand != fSpielStand || fSpielEnde) {
        // The game changed while the engine thought: its move belongs to another position.
        if (fKmZugWatcher != nullptr) {
            fKmZugWatcher->deleteLater();
            fKmZugWatcher = nullptr;
        }
        if (fAnzahlAnimationen == 0) planeAusstehendeAktion();
        return;
    }
    ui->actionRemis->setEnabled(true);

    const QStringList teile = ergebnis.split(QLatin1Char('|'));
    Kandidat kandidaten[3] = {leseKandidat(teile, 0), leseKandidat(teile, 4),
                              leseKandidat(teile, 8)};
    quint32 zugFlags[3];
    for (int i = 0; i < 3; ++i)
        zugFlags[i] =
            fSeite | (kandidaten[i].figur == Figur::Springer ? ZugFlag::SpringerWandlung : 0u);

    QString zeile1 =
        abgebrochen ? fLanguages->text(521, QStringLiteral("Abbruch")) : feld(teile, 13);
    QString zeile2 = feld(teile, 14);
    // Up to five characters get the unit, so "850" becomes "850ms"; longer text is shown as
    // delivered.
    if (zeile2.size() <= 5) zeile2 += QStringLiteral("ms");
    if (feld(teile, 15) == QStringLiteral("b"))
        zeile1 = QStringLiteral("quandel");
    else
        zeile1 = feld(teile, 15) + QStringLiteral(" ") + zeile1;
    ui->tEdit_Statuszeile1->setText(zeile1);
    ui->tEdit_Statuszeile2->setText(zeile2);

    const int gemerkteZeile = ui->listWidget->currentRow();
    // With action 5 waiting, the move is played with the last row selected, and the remembered row
    // is selected again at the end.
    if (fAusstehendeAktion == 5) {
        ui->listWidget->blockSignals(true);
        ui->listWidget->setCurrentRow(ui->listWidget->count() - 1);
        ui->listWidget->blockSignals(false);
    }

    if (gComputerGegenComputer) {
        zeigeMeldung(QString(), false);
    } else if (!gAufgabeAngeboten &&
               (kandidaten[0].wert < -2400 || kandidaten[0].wert + m < -1700)) {
        // Asked when the score is below -2400, or below -1700 with the material added: -1500 and
        // -300 make -1800. gAufgabeAngeboten is set whatever the answer, so the question does not
        // return with the next move.
        MeldeDialog frage(true, '?',
                          fLanguages->text(670, QStringLiteral("Ich gebe auf!")) +
                              QStringLiteral("\n") +
                              fLanguages->text(671, QStringLiteral("Möchten Sie trotzdem weiter "
                                                                   "spielen?")),
                          1, nullptr);
        // Answer 0 declines to play on. All three candidates get the flag because the choice among
        // them is made only below.
        if (frage.exec() == 0)
            for (quint32& f : zugFlags) f |= ZugFlag::Aufgegeben;
        gAufgabeAngeboten = true;
    }

    int wahl = 0;
    // When a repetition threatens, the second candidate is taken if it is worth more than -240
    // with material, for example -100 - 100 = -200. If it would repeat as well, the third is tried
    // under the same limit, and failing that the best move is played after all.
    if (gWiederholungDroht && kandidaten[1].von != 0 && kandidaten[1].wert + m > -240) {
        wahl = 1;
        const int wort1 = kandidaten[1].von | kandidaten[1].nach << 8;
        if (kandidaten[2].von != 0 && fController->wuerdeWiederholen(wort1, int(zugFlags[1])))
            wahl = kandidaten[2].wert + m > -240 ? 2 : 0;
    }
    const Kandidat& k = kandidaten[wahl];
    // The score fills the upper 16 bits in two's complement, so -300 becomes 0xFED4. Without the
    // cast to quint16 its sign bits would not be confined to them.
    const int wort = k.von | k.nach << 8 | int(quint32(quint16(qint16(k.wert))) << 16);
    if (k.von == 0) meldeKeinZug();
    if (k.von != 0 && zugAusfuehren(wort, int(zugFlags[wahl]), k.figur)) {
        if (fSpielEnde) {
            if (gComputerGegenComputer) {
                if (gAutomatischSpielen) onButtonInfoClick();
                onHotkeyComputergegenComputer();
            }
        } else if (gAutomatischSpielen) {
            // Action 14 ends automatic play: no further start is requested.
            if (fAusstehendeAktion == 14) {
                onButtonInfoClick();
                fAusstehendeAktion = 0;
            } else {
                starteZugberechnung(1100);
            }
        } else if (gComputerGegenComputer) {
            ui->tbt_Vor->setEnabled(true);
        } else if ((fSeite == 0 ? fComputerWeiss : fComputerSchwarz) == 0) {
            fController->generiereZuege(fSeite == 1);
            // After a stop no new search begins, as it would again hold up the action that is
            // waiting.
            if (!abgebrochen && !gStrengesSpiel) starteVorschlagBerechnung();
            if (!gRemisAngeboten && fController->nimmtRemisAn(fSeite == 0, false)) {
                MeldeDialog frage(true, '?',
                                  fLanguages->text(650, QStringLiteral("Mit Remis wäre ich "
                                                                       "einverstanden. Spiel "
                                                                       "beenden?")),
                                  1, nullptr);
                if (frage.exec() == 1) {
                    spielBeenden(ZugFlag::Remis);
                    zeigeMeldung(fLanguages->text(544, QStringLiteral("Remis angenommen, vielen "
                                                                      "Dank")));
                }
                gRemisAngeboten = true;
            }
        }
    }
    if (fAusstehendeAktion == 5) {
        fListeAktiv = false;
        ui->listWidget->setCurrentRow(gemerkteZeile);
    }
    if (fKmZugWatcher != nullptr) {
        // deleteLater is needed because this method runs inside the watcher's own finished signal.
        fKmZugWatcher->deleteLater();
        fKmZugWatcher = nullptr;
    }
    // Without a move to animate, a waiting action would otherwise never run.
    if (fAnzahlAnimationen == 0 && !fBerechnungLaeuft) planeAusstehendeAktion();
}

// An engine that finds nothing to play where moves exist must not leave the game waiting.
void MainWindow::meldeKeinZug() {
    if (fSpielEnde || !fController->generiereZuege(fSeite == 1)) return;
    zeigeMeldung(
        fLanguages->text(575, QStringLiteral("Die Zugberechnung hat keinen Zug geliefert!")));
}

bool MainWindow::pruefeBuchvorschlag() {
    gBuchVorschlagText.clear();
    if (!(gBuchErlaubt && gBuchVerlassenIndex == 0 && gHistorienIndex != 0 &&
          gEinstellungen.Schwierigkeit >= 3))
        return false;
    QString ecoName;
    const Zug z = fController->getBuchZug(ecoName);
    // Reset before the test below, so a miss leaves no earlier suggestion behind.
    fVorschlagZug = Zug();
    fVorschlagZug.von = z.von;
    fVorschlagZug.nach = z.nach;
    if (z.von == 0) return false;
    gBuchVorschlagText = ecoName;
    ui->tbt_Vor->setEnabled(true);
    fVorschlagZug.flags = fSeite;
    fVorschlagZug.wert = 0;
    return true;
}

void MainWindow::starteVorschlagBerechnung() {
    // Never two searches at once, and no suggestion for a finished game.
    if (fBerechnungLaeuft || fSpielEnde) return;
    if (pruefeBuchvorschlag()) return;
    fBerechnungLaeuft = true;
    fSucheStand = fSpielStand;
    fKmZugWatcherV = new QFutureWatcher<void>();
    // The second argument, false for a move to be played, is true for a suggestion.
    const QFuture<QString> zukunft =
        fThrTiefe.berechneKmZug(fSeite == 1, true, stellungPaket(), kmVorgaben());
    connect(fKmZugWatcherV, &QFutureWatcher<void>::finished, fKmZugWatcherV,
            [this, zukunft]() { onBerechneVorschlagZugFertig(zukunft.result()); });
    fKmZugWatcherV->setFuture(zukunft);
}

void MainWindow::onBerechneVorschlagZugFertig(QString ergebnis) {
    fBerechnungLaeuft = false;
    // A stopped or outdated search changes nothing in the suggestion; only the clean-up below
    // still runs.
    if (!gAbbruch && fSucheStand == fSpielStand && !fSpielEnde) {
        const QStringList teile = ergebnis.split(QLatin1Char('|'));
        fVorschlagZug = Zug();
        fVorschlagZug.von = qint8(feld(teile, 1).toInt() & 0xFF);
        fVorschlagZug.nach = quint8(feld(teile, 2).toInt() & 0xFF);
        // The field holds twice the number of moves to mate, so 6 means mate in three. Other
        // values show no message.
        const QString matt = feld(teile, 16);
        if (matt == QStringLiteral("2"))
            zeigeMeldung(fLanguages->text(396, QStringLiteral("Matt in einem Zug")));
        else if (matt == QStringLiteral("4"))
            zeigeMeldung(fLanguages->text(395, QStringLiteral("Matt in zwei Zügen")));
        else if (matt == QStringLiteral("6"))
            zeigeMeldung(fLanguages->text(394, QStringLiteral("Matt in drei Zügen")));
        else if (matt == QStringLiteral("8"))
            zeigeMeldung(fLanguages->text(393, QStringLiteral("Matt in vier Zügen")));
        fVorschlagZug.flags = fSeite;
        const int nach = fVorschlagZug.nach;
        // The target can be as high as 255 after the mask, so the limit is tested before the board
        // is indexed.
        if (nach < 122 && fBrett[nach] != 0 && fBrett[nach] != Figur::Rand)
            fVorschlagZug.flags |= ZugFlag::Schlag;
        if (fVorschlagZug.von != 0) ui->tbt_Vor->setEnabled(true);
    }
    // Reset only after it was tested; left set, it would stop the next search too.
    gAbbruch = false;
    if (fKmZugWatcherV == nullptr) {
        qDebug() << "MainWindow::onBerechneVorschlagZugFertig fKmZugWatcherV == null";
    } else {
        fKmZugWatcherV->deleteLater();
        fKmZugWatcherV = nullptr;
    }
    if (fAnzahlAnimationen == 0 && !fBerechnungLaeuft) planeAusstehendeAktion();
}
