/*
 * Runs one game of chess from start-up to the last move. The constructor settles the working
 * folder, then the settings, then the opening book. A move enters through bewegeFigur, which has
 * legaleZuege list the legal moves, lets macheZug match and play one of them on fBrett, and then
 * records the result in the history. fBrett, fRochaden and fLetzterZug together describe the
 * current position, and setFen replaces all three at once. The board is ten squares wide with
 * playing squares from 22 (Black's home row) to 99 (White's), and White's pieces are negative
 * numbers. Move lists end at the first entry whose von is 0.
 */
#include "controller.h"

#include "einstellungen.h"
#include "fenstellung.h"
#include "globals.h"
#include "history.h"
#include "kmengine.h"
#include "languages.h"
#include "meldedialog.h"

#include "arbeitsverzeichnis.h"
#include "ecoliste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTime>
#include <limits>

Controller::Controller(QObject* parent) : QObject(parent) {
    fHistorie = new history(this);
    fPgn = new Pgn();
    fSprachen = Languages::instance(this);
    fZuege[0] = Zug();
    fStatusText.clear();
    Pgn::resetKopf(fKopf, 0);
    fKopf.datum = QDateTime();

    gEinstellungenSchreibbar = true;
    const QString programm = QCoreApplication::applicationDirPath();
    fPortable = QFileInfo::exists(QDir(programm).filePath(QStringLiteral("portable.txt")));
    const Verzeichniswahl wahl = waehleArbeitsverzeichnis(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), programm,
        QDir::tempPath(), fPortable);
    gArbeitsverzeichnis = wahl.arbeitsverzeichnis;
    // An empty folder means that not even the fallbacks could be written to, so the settings are
    // marked as not writable before they are read and written below.
    if (gArbeitsverzeichnis.isEmpty()) {
        gEinstellungenSchreibbar = false;
        zeigeMeldung(QStringLiteral("Path with write permission not found!\n\n") +
                     MeldeDialog::klartext(wahl.versuchte));
    }
    qDebug() << "gArbeitsverzeichnis: " << gArbeitsverzeichnis;
    // A fallback folder without settings is new to the user: say once where things are kept.
    if (!wahl.vorgesehen.isEmpty() &&
        !QFileInfo::exists(gArbeitsverzeichnis + QStringLiteral("Kormeta.ini")))
        fAusweichVon = wahl.vorgesehen;

    const QString einstellungsHinweis = leseEinstellungen();
    if (!einstellungsHinweis.isEmpty()) zeigeMeldung(MeldeDialog::klartext(einstellungsHinweis));
    // This tests the count of earlier starts, so it has to come before the increment: on the first
    // start the round counter begins at 0.
    if (gEinstellungen.AnzahlStarts == 0) gEinstellungen.Rundenzaehler = 0;
    // The count stands still at the largest number rather than turning negative.
    if (gEinstellungen.AnzahlStarts < std::numeric_limits<qint32>::max())
        ++gEinstellungen.AnzahlStarts;
    schreibeEinstellungen();

    fSprachen->ladeSprache(gEinstellungen.Sprache);

    // The search in ladeEcoEroeffnung counts lines from 0, so -1 matches none and stands for no
    // opening chosen.
    fEcoIndex = -1;
    const QString fehler = EcoTextDateiParsen();
    if (!fehler.isEmpty()) zeigeMeldung(fehler);
    fHistorie->setEcoTexte(fEcoZuege);
    fHistorie->setEcoNamen(&fEcoNamen);
}

// Returns an empty string on success and otherwise the message to show. fEcoZuege is cleared
// first, so after a failure there are no book lines rather than old ones.
QString Controller::EcoTextDateiParsen() {
    Q_INIT_RESOURCE(eroeffnung);
    fEcoZuege.clear();
    QFile datei(QStringLiteral(":/Eroeffnung/EcoCodes"));
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral(":/Eroeffnung/EcoCodes") +
               QStringLiteral("\nkonnte nicht geöffnet werden.");
    parseEcoText(QString::fromLatin1(datei.readAll()), fEcoZuege, fEcoNamen);
    return QString();
}

