/*
 * Builds an HTML page on the evaluation of one side's moves and saves it. kopf, tabelleMinimax2
 * and tabelleTiefen only return text; the caller joins the pieces, head first, and hands them to
 * speichern. kopf opens the div that speichern closes, so the page needs both. The two flags from
 * the constructor go into the heading and the file name, which gives each combination a file of
 * its own that the next save replaces.
 */
#include "htmlbewertung.h"
#include "notation.h"
#include "webadresse.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {
const QString kVersion = QStringLiteral("2.40");

// Decimal text with "." before the last three and the last six digits.
QString mitPunkten(int zahl) {
    QString t = QString::number(zahl);
    const int n = t.size();
    // Both places are counted from the original length, and the right dot goes in first so that it
    // does not shift the left one: 1234567 becomes 1234.567, then 1.234.567. Longer numbers get no
    // third dot.
    if (n >= 4) t.insert(n - 3, QLatin1Char('.'));
    if (n >= 7) t.insert(n - 6, QLatin1Char('.'));
    return t;
}

// A term of 0 yields no text at all, so a cell names only those of these terms that played a part.
QString fett(const char* name, int wert) {
    if (wert == 0) return QString();
    return QStringLiteral("<b> ") + QLatin1String(name) + QLatin1Char('=') + QString::number(wert) +
           QStringLiteral("</b>");
}
} // namespace

// arbeitsverzeichnis must end with a path separator, because speichern appends the file name
// directly. An empty one turns saving off.
HtmlBewertung::HtmlBewertung(bool schwarz, bool vorschlag, QString text, QString arbeitsverzeichnis)
    : fSchwarz(schwarz), fVorschlag(vorschlag), fText(std::move(text)),
      fArbeitsverzeichnis(std::move(arbeitsverzeichnis)) {}

QString HtmlBewertung::kopf() const {
    const QString farbe = fSchwarz ? QStringLiteral(" schwarz") : QStringLiteral(" weiß");
    const QString zusatz = fVorschlag ? QStringLiteral(" Vorschlag") : QStringLiteral(" ");
    QString s;
    s += QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\r\n");
    s += QStringLiteral("\"http://www.w3.org/TR/html4/loose.dtd\">\r\n");
    s += QStringLiteral("<html>\r\n<head>\r\n");
    s += QStringLiteral("<title>Bewertung") + farbe + QStringLiteral("</title>\r\n");
    s += QStringLiteral("</head>\r\n<body bgcolor=\"#EEFFEE\">\r\n");
    s += QStringLiteral("<h1><a href=\"") + webAdresse() +
         QStringLiteral("\" target=\"_blank\">Kormeta</a></h1>\r\n");
    s += QStringLiteral("<div style=\"margin-left:15px\">\r\n");
    s += QStringLiteral("<p>Erstellt von: ") +
         QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QLatin1Char(' ') +
         kVersion + QStringLiteral("; Zeit: ") +
         QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
         QStringLiteral("<br>\r\n");
    s += QStringLiteral("Farbe:") + farbe + zusatz + QLatin1Char(' ') + fText +
         QStringLiteral("</p>\r\n");
    return s;
}

