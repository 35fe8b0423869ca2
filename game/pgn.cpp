/*
 * Builds the header record of a game and turns it, with the move history, into PGN text. initKopf
 * fills the record for a new game or setKopf replaces it, setErgebnis updates the result after a
 * move, and PgnAusZugliste reads the record without changing it. Names, modes and parts of the
 * program's own tag come from globals, which must already describe the game. The reader parses the
 * same dialect, so changes to tags or notation must be matched there.
 */
#include "pgn.h"

#include "einstellungen.h"
#include "globals.h"
#include "languages.h"
#include "notation.h"
#include "webadresse.h"

const QString kPgnSpielort = webHost();

namespace {
const QString kVersion = QStringLiteral("2.40");

// A value as PGN wants it inside its quotes; a name typed with a quote or a line break
// must not break the file for every game after it.
QString tagWert(QString wert) {
    // Backslashes go first: after the quotes, this step would also double the backslash that
    // escapes a quote.
    wert.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    wert.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    // The pair goes before its single characters, so CR LF leaves one blank instead of two.
    wert.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    wert.replace(QLatin1Char('\n'), QLatin1Char(' '));
    wert.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return wert;
}

QString tagZeile(const char* name, const QString& wert) {
    return QLatin1Char('[') + QLatin1String(name) + QStringLiteral(" \"") + tagWert(wert) +
           QStringLiteral("\"]\n");
}

QString quandelName() {
    return QStringLiteral("quandel ") + QString::number(gEinstellungen.QuandelZeit) +
           QStringLiteral(" Sek");
}

QString kormetaName() {
    return QStringLiteral("Kormeta ") + schwierigkeitsName(gEinstellungen.Schwierigkeit);
}

QString zugSan(const HistorieEintrag& e) {
    const Zug& z = e.zug;
    const int von = zugVon(z);
    const int nach = z.nach;
    const int p = qAbs(e.figur);
    // Castling is told by the king's step of two files, not by a flag; an ordinary king step
    // changes the square number by 1, 9, 10 or 11. From 96 (e1), 98 gives O-O and 94 gives O-O-O.
    if (p == Figur::Koenig && qAbs(von - nach) == 2)
        return nach > von ? QStringLiteral("O-O ") : QStringLiteral("O-O-O ");

    const bool schlag = z.flags & ZugFlag::Schlag;
    const QString vonName = feldName(von).toLower();
    QString san;
    if (p > Figur::Bauer) {
        san += figurBuchstabe(p).toUpper();
        // File before rank: with both flags the whole from-square appears, as in Qh4e1, and the
        // reader takes it from the two characters before the target.
        if (z.flags & ZugFlag::AndereLinie) san += vonName.at(0);
        if (z.flags & ZugFlag::GleicheLinie) san += vonName.at(1);
        if (schlag) san += QLatin1Char('x');
    } else if (p == Figur::Bauer) {
        if (schlag) san += vonName.at(0) + QStringLiteral("x");
    } else {
        san += vonName + (schlag ? QLatin1Char('x') : QLatin1Char('-'));
    }
    san += feldName(nach).toLower();
    if (z.flags & ZugFlag::Wandlung)
        san += QLatin1Char('=') + figurBuchstabe(qAbs(e.wandlungsFigur)).toUpper();
    if (z.flags & ZugFlag::Schach) san += QLatin1Char('+');
    return san + QLatin1Char(' ');
}
} // namespace

Pgn::Pgn() : fSprachen(Languages::instance(nullptr)) {}

PgnKopf Pgn::getKopf() const {
    return fKopf;
}

void Pgn::setKopf(const PgnKopf& kopf) {
    fKopf = kopf;
    if (!fKopf.datum.isValid()) fKopf.datum = QDateTime::currentDateTime();
}

void Pgn::setErgebnis(Zug zug) {
    const quint32 f = zug.flags;
    const bool schwarz = f & ZugFlag::Schwarz;
    // The black bit names the side of the recorded entry. On a resignation that side loses, so
    // Black gives 1-0; with KeinGegenzug and no Patt it wins, so Black gives 0-1. The order of the
    // tests decides when several flags are set.
    if (f & ZugFlag::Aufgegeben) {
        fKopf.ergebnis = schwarz ? QStringLiteral("1-0") : QStringLiteral("0-1");
        const QString t = fSprachen->text(9025, QStringLiteral("Aufgegeben"));
        // A label that already holds the word stays, so longer text around it survives.
        if (!fKopf.bezeichnung.contains(t, Qt::CaseInsensitive)) fKopf.bezeichnung = t;
    } else if (f & ZugFlag::KeinGegenzug) {
        if (f & ZugFlag::Patt)
            fKopf.ergebnis = QStringLiteral("1/2-1/2");
        else
            fKopf.ergebnis = schwarz ? QStringLiteral("0-1") : QStringLiteral("1-0");
    } else if (f & ZugFlag::Remis) {
        fKopf.ergebnis = QStringLiteral("1/2-1/2");
    } else {
        fKopf.ergebnis = QStringLiteral("*");
    }
}