// ecoName comes back empty both when the book has no move and when the line found has no name, so
// the returned move's von tells whether there is a move.
Zug Controller::getBuchZug(QString& ecoName) {
    int linie = -1;
    const Zug z = fHistorie->getBuchZug(linie);
    ecoName.clear();
    if (z.von != 0 && fEcoNamen.contains(linie)) ecoName = fEcoNamen.value(linie);
    return z;
}

// Walks the book text to line number fEcoIndex and unpacks it into fPartieZuege. Lines are
// separated by '|' and each move takes two characters, from and to. When the index matches no
// line, the move list and both header names end up empty and the result is false.
bool Controller::ladeEcoEroeffnung() {
    fPartieZuege.clear();
    int k = 0;
    int start = 0;
    bool gefunden = false;
    while (start < fEcoZuege.size()) {
        int ende = fEcoZuege.indexOf('|', start);
        if (ende < 0) ende = fEcoZuege.size();
        if (k == fEcoIndex) {
            // A single character left over at the end of a line is ignored. The flag alternates
            // with the move: offset 0 gives 0, offset 2 gives 1, offset 4 gives 0 again.
            for (int p = start; p + 1 < ende; p += 2) {
                Zug z;
                z.von = qint8(fEcoZuege.at(p));
                z.nach = quint8(fEcoZuege.at(p + 1));
                z.flags = quint32((p - start) / 2 % 2);
                fPartieZuege.append(z);
            }
            gefunden = true;
            break;
        }
        ++k;
        start = ende + 1;
    }
    Pgn::resetKopf(fKopf, 0);
    const QString name = gefunden ? fEcoNamen.value(fEcoIndex) : QString();
    // A name starts with a three-character code and one separating character: "B20 Sicilian" gives
    // the code "B20" and the name "Sicilian".
    fKopf.bezeichnung = name.mid(4);
    fKopf.eco = name.left(3);
    fPgn->setKopf(fKopf);
    return gefunden;
}

Controller::~Controller() {
    // fPgn was created without a parent, unlike the history, so it has to be deleted here.
    delete fPgn;
}

// ziel must have room for 122 numbers, because the border around the playing squares is copied
// too.
void Controller::getBrett(qint32* ziel) const {
    for (int i = 0; i < 122; ++i) ziel[i] = fBrett[i];
}

// Combines the current board with the counters of the history entry at gHistorienIndex, so that
// index has to belong to the position on fBrett. The move number goes up only after a move by
// Black: after Black's reply in move 1 the FEN says 2.
void Controller::getFen(bool schwarzAmZug, QString& fen) const {
    const HistorieEintrag e = fHistorie->getEintrag(gHistorienIndex);
    FenStellung f;
    f.setzeBrett(fBrett);
    const int nummer =
        (e.zug.flags & ZugFlag::Schwarz) ? zaehlerPlusEins(e.zugNummer) : e.zugNummer;
    fen = f.schreibeFen(schwarzAmZug, fRochaden, fLetzterZug, e.halbzugZaehler, nummer);
}

void Controller::zeigeMeldung(QString text) {
    MeldeDialog d(false, QLatin1Char('X'), text, 1, nullptr);
    d.exec();
}

QString Controller::getTitel(bool mitStatus) const {
    QString t = QStringLiteral("Kormeta") + QLatin1Char(' ') + QStringLiteral("2.40");
    if (fPortable) t += QStringLiteral(" Portable");
    if (mitStatus && !fStatusText.isEmpty()) t += QStringLiteral(" ;   ") + fStatusText;
    return t;
}

