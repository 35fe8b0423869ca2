// Reading PGN text into game records and moves, and deleting games from a file.
#include "languages.h"
#include "notation.h"
#include "pgn.h"
#include "pgndatei.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// Where the comments were cut: the comment-free offset at which each cut lies and how many
// characters were cut before it and there together. Maps a comment-free offset back to the
// file text without an entry per character.
struct Schnitte {
    std::vector<int> pos;
    std::vector<int> versatz;
    int original(int p) const {
        const auto it = std::upper_bound(pos.begin(), pos.end(), p);
        return it == pos.begin() ? p : p + versatz[size_t(it - pos.begin() - 1)];
    }
    // The comment-free offset of a file offset that lies outside every comment.
    int ohne(int o) const {
        int a = 0, b = int(pos.size());
        while (a < b) {
            const int m = (a + b) / 2;
            if (pos[size_t(m)] + versatz[size_t(m)] <= o)
                a = m + 1;
            else
                b = m;
        }
        return a == 0 ? o : o - versatz[size_t(a - 1)];
    }
};

// Removes comments the way the game files have always been read: the first "{" up to
// the first "}", again and again, as long as the "{" comes first. What stands before a
// removed comment holds neither brace, so one pass from left to right does the same
// without the quadratic cost of cutting the text again and again. A text without
// comments is shared, not copied.
QString ohneKommentare(const QString& text, Schnitte& schnitte) {
    schnitte = Schnitte();
    int p = 0;
    QString t;
    for (;;) {
        const int a = text.indexOf(QLatin1Char('{'), p);
        if (a < 0) break;
        const int b = text.indexOf(QLatin1Char('}'), p);
        if (b < 0 || a >= b) break;
        if (p == 0) t.reserve(text.size());
        t += text.midRef(p, a - p);
        schnitte.pos.push_back(t.size());
        schnitte.versatz.push_back((schnitte.versatz.empty() ? 0 : schnitte.versatz.back()) + b +
                                   1 - a);
        p = b + 1;
    }
    if (p == 0) return text;
    t += text.midRef(p);
    return t;
}

bool istLeer(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f') || c == QLatin1Char('\v');
}

// One tag line "[Name "value"]" starting at i. The value ends at the first double quote
// that is followed (after blanks) by the "]": a value may hold \" and \\ as the writer
// escapes them, and a "]" or a bare quote, as other programs leave them. Gives the
// position of the "]" or -1 when the line is malformed.
int tagZeilenEnde(const QString& t, int i, QString& zeile) {
    const int q1 = t.indexOf(QLatin1Char('"'), i);
    const int e0 = t.indexOf(QLatin1Char(']'), i);
    if (q1 < 0 || e0 < 0 || e0 < q1) return -1;
    int zeilenEnde = t.indexOf(QLatin1Char('\n'), q1);
    if (zeilenEnde < 0) zeilenEnde = t.size();
    auto schliesst = [&](int q) {
        int e = q + 1;
        while (e < zeilenEnde && (t.at(e) == QLatin1Char(' ') || t.at(e) == QLatin1Char('\t'))) ++e;
        return e < zeilenEnde && t.at(e) == QLatin1Char(']') ? e : -1;
    };
    // First with escapes; then without, for a value that ends in a lone backslash.
    for (const bool mitMaske : {true, false}) {
        for (int p = q1 + 1; p < zeilenEnde; ++p) {
            const QChar c = t.at(p);
            if (mitMaske && c == QLatin1Char('\\')) {
                ++p;
                continue;
            }
            if (c != QLatin1Char('"')) continue;
            const int e = schliesst(p);
            if (e < 0) continue;
            zeile = t.mid(i + 1, p - i - 1);
            return e;
        }
    }
    return -1;
}

QString entschluesselWert(const QString& roh) {
    QString s;
    s.reserve(roh.size());
    for (int i = 0; i < roh.size(); ++i) {
        if (roh.at(i) == QLatin1Char('\\') && i + 1 < roh.size() &&
            (roh.at(i + 1) == QLatin1Char('"') || roh.at(i + 1) == QLatin1Char('\\'))) {
            s += roh.at(++i);
        } else {
            s += roh.at(i);
        }
    }
    return s;
}

