// The settings reader over any file: it never aborts or hangs, every setting ends inside its
// range, and what it writes back reads the same and is not refused.
#include "einstellungen.h"
#include "fuzzhilfen.h"
#include "globals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

// Both limits belong to the range: a QuandelZeit of 99 passes below, 100 ends the run.
bool imBereich(int wert, int minimum, int maximum) {
    return wert >= minimum && wert <= maximum;
}

// Pins the limits that must hold after leseEinstellungen, whatever numbers the file contained; a
// limit changed in the reader has to change here too. AnzahlStarts alone has just a lower bound.
void pruefeBereiche(const Einstellungen& e) {
    fuzz::pruefe(imBereich(e.Sprache, -1, 3));
    fuzz::pruefe(imBereich(e.Brettdesign, 0, 1));
    fuzz::pruefe(imBereich(e.WerFaengtAn, 0, 2));
    fuzz::pruefe(e.AnzahlStarts >= 0);
    fuzz::pruefe(imBereich(e.StartEnde, 0, 12));
    fuzz::pruefe(imBereich(e.Zufall, 0, 100));
    fuzz::pruefe(imBereich(e.QuandelZeit, 1, 99));
    fuzz::pruefe(imBereich(e.Schwierigkeit, 1, 6));
    fuzz::pruefe(imBereich(e.Rundenzaehler, 0, 9999));
    // 16777215 is 2^24 - 1, Qt's largest widget size. The positions below may also be negative, as
    // for a window left of or above the main screen.
    fuzz::pruefe(imBereich(e.HauptfensterBreite, 0, 16777215));
    fuzz::pruefe(imBereich(e.HauptfensterHoehe, 0, 16777215));
    fuzz::pruefe(imBereich(e.HauptfensterPositionX, -16777215, 16777215));
    fuzz::pruefe(imBereich(e.HauptfensterPositionY, -16777215, 16777215));
}

// Compares field by field, so a setting missing from this list could get lost in writing without
// the run noticing.
bool gleich(const Einstellungen& a, const Einstellungen& b) {
    return a.AnzahlStarts == b.AnzahlStarts && a.StartEnde == b.StartEnde &&
           a.Schwierigkeit == b.Schwierigkeit && a.grosseSchrift == b.grosseSchrift &&
           a.Brettdesign == b.Brettdesign && a.markiereLetztenZug == b.markiereLetztenZug &&
           a.WerFaengtAn == b.WerFaengtAn && a.NameMensch1 == b.NameMensch1 &&
           a.NameMensch2 == b.NameMensch2 && a.Eroeffnung == b.Eroeffnung && a.Zufall == b.Zufall &&
           a.QuandelZeit == b.QuandelZeit && a.Sprache == b.Sprache &&
           a.HTML_Wertetabelle == b.HTML_Wertetabelle && a.PgnAutoLaden == b.PgnAutoLaden &&
           a.PgnLadeDateiname == b.PgnLadeDateiname &&
           a.PgnLadenAusAppVerzeichnis == b.PgnLadenAusAppVerzeichnis &&
           a.Rundenzaehler == b.Rundenzaehler && a.HinweisDatenverlust == b.HinweisDatenverlust &&
           a.HauptfensterPositionX == b.HauptfensterPositionX &&
           a.HauptfensterPositionY == b.HauptfensterPositionY &&
           a.HauptfensterBreite == b.HauptfensterBreite &&
           a.HauptfensterHoehe == b.HauptfensterHoehe;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    fuzz::anwendung();
    static const QString ordner = fuzz::datenordner() + QStringLiteral("/einstellungen/");
    static qint64 schritt = 0;
    QDir().mkpath(ordner);
    gArbeitsverzeichnis = ordner;
    gEinstellungenSchreibbar = true;
    const QString pfad = ordner + kEinstellungsDatei;
    {
        // The inner block closes the file before the reader opens it. The counter moves the file
        // time on by one second per input, so two inputs of equal size still count as different
        // files.
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(daten), qint64(groesse));
        // Flushed first, since buffered bytes written after setFileTime would replace the chosen
        // time.
        f.flush();
        // Qt reads a settings file again only when its size or time changed.
        f.setFileTime(QDateTime::fromMSecsSinceEpoch(++schritt * 1000),
                      QFileDevice::FileModificationTime);
    }
    leseEinstellungen();
    leseEinstellungsText(QStringLiteral("Update"), QStringLiteral("Server"), QString());
    pruefeBereiche(gEinstellungen);

    // Written back, the record reads the same, and the file is no longer refused.
    const Einstellungen gelesen = gEinstellungen;
    schreibeEinstellungen();
    // Back to the defaults, so that values still in memory cannot make the comparison pass; they
    // have to come from the file.
    gEinstellungen = Einstellungen();
    fuzz::pruefe(leseEinstellungen().isEmpty());
    fuzz::pruefe(gleich(gEinstellungen, gelesen));

    // A file left behind would be there for the next input. Hidden ones must be asked for, as QDir
    // leaves them out otherwise.
    for (const QString& rest : QDir(ordner).entryList(QDir::Files | QDir::System | QDir::Hidden))
        QFile::remove(ordner + rest);
    return 0;
}
