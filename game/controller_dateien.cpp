// The Controller's game files: saving to "Kormeta.pgn", the auto-save "Kom-Auto.pgn", and
// choosing, listing, loading and deleting games through the load dialog.
#include "controller.h"

#include "einstellungen.h"
#include "globals.h"
#include "history.h"
#include "languages.h"
#include "meldedialog.h"
#include "pgnladendialog.h"
#include "pgnspeicherndialog.h"

#include "pgndatei.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QRect>
#include <QtConcurrent>
#include <new>

namespace {

const QString kSpieldatei = QStringLiteral("Kormeta.pgn");
const QString kAutoDatei = QStringLiteral("Kom-Auto.pgn");

// Runs arbeit on a worker thread: the window keeps painting meanwhile, and a busy notice
// appears when it takes longer than a moment. Without widgets (the bench) it runs here.
void imHintergrund(const std::function<void()>& arbeit) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        arbeit();
        return;
    }
    QFutureWatcher<void> beobachter;
    QEventLoop schleife;
    QObject::connect(&beobachter, &QFutureWatcher<void>::finished, &schleife, &QEventLoop::quit);
    beobachter.setFuture(QtConcurrent::run(arbeit));
    QProgressDialog hinweis(
        Languages::instance()->text(465, QStringLiteral("Die Partien werden gelesen ...")),
        QString(), 0, 0);
    hinweis.setWindowModality(Qt::ApplicationModal);
    hinweis.setAutoClose(false);
    hinweis.setMinimumDuration(300); // shows itself only once the work took that long
    hinweis.setValue(0);
    // The window paints; a click or key waits until the file has been read.
    if (!beobachter.isFinished()) schleife.exec(QEventLoop::ExcludeUserInputEvents);
    beobachter.waitForFinished();
}

QString partieName(const PgnKopf& k) {
    QString name = k.weiss + QStringLiteral(" - ") + k.schwarz;
    QStringList zusatz;
    if (!k.bezeichnung.isEmpty()) zusatz << k.bezeichnung;
    if (k.datum.isValid()) zusatz << k.datum.toString(QStringLiteral("dd.MM.yyyy"));
    if (!zusatz.isEmpty()) name += QStringLiteral(" (") + zusatz.join(QStringLiteral(", ")) + ')';
    return name;
}

} // namespace

bool Controller::pruefeDatenverlust(bool ungesichert, QWidget* parent) {
    Q_UNUSED(parent);
    if (!ungesichert || gHistorienLaenge < 2 || !gEinstellungen.HinweisDatenverlust) return true;
    const QString frage =
        fSprachen->text(609, QStringLiteral("Achtung: Datenverlust!")) + QStringLiteral("\n\n") +
        fSprachen->text(610, QStringLiteral("Sie haben Ihr laufendes Spiel nicht gespeichert!")) +
        QStringLiteral("\n") + fSprachen->text(611, QStringLiteral("Trotzdem fortfahren?"));
    MeldeDialog meldung(true, QLatin1Char('?'), frage, 2, nullptr);
    return meldung.exec() == 1;
}

int Controller::speicherePartie(QString& meldung) {
    PgnKopf kopf = fPgn->getKopf();
    kopf.eco = gEcoText.left(3);
    int ergebnis = 0;
    {
        PgnSpeichernDialog dialog(&kopf, nullptr);
        ergebnis = dialog.exec();
    }
    if (ergebnis == 5) {
        meldung.clear();
        return 5;
    }
    if (ergebnis != 1) {
        meldung = fSprachen->text(514, QStringLiteral("Partie wurde nicht gespeichert!"));
        return 0;
    }

    meldung = fSprachen->text(300, QStringLiteral("Partie gespeichert!"));
    const QList<HistorieEintrag> eintraege = fHistorie->getListe();
    fPgn->setKopf(kopf);
    QString text;
    fPgn->PgnAusZugliste(eintraege, text);
    const QString pfad = gArbeitsverzeichnis + kSpieldatei;
    QString fehler;
    if (!PgnDatei::haengeAn(pfad, text + QLatin1Char('\n'), fehler)) {
        // The caller takes 1 as saved and stops guarding the game against loss.
        // The reason on the message line: the file's message without the path it names.
        QString grund = fehler;
        grund.remove(QStringLiteral("\n\n") + pfad);
        grund = grund.simplified();
        if (grund.endsWith(QLatin1Char(':'))) grund.chop(1);
        meldung = fSprachen->text(514, QStringLiteral("Partie wurde nicht gespeichert!")) +
                  QLatin1Char(' ') + pfad + QStringLiteral(": ") + grund;
        return 0;
    }
    gEinstellungen.PgnLadenAusAppVerzeichnis = true;
    schreibeEinstellungen();
    return 1;
}