int zahl(const QString& s) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// A round such as "1.1" or "3.2.1" (board, game) keeps its leading number.
int fuehrendeZahl(const QString& s) {
    const QString t = s.trimmed();
    int n = 0;
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128) ++n;
    return zahl(t.left(n));
}

} // namespace

bool Pgn::PartienAusPgn(QString& dateitext, QList<PgnKopf>& partien) {
    return PartienAusPgn(dateitext, partien, true);
}

bool Pgn::PartienAusPgn(const QString& dateitext, QList<PgnKopf>& partien, bool mitZugtext) {
    Schnitte schnitte;
    const QString t = ohneKommentare(dateitext, schnitte);
    auto original = [&](int p) { return p >= t.size() ? dateitext.size() : schnitte.original(p); };
    const QChar* z = t.constData();
    const int laenge = t.size();

    // Every record starts from the same defaults, and equal dates are converted once: each
    // conversion of a local date and time asks the system for its time zone.
    PgnKopf leer;
    resetKopf(leer, 0);
    QHash<QString, QDateTime> daten;
    PgnKopf r = leer;
    r.start = original(qMax(0, t.indexOf(QLatin1Char('['))));
    int pos = 0;
    for (;;) {
        const int i = t.indexOf(QLatin1Char('['), pos);
        QString zeile;
        const int e = i < 0 ? -1 : tagZeilenEnde(t, i, zeile);
        if (e < 0) return pos != 0;
        leseTag(zeile, r, &daten);

        int k = -1;
        int naechsterTag = -1;
        for (int s = e; s < laenge; ++s) {
            const ushort c = z[s].unicode();
            if (c >= '0' && c <= '9') {
                k = s;
                break;
            }
            if (c == '[') {
                naechsterTag = s;
                break;
            }
        }
        if (naechsterTag >= 0) {
            pos = naechsterTag;
            continue;
        }
        if (k < 0) return true;

        int n = t.indexOf(QLatin1Char('['), k);
        if (n < 0) n = laenge;
        r.zugStart = original(k);
        r.zugEnde = original(n);
        if (mitZugtext) r.zugtext = t.midRef(k, n - k).trimmed() + QLatin1Char(' ');
        // The game's own end in the original text: the next game never belongs to it.
        r.ende = original(n) - 1;
        partien.append(r);
        r = leer;
        r.start = original(n);
        pos = n;
        if (n >= laenge - 1) return true;
    }
}

QString Pgn::zugtextAus(const QString& dateitext, const PgnKopf& kopf) {
    if (kopf.zugStart < 0 || kopf.zugEnde > dateitext.size() || kopf.zugEnde < kopf.zugStart)
        return kopf.zugtext;
    // The comments are found from the start of the text, as the listing found them.
    Schnitte schnitte;
    const QString t = ohneKommentare(dateitext.left(kopf.zugEnde), schnitte);
    return t.midRef(schnitte.ohne(kopf.zugStart)).trimmed() + QLatin1Char(' ');
}

void Pgn::leseTagZeile(const QString& zeile, PgnKopf& kopf) {
    leseTag(zeile, kopf, nullptr);
}

