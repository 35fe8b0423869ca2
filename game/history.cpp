/*
 * Keeps the moves of the game as a list of entries and decides from it whether a position repeats.
 * addZug cuts off what follows gHistorienIndex, builds the texts for move list and message line,
 * appends the entry and then may look the game up in the opening lines. setFenLetzterZug has to
 * follow, since it gives the new entry its position and the identity that pruefeWiederholung
 * compares. The code here reads gHistorienIndex but leaves moving it to others.
 */
#include "history.h"

#include "einstellungen.h"
#include "fenstellung.h"
#include "globals.h"
#include "kmengine.h"
#include "languages.h"
#include "notation.h"

history::history(QObject* parent) : QObject(parent), fSprachen(Languages::instance(this)) {}

history::~history() = default;

// Leaves exactly one entry, whose fen and kennung stay empty until setFenLetzterZug is called.
void history::neu(int zugNummer, int halbzugZaehler, int listenZeile, const Zug& letzterZug) {
    fEintraege.clear();
    HistorieEintrag start;
    start.zug = letzterZug;
    start.zugNummer = zugNummer;
    start.halbzugZaehler = halbzugZaehler;
    start.listenZeile = listenZeile;
    fEintraege.append(start);
}

QString history::figurName(int figur) const {
    QString name;
    switch (qAbs(figur)) {
    case Figur::Bauer:
        name = fSprachen->text(9040, QStringLiteral("BAUER"));
        break;
    case Figur::Laeufer:
        name = fSprachen->text(9041, QStringLiteral("LAEUFER"));
        break;
    case Figur::Springer:
        name = fSprachen->text(9042, QStringLiteral("PFERD"));
        break;
    case Figur::Turm:
        name = fSprachen->text(9043, QStringLiteral("TURM"));
        break;
    case Figur::Dame:
        name = fSprachen->text(9044, QStringLiteral("DAME"));
        break;
    case Figur::Koenig:
        name = fSprachen->text(9045, QStringLiteral("KOENIG"));
        break;
    default:
        name = QStringLiteral("?");
        break;
    }
    return name.leftJustified(5, QLatin1Char(' '));
}