// Fills only the text of the side asked for and leaves the other as it was. The running time is
// added for display only, the stored sums do not change: 90000 ms in total show as 00:01:30.
void Controller::getZeiten(bool schwarz, QString& weissText, QString& schwarzText) const {
    const qint64 vergangen = QDateTime::currentMSecsSinceEpoch() - fZeitstempel;
    const qint64 summe = vergangen + (schwarz ? fZeitSchwarz : fZeitWeiss);
    // The clock shows the time of day reached from midnight, so it wraps after 24 hours.
    const QString text = QTime(0, 0)
                             .addMSecs(int(summe % (24LL * 3600 * 1000)))
                             .toString(QStringLiteral("hh:mm:ss"));
    if (schwarz)
        schwarzText = text;
    else
        weissText = text;
}

// Restarts the measurement in either case. With anrechnen false the time since the last stamp is
// dropped, so it counts for neither side.
void Controller::stoppeZeit(bool schwarz, bool anrechnen) {
    const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
    if (anrechnen) (schwarz ? fZeitSchwarz : fZeitWeiss) += jetzt - fZeitstempel;
    fZeitstempel = jetzt;
}

void Controller::initPgnKopf(int computerWeiss, int computerSchwarz, bool profi,
                             bool quandelSeite) {
    Q_UNUSED(computerSchwarz);
    gSpielSchwierigkeit = gEinstellungen.Schwierigkeit;
    // The round number runs from 1 to 9999 and then starts again at 1.
    gEinstellungen.Rundenzaehler =
        gEinstellungen.Rundenzaehler < 9999 ? gEinstellungen.Rundenzaehler + 1 : 1;
    schreibeEinstellungen();
    fPgn->initKopf(computerWeiss, profi, quandelSeite, fStartFen);
}

void Controller::resetPgnKopf(const QString& fen) {
    Pgn::resetKopf(fKopf, 0);
    fKopf.fen = fen;
}

// Fills liste by way of a fresh engine, so nothing carries over from one call to the next. A
// wandlungsFigur of 0 leaves the engine's own choice of promotion piece in place.
void Controller::legaleZuege(bool schwarz, int wandlungsFigur, Zug* liste) const {
    KmEngine engine;
    engine.setzeRochaden(fRochaden);
    engine.setzeBrett(fBrett);
    if (wandlungsFigur != 0) engine.setzeWandlungsfigur(wandlungsFigur);
    engine.init(fLetzterZug, 1000, 9);
    bool koenigSchlagbar = false;
    int wert = 0;
    engine.legaleZuege(schwarz, 0, &koenigSchlagbar, &wert);
    engine.getZugliste(liste);
}

// Since White's pieces are negative, a positive balance means that Black has more material. A
// black queen against a white rook gives queen minus rook as the balance and queen plus rook as
// the sum. Kings are left out of both.
void Controller::berechneMaterial() {
    gMaterialBilanz = 0;
    gMaterialSumme = 0;
    for (int s = 22; s <= 99; ++s) {
        const int c = fBrett[s];
        if (c == 0 || c == Figur::Rand || qAbs(c) == Figur::Koenig) continue;
        gMaterialBilanz += c;
        gMaterialSumme += qAbs(c);
    }
}