void Pgn::initKopf(int computerWeiss, bool profi, bool quandelSeite, const QString& startFen) {
    const QString computer = profi ? quandelName() : kormetaName();
    fKopf.datum = QDateTime::currentDateTime();
    fKopf.spielort = kPgnSpielort;
    fKopf.bezeichnung = QStringLiteral("Kormeta");
    fKopf.eco.clear();
    fKopf.runde = gEinstellungen.Rundenzaehler;
    fKopf.weissElo = 0;
    fKopf.schwarzElo = 0;
    fKopf.fen = startFen;
    fKopf.ergebnis = QStringLiteral("*");
    fKopf.menschGegenMensch = gMenschGegenMensch;
    fKopf.computerGegenComputer = gComputerGegenComputer;
    // gMenschGegenMensch wins if both modes are set; computerWeiss and profi affect the names only
    // when neither is.
    if (gMenschGegenMensch) {
        fKopf.bezeichnung = fSprachen->text(570, QStringLiteral("Mensch gegen Mensch"));
        fKopf.weiss = fSprachen->text(1100, QStringLiteral("Mensch weiss"));
        fKopf.schwarz = fSprachen->text(1101, QStringLiteral("Mensch schwarz"));
    } else if (gComputerGegenComputer) {
        fKopf.bezeichnung = fSprachen->text(571, QStringLiteral("Computer gegen Computer"));
        fKopf.weiss = quandelSeite ? kormetaName() : quandelName();
        fKopf.schwarz = quandelSeite ? quandelName() : kormetaName();
    } else if (computerWeiss != 0) {
        fKopf.weiss = computer;
        fKopf.schwarz = gEinstellungen.NameMensch1;
    } else {
        fKopf.weiss = gEinstellungen.NameMensch1;
        fKopf.schwarz = computer;
    }
}

// The reader calls this once and copies the result for each game, so a tag absent from a game
// leaves these values, the current date included.
void Pgn::resetKopf(PgnKopf& kopf, int start) {
    kopf.start = start;
    kopf.ende = -1;
    // A negative zugStart makes zugtextAus hand back the stored zugtext instead of cutting it from
    // the file.
    kopf.zugStart = -1;
    kopf.zugEnde = -1;
    kopf.datum = QDateTime::currentDateTime();
    kopf.spielort = kPgnSpielort;
    kopf.bezeichnung.clear();
    kopf.eco.clear();
    kopf.fen.clear();
    kopf.zugtext.clear();
    kopf.aufgabe.clear();
    kopf.weiss = QStringLiteral("Weiss");
    kopf.schwarz = QStringLiteral("Schwarz");
    kopf.runde = 0;
    kopf.weissElo = 0;
    kopf.schwarzElo = 0;
    kopf.hilfen = 0;
    kopf.schwierigkeit = 0;
    kopf.ergebnis = QStringLiteral("*");
    kopf.version = kVersion;
    kopf.weissUnten = true;
    kopf.eigenerTag = false;
    kopf.strengesSpiel = false;
    kopf.menschGegenMensch = false;
    kopf.computerGegenComputer = false;
}

void Pgn::PgnAusZugliste(const QList<HistorieEintrag>& eintraege, QString& text) const {
    text.clear();
    text += tagZeile("Event", fKopf.spielort);
    text += tagZeile("Site", fKopf.bezeichnung);
    text += tagZeile("Date", fKopf.datum.toString(QStringLiteral("yyyy.MM.dd")));
    text += tagZeile("Round", QString::number(fKopf.runde));
    text += tagZeile("White", fKopf.weiss);
    text += tagZeile("Black", fKopf.schwarz);
    text += tagZeile("WhiteElo", QString::number(fKopf.weissElo));
    text += tagZeile("BlackElo", QString::number(fKopf.schwarzElo));
    text += tagZeile("ECO", fKopf.eco);
    text += tagZeile("Result", fKopf.ergebnis);
    if (!fKopf.fen.isEmpty()) text += tagZeile("FEN", fKopf.fen);

    // The values up to P come from globals, not from the matching fields of fKopf. Two helps,
    // level 3, White at the bottom, no resignation and human against human give
    // H2;V2.40;S3;P1;A0;TM; which the reader splits at the semicolons and tells apart by first
    // letter.
    QString eigen =
        QStringLiteral("H") + (gStrengesSpiel ? QStringLiteral("X") : QString::number(gHilfen));
    eigen += QStringLiteral(";V") + kVersion;
    eigen += QStringLiteral(";S") + QString::number(gSpielSchwierigkeit);
    eigen += QStringLiteral(";P") + (gWeissUnten ? QLatin1Char('1') : QLatin1Char('0'));
    const quint32 letzte = eintraege.isEmpty() ? 0 : eintraege.last().zug.flags;
    if (letzte & ZugFlag::Aufgegeben)
        eigen += (letzte & ZugFlag::Schwarz) ? QStringLiteral(";AS;") : QStringLiteral(";AW;");
    else
        eigen += QStringLiteral(";A0;");
    if (fKopf.menschGegenMensch) eigen += QStringLiteral("TM;");
    if (fKopf.computerGegenComputer) eigen += QStringLiteral("TC;");
    text += tagZeile("KORMETA", eigen);

    // The entry of a resignation or agreed draw without a move is not a move.
    int m = eintraege.size();
    if (m > 1) {
        const Zug& z = eintraege.last().zug;
        // Only a last entry without a from-square is dropped; a real move carrying one of these
        // flags is still written.
        if (zugVon(z) == 0 && (z.flags & (ZugFlag::Aufgegeben | ZugFlag::Remis))) --m;
    }
    for (int i = 1; i < m; ++i) {
        const HistorieEintrag& e = eintraege.at(i);
        const bool weiss = !(e.zug.flags & ZugFlag::Schwarz);
        const QString nummer = QString::number(e.zugNummer) + QStringLiteral(". ");
        // White's moves sit at odd indexes when White begins and at even ones when Black does, so
        // one of the two remainders fits and a new line starts every five full moves: with White
        // beginning at move 1, index 11 is move 6.
        if (i == 1 || (weiss && (i % 10 == 0 || i % 10 == 1)))
            text += QLatin1Char('\n') + nummer;
        else if (weiss)
            text += nummer;
        text += zugSan(e);
    }
    text += fKopf.ergebnis + QStringLiteral("\n\n");
}
