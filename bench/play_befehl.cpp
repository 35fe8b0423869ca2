// kormeta-bench play: plays moves through the Controller as a game does and tells the
// verdict of the rules.
#include "befehle.h"
#include "controller.h"
#include "controller_start.h"
#include "fenstellung.h"
#include "kmengine.h"
#include "notation.h"

#include <QTemporaryDir>
#include <cstdio>

namespace {

// The piece a promotion letter asks for; 0 for none, -1 for a letter that is no piece.
int wandlungAusBuchstabe(QChar c) {
    switch (c.toLower().unicode()) {
    case 'q':
        return Figur::Dame;
    case 'r':
        return Figur::Turm;
    case 'b':
        return Figur::Laeufer;
    case 'n':
        return Figur::Springer;
    default:
        return -1;
    }
}

// A move in coordinate form ("e2e4", "e7e8q") for the side to move; false when the text
// is no such move or names a promotion piece for a move that promotes nothing.
bool leseZug(const QString& text, bool schwarz, const Brett& brett, Zug& zug, int& figur) {
    if (text.size() != 4 && text.size() != 5) return false;
    int von = -1;
    int nach = -1;
    if (!feldNummer(text.mid(0, 2), &von) || !feldNummer(text.mid(2, 2), &nach)) return false;
    const bool wandlung =
        qAbs(brett[von]) == Figur::Bauer && (nach / 10 == 2 || nach / 10 == 9);
    figur = Figur::Dame;
    if (text.size() == 5) {
        figur = wandlungAusBuchstabe(text.at(4));
        if (figur < 0 || !wandlung) return false;
    }
    zug = Zug();
    zug.von = qint8(von);
    zug.nach = quint8(nach);
    zug.flags = schwarz ? quint32(ZugFlag::Schwarz) : 0u;
    return true;
}

// The state of the game before any move: only the lack of a legal move ends it then.
const char* startZustand(Controller& c, bool schwarz) {
    if (c.generiereZuege(schwarz)) return "ongoing";
    Brett b;
    c.getBrett(b.data());
    int koenig = 0;
    for (int f : gFelderListe)
        if (b[f] == (schwarz ? Figur::Koenig : -Figur::Koenig)) koenig = f;
    KmEngine e;
    e.setzeBrett(b);
    bool schach = false;
    e.feldAngegriffen(!schwarz, koenig, &schach);
    return schach ? "checkmate" : "stalemate";
}

const char* zustandNachZug(const Controller& c, const Zug& letzter) {
    if (letzter.flags & ZugFlag::Matt) return "checkmate";
    if (letzter.flags & ZugFlag::Patt) return "stalemate";
    switch (c.remisArt()) {
    case Controller::RemisArt::Material:
        return "draw-material";
    case Controller::RemisArt::FuenfzigZuege:
        return "draw-fifty";
    case Controller::RemisArt::Wiederholung:
        return "draw-repetition";
    case Controller::RemisArt::Keine:
        break;
    }
    return "ongoing";
}

int playBefehl(const QStringList& argumente) {
    QStringList args = argumente;
    QString startFen;
    const int f = args.indexOf(QStringLiteral("--fen"));
    if (f >= 0) {
        if (f + 1 >= args.size()) {
            std::fprintf(stderr, "usage: kormeta-bench play [--fen \"<FEN>\"] <move>...\n");
            return 2;
        }
        startFen = args.at(f + 1);
        args.erase(args.begin() + f, args.begin() + f + 2);
    }

    QTemporaryDir daten;
    if (!bereiteControllerVor(daten)) return 1;
    Controller c;
    c.setStartFen(QString());
    if (!startFen.isEmpty()) {
        const int r = c.setFen(startFen);
        if (r != 0) {
            std::fprintf(stderr, "FEN refused: %d\n", r);
            return 2;
        }
    }
    c.neuesSpiel(0);

    bool schwarz = c.getAmZug() != 0;
    const char* zustand = startZustand(c, schwarz);
    bool ende = qstrcmp(zustand, "ongoing") != 0;
    int gespielt = 0;
    int abgelehnt = 0;
    for (const QString& text : args) {
        Brett b;
        c.getBrett(b.data());
        Zug z;
        int figur = 0;
        QString meldung;
        QString protokoll;
        if (ende || !leseZug(text, schwarz, b, z, figur) ||
            !c.bewegeFigur(z, figur, 0, meldung, protokoll, ende)) {
            abgelehnt = gespielt + 1;
            break;
        }
        ++gespielt;
        schwarz = !schwarz;
        zustand = zustandNachZug(c, z);
    }

    QString fen;
    c.getFen(schwarz, fen);
    std::printf("moves %d\n", gespielt);
    std::printf("state %s\n", zustand);
    std::printf("fen %s\n", fen.toUtf8().constData());
    if (abgelehnt > 0) {
        std::printf("refused %d\n", abgelehnt);
        return 1;
    }
    return 0;
}

BefehlAnmeldung anmeldung("play", playBefehl);
} // namespace