// Plays one move and brings clock, draw state, history, PGN result and game phase up to date. On
// false, meldung holds the error, and board, castling rights and history are unchanged, but the
// clock has already been charged and zug.von may have been filled in.
bool Controller::bewegeFigur(Zug& zug, int wandlungsFigur, int listenZeile, QString& meldung,
                             QString& protokoll, bool& spielEnde) {
    const bool seite = zug.flags & ZugFlag::Schwarz;
    meldung.clear();
    spielEnde = false;

    const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
    // Time counts only at the end of the history, not when a move is played from an earlier
    // position. In a game not set up by hand the first move is free, as the history is still empty
    // then.
    if (gHistorienLaenge == gHistorienIndex && (gHistorienLaenge > 0 || gSpielAusAufstellung))
        (seite ? fZeitSchwarz : fZeitWeiss) += jetzt - fZeitstempel;
    fZeitstempel = jetzt;

    const int vonAngabe = zugVon(zug);
    const int nachAngabe = zug.nach;

    // The promotion piece must be known before the list is built, so an
    // under-promotion gets its own check, mate and stalemate marks.
    int figur = wandlungsFigur;
    // For a promotion with an uncertain origin, wert names the new piece and not the moving one.
    // macheZug reads it the same way.
    if ((zug.flags & ZugFlag::VonUnsicher) && (zug.flags & ZugFlag::Wandlung))
        figur = qAbs(zug.wert);
    // Rows 2 and 9 are the last ranks, so a pawn going from 34 to 24 promotes (24 / 10 = 2) even
    // if the caller did not set the flag.
    const bool istWandlung =
        (zug.flags & ZugFlag::Wandlung) ||
        (vonAngabe != 0 && istSpielfeld(vonAngabe) && qAbs(fBrett[vonAngabe]) == Figur::Bauer &&
         (nachAngabe / 10 == 2 || nachAngabe / 10 == 9));
    if (istWandlung && figur != Figur::Dame && figur != Figur::Turm && figur != Figur::Laeufer &&
        figur != Figur::Springer) {
        meldung =
            QStringLiteral("Error: Controller::bewegeFigur() %1-%2").arg(vonAngabe).arg(nachAngabe);
        return false;
    }

    Zug liste[kControllerZuege];
    legaleZuege(seite, istWandlung ? figur : 0, liste);

    // Has to be read before macheZug overwrites the target square. En passant gives 0 here,
    // because the captured pawn stands elsewhere.
    const int geschlagen = istSpielfeld(nachAngabe) ? fBrett[nachAngabe] : 0;
    if (!macheZug(liste, zug, wandlungsFigur)) {
        meldung =
            QStringLiteral("Error: Controller::bewegeFigur() %1-%2").arg(vonAngabe).arg(nachAngabe);
        return false;
    }
    // After a promotion the target already holds the new piece, so the pawn that made the move is
    // put together again for the draw test.
    const int figurAufZiel = fBrett[zug.nach];
    const int figurVorher =
        (zug.flags & ZugFlag::Wandlung) ? (seite ? Figur::Bauer : -Figur::Bauer) : figurAufZiel;

    berechneMaterial();

    // Mate and stalemate end the game first; the draw tests only run when the
    // opponent has a legal reply. They read the position reached, en passant included.
    fLetzterZug = zug;
    if (!(zug.flags & ZugFlag::KeinGegenzug)) {
        if (istRemis(figurVorher, geschlagen)) zug.flags |= ZugFlag::Remis;
    } else {
        // Without a reply the draw tests are skipped, so their results from the previous position
        // must be cleared.
        gWiederholungDroht = false;
        fRemisArt = RemisArt::Keine;
    }

    fHistorie->addZug(zug, figurAufZiel, geschlagen, listenZeile);
    // getFen and getEintrag below read the entry at this index, so it has to point to the new move
    // first.
    gHistorienLaenge = gHistorienIndex = fHistorie->getAnzahl();
    // Stored again because the draw test may have added the Remis flag since the first assignment.
    fLetzterZug = zug;

    QString fen;
    getFen(!seite, fen);
    fHistorie->setFenLetzterZug(fen);

    const HistorieEintrag e = fHistorie->getEintrag(gHistorienLaenge);
    meldung = e.meldung;
    protokoll = e.protokoll;

    fPgn->setErgebnis(zug);
    spielEnde = (zug.flags & Spielende) != 0;

    if (!gSpielAusAufstellung && !gSpielAusFen) {
        // With StartEnde at 20 the first phase lasts through move 10 and the second through move
        // 20.
        gStartphase1 = e.zugNummer <= gEinstellungen.StartEnde / 2;
        gStartphase2 = e.zugNummer <= gEinstellungen.StartEnde;
    } else {
        gStartphase1 = gStartphase2 = false;
    }
    return true;
}