// Makes one row per line of play and one cell per move. The rows are collected first, because the
// number of depth columns in the head is known only after the longest line.
QString HtmlBewertung::tabelleMinimax2(const QList<QList<BewerteterZug>>& zugfolgen) const {
    QString zeilen;
    int maxSpalten = 0;
    for (const QList<BewerteterZug>& folge : zugfolgen) {
        zeilen += QStringLiteral("<tr align='left'>");
        int c = 0;
        for (const BewerteterZug& b : folge) {
            ++c;
            maxSpalten = qMax(maxSpalten, c);
            const qint32* t = b.terme;
            // One non-zero value among these six terms is enough to colour the cell green.
            const bool gruen = t[Term::dr] || t[Term::ta] || t[Term::fek] || t[Term::bk] ||
                               t[Term::gf] || t[Term::gkr];
            const QString start =
                gruen ? QStringLiteral("<td bgcolor='#44FF44'>") : QStringLiteral("<td>");
            // The extra first cell, under "Summe", shows the value of the line's first move.
            if (c == 1)
                zeilen +=
                    QStringLiteral("<td>") + QString::number(b.zug.wert) + QStringLiteral("</td>");
            // A from square of 0 marks the end of a move list. It gets a cell with 0, which also
            // counts as a column, and closes the row.
            if (b.zug.von == 0) {
                zeilen += QStringLiteral("<td>0</td>");
                break;
            }
            const quint32 f = b.zug.flags;
            zeilen += start + feldName(zugVon(b.zug));
            if (f & ZugFlag::Schlag) zeilen += QLatin1Char('x');
            zeilen += feldName(b.zug.nach) + QLatin1Char(' ');
            // Mate goes before check, so a mating move shows only the star. A capture from e4 to
            // d5 with check reads "e4xd5 + ".
            if (f & ZugFlag::Matt)
                zeilen += QStringLiteral("* ");
            else if (f & ZugFlag::Schach)
                zeilen += QStringLiteral("+ ");
            if (f & ZugFlag::Patt) zeilen += QStringLiteral("P ");
            // W adds the move's own value and the GM term: 30 and -10 show as W=20, with the -10
            // repeated at the end of the cell.
            zeilen += QStringLiteral("W=") + QString::number(int(b.zug.wert) + t[Term::GM]);
            // Only the first two moves list their single terms; deeper ones show just W and the
            // closing value.
            if (c <= 2) {
                zeilen += fett("er", t[Term::er]);
                zeilen += QStringLiteral(" ww=") + QString::number(t[Term::ww]);
                zeilen += fett("dr", t[Term::dr]);
                zeilen += fett("ta", t[Term::ta]);
                zeilen += QStringLiteral(" be=") + QString::number(t[Term::be]);
                zeilen += fett("ngk", t[Term::ngk]);
                zeilen += fett("nek", t[Term::nek]);
                zeilen += fett("fek", t[Term::fek]);
                zeilen += fett("gf", t[Term::gf]);
                zeilen += fett("bk", t[Term::bk]);
                zeilen += fett("fi", t[Term::fi]);
                zeilen += fett("gkr", t[Term::gkr]);
                if (t[Term::zu] != 0)
                    zeilen += QStringLiteral(" zu=") + QString::number(t[Term::zu]);
            }
            // A move whose value comes from the table labels it H instead of GM and ends the row,
            // whatever follows in the list.
            const bool tabelle = f & ZugFlag::AusTabelle;
            zeilen += (tabelle ? QStringLiteral(" H=") : QStringLiteral(" GM=")) +
                      QString::number(t[Term::GM]) + QStringLiteral("</td>");
            if (tabelle) break;
        }
        zeilen += QStringLiteral("</tr>\n");
    }
    QString s = QStringLiteral(
        "<p><h2>Tabelle Minimax2 (Züge mit den besten Gegenzügen)</h2></p>\n<font face=\"courier "
        "new\" size=3>\n<table width=\"95%\" border=\"1\" style=\"margin-left:15px\">\n");
    s += QStringLiteral("<tr><th>Summe</th>");
    for (int i = 1; i <= maxSpalten; ++i)
        s += QStringLiteral("<th>Tiefe ") + QString::number(i) + QStringLiteral("</th>");
    s += QLatin1Char('\n');
    s += zeilen;
    s += QStringLiteral("</table>\n</font>\n");
    s += QStringLiteral(
        "<p>GM=GegnerMax Wert; W=GesamtwertZug; H=Hash; P=Patt; +=Schach; *=Gewonnen<br>"
        "be=Beweglichkeit; bk=Bauernkette; dr=Drohe; er=Eröffnung; fek=Fluchtfelder eig.Kö; "
        "fi=Finale (BauerKö.nach vorn); gf=Grundlinie Frei; gkr=Geg.Kö an Rand; "
        "nek=Nachbarf.Eig.Kö; ngk=Nachbarf.Geg.Kö; ta= Tausche; ww=WegWert; zu=Zufall</p>");
    return s;
}

