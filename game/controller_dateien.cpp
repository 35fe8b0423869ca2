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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QSaveFile>
#include <QTextStream>

namespace {

const QString kSpieldatei = QStringLiteral("Kormeta.pgn");
const QString kAutoDatei = QStringLiteral("Kom-Auto.pgn");

// Writes the file whole: it is written beside the old one and renamed over it, so a
// failed write never leaves half a file. With anhaengen the old content is kept byte for
// byte in front of the new text; a file that exists but cannot be read is left alone.
bool schreibeDatei(const QString& pfad, const QString& text, bool anhaengen,
                   QString* grund = nullptr) {
    const auto scheitert = [grund](const QFileDevice& datei) {
        if (grund != nullptr) *grund = datei.errorString();
        return false;
    };
    QByteArray alt;
    if (anhaengen && QFileInfo::exists(pfad)) {
        QFile vorher(pfad);
        if (!vorher.open(QIODevice::ReadOnly)) return scheitert(vorher);
        alt = vorher.readAll();
        if (vorher.error() != QFileDevice::NoError) return scheitert(vorher);
    }
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) return scheitert(datei);
    if (datei.write(alt) != alt.size()) {
        datei.cancelWriting();
        return scheitert(datei);
    }
    datei.setTextModeEnabled(true); // platform line ends for the new text only
    QTextStream aus(&datei);        // the local 8-bit encoding, as the game files use
    aus << text;
    aus.flush();
    if (aus.status() != QTextStream::Ok) {
        datei.cancelWriting();
        return scheitert(datei);
    }
    return datei.commit() || scheitert(datei);
}

bool leseDatei(QFile& datei, QString& text) {
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream ein(&datei);
    text = ein.readAll();
    datei.close();
    return true;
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
    QString grund;
    if (!schreibeDatei(pfad, text + QLatin1Char('\n'), true, &grund)) {
        // The caller takes 1 as saved and stops guarding the game against loss.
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
    schreibeDatei(gArbeitsverzeichnis + kAutoDatei, text + QLatin1Char('\n'), false);
}

void Controller::entferneAutoSpeicherung() {
    // An older game must not come back at the next start in place of the last one.
    QFile::remove(gArbeitsverzeichnis + kAutoDatei);
}

bool Controller::autoLaden() {
    QFile datei(gArbeitsverzeichnis + kAutoDatei);
    QString text;
    if (!leseDatei(datei, text)) return false;
    fPartieZuege.clear();
    QList<PgnKopf> partien;
    if (!fPgn->PartienAusPgn(text, partien) || partien.isEmpty()) return false;
    fKopf = partien.first();
    if (!fPgn->ZuglisteAusPgn(fKopf, fPartieZuege).isEmpty()) return false;
    fPgn->setKopf(fKopf);
    return true;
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

    QFile f(datei);
    if (leseDatei(f, text)) {
        fehler.clear();
        return true;
    }
    const QString kopf = QStringLiteral("Error open (ReadOnly)\n\n");
    fehler = kopf + datei + QLatin1Char('\n') + f.errorString();
    MeldeDialog meldung(false, QLatin1Char('X'),
                        kopf + MeldeDialog::klartext(datei) + QLatin1Char('\n') +
                            MeldeDialog::klartext(f.errorString()),
                        2, nullptr);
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

        QList<PgnKopf> partien;
        if (!fPgn->PartienAusPgn(text, partien)) {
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
            fKopf = auswahl;
            const QString fehler = fPgn->ZuglisteAusPgn(fKopf, fPartieZuege);
            if (!fehler.isEmpty()) {
                meldung = fehler;
                return false;
            }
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
