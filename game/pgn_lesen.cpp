// Reading PGN text into game records and moves, and deleting games from a file.
#include "languages.h"
#include "notation.h"
#include "pgn.h"

#include <QSaveFile>
#include <QTextStream>
#include <vector>

namespace {

// Removes comments the way the game files have always been read: the first "{" up to
// the first "}", again and again, as long as the "{" comes first. What stands before a
// removed comment holds neither brace, so one pass from left to right does the same
// without the quadratic cost of cutting the text again and again. Keeps, for every
// character left, its offset in the original text.
QString ohneKommentare(const QString& text, std::vector<int>& herkunft) {
    QString t;
    t.reserve(text.size());
    herkunft.clear();
    herkunft.reserve(size_t(text.size()));
    int p = 0;
    for (;;) {
        const int a = text.indexOf(QLatin1Char('{'), p);
        const int b = text.indexOf(QLatin1Char('}'), p);
        if (a < 0 || b < 0 || a >= b) break;
        t += text.midRef(p, a - p);
        for (int i = p; i < a; ++i) herkunft.push_back(i);
        p = b + 1;
    }
    t += text.midRef(p);
    for (int i = p; i < text.size(); ++i) herkunft.push_back(i);
    return t;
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

} // namespace

bool Pgn::PartienAusPgn(QString& dateitext, QList<PgnKopf>& partien) {
    std::vector<int> herkunft;
    const QString t = ohneKommentare(dateitext, herkunft);
    auto original = [&](int p) {
        return p < int(herkunft.size()) ? herkunft[size_t(p)] : dateitext.size();
    };

    PgnKopf r;
    resetKopf(r, original(qMax(0, t.indexOf(QLatin1Char('[')))));
    int pos = 0;
    for (;;) {
        const int i = t.indexOf(QLatin1Char('['), pos);
        QString zeile;
        const int e = i < 0 ? -1 : tagZeilenEnde(t, i, zeile);
        if (e < 0) return pos != 0;
        leseTagZeile(zeile, r);

        int k = -1;
        int naechsterTag = -1;
        for (int s = e; s < t.size(); ++s) {
            const QChar c = t.at(s);
            if (c.unicode() > 255) continue;
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                k = s;
                break;
            }
            if (c == QLatin1Char('[')) {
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
        if (n < 0) n = t.size();
        r.zugtext = t.mid(k, n - k).trimmed() + QLatin1Char(' ');
        // The game's own end in the original text: the next game never belongs to it.
        r.ende = original(n) - 1;
        partien.append(r);
        resetKopf(r, original(n));
        pos = n;
        if (n >= t.size() - 1) return true;
    }
}

void Pgn::leseTagZeile(const QString& zeile, PgnKopf& kopf) {
    const int q = zeile.indexOf(QLatin1Char('"'));
    const QString name = (q < 0 ? zeile : zeile.left(q)).trimmed();
    const QString wert = q < 0 ? QString() : entschluesselWert(zeile.mid(q + 1));
    auto hat = [&](const char* wort) {
        return name.contains(QLatin1String(wort), Qt::CaseInsensitive);
    };

    if (hat("Event")) kopf.spielort = wert;
    if (hat("Site")) kopf.bezeichnung = wert;
    if (hat("Date"))
        kopf.datum = QDateTime(QDate::fromString(wert, QStringLiteral("yyyy.MM.dd")), QTime(0, 0));
    if (hat("Round")) kopf.runde = zahl(wert);
    if (hat("White") && name.size() == 5) kopf.weiss = wert;
    if (hat("Black") && name.size() == 5) kopf.schwarz = wert;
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
    QString t = kopf.zugtext;
    t.remove(QLatin1Char('+'));
    t.remove(QLatin1Char('x'));
    t.remove(QLatin1Char('#'));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.remove(QLatin1Char('*'));
    t.remove(QLatin1String("1-0"));
    t.remove(QLatin1String("0-1"));
    t.remove(QLatin1String("1/2-1/2"));
    t.replace(QLatin1String(". "), QLatin1String("."));

    QString ergebnis;
    int pos = 0;
    for (;;) {
        const int ende = t.indexOf(QLatin1Char(' '), pos);
        if (ende < 0 || ende == pos) break;
        QString token = t.mid(pos, ende - pos);
        const int punkt = token.indexOf(QLatin1Char('.'));
        if (punkt >= 0) token = token.mid(punkt + 1);
        // "1... Nf6": the dots of a Black move after its number belong to the number.
        while (token.startsWith(QLatin1Char('.'))) token.remove(0, 1);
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
                ergebnis = QStringLiteral("Pgn.ZuglisteAusPgn():Error ") + gross +
                           QStringLiteral("; ") + QString::number(pos);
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

        pos = ende;
        while (pos < t.size() - 1 && t.at(pos) == QLatin1Char(' ')) ++pos;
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
    fehler.clear();
    QString neu = dateitext;
    for (const auto& b : bereiche) {
        int s = b.first;
        int e = b.second < 0 ? neu.size() : b.second;
        // A range outside the text (a file changed since it was listed) cuts nothing.
        if (s < 0 || s >= neu.size() || e < s) continue;
        e = qMin(e, neu.size() - 1);
        neu.remove(s, e - s + 1);
    }
    // Written beside the old file and renamed over it: a failed write keeps the old content.
    QSaveFile datei(dateiname);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Text)) {
        fehler = QStringLiteral("Error deleting game (open)\n\n") + dateiname + QLatin1Char('\n') +
                 datei.errorString();
        return false;
    }
    {
        QTextStream aus(&datei); // the local 8-bit encoding, as the game files use
        aus << neu;
        aus.flush();
    }
    if (!datei.commit()) {
        fehler = QStringLiteral("Error deleting file\n\n") + dateiname;
        return false;
    }
    dateitext = neu;
    return true;
}
