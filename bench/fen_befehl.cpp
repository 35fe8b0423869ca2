/*
 * Parses a FEN and prints it again from the parsed state, so input and output can be compared. A
 * refused FEN prints its error number and exits with 1, wrong usage exits with 2.
 */
#include "befehle.h"
#include "fenstellung.h"

#include <cstdio>

namespace {
int fenBefehl(const QStringList& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: kormeta-bench fen \"<FEN>\"\n");
        return 2;
    }
    FenStellung fen;
    bool schwarz = false;
    const int r = fen.leseFen(&schwarz, args.at(0));
    if (r != 0) {
        std::printf("error %d\n", r);
        return 1;
    }
    const QString aus = fen.schreibeFen(schwarz, fen.rochaden(), fen.letzterZug(),
                                        fen.halbzugZaehler(), fen.zugNummer());
    std::printf("%s\n", aus.toUtf8().constData());
    return 0;
}

BefehlAnmeldung anmeldung("fen", fenBefehl);
} // namespace