// gHistorienIndex must still name the position the move was played from. If it is 3 and entries 0
// to 5 exist, entries 5 and 4 are dropped and the new move becomes entry 4.
void history::addZug(Zug zug, int figurAufZiel, int geschlagen, int listenZeile) {
    if (fEintraege.isEmpty()) neu(1, 0, 0, Zug());
    // A move played from an earlier position discards the moves after it.
    while (gHistorienIndex < fEintraege.size() - 1 && fEintraege.size() > 1)
        fEintraege.removeLast();

    const HistorieEintrag& vorher = fEintraege.last();
    const bool schwarz = zug.flags & ZugFlag::Schwarz;
    HistorieEintrag e;
    e.zug = zug;
    // figurAufZiel is already the new piece here, so the pawn is put back by the mover's colour:
    // positive for Black, negative for White.
    if (zug.flags & ZugFlag::Wandlung) {
        e.wandlungsFigur = figurAufZiel;
        e.figur = schwarz ? Figur::Bauer : -Figur::Bauer;
    } else {
        e.figur = figurAufZiel;
    }
    // The number rises after a move by Black: White's move 7 is followed by Black's 7 and then
    // White's 8.
    e.zugNummer = (vorher.zug.flags & ZugFlag::Schwarz) ? zaehlerPlusEins(vorher.zugNummer)
                                                         : vorher.zugNummer;
    // An en-passant capture arrives with geschlagen 0 and a promotion with a new piece on the
    // square, yet both reset the counter because e.figur is a pawn.
    e.halbzugZaehler = (qAbs(e.figur) == Figur::Bauer || geschlagen != 0)
                           ? 0
                           : zaehlerPlusEins(vorher.halbzugZaehler);
    e.listenZeile = listenZeile;

    QString p;
    QString m;
    if (figurAufZiel != 0) {
        p = QStringLiteral("%1 ").arg(e.zugNummer, 2);
        p += schwarz ? fSprachen->text(9503, QStringLiteral("SW"))
                     : fSprachen->text(9502, QStringLiteral("WS"));
        // Fills or cuts the name to six characters so the columns line up: DAME gets two blanks,
        // LAEUFER becomes LAEUFE.
        p += QLatin1Char(' ') + (figurName(figurAufZiel) + QStringLiteral("      ")).left(6) +
             QLatin1Char(' ');
        p += feldName(zugVon(zug));
        p += geschlagen != 0 ? QLatin1Char('x') : QLatin1Char('-');
        p += feldName(zug.nach) + QLatin1Char(' ');
        if (geschlagen != 0)
            p += fSprachen->text(390, QStringLiteral("SCHLAEGT")) + QLatin1Char(' ') +
                 figurName(geschlagen) + QLatin1Char(' ');
        // The kings start on 96 and 26, so 94 and 24 are two fields to the left, the queen's side.
        if (zug.flags & ZugFlag::Rochade)
            p += (zug.nach == 94 || zug.nach == 24) ? QStringLiteral("O-O-O ")
                                                    : QStringLiteral("O-O ");
        if (zug.flags & ZugFlag::Wandlung) {
            const QString w =
                fSprachen->text(410, QStringLiteral("BAUERNWANDLUNG")) + QLatin1Char(' ');
            m += w;
            if (geschlagen == 0) p += w;
        }
        if (zug.flags & ZugFlag::EnPassant) {
            const QString ep =
                fSprachen->text(415, QStringLiteral("EN PASSANT")) + QLatin1Char(' ');
            p += ep;
            m += ep;
        }
        if (zug.flags & ZugFlag::Schach) {
            const QString schach =
                fSprachen->text(391, QStringLiteral("SCHACH")) + QLatin1Char(' ');
            // With two-character square and side names a plain move takes 19 characters and leaves
            // room for the word; castling adds four and gets the plus sign instead.
            p += p.length() > 20 ? QStringLiteral("+ ") : schach;
            m += schach;
        }
        // Replaces the message built so far, so a check then shows in the list line alone. The
        // flag has to be set before addZug is called.
        if (gWiederholungDroht)
            m = fSprachen->text(541, QStringLiteral("Es droht Remis wenn drei gleiche Züge!"));
    }

    bool ende = false;
    if (zug.flags & ZugFlag::Remis) {
        const QString remis = fSprachen->text(341, QStringLiteral("REMIS")) + QLatin1Char(' ');
        p += QStringLiteral("\n   ") + remis;
        m = remis;
        ende = true;
    }
    // Here the flag Schwarz marks the side that gives up, so White wins. In the branch below it
    // marks the side that made the last move, so Black wins unless it is stalemate.
    if (zug.flags & ZugFlag::Aufgegeben) {
        const QString r = fSprachen->text(9025, QStringLiteral("Aufgegeben")) +
                          QStringLiteral(", ") +
                          (schwarz ? fSprachen->text(9021, QStringLiteral("Weiß gewinnt"))
                                   : fSprachen->text(9022, QStringLiteral("Schwarz gewinnt")));
        p += (figurAufZiel != 0 ? QStringLiteral("\n   ") : QStringLiteral("   ")) + r;
        m += r;
        ende = true;
    } else if (zug.flags & ZugFlag::KeinGegenzug) {
        QString r;
        if (zug.flags & ZugFlag::Patt)
            r = fSprachen->text(340, QStringLiteral("Patt, Remis"));
        else
            r = schwarz ? fSprachen->text(9022, QStringLiteral("Schwarz gewinnt"))
                        : fSprachen->text(9021, QStringLiteral("Weiß gewinnt"));
        p += QStringLiteral("\n   ") + r;
        m += r;
        ende = true;
    }
    if (ende)
        p += QStringLiteral("\n   ") + fSprachen->text(328, QStringLiteral("Hilfen")) +
             QStringLiteral(" : ") + QString::number(gHilfen);

    e.protokoll = p;
    e.meldung = m;
    fEintraege.append(e);

    // Runs after the append because the lookup compares the whole list, the new move included. A
    // gBuchVerlassenIndex other than 0 switches the lookup off.
    if (gBuchErlaubt && gBuchVerlassenIndex == 0 && gEinstellungen.Schwierigkeit > 2)
        verfolgeEroeffnung();
}

