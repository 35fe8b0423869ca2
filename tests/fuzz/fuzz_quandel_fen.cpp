// The second engine's position reader: any text is read without harm, and a position it
// accepts is one whose moves can be generated two plies deep.
#include "quandel.h"

#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > 4096) return -1;
    static const bool bereit = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        QuandelInitAngriffe();
        return true;
    }();
    (void)bereit;
    const QString fen = QString::fromUtf8(reinterpret_cast<const char*>(daten), int(groesse));
    bool schwarz = false;
    QuandelFenZusatz zusatz;
    FEN2BrettQua(&schwarz, fen, &zusatz);
    if (!QuandelNeueStellung(true, fen)) return 0;
    gQuandelPly = 0;
    QuandelPerft(2);
    return 0;
}
