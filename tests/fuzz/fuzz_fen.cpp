// The FEN record as the clipboard import and a game's FEN tag meet it: any text is read
// without harm, a position read is written back and reads the same, and the Controller takes
// it and lists its moves.
#include "fenstellung.h"
#include "fuzzhilfen.h"
#include "globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > 4096) return -1;
    Controller& c = fuzz::controller();
    const QString fen = fuzz::alsText(daten, groesse);
    FenStellung f;
    bool schwarz = false;
    const int r = f.leseFen(&schwarz, fen);
    if (r != 0) return 0;

    Brett brett;
    f.holeBrett(brett);
    const QString geschrieben =
        f.schreibeFen(schwarz, f.rochaden(), f.letzterZug(), f.halbzugZaehler(), f.zugNummer());
    FenStellung wieder;
    bool schwarzWieder = false;
    fuzz::pruefe(wieder.leseFen(&schwarzWieder, geschrieben) == 0);
    fuzz::pruefe(schwarzWieder == schwarz);
    fuzz::pruefe(wieder.schreibeFen(schwarzWieder, wieder.rochaden(), wieder.letzterZug(),
                                    wieder.halbzugZaehler(), wieder.zugNummer()) == geschrieben);

    c.setStartFen(QString());
    if (c.setFen(fen) == 0) {
        c.generiereZuege(c.getAmZug() != 0);
        QString zurueck;
        c.getFen(c.getAmZug() != 0, zurueck);
    }
    return 0;
}