// findeEco has three outcomes: linie set when the moves equal a whole line, true with linie at -1
// when they begin a longer one, and false otherwise. In the middle case gEcoText is shown again as
// it stands.
void history::verfolgeEroeffnung() {
    HistorieEintrag& neu = fEintraege.last();
    int linie = -1;
    const bool imBuch = findeEco(linie);
    if (linie >= 0) {
        gEcoText = fEcoNamen ? fEcoNamen->value(linie) : QString();
        neu.meldung += gEcoText;
    } else if (imBuch) {
        neu.meldung += gEcoText;
    } else {
        // The game has left every line: remember the position it left from.
        gBuchVerlassenIndex = gHistorienIndex;
        if (!gEcoText.isEmpty()) neu.protokoll = gEcoText + QLatin1Char('\n') + neu.protokoll;
    }
}

void history::setFenLetzterZug(const QString& fen) {
    if (fEintraege.isEmpty()) return;
    fEintraege.last().fen = fen;
    fEintraege.last().kennung = stellungsKennung(fen);
}

// Entry 0 is not a move and is left out; before neu the result is -1.
int history::getAnzahl() const {
    return fEintraege.size() - 1;
}

HistorieEintrag history::getEintrag(int index) const {
    return fEintraege.value(index);
}

QList<HistorieEintrag> history::getListe() const {
    return fEintraege;
}

int history::getHalbzuege() const {
    if (fEintraege.isEmpty()) return 0;
    const int i = qBound(0, int(gHistorienIndex), int(fEintraege.size()) - 1);
    return fEintraege.at(i).halbzugZaehler;
}

// The sign of the promoted piece is dropped. A pawn going from 32 to 22 and becoming a queen gives
// the bytes 32, 22, 2; a move without promotion ends in 0.
QByteArray history::getZugfolge() const {
    QByteArray folge;
    const int bis = qMin(int(gHistorienIndex), int(fEintraege.size()) - 1);
    for (int i = 1; i <= bis; ++i) {
        const HistorieEintrag& e = fEintraege.at(i);
        char code = 0;
        switch (qAbs(e.wandlungsFigur)) {
        case Figur::Dame:
            code = 2;
            break;
        case Figur::Turm:
            code = 3;
            break;
        case Figur::Laeufer:
            code = 4;
            break;
        case Figur::Springer:
            code = 5;
            break;
        default:
            code = 0;
            break;
        }
        folge.append(char(zugVon(e.zug)));
        folge.append(char(e.zug.nach));
        folge.append(code);
    }
    return folge;
}

QString history::brettTeil(const QString& fen) {
    const int schraeg = fen.lastIndexOf(QLatin1Char('/'));
    const int blank = fen.indexOf(QLatin1Char(' '), schraeg < 0 ? 0 : schraeg);
    return blank < 0 ? fen : fen.left(blank);
}