// Finds zug in the list, completes its origin and flags, updates the castling rights and plays it.
// Everything that reads the old position has to happen before fuehreZugAus. A false result leaves
// board and rights untouched.
bool Controller::macheZug(Zug* liste, Zug& zug, int wandlungsFigur) {
    // The flags of the list entry replace those of zug further down, so these two, which come from
    // the caller, are saved here.
    const quint32 behalten = zug.flags & (ZugFlag::Aufgegeben | ZugFlag::Buchzug);
    int figur = wandlungsFigur;

    if (zug.flags & ZugFlag::VonUnsicher) {
        int stueck = qAbs(zug.wert);
        if (zug.flags & ZugFlag::Wandlung) {
            figur = stueck;
            stueck = Figur::Bauer;
        }
        // The origin may be missing (0), a full square, only a column (2 to 9) or only a row (a
        // multiple of 10). So 5 accepts 35 or 85, and 80 accepts 82 to 89. The first fitting move
        // in the list wins.
        const int teil = zugVon(zug);
        for (int i = 0; liste[i].von != 0; ++i) {
            const Zug& l = liste[i];
            const int von = zugVon(l);
            if (l.nach != zug.nach || qAbs(fBrett[von]) != stueck) continue;
            const bool passt = teil == 0 || (istSpielfeld(teil) && von == teil) ||
                               (teil >= 2 && teil <= 9 && von % 10 == teil) ||
                               (teil >= 10 && teil % 10 == 0 && von / 10 == teil / 10);
            if (passt) {
                zug.von = l.von;
                break;
            }
        }
    }

    int treffer = -1;
    for (int i = 0; liste[i].von != 0; ++i) {
        const Zug& l = liste[i];
        if (l.von != zug.von || l.nach != zug.nach || (l.flags & ZugFlag::Unspielbar)) continue;
        // Promotions are told apart only as knight or not knight, so queen, rook and bishop share
        // an entry; figur decides which piece is placed.
        if (!(l.flags & ZugFlag::Wandlung) ||
            bool(l.flags & ZugFlag::SpringerWandlung) == (figur == Figur::Springer)) {
            treffer = i;
            break;
        }
    }
    if (treffer < 0) return false;

    // Marks whether another piece of the same kind and colour can reach the target. Knights on 33
    // and 73 that both reach 54 share column 3, which sets GleicheLinie; a knight on another
    // column sets AndereLinie, and both flags can be set together. Entries from the same square,
    // such as a second promotion choice, are no rivals.
    quint32 eindeutig = 0;
    const int von = zugVon(zug);
    for (int i = 0; liste[i].von != 0; ++i) {
        const Zug& l = liste[i];
        if (i == treffer || (l.flags & ZugFlag::Unspielbar) || l.nach != zug.nach) continue;
        const int andererVon = zugVon(l);
        if (andererVon == von || fBrett[andererVon] != fBrett[von]) continue;
        eindeutig |= (andererVon % 10 == von % 10) ? ZugFlag::GleicheLinie : ZugFlag::AndereLinie;
    }
    zug.flags = liste[treffer].flags | eindeutig | behalten;

    // Castling rights: king moves, rook moves from a corner, captures on a corner.
    const int stein = fBrett[von];
    const int ziel = zug.nach;
    auto loesche = [this](Rochaderechte::Byte b) {
        fRochaden = Rochaderechte::setze(fRochaden, b, false);
    };
    if (stein == -Figur::Koenig) {
        loesche(Rochaderechte::weissLang);
        loesche(Rochaderechte::weissKurz);
    } else if (stein == Figur::Koenig) {
        loesche(Rochaderechte::schwarzLang);
        loesche(Rochaderechte::schwarzKurz);
    } else if (stein == -Figur::Turm) {
        if (von == 92) loesche(Rochaderechte::weissLang);
        if (von == 99) loesche(Rochaderechte::weissKurz);
    } else if (stein == Figur::Turm) {
        if (von == 22) loesche(Rochaderechte::schwarzLang);
        if (von == 29) loesche(Rochaderechte::schwarzKurz);
    }
    // A captured rook can no longer castle, so its right goes as well. A white rook from 92 taking
    // the rook on 22 ends the long castling of both sides, one in the block above and one here.
    if (stein < 0 && fBrett[ziel] == Figur::Turm) {
        if (ziel == 22) loesche(Rochaderechte::schwarzLang);
        if (ziel == 29) loesche(Rochaderechte::schwarzKurz);
    } else if (stein > 0 && fBrett[ziel] == -Figur::Turm) {
        if (ziel == 92) loesche(Rochaderechte::weissLang);
        if (ziel == 99) loesche(Rochaderechte::weissKurz);
    }

    fuehreZugAus(treffer, liste, figur);
    return true;
}