void Controller::autoSpeichern() {
    PgnKopf kopf = fPgn->getKopf();
    const QList<HistorieEintrag> eintraege = fHistorie->getListe();
    if (!kopf.bezeichnung.contains(kAutoDatei)) {
        if (!kopf.bezeichnung.isEmpty()) kopf.bezeichnung += QStringLiteral("; ");
        kopf.bezeichnung += kAutoDatei;
    }
    fPgn->setKopf(kopf);
    QString text;
    fPgn->PgnAusZugliste(eintraege, text);
    // Nobody is there to tell at quit; a failed write keeps the previous auto-save.
    QString fehler;
    PgnDatei::ersetze(gArbeitsverzeichnis + kAutoDatei, text + QLatin1Char('\n'), fehler);
}

void Controller::entferneAutoSpeicherung() {
    // An older game must not come back at the next start in place of the last one.
    QFile::remove(gArbeitsverzeichnis + kAutoDatei);
}

bool Controller::autoLaden() {
    PgnDatei datei;
    QString fehler;
    if (!PgnDatei::lese(gArbeitsverzeichnis + kAutoDatei, datei, fehler)) return false;
    fPartieZuege.clear();
    QList<PgnKopf> partien;
    if (!fPgn->PartienAusPgn(datei.text, partien) || partien.isEmpty()) return false;
    fKopf = partien.first();
    if (!liesPartie(fKopf, datei.text).isEmpty()) return false;
    fPgn->setKopf(fKopf);
    return true;
}

QString Controller::liesPartie(PgnKopf& kopf, const QString& dateitext) {
    if (kopf.zugtext.isEmpty()) kopf.zugtext = Pgn::zugtextAus(dateitext, kopf);
    fPartieZuege.clear();
    fPartieZugTexte.clear();
    const QString fehler = fPgn->ZuglisteAusPgn(kopf, fPartieZuege, &fPartieZugTexte);
    if (!fehler.isEmpty()) return fehler;
    // A start position the rules refuse would put the moves on the board before it.
    // setFen refuses without changing anything; an accepted one is set again by the replay.
    const QString fen = kopf.fen.isEmpty() ? gStartFen : kopf.fen;
    if (setFen(fen) != 0) {
        fPartieZuege.clear();
        fPartieZugTexte.clear();
        return fSprachen->text(462, QStringLiteral("Die Startstellung (FEN) der Partie wird nicht "
                                                   "angenommen; die Partie wird nicht geladen:")) +
               QStringLiteral("\n\n") + partieName(kopf) + QLatin1Char('\n') + kopf.fen;
    }
    return QString();
}

bool Controller::waehlePgnDatei(int modus, QString& text, QString& datei, QString& fehler,
                                QWidget* parent) {
    datei.clear();
    bool gewaehlt = false;
    if (modus == 2 && !gPgnStartDatei.isEmpty()) {
        datei = gPgnStartDatei;
        gEinstellungen.PgnLadeDateiname = gPgnStartDatei;
        gEinstellungen.PgnLadenAusAppVerzeichnis = false;
        gPgnStartDatei.clear();
        schreibeEinstellungen();
    } else if (gEinstellungen.PgnLadenAusAppVerzeichnis) {
        datei = gArbeitsverzeichnis + kSpieldatei;
        if (QFileInfo::exists(datei)) {
            gewaehlt = true;
        } else {
            gEinstellungen.PgnLadenAusAppVerzeichnis = false;
            schreibeEinstellungen();
            datei.clear();
        }
    }
    if (!gewaehlt) {
        // The command-line file is read as it stands; otherwise the last chosen file, and
        // when that is gone the file dialog.
        if (datei.isEmpty()) datei = gEinstellungen.PgnLadeDateiname;
        if (datei.isEmpty() || !QFileInfo::exists(datei)) {
            const QString wahl = PgnLadenDialog::waehleDatei(parent);
            if (!wahl.isEmpty()) {
                datei = wahl;
                gEinstellungen.PgnLadeDateiname = QDir::toNativeSeparators(wahl);
                schreibeEinstellungen();
            } else {
                datei = gArbeitsverzeichnis + kSpieldatei;
                if (QFileInfo::exists(datei)) {
                    gEinstellungen.PgnLadenAusAppVerzeichnis = true;
                    schreibeEinstellungen();
                } else {
                    datei.clear();
                }
            }
            if (datei.isEmpty()) return false;
        }
    }

    // Only a regular file of sensible size is read; a refused one costs nothing else.
    PgnDatei gelesen;
    bool ok = false;
    imHintergrund([&] { ok = PgnDatei::lese(datei, gelesen, fehler); });
    if (ok) {
        text = std::move(gelesen.text);
        fehler.clear();
        return true;
    }
    MeldeDialog meldung(false, QLatin1Char('X'), MeldeDialog::klartext(fehler), 2, nullptr);
    meldung.exec();
    return false;
}

