// kormeta-bench pgn: reads a PGN file and replays every game through the Controller.
#include "befehle.h"
#include "controller.h"
#include "controller_start.h"
#include "globals.h"
#include "pgn.h"
#include "pgndatei.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Plays the read moves from the game's start; each move gets its side, and Black's
// castling moves to the eighth rank. Gives the half-moves played, or -1 with the text.
int spieleNach(Controller& c, const PgnKopf& kopf, const QList<Zug>& zuege, QString& fehler) {
    c.setStartFen(QString());
    if (!kopf.fen.isEmpty() && c.setFen(kopf.fen) != 0) {
        fehler = QStringLiteral("FEN refused: ") + kopf.fen;
        return -1;
    }
    c.neuesSpiel(0);
    bool schwarz = c.getAmZug() != 0;
    int n = 0;
    for (Zug gelesen : zuege) {
        Zug z = Pgn::zugFuerSeite(gelesen, schwarz);
        QString meldung;
        QString protokoll;
        bool ende = false;
        if (!c.bewegeFigur(z, 1100, 0, meldung, protokoll, ende)) {
            fehler = QStringLiteral("half-move %1: %2").arg(n + 1).arg(meldung);
            return -1;
        }
        ++n;
        schwarz = !schwarz;
    }
    return n;
}

// What the load dialog does before it shows the table: read the file, split it into games
// and read their tags.
int listeBefehl(const QString& pfad) {
    QElapsedTimer uhr;
    uhr.start();
    PgnDatei datei;
    QString fehler;
    if (!PgnDatei::lese(pfad, datei, fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    Pgn pgn;
    QList<PgnKopf> partien;
    if (!pgn.PartienAusPgn(datei.text, partien, false)) {
        std::fprintf(stderr, "no PGN game in %s\n", qPrintable(pfad));
        return 1;
    }
    const qint64 ms = uhr.elapsed();
    std::printf("games %d\n", int(partien.size()));
    std::printf("ms %lld\n", ms);
    return 0;
}

int pgnBefehl(const QStringList& args) {
    if (args.size() == 2 && args.at(0) == QLatin1String("--list")) return listeBefehl(args.at(1));
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: kormeta-bench pgn [--list] <file>\n");
        return 2;
    }
    // Read as the program reads a game file: bytes decoded as UTF-8, or as Latin-1.
    PgnDatei datei;
    QString lesefehler;
    if (!PgnDatei::lese(args.at(0), datei, lesefehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(lesefehler));
        return 1;
    }
    const QString inhalt = datei.text;

    QTemporaryDir daten;
    if (!bereiteControllerVor(daten)) return 1;
    Controller controller;
    Pgn* pgn = controller.getPgn();

    QElapsedTimer uhr;
    uhr.start();
    QString text = inhalt;
    QList<PgnKopf> partien;
    if (!pgn->PartienAusPgn(text, partien)) {
        std::fprintf(stderr, "no PGN game in %s\n", qPrintable(args.at(0)));
        return 1;
    }
    qint64 halbzuege = 0;
    int fehlerhaft = 0;
    for (int i = 0; i < partien.size(); ++i) {
        QList<Zug> zuege;
        QString fehler = pgn->ZuglisteAusPgn(partien.at(i), zuege);
        const int n = fehler.isEmpty() ? spieleNach(controller, partien.at(i), zuege, fehler) : -1;
        if (n < 0) {
            ++fehlerhaft;
            std::fprintf(stderr, "game %d: %s\n", i + 1, qPrintable(fehler));
            continue;
        }
        halbzuege += n;
    }
    const qint64 ms = uhr.elapsed();
    std::printf("games %d\n", int(partien.size()));
    std::printf("plies %lld\n", halbzuege);
    std::printf("ms %lld\n", ms);
    std::printf("rate %.0f\n", ms > 0 ? halbzuege * 1000.0 / ms : 0.0);
    return fehlerhaft == 0 ? 0 : 1;
}

BefehlAnmeldung anmeldung("pgn", pgnBefehl);
} // namespace