// Changes only the board and trusts the list entry to be legal. wandlungsFigur is passed without a
// sign and takes the colour of the pawn.
void Controller::fuehreZugAus(int index, Zug* liste, int wandlungsFigur) {
    const Zug& z = liste[index];
    const int von = zugVon(z);
    const int nach = z.nach;
    const int stein = fBrett[von];
    fBrett[nach] = stein;
    fBrett[von] = 0;
    if (z.flags & ZugFlag::Rochade) {
        // A white king going from 96 to 98 brings the rook from 99 to 97; going to 94, it brings
        // the rook from 92 to 95.
        const bool schwarz = von < 91;
        const bool lang = von > nach;
        const int ecke = schwarz ? (lang ? 22 : 29) : (lang ? 92 : 99);
        fBrett[lang ? nach + 1 : nach - 1] = fBrett[ecke];
        fBrett[ecke] = 0;
    } else if (z.flags & ZugFlag::Wandlung) {
        fBrett[nach] = stein > 0 ? wandlungsFigur : -wandlungsFigur;
    } else if (z.flags & ZugFlag::EnPassant) {
        // The captured pawn stands one row behind the target as seen by the capturing side: a
        // white pawn going from 55 to 46 removes the one on 56.
        fBrett[stein < 0 ? nach + 10 : nach - 10] = 0;
    }
}

QString Controller::stellungsFehlerText(int fehler) {
    Languages* t = Languages::instance();
    switch (fehler) {
    case 1:
        return t->text(646, QStringLiteral("Die Stellung ist nicht möglich: jede Seite braucht "
                                           "genau einen König."));
    case 2:
        return t->text(645, QStringLiteral("Die Stellung ist nicht möglich: die Seite, die nicht "
                                           "am Zug ist, steht im Schach."));
    default:
        return QString();
    }
}

// Returns 0 when the position was taken over. All checks run on local copies first, so a refused
// FEN leaves the current game as it was.
int Controller::setFen(const QString& fen) {
    FenStellung f;
    bool schwarz = false;
    const int r = f.leseFen(&schwarz, fen);
    if (r != 0) return r;

    Brett b;
    f.holeBrett(b);
    // A readable but impossible position reports the length of the text, and at least 1, because 0
    // would mean success.
    if (FenStellung::stellungsFehler(b, schwarz) != 0) return fen.size() > 0 ? fen.size() : 1;

    fStartFen = fen;
    fAmZug = schwarz ? 1 : 0;
    fRochaden = f.rochaden();
    fLetzterZug = f.letzterZug();
    fHalbzugZaehler = f.halbzugZaehler();
    fZugNummer = f.zugNummer();
    fBrett = b;
    berechneMaterial();
    return 0;
}