void Pgn::leseTag(const QString& zeile, PgnKopf& kopf, QHash<QString, QDateTime>* daten) {
    const int q = zeile.indexOf(QLatin1Char('"'));
    const QString name = (q < 0 ? zeile : zeile.left(q)).trimmed();
    const QString wert = q < 0 ? QString() : entschluesselWert(zeile.mid(q + 1));
    // Only the whole name selects a field: "TimeControl" is no ECO, "EventDate" no place.
    auto hat = [&](const char* wort) {
        return name.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0;
    };

    if (hat("Event")) kopf.spielort = wert;
    if (hat("Site")) kopf.bezeichnung = wert;
    if (hat("Date")) {
        auto datum = [&] {
            return QDateTime(QDate::fromString(wert, QStringLiteral("yyyy.MM.dd")), QTime(0, 0));
        };
        if (!daten) {
            kopf.datum = datum();
        } else {
            auto it = daten->constFind(wert);
            if (it == daten->constEnd()) it = daten->insert(wert, datum());
            kopf.datum = *it;
        }
    }
    if (hat("Round")) kopf.runde = fuehrendeZahl(wert);
    if (hat("White")) kopf.weiss = wert;
    if (hat("Black")) kopf.schwarz = wert;
    if (hat("WhiteElo")) kopf.weissElo = zahl(wert);
    if (hat("BlackElo")) kopf.schwarzElo = zahl(wert);
    if (hat("ECO")) kopf.eco = wert;
    if (hat("Result") && !wert.isEmpty()) kopf.ergebnis = wert;
    if (hat("FEN")) kopf.fen = wert;
    if (hat("KORMETA")) {
        kopf.eigenerTag = true;
        const QStringList teile = wert.split(QLatin1Char(';'));
        for (const QString& teil : teile) {
            if (teil.isEmpty()) continue;
            const QChar c = teil.at(0);
            const QString rest = teil.mid(1);
            if (c == QLatin1Char('H')) {
                if (rest == QLatin1String("X"))
                    kopf.strengesSpiel = true;
                else
                    kopf.hilfen = zahl(rest);
            } else if (c == QLatin1Char('V')) {
                kopf.version = rest;
            } else if (c == QLatin1Char('S')) {
                kopf.schwierigkeit = zahl(rest);
            } else if (c == QLatin1Char('P')) {
                kopf.weissUnten = rest == QLatin1String("1");
            } else if (c == QLatin1Char('A')) {
                kopf.aufgabe = rest;
            } else if (c == QLatin1Char('T')) {
                if (rest == QLatin1String("M")) kopf.menschGegenMensch = true;
                if (rest == QLatin1String("C")) kopf.computerGegenComputer = true;
            }
        }
    }
}

QString Pgn::ZuglisteAusPgn(const PgnKopf& kopf, QList<Zug>& zuege) {
    return ZuglisteAusPgn(kopf, zuege, nullptr);
}

