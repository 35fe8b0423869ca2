// kormeta-bench search: the own engine's search at a fixed depth, or the engine task of a level.
#include "befehle.h"
#include "fenstellung.h"
#include "kmengine.h"
#include "notation.h"
#include "thrtiefe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <memory>

#ifndef KORMETA_BENCH_DIR
// Used when the build defines no folder for the suite.
#define KORMETA_BENCH_DIR "."
#endif

namespace {
// Outcome of one fixed-depth search. The defaults are what a caller gets when the FEN was refused.
struct Ergebnis {
    Zug zug;
    int wert = 0;
    quint64 knoten = 0;
    qint64 ms = 0;
};

// Splits a FEN into the parts the engine takes one by one: board, side to move, castling rights
// and last move. When it returns false, board, rights and last move are left as the caller set
// them.
bool lies(const QString& text, Brett& brett, bool& schwarz, quint32& rechte, Zug& letzter) {
    FenStellung fen;
    if (fen.leseFen(&schwarz, text) != 0) return false;
    fen.holeBrett(brett);
    rechte = fen.rochaden();
    letzter = fen.letzterZug();
    return true;
}

// One pass at a fixed depth without randomness or time cut, so that the node count is a
// fingerprint of the search.
Ergebnis sucheTiefe(const QString& fenText, int tiefe, bool* ok) {
    Ergebnis e;
    Brett brett;
    bool schwarz = false;
    quint32 rechte = 0;
    Zug letzter;
    *ok = lies(fenText, brett, schwarz, rechte, letzter);
    if (!*ok) return e;
    auto engine = std::make_unique<KmEngine>();
    QElapsedTimer uhr;
    // The clock starts after the engine object is built but covers its setup, so ms holds a little
    // more than the search itself.
    uhr.start();
    engine->setzePhase(false, false);
    // Randomness must be off here, or equal searches could give different moves and node counts.
    engine->setzeZufall(0);
    engine->setzeRochaden(rechte);
    engine->setzeBrett(brett);
    engine->setzeTiefe(tiefe);
    engine->bereiteBewertungVor();
    engine->init(letzter, 1 << 30, 3);
    bool matt = false;
    int wert = 0;
    engine->suche(schwarz, 0, &matt, &wert, -20000);
    e.ms = uhr.elapsed();
    Zug liste[kZuglisteGroesse];
    engine->getZugliste(liste);
    e.zug = liste[0];
    // A first entry with from square 0 means that the list holds no move; then the value that
    // suche() wrote is taken instead.
    e.wert = liste[0].von != 0 ? liste[0].wert : wert;
    // Moves tried: the root's plus every depth's count of every root move.
    e.knoten = quint64(engine->ebene(1).knoten);
    // The first two entries of each list are left out of the sum: a list of 5, 7, 30, 900 adds
    // 930.
    for (const QList<int>& zahlen : engine->getZugzahlen())
        for (int j = 2; j < zahlen.size(); ++j) e.knoten += quint64(zahlen.at(j));
    return e;
}

QString text(const Zug& z) {
    return zugText(zugWort(z), 0);
}

// Returns the exit code for wrong usage so that callers can end with it directly.
int nutzung() {
    std::fprintf(stderr, "usage: kormeta-bench search --depth D (\"<FEN>\" | --suite)\n"
                         "       kormeta-bench search --level L (\"<FEN>\" | --suite)\n");
    return 2;
}

// Runs one FEN or the whole suite. A bad FEN stops the suite with exit code 1, so printed totals
// always cover every position and stay comparable between runs.
int tiefenBefehl(int tiefe, const QStringList& rest) {
    if (rest.size() == 1 && rest.at(0) == QLatin1String("--suite")) {
        const QStringList fens = suiteStellungen();
        if (fens.isEmpty()) {
            std::fprintf(stderr, "suite.fen not found in %s\n", KORMETA_BENCH_DIR);
            return 1;
        }
        quint64 knoten = 0;
        qint64 ms = 0;
        for (const QString& fen : fens) {
            bool ok = false;
            const Ergebnis e = sucheTiefe(fen, tiefe, &ok);
            if (!ok) {
                std::fprintf(stderr, "bad FEN in suite: %s\n", qPrintable(fen));
                return 1;
            }
            std::printf("%-6s %6d %12llu %8lld  %s\n", qPrintable(text(e.zug)), e.wert,
                        (unsigned long long)e.knoten, (long long)e.ms, qPrintable(fen));
            knoten += e.knoten;
            ms += e.ms;
        }
        // The rate is taken from the summed nodes and times, so long searches weigh more than
        // short ones.
        std::printf("positions %d\nnodes %llu\nms %lld\nnps %llu\n", int(fens.size()),
                    (unsigned long long)knoten, (long long)ms,
                    (unsigned long long)(knoten * 1000 / quint64(ms > 0 ? ms : 1)));
        return 0;
    }
    // Extra words after the FEN are turned down here, since the caller checks only for a minimum
    // of arguments.
    if (rest.size() != 1) return nutzung();
    bool ok = false;
    const Ergebnis e = sucheTiefe(rest.at(0), tiefe, &ok);
    if (!ok) {
        std::printf("error bad FEN\n");
        return 1;
    }
    std::printf("move %s\nvalue %d\nnodes %llu\nms %lld\nnps %llu\n", qPrintable(text(e.zug)),
                e.wert, (unsigned long long)e.knoten, (long long)e.ms,
                (unsigned long long)(e.knoten * 1000 / quint64(e.ms > 0 ? e.ms : 1)));
    return 0;
}

// The engine task as the program runs it: randomness 30 (the setting's default), no report.
bool stufeLaufen(const QString& fenText, int stufe, QString* ergebnis, qint64* ms) {
    Brett brett;
    bool schwarz = false;
    quint32 rechte = 0;
    Zug letzter;
    if (!lies(fenText, brett, schwarz, rechte, letzter)) return false;
    // The game's last move carries the check mark when it gave check.
    {
        // A separate engine looks for the check; the block ends its life before the timed task
        // starts.
        KmEngine probe;
        probe.setzeBrett(brett);
        for (int f : gFelderListe) {
            // The black king is stored as a positive number and the white one as a negative, so
            // this finds the king of the side to move. The attack is then asked for the other
            // side.
            if (brett[f] != (schwarz ? Figur::Koenig : -Figur::Koenig)) continue;
            bool schach = false;
            probe.feldAngegriffen(!schwarz, f, &schach);
            if (schach) letzter.flags |= ZugFlag::Schach;
        }
    }
    KmVorgaben vorgaben;
    vorgaben.schwierigkeit = stufe;
    vorgaben.zufall = 30;
    ThrTiefe tiefe;
    QElapsedTimer uhr;
    uhr.start();
    // The task hands back a future, and result() blocks until it is done. The time therefore runs
    // from the start of the task to its answer, without the check probe above.
    QFuture<QString> zukunft =
        tiefe.berechneKmZug(schwarz, false, ThrTiefe::paket(brett, letzter, rechte), vorgaben);
    *ergebnis = zukunft.result();
    *ms = uhr.elapsed();
    return true;
}

// Takes its own copy, so sorting leaves the caller's order alone. With an even count it gives the
// upper of the two middle values: 10, 20, 30, 40 give 30. An empty list gives zero for numbers.
template <typename T> T median(QVector<T> v) {
    if (v.isEmpty()) return T();
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Runs the engine task of one level on a single FEN or on the suite. The suite reports medians,
// which a single slow position hardly moves, and the longest time beside them.
int stufenBefehl(int stufe, const QStringList& rest) {
    if (rest.size() == 1 && rest.at(0) == QLatin1String("--suite")) {
        const QStringList fens = suiteStellungen();
        if (fens.isEmpty()) {
            std::fprintf(stderr, "suite.fen not found in %s\n", KORMETA_BENCH_DIR);
            return 1;
        }
        QVector<qint64> zeiten;
        QVector<int> tiefen;
        for (const QString& fen : fens) {
            QString ergebnis;
            qint64 ms = 0;
            if (!stufeLaufen(fen, stufe, &ergebnis, &ms)) {
                std::fprintf(stderr, "bad FEN in suite: %s\n", qPrintable(fen));
                return 1;
            }
            // Field 12, counted from 0, carries the depth after one leading character and before
            // the first space: "x7 abc" gives 7. A missing field or other text gives depth 0.
            const QString info = ergebnis.split(QLatin1Char('|')).value(12);
            tiefen.append(info.mid(1).section(QLatin1Char(' '), 0, 0).toInt());
            zeiten.append(ms);
            std::printf("%8lld  %s  %s\n", (long long)ms, qPrintable(ergebnis), qPrintable(fen));
        }
        // Each position has added a time by now and an empty suite has returned above, so
        // max_element() finds an entry to point at.
        std::printf("level %d\nmedian ms %lld\nmax ms %lld\nmedian depth %d\n", stufe,
                    (long long)median(zeiten),
                    (long long)*std::max_element(zeiten.begin(), zeiten.end()), median(tiefen));
        return 0;
    }
    if (rest.size() != 1) return nutzung();
    QString ergebnis;
    qint64 ms = 0;
    if (!stufeLaufen(rest.at(0), stufe, &ergebnis, &ms)) {
        std::printf("error bad FEN\n");
        return 1;
    }
    std::printf("%s\nms %lld\n", qPrintable(ergebnis), (long long)ms);
    return 0;
}

// Expects the kind of search, its number and then at least one more argument, in this order.
int sucheBefehl(const QStringList& eingabe) {
    QStringList args = eingabe;
    if (args.size() < 3) return nutzung();
    const QString art = args.takeFirst();
    bool ok = false;
    const int zahl = args.takeFirst().toInt(&ok);
    if (!ok) return nutzung();
    // A number outside the range of its kind, such as --level 6, matches neither line and ends in
    // the usage text.
    if (art == QLatin1String("--depth") && zahl >= 1 && zahl <= 16) return tiefenBefehl(zahl, args);
    if (art == QLatin1String("--level") && zahl >= 1 && zahl <= 5) return stufenBefehl(zahl, args);
    return nutzung();
}

BefehlAnmeldung anmeldung("search", sucheBefehl);
} // namespace