// Starts from fStartFen. Only the standard position is loaded here; another one must already have
// been set with setFen. The flags for a set-up game are cleared, so a caller that needs them sets
// them afterwards.
void Controller::neuesSpiel(int listenZeile) {
    fStatusText.clear();
    gHistorienIndex = gHistorienLaenge = gHilfen = gSpielSchwierigkeit = gStrengesSpiel = 0;
    gBuchVerlassenIndex = 0;
    gSpielAusAufstellung = gSpielAusFen = gAufgabeAngeboten = gRemisAngeboten = false;
    gEcoText.clear();
    if (fStartFen.isEmpty()) fStartFen = gStartFen;
    if (fStartFen == gStartFen) {
        gBuchErlaubt = true;
        setFen(gStartFen);
        gStartphase1 = gStartphase2 = true;
    } else {
        gBuchErlaubt = gStartphase1 = gStartphase2 = false;
    }
    if (gComputerGegenComputer) gBuchErlaubt = false;
    // Comes after setFen, so that the history begins with the counters and last move of the
    // position really used.
    fHistorie->neu(fZugNummer, fHalbzugZaehler, listenZeile, fLetzterZug);
    fHistorie->setFenLetzterZug(fStartFen);
    fZeitSchwarz = fZeitWeiss = 0;
}

// Shows the entry at gHistorienIndex, which the caller sets beforehand. Going through setFen also
// replaces castling rights, counters and fStartFen with those of the entry.
void Controller::geheZuZug(Zug* zug, int* listenZeile, QString* meldung) {
    const HistorieEintrag e = fHistorie->getEintrag(gHistorienIndex);
    if (setFen(e.fen) != 0 && zugVon(e.zug) == 0 && gHistorienIndex > 0) {
        // A game resigned or drawn while in check leaves the checked king with the side
        // not to move, which setFen refuses; the entry before holds the same position.
        setFen(fHistorie->getEintrag(gHistorienIndex - 1).fen);
        // setFen has just stored the text and the side to move of the entry before, so both are
        // put back to those of the entry asked for.
        fStartFen = e.fen;
        fAmZug = (e.zug.flags & ZugFlag::Schwarz) ? 0 : 1;
    }
    *zug = e.zug;
    *listenZeile = e.listenZeile;
    *meldung = e.meldung;
}

// Returns the first entry at or below the given list row. With rows 0, 1, 1, 2 a search for 1
// gives index 1, and a row past the end gives the last entry.
int Controller::sucheHistorieIndex(int listenZeile) const {
    if (gHistorienLaenge < 0) return 0;
    for (int i = 0; i <= gHistorienLaenge && i <= fHistorie->getAnzahl(); ++i)
        if (fHistorie->getEintrag(i).listenZeile >= listenZeile) return i;
    return gHistorienLaenge;
}

// Fills fZuege, which istZugErlaubt and getZielfelder only read. It has to run again after a
// change of position, or they answer for the old one.
bool Controller::generiereZuege(bool schwarz) {
    legaleZuege(schwarz, 0, fZuege);
    return fZuege[0].von != 0;
}

// Compares von as stored in the list, not the square from zugVon, so the move passed in must use
// the same form.
bool Controller::istZugErlaubt(Zug zug) const {
    for (int i = 0; fZuege[i].von != 0; ++i)
        if (fZuege[i].von == zug.von && fZuege[i].nach == zug.nach) return true;
    return false;
}

void Controller::getZielfelder(int feld, QList<int>& ziele) const {
    ziele.clear();
    for (int i = 0; fZuege[i].von != 0; ++i)
        if (zugVon(fZuege[i]) == feld) ziele.append(fZuege[i].nach);
    // The origin is added last, and only if the piece can move: a pawn on 86 with both steps open
    // gives 76 and 66 in list order, then 86. An empty list therefore means no move.
    if (!ziele.isEmpty()) ziele.append(feld);
}

QByteArray Controller::getZugfolge() const {
    return fHistorie->getZugfolge();
}