bool Controller::ladePartie(int modus, bool pruefen, QString& meldung, QWidget* parent) {
    meldung.clear();
    QRect geometrie;
    for (;;) {
        QString text;
        QString datei;
        if (!waehlePgnDatei(modus, text, datei, meldung, parent)) return false;

        // The listing needs the tags alone; the chosen game's moves are read afterwards.
        QList<PgnKopf> partien;
        bool gefunden = false;
        bool zuGross = false;
        imHintergrund([&] {
            try {
                gefunden = fPgn->PartienAusPgn(text, partien, false);
            } catch (const std::bad_alloc&) {
                partien.clear();
                zuGross = true;
            }
        });
        if (zuGross) {
            meldung = PgnDatei::zuGrossMeldung(datei);
            zeigeMeldung(MeldeDialog::klartext(meldung));
            return false;
        }
        if (!gefunden) {
            meldung = fSprachen->text(450, QStringLiteral("Keine PGN-Datei"));
            zeigeMeldung(MeldeDialog::klartext(datei) + QLatin1Char('\n') + meldung);
            gEinstellungen.PgnLadenAusAppVerzeichnis = !gEinstellungen.PgnLadenAusAppVerzeichnis;
            schreibeEinstellungen();
            return false;
        }
        fPartieZuege.clear();

        int ergebnis = 0;
        PgnKopf auswahl;
        QList<QPair<int, int>> bereiche;
        {
            PgnLadenDialog dialog(datei, partien, nullptr);
            if (geometrie.isValid()) dialog.setGeometry(geometrie);
            ergebnis = dialog.exec();
            geometrie = dialog.geometry();
            auswahl = dialog.holeAuswahl();
            bereiche = dialog.holeLoeschBereiche();
        }

        if (ergebnis == 1) {
            if (!pruefeDatenverlust(pruefen, parent)) return false;
            const QString fehler = liesPartie(auswahl, text);
            // A game that is not loaded leaves the running game's record, whose start
            // position the second engine replays from.
            if (!fehler.isEmpty()) {
                meldung = fehler;
                // A refused start position is told with the game's name in a box.
                if (!fehler.startsWith(QLatin1String("Pgn."))) {
                    meldung = fehler.section(QLatin1Char('\n'), 0, 0);
                    zeigeMeldung(MeldeDialog::klartext(fehler));
                }
                return false;
            }
            fKopf = auswahl;
            fPgn->setKopf(fKopf);
            meldung = fSprachen->text(313, QStringLiteral("Partie geladen"));
            fStatusText = datei;
            return true;
        }
        if (ergebnis == 100) {
            // The ranges are offsets in the text as it was read, which the cut is made from.
            QString fehler;
            if (Pgn::loeschePartien(text, bereiche, datei, fehler)) {
                meldung = fSprachen->text(664, QStringLiteral("Partie(n) gelöscht"));
            } else {
                meldung = fSprachen->text(452, QStringLiteral("Fehler Partien löschen"));
                zeigeMeldung(MeldeDialog::klartext(fehler));
            }
            return false;
        }
        if (ergebnis == 101) {
            modus = 3;
            continue;
        }
        return false;
    }
}