QString Pgn::ZuglisteAusPgn(const PgnKopf& kopf, QList<Zug>& zuege, QStringList* geschrieben) {
    const QString& text = kopf.zugtext;
    const int laenge = text.size();
    QString ergebnis;
    // Offsets in the error text count as if results and marks were gone and each move
    // number stood joined to its move, one blank between tokens.
    int pos = 0;
    int nummerPos = -1;
    QString nummer;    // the last move number the file wrote
    bool weiss = true; // whether that number's side is still to move
    int i = 0;
    for (;;) {
        // Any run of white space separates tokens: blanks, tabs, line ends.
        while (i < laenge && istLeer(text.at(i))) ++i;
        if (i >= laenge) break;
        int j = i;
        while (j < laenge && !istLeer(text.at(j))) ++j;
        QString roh = text.mid(i, j - i);
        i = j;

        QString token = roh;
        token.remove(QLatin1Char('+'));
        token.remove(QLatin1Char('x'));
        token.remove(QLatin1Char('#'));
        token.remove(QLatin1Char('*'));
        token.remove(QLatin1String("1-0"));
        token.remove(QLatin1String("0-1"));
        token.remove(QLatin1String("1/2-1/2"));
        if (token.isEmpty()) continue; // a result or a mark standing alone
        // "e.p." after an en-passant capture belongs to that move.
        if (token == QLatin1String("e.p.")) continue;
        if (token.size() > 4 && token.endsWith(QLatin1String("e.p."))) {
            token.chop(4);
            roh.chop(4);
        }
        // A number standing alone is counted as joined to the move after it.
        const int tokenPos = nummerPos >= 0 ? nummerPos : pos;
        nummerPos = -1;

        // A move number: digits and one or three dots, on its own or joined to the move.
        int d = 0;
        while (d < token.size() && token.at(d) >= QLatin1Char('0') &&
               token.at(d) <= QLatin1Char('9'))
            ++d;
        if (d > 0 && d < token.size() && token.at(d) == QLatin1Char('.')) {
            int e = d;
            while (e < token.size() && token.at(e) == QLatin1Char('.')) ++e;
            nummer = token.left(d);
            weiss = e - d == 1;
            pos += e;
            token = token.mid(e);
            roh = roh.mid(roh.indexOf(QLatin1Char('.')));
            while (roh.startsWith(QLatin1Char('.'))) roh.remove(0, 1);
            if (token.isEmpty()) {
                nummerPos = tokenPos;
                continue;
            }
        } else {
            const int punkt = token.indexOf(QLatin1Char('.'));
            if (punkt >= 0) token = token.mid(punkt + 1);
            while (token.startsWith(QLatin1Char('.'))) token.remove(0, 1);
        }
        pos += token.size() + 1;
        token = token.trimmed();

        Zug z;
        z.flags = ZugFlag::VonUnsicher;
        int figur = 0;
        QString sq = token.right(2);
        if (sq.size() == 2 && sq.at(0) == QLatin1Char('=')) {
            figur = figurWert(sq.at(1).toLatin1());
            z.flags |= ZugFlag::Wandlung;
            token.chop(2);
            sq = token.right(2);
        }
        int nach = -1;
        if (!feldNummer(sq, &nach)) {
            const QString gross = token.toUpper();
            if (gross.contains(QLatin1String("O-O")) || gross.contains(QLatin1String("0-0"))) {
                nach = (gross.contains(QLatin1String("O-O-O")) ||
                        gross.contains(QLatin1String("0-0-0")))
                           ? 94
                           : 98;
                z.flags |= ZugFlag::Rochade;
                figur = Figur::Koenig;
            } else {
                // A token that leaves nothing to read ("(1." of a variation) is named as written.
                ergebnis = QStringLiteral("Pgn.ZuglisteAusPgn():Error ") +
                           (gross.isEmpty() ? roh.toUpper() : gross) + QStringLiteral("; ") +
                           QString::number(tokenPos);
                break;
            }
        } else {
            if (figur == 0) {
                const QChar c = token.isEmpty() ? QChar() : token.at(0);
                figur = (c >= QLatin1Char('B') && c <= QLatin1Char('R')) ? figurWert(c.toLatin1())
                                                                         : Figur::Bauer;
            }
            if (token.size() > 2) {
                const QChar h = token.at(token.size() - 3);
                if (h >= QLatin1Char('a') && h <= QLatin1Char('h')) {
                    z.von = qint8(h.unicode() - 'a' + 2);
                } else if (h >= QLatin1Char('1') && h <= QLatin1Char('8')) {
                    z.von = qint8((58 - h.unicode()) * 10);
                    // A file letter before the rank digit gives the whole from-square
                    // ("Qh4e1"), so a game written with both hints replays.
                    if (token.size() > 3) {
                        const QChar l = token.at(token.size() - 4);
                        int voll = -1;
                        if (l >= QLatin1Char('a') && l <= QLatin1Char('h') &&
                            feldNummer(QString(l) + h, &voll))
                            z.von = qint8(voll);
                    }
                }
            }
        }
        z.nach = quint8(nach);
        z.wert = qint16(figur);
        zuege.append(z);
        if (geschrieben) {
            // The move as the file wrote it, with its number: "2. Ke3", "2... Ke6".
            QString vorn;
            if (!nummer.isEmpty())
                vorn = nummer + (weiss ? QStringLiteral(". ") : QStringLiteral("... "));
            geschrieben->append(vorn + roh);
        }
        if (!nummer.isEmpty() && !weiss) nummer = QString::number(nummer.toLongLong() + 1);
        weiss = !weiss;
    }
    if (zuege.isEmpty())
        ergebnis =
            QStringLiteral("Pgn.ZuglisteAusPgn(): ") +
            fSprachen->text(454, QStringLiteral("Keine Züge gefunden"), QString(), QString());
    return ergebnis;
}

Zug Pgn::zugFuerSeite(Zug zug, bool schwarz) {
    if (schwarz) {
        zug.flags |= ZugFlag::Schwarz;
        if (zug.flags & ZugFlag::Rochade) zug.nach = quint8(zug.nach - 70);
    }
    return zug;
}

bool Pgn::loeschePartien(QString& dateitext, const QList<QPair<int, int>>& bereiche,
                         const QString& dateiname, QString& fehler) {
    QString neu;
    if (!PgnDatei::loesche(dateiname, dateitext, bereiche, neu, fehler)) return false;
    dateitext = neu;
    return true;
}