namespace {
// Whether the side to move can take the pawn that has just made a double step en passant
// without leaving its own king attacked.
bool enPassantMoeglich(const Brett& brett, bool schwarzAmZug, const Zug& doppelschritt) {
    const int bauer = zugVon(doppelschritt) == 0 ? 0 : doppelschritt.nach;
    if (!istSpielfeld(bauer)) return false;
    // The field passed over lies midway: a step from 86 to 66 gives 76.
    const int ziel = (zugVon(doppelschritt) + bauer) / 2;
    const int eigenerBauer = schwarzAmZug ? Figur::Bauer : -Figur::Bauer;
    const int koenig = schwarzAmZug ? Figur::Koenig : -Figur::Koenig;
    for (int von : {bauer - 1, bauer + 1}) {
        if (brett[von] != eigenerBauer) continue;
        KmEngine e;
        // Plays the capture on a copy. Both pawns leave their row at once, which can open it to a
        // rook or queen facing the king, so the attack is tested afterwards.
        Brett b = brett;
        b[ziel] = b[von];
        b[von] = 0;
        b[bauer] = 0;
        e.setzeBrett(b);
        int k = 0;
        for (int f : gFelderListe)
            if (b[f] == koenig) k = f;
        bool angegriffen = false;
        e.feldAngegriffen(!schwarzAmZug, k, &angegriffen);
        if (!angegriffen) return true;
    }
    return false;
}

// Rows are ten fields apart, with the kings at home on 26 and 96 and the rooks on 22, 29, 92 and
// 99. Black's pieces are positive, White's negative.
bool rechtGilt(const Brett& b, Rochaderechte::Byte r) {
    switch (r) {
    case Rochaderechte::schwarzLang:
        return b[26] == Figur::Koenig && b[22] == Figur::Turm;
    case Rochaderechte::schwarzKurz:
        return b[26] == Figur::Koenig && b[29] == Figur::Turm;
    case Rochaderechte::weissLang:
        return b[96] == -Figur::Koenig && b[92] == -Figur::Turm;
    case Rochaderechte::weissKurz:
        return b[96] == -Figur::Koenig && b[99] == -Figur::Turm;
    }
    return false;
}
} // namespace

// The start position gives its placement followed by " w 1111", the digits standing for White
// short, White long, Black short, Black long. A FEN that cannot be read serves as its own
// identity, counters included.
QString history::stellungsKennung(const QString& fen) {
    FenStellung f;
    bool schwarz = false;
    if (f.leseFen(&schwarz, fen) != 0) return fen;
    Brett b;
    f.holeBrett(b);
    // A right whose king or rook has left its square is no right any more.
    QString rechte;
    for (auto r : {Rochaderechte::weissKurz, Rochaderechte::weissLang, Rochaderechte::schwarzKurz,
                   Rochaderechte::schwarzLang})
        rechte += Rochaderechte::hat(f.rochaden(), r) && rechtGilt(b, r) ? QLatin1Char('1')
                                                                          : QLatin1Char('0');
    const Zug ep = f.letzterZug();
    // A double step counts just when the capture can be made; otherwise the same position reached
    // later without it would look different.
    const bool epMoeglich =
        (ep.flags & ZugFlag::Doppelschritt) && enPassantMoeglich(b, schwarz, ep);
    return brettTeil(fen) + (schwarz ? QStringLiteral(" b ") : QStringLiteral(" w ")) + rechte +
           (epMoeglich ? QLatin1Char(' ') + feldName(ep.nach) : QString());
}

// The entries searched must not include the new position yet, or it would count as its own earlier
// occurrence. An empty list gives false.
bool history::pruefeWiederholung(const QString& fen, bool& droht) const {
    // A move played from an earlier, browsed position continues the line from there:
    // the entries after it are about to be cut off and take no part.
    const int n =
        qMin(qMin(int(gHistorienLaenge), int(gHistorienIndex)), int(fEintraege.size()) - 1);
    const QString neu = stellungsKennung(fen);
    // Earlier occurrences since the last capture or pawn move: positions before such a
    // move cannot come back.
    int frueher = 0;
    for (int i = n; i >= 0; --i) {
        const HistorieEintrag& e = fEintraege.at(i);
        if (e.kennung == neu) ++frueher;
        // Stops after the comparison, not before it, since the position right after a capture or
        // pawn move can still recur.
        if (qAbs(e.figur) == Figur::Bauer || (e.zug.flags & ZugFlag::Schlag)) break;
    }
    droht = frueher == 1;
    return frueher >= 2;
}

void history::setEcoTexte(const QByteArray& ecoZuege) {
    fEcoZuege = ecoZuege;
}

// The table is not deleted here, so it must stay alive as long as this object uses it. Its keys
// are the line numbers that findeEco reports.
void history::setEcoNamen(QHash<int, QString>* ecoNamen) {
    fEcoNamen = ecoNamen;
}
