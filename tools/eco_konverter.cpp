// Turns the opening data (tab-separated: ECO code, name, moves in standard notation)
// into the embedded opening list, replaying every line with the program's own rules.
// Usage: eco_konverter <output file> <a.tsv> ... <e.tsv>
#include "controller.h"
#include "globals.h"
#include "history.h"
#include "notation.h"
#include "pgn.h"

#include "meldedialog.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdio>

namespace {

// Replays opening rows from tab-separated files on one shared Controller and writes those that
// pass as an indented text list. Rows are first collected in a map by code, and only when all
// inputs are read does the output loop walk the codes A00 to E99. The order of the input files
// therefore matters only among rows of the same code, where an earlier row can become the parent
// of a later one. A row whose moves fail is reported and counted; the list is still written, but
// the exit code becomes 1.
struct Eroeffnung {
    QString code;
    QString name;
    QStringList zuege; // "e2e4" form
};

// Replays the moves; false with a reason when a move does not fit the position.
bool spieleNach(Controller& c, const QString& pgnZuege, QStringList& aus, QString& fehler) {
    PgnKopf kopf;
    Pgn::resetKopf(kopf, 0);
    kopf.zugtext = pgnZuege.trimmed() + QLatin1Char(' ');
    QList<Zug> zuege;
    Pgn* pgn = c.getPgn();
    // The returned text doubles as the status: empty means the moves were read, anything else is
    // the reason handed to the caller.
    fehler = pgn->ZuglisteAusPgn(kopf, zuege);
    if (!fehler.isEmpty()) return false;
    // The controller is reused for every row, so a new game has to begin before the first move, or
    // the moves would meet the position the previous row left behind.
    c.setStartFen(QString());
    c.neuesSpiel(0);
    bool schwarz = false;
    for (const Zug& gelesen : zuege) {
        Zug z = Pgn::zugFuerSeite(gelesen, schwarz);
        QString meldung, protokoll;
        bool ende = false;
        if (!c.bewegeFigur(z, Figur::Dame, 0, meldung, protokoll, ende)) {
            fehler = meldung;
            return false;
        }
        // Moves are appended as they succeed, so after a failure the list holds the part played so
        // far; the caller then drops the whole row.
        aus << (feldName(zugVon(z)) + feldName(z.nach)).toLower();
        schwarz = !schwarz;
    }
    return true;
}

// The depth is the number of earlier entries whose moves are a true prefix of this one. After
// "e2e4" and "e2e4 e7e5", the line "e2e4 e7e5 g1f3" gets 2; an entry of equal length adds nothing.
// The cap of 7 limits the indent to 21 spaces.
int ebeneVon(const QList<Eroeffnung>& vorher, const Eroeffnung& e) {
    int ebene = 0;
    for (const Eroeffnung& v : vorher) {
        if (v.zuege.size() < e.zuege.size() && e.zuege.mid(0, v.zuege.size()) == v.zuege) ++ebene;
    }
    return qMin(ebene, 7);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Keep the tool's settings away from the user's own, and print messages instead of asking.
    QStandardPaths::setTestModeEnabled(true);
    MeldeDialog::sTestAntwort = [](MeldeDialog&) { return 1; };
    if (argc < 3) {
        std::fprintf(stderr, "usage: eco_konverter <output> <tsv files...>\n");
        return 2;
    }
    Controller c;
    QMap<QString, QList<Eroeffnung>> abschnitte;
    int fehlerAnzahl = 0;
    for (int i = 2; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        QTextStream ein(&f);
        ein.setCodec("UTF-8");
        bool kopfzeile = true;
        while (!ein.atEnd()) {
            const QString zeile = ein.readLine();
            // The first line of each input file is column headings and is dropped unread.
            if (kopfzeile) {
                kopfzeile = false;
                continue;
            }
            const QStringList teile = zeile.split(QLatin1Char('\t'));
            if (teile.size() != 3) continue;
            Eroeffnung e;
            e.code = teile.at(0).trimmed();
            e.name = teile.at(1).trimmed();
            QString fehler;
            if (!spieleNach(c, teile.at(2), e.zuege, fehler)) {
                std::fprintf(stderr, "%s %s: %s\n", qPrintable(e.code), qPrintable(e.name),
                             qPrintable(fehler));
                ++fehlerAnzahl;
                continue;
            }
            // The list is plain ASCII and "1." must only start move lines.
            if (e.name.contains(QLatin1String("1.")) || e.code.size() != 3) {
                // Rows dropped here are reported but not counted, so they leave the exit code
                // alone.
                std::fprintf(stderr, "skipped %s %s\n", qPrintable(e.code), qPrintable(e.name));
                continue;
            }
            abschnitte[e.code].append(e);
        }
    }

    QByteArray text = "Chess ECO Codes 2\r\n\r\n";
    // Each of the 500 codes gets its heading even without entries. The number is padded to two
    // digits, so 7 under A gives "A07".
    for (QChar buchstabe : QStringLiteral("ABCDE")) {
        for (int n = 0; n < 100; ++n) {
            const QString code = buchstabe + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            text += "--- " + code.toLatin1() + " ---\r\n\r\n";
            // Starting afresh for each code keeps the nesting inside one section.
            QList<Eroeffnung> vorher;
            for (const Eroeffnung& e : abschnitte.value(code)) {
                const QByteArray einzug(3 * ebeneVon(vorher, e), ' ');
                QString name = e.name;
                // Our list is ASCII: transliterate the few letters outside it.
                name = name.normalized(QString::NormalizationForm_KD);
                QString ascii;
                // The decomposition splits an accented letter into base letter and mark, and this
                // filter drops the mark: "é" ends up as "e".
                for (QChar ch : name)
                    if (ch.unicode() < 128) ascii += ch;
                text += einzug + code.toLatin1() + ' ' + ascii.toLatin1() + "\r\n";
                text += einzug + "1." + e.zuege.join(QLatin1Char(' ')).toLatin1() + "\r\n";
                vorher.append(e);
            }
        }
    }
    text += "   ";
    QFile aus(QString::fromLocal8Bit(argv[1]));
    if (!aus.open(QIODevice::WriteOnly)) return 1;
    aus.write(text);
    std::fprintf(stderr, "errors %d\n", fehlerAnzahl);
    return fehlerAnzahl == 0 ? 0 : 1;
}