// Each inner list holds the from square, the to square and then one count per depth, starting at
// index 2. summen keeps the total for index j in slot j - 1, and slot 0 stays reserved for the
// grand total.
QString HtmlBewertung::tabelleTiefen(const QList<QList<int>>& zugzahlen) const {
    QString zeilen;
    QList<qint64> summen{0};
    int maxIndex = 0;
    for (const QList<int>& zahlen : zugzahlen) {
        // A list without both squares names no move and is left out.
        if (zahlen.size() < 2) continue;
        zeilen += QStringLiteral("<tr align='right'><td>") + feldName(zahlen.at(0)) +
                  QLatin1Char('-') + feldName(zahlen.at(1)) + QStringLiteral("</td>");
        for (int j = 2; j < zahlen.size(); ++j) {
            // Grows the totals when a list reaches further than those before it. For j = 4 the
            // size becomes 4, so slot 3 exists when it is added to below.
            if (maxIndex < j) {
                while (summen.size() < j) summen.append(0);
                maxIndex = j;
            }
            zeilen += QStringLiteral("<td>") + mitPunkten(zahlen.at(j)) + QStringLiteral("</td>");
            summen[j - 1] += zahlen.at(j);
        }
        zeilen += QStringLiteral("</tr>\n");
    }
    // Counts of 20 and 400 in one row and 30 and 500 in another give column totals of 50 and 900;
    // slot 0 then receives 950.
    qint64 gesamt = 0;
    for (int i = 1; i < summen.size(); ++i) gesamt += summen.at(i);
    summen[0] = gesamt;
    zeilen += QStringLiteral("<tr align='right'>");
    // Slot 0 comes first, so the grand total stands under "Zug" and each column total under its
    // own depth. Without any counts maxIndex is 0 and the row stays empty.
    for (int i = 1; i <= maxIndex; ++i)
        zeilen +=
            QStringLiteral("<td>") + mitPunkten(int(summen.at(i - 1))) + QStringLiteral("</td>");
    zeilen += QStringLiteral("</tr>\n");

    QString s = QStringLiteral(
        "<p><h2>Anzahl Züge in den unterschiedlichen Tiefen2</h2></p>\n<font face=\"courier "
        "new\" size=3>\n<table width=\"95%\" border=\"1\" style=\"margin-left:15px\">\n"
        "<tr><th>Zug</th>");
    // The head starts at 2 because the counts do: index 2 of a list stands under "Tiefe 2".
    for (int i = 2; i <= maxIndex; ++i)
        s += QStringLiteral("<th>Tiefe ") + QString::number(i) + QStringLiteral("</th>");
    s += QStringLiteral("</tr>\n");
    s += zeilen;
    s += QStringLiteral("</table>\n</font>\n");
    return s;
}

QString HtmlBewertung::dateiName() const {
    // Black with a suggestion gives "Schach-Bewertung_sw_Vorschlag.html", White without one
    // "Schach-Bewertung_ws.html".
    return QStringLiteral("Schach-Bewertung") +
           (fSchwarz ? QStringLiteral("_sw") : QStringLiteral("_ws")) +
           (fVorschlag ? QStringLiteral("_Vorschlag") : QString()) + QStringLiteral(".html");
}

void HtmlBewertung::speichern(const QString& seite) const {
    // Without a writable working folder nothing is written (never into the current folder).
    if (fArbeitsverzeichnis.isEmpty()) return;
    // Written whole or not at all: a failed write keeps the previous page.
    QSaveFile datei(fArbeitsverzeichnis + dateiName());
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    {
        // The block ends the stream's life before commit, so it no longer refers to the file by
        // then.
        QTextStream aus(&datei);
        aus << seite << "\r\n"
            << QStringLiteral("<br>Nach jedem berechneten Zug müssen Sie im Browser den "
                              "Aktualisierungsbutton betätigen.\r\n")
            << "</p>\r\n"
            << "<br></div>\r\n";
        // The stream buffers its output; only after flushing does its status tell whether the text
        // reached the file.
        aus.flush();
        if (aus.status() != QTextStream::Ok) {
            datei.cancelWriting();
            return;
        }
    }
    // Until this call the text lies in a temporary file; commit puts it in place of the old page.
    datei.commit();
}
