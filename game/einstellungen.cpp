#include "einstellungen.h"
#include "globals.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <cstring>
#include <limits>
#include <memory>

Einstellungen gEinstellungen;
bool& gStatuszeilenSichtbar = gEinstellungen.statuszeilenSichtbar;

namespace {

// Set when an unreadable file could not be moved aside: it is then neither read nor written,
// since Qt reads the whole file again before it writes.
bool sDateiGesperrt = false;

// A settings file holds a few hundred bytes; anything far larger is no file of ours.
constexpr qint64 kHoechstgroesse = 1 << 20;
// Qt's largest widget size; stored window geometry beyond it is no real geometry.
constexpr int kGroessteGeometrie = 16777215;
constexpr int kGroessterInt = std::numeric_limits<qint32>::max();

QString dateiPfad() {
    return gArbeitsverzeichnis + kEinstellungsDatei;
}

bool istHexZiffer(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexWert(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// Qt turns a value "@Variant(...)" into a QVariant with QDataStream, which trusts the counts
// inside: 22 bytes are enough to abort the program. We never write such values, so a file
// holding one is refused before Qt reads it. The scan decodes escapes the way Qt's INI reader
// does, so that no spelling of the mark slips through; a value starts after "=" or ",", and
// blanks and quotes are passed over anywhere, which errs on the side of finding a mark.
bool enthaeltVariante(const QByteArray& roh) {
    static const char marke[] = "@Variant(";
    constexpr int markeLaenge = int(sizeof(marke)) - 1;
    int passend = -1; // characters of the mark met since the last value start; -1 none
    const auto zeichen = [&passend](uint c) {
        if (passend >= 0) passend = c == uchar(marke[passend]) ? passend + 1 : -1;
        return passend == markeLaenge;
    };
    const int n = roh.size();
    int i = 0;
    while (i < n) {
        const char c = roh.at(i++);
        if (c == '=' || c == ',') {
            passend = 0;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '"') continue;
        if (c != '\\') {
            if (zeichen(uchar(c))) return true;
            continue;
        }
        if (i >= n) break;
        const char e = roh.at(i++);
        static const char einfach[] = "abfnrtv\"?'\\";
        static const char ersatz[] = "\a\b\f\n\r\t\v\"?'\\";
        const char* treffer = e != 0 ? std::strchr(einfach, e) : nullptr;
        uint wert = 0;
        if (treffer != nullptr) {
            wert = uchar(ersatz[treffer - einfach]);
        } else if (e == 'x') {
            if (i >= n || !istHexZiffer(roh.at(i))) continue; // a bare \x adds nothing
            while (i < n && istHexZiffer(roh.at(i)))
                wert = ((wert << 4) + hexWert(roh.at(i++))) & 0xffff;
        } else if (e >= '0' && e <= '7') {
            wert = uint(e - '0');
            while (i < n && roh.at(i) >= '0' && roh.at(i) <= '7')
                wert = ((wert << 3) + uint(roh.at(i++) - '0')) & 0xffff;
        } else {
            // A line continued with a backslash; any other escaped character is dropped.
            if ((e == '\n' || e == '\r') && i < n && (roh.at(i) == '\n' || roh.at(i) == '\r') &&
                roh.at(i) != e)
                ++i;
            continue;
        }
        if (zeichen(wert)) return true;
    }
    return false;
}

enum class Befund { Fehlt, Lesbar, Unlesbar };

// Whether Qt may be let at the file. A file that cannot be opened reads as all defaults,
// as before; it is no reason to move it.
Befund pruefeDatei(const QString& pfad) {
    const QFileInfo info(pfad);
    if (!info.exists() && !info.isSymLink()) return Befund::Fehlt;
    // A FIFO would block the start for good, a device never ends.
    if (!info.isFile() || info.size() > kHoechstgroesse) return Befund::Unlesbar;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return Befund::Lesbar;
    const QByteArray roh = datei.read(kHoechstgroesse + 1);
    if (roh.size() > kHoechstgroesse || enthaeltVariante(roh)) return Befund::Unlesbar;
    QSettings s(pfad, QSettings::IniFormat);
    return s.status() == QSettings::FormatError ? Befund::Unlesbar : Befund::Lesbar;
}

// Renames the file beside itself, never over an earlier one; the new path, or empty.
QString legeBeiseite(const QString& pfad) {
    for (int n = 1; n < 100; ++n) {
        const QString ziel =
            pfad + QStringLiteral(".defekt") + (n > 1 ? QStringLiteral(".%1").arg(n) : QString());
        if (QFileInfo::exists(ziel) || QFileInfo(ziel).isSymLink()) continue;
        return QFile::rename(pfad, ziel) ? ziel : QString();
    }
    return QString();
}

// Not in the language files (their set of numbers is fixed), and the language itself is one
// of the settings lost, so the notice speaks German and English.
QString beiseiteText(const QString& pfad, const QString& ziel) {
    if (!ziel.isEmpty())
        return QStringLiteral("Die Einstellungsdatei war nicht lesbar und wurde beiseitegelegt: "
                              "%1\nEs gelten die Standardeinstellungen.\n\n"
                              "The settings file could not be read and was moved aside: %1\n"
                              "The default settings apply.")
            .arg(ziel);
    return QStringLiteral("Die Einstellungsdatei %1 ist nicht lesbar und lässt sich nicht "
                          "beiseitelegen. Es gelten die Standardeinstellungen; Änderungen werden "
                          "nicht gespeichert.\n\n"
                          "The settings file %1 cannot be read nor moved aside. The default "
                          "settings apply; changes are not saved.")
        .arg(pfad);
}

// Qt's settings, or nothing at all while the file is locked (every key then reads missing).
class Leser {
public:
    explicit Leser(const QString& pfad) {
        if (!pfad.isEmpty()) fSettings = std::make_unique<QSettings>(pfad, QSettings::IniFormat);
    }
    void beginGroup(const QString& gruppe) {
        if (fSettings) fSettings->beginGroup(gruppe);
    }
    void endGroup() {
        if (fSettings) fSettings->endGroup();
    }
    QVariant value(const QString& key) const {
        return fSettings ? fSettings->value(key) : QVariant();
    }

private:
    std::unique_ptr<QSettings> fSettings;
};

// INI values are texts; anything else (a list, a byte array, a rectangle) is the wrong type.
// Numbers and bools are what Qt keeps in memory of a value this program wrote itself.
bool istText(const QVariant& v) {
    switch (v.userType()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A whole number in [minimum, maximum], else the default. A text that is no whole number
// reads as 0, which then has to lie in the range too.
int leseInt(Leser& s, const char* key, int standard, int minimum, int maximum) {
    const QVariant v = s.value(QLatin1String(key));
    if (!istText(v)) return standard;
    const QString text = v.toString().trimmed();
    static const QRegularExpression ganzeZahl(QStringLiteral("^[+-]?[0-9]+$"));
    qint64 n = 0;
    if (ganzeZahl.match(text).hasMatch()) {
        bool ok = false;
        n = text.toLongLong(&ok);
        if (!ok) return standard; // beyond even 64 bits
    }
    return n >= minimum && n <= maximum ? int(n) : standard;
}

bool leseBool(Leser& s, const char* key, bool standard) {
    const QVariant v = s.value(QLatin1String(key));
    return istText(v) ? v.toBool() : standard;
}

// A text written with commas and without quotes comes back from Qt as a list; its parts are
// joined again, as the person wrote them.
QString leseText(Leser& s, const QString& key, const QString& standard) {
    const QVariant v = s.value(key);
    if (istText(v)) return v.toString();
    if (v.userType() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return standard;
}

QString leseText(Leser& s, const char* key, const QString& standard) {
    return leseText(s, QLatin1String(key), standard);
}

} // namespace

QString standardName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty()) name = QStringLiteral("Human");
    return name.simplified().left(20);
}

QString leseEinstellungen() {
    Einstellungen& e = gEinstellungen;
    const QString pfad = dateiPfad();
    QString hinweis;
    sDateiGesperrt = false;
    if (pruefeDatei(pfad) == Befund::Unlesbar) {
        const QString ziel = legeBeiseite(pfad);
        sDateiGesperrt = ziel.isEmpty();
        hinweis = beiseiteText(pfad, ziel);
    }
    Leser s(sDateiGesperrt ? QString() : pfad);

    s.beginGroup(QStringLiteral("AppInfos"));
    e.HauptfensterPositionX =
        leseInt(s, "HauptfensterPositionX", 20, -kGroessteGeometrie, kGroessteGeometrie);
    e.HauptfensterPositionY =
        leseInt(s, "HauptfensterPositionY", 50, -kGroessteGeometrie, kGroessteGeometrie);
    e.HauptfensterBreite = leseInt(s, "HauptfensterBreite", 950, 0, kGroessteGeometrie);
    e.HauptfensterHoehe = leseInt(s, "HauptfensterHoehe", 692, 0, kGroessteGeometrie);
    s.endGroup();

    s.beginGroup(QStringLiteral("Allgemein"));
    e.Sprache = leseInt(s, "Sprache", gEinstellungenSchreibbar ? -1 : 0, -1, 3);
    e.NameMensch1 = leseText(s, "NameMensch1", standardName());
    e.NameMensch2 = leseText(s, "NameMensch2", QStringLiteral("Human"));
    e.grosseSchrift = leseBool(s, "grosseSchrift", false);
    e.Brettdesign = leseInt(s, "Brettdesign", 1, 0, 1);
    e.markiereLetztenZug = leseBool(s, "markiereLetztenZug", true);
    e.WerFaengtAn = leseInt(s, "WerFaengtAn", 2, 0, 2);
    e.AnzahlStarts = leseInt(s, "AnzahlStarts", 0, 0, kGroessterInt);
    s.endGroup();

    s.beginGroup(QStringLiteral("Bewertung"));
    e.StartEnde = leseInt(s, "StartEnde", 7, 0, 12);
    e.Eroeffnung = leseBool(s, "Eroeffnung", true);
    e.Zufall = leseInt(s, "Zufall", 30, 0, 100);
    e.QuandelZeit = leseInt(s, "QuandelZeit", 7, 1, 99);
    e.HTML_Wertetabelle = leseBool(s, "HTML_Wertetabelle", false);
    e.Schwierigkeit = leseInt(s, "Schwierigkeit", 3, 1, 6);
    s.endGroup();

    s.beginGroup(QStringLiteral("Dateien"));
    e.PgnAutoLaden = leseBool(s, "PgnAutoLaden", true);
    e.HinweisDatenverlust = leseBool(s, "HinweisDatenverlust", true);
    e.PgnLadenAusAppVerzeichnis = leseBool(s, "PgnLadenAusAppVerzeichnis", true);
    e.PgnLadeDateiname = leseText(s, "PgnLadeDateiname", QString());
    e.Rundenzaehler = leseInt(s, "Rundenzaehler", 0, 0, 9999);
    s.endGroup();

    // Not written by schreibeEinstellungen, so the file never gains a copy in clear.
    // An empty entry keeps the built-in key rather than ciphering with none.
    const Einstellungen standard;
    const auto leseSchluessel = [&s](const char* key, const QString& eingebaut) {
        const QString wert = leseText(s, key, eingebaut);
        return wert.isEmpty() ? eingebaut : wert;
    };
    s.beginGroup(QStringLiteral("Chiffre"));
    e.TextSchluessel = leseSchluessel("TextSchluessel", standard.TextSchluessel);
    e.SchluesselKonstante = leseSchluessel("SchluesselKonstante", standard.SchluesselKonstante);
    s.endGroup();
    return hinweis;
}

void schreibeEinstellungen() {
    if (!gEinstellungenSchreibbar || sDateiGesperrt) return;
    // Qt reads a file changed on disk again before it writes; one made unreadable meanwhile
    // (by hand, by another program) is set aside first.
    const QString pfad = dateiPfad();
    if (pruefeDatei(pfad) == Befund::Unlesbar && legeBeiseite(pfad).isEmpty()) return;
    QSettings s(pfad, QSettings::IniFormat);
    const Einstellungen& e = gEinstellungen;

    s.beginGroup(QStringLiteral("Allgemein"));
    s.setValue(QStringLiteral("Sprache"), e.Sprache);
    s.setValue(QStringLiteral("NameMensch1"), e.NameMensch1);
    s.setValue(QStringLiteral("NameMensch2"), e.NameMensch2);
    s.setValue(QStringLiteral("grosseSchrift"), e.grosseSchrift);
    s.setValue(QStringLiteral("Brettdesign"), e.Brettdesign);
    s.setValue(QStringLiteral("markiereLetztenZug"), e.markiereLetztenZug);
    s.setValue(QStringLiteral("WerFaengtAn"), e.WerFaengtAn);
    s.setValue(QStringLiteral("AnzahlStarts"), e.AnzahlStarts);
    s.endGroup();

    s.beginGroup(QStringLiteral("Bewertung"));
    s.setValue(QStringLiteral("StartEnde"), e.StartEnde);
    s.setValue(QStringLiteral("Eroeffnung"), e.Eroeffnung);
    s.setValue(QStringLiteral("Zufall"), e.Zufall);
    s.setValue(QStringLiteral("QuandelZeit"), e.QuandelZeit);
    s.setValue(QStringLiteral("HTML_Wertetabelle"), e.HTML_Wertetabelle);
    s.setValue(QStringLiteral("Schwierigkeit"), e.Schwierigkeit);
    s.endGroup();

    s.beginGroup(QStringLiteral("Dateien"));
    s.setValue(QStringLiteral("PgnAutoLaden"), e.PgnAutoLaden);
    s.setValue(QStringLiteral("HinweisDatenverlust"), e.HinweisDatenverlust);
    s.setValue(QStringLiteral("PgnLadenAusAppVerzeichnis"), e.PgnLadenAusAppVerzeichnis);
    s.setValue(QStringLiteral("PgnLadeDateiname"), e.PgnLadeDateiname);
    s.setValue(QStringLiteral("Rundenzaehler"), e.Rundenzaehler);
    s.endGroup();

    s.beginGroup(QStringLiteral("AppInfos"));
    s.setValue(QStringLiteral("HauptfensterPositionX"), e.HauptfensterPositionX);
    s.setValue(QStringLiteral("HauptfensterPositionY"), e.HauptfensterPositionY);
    s.setValue(QStringLiteral("HauptfensterBreite"), e.HauptfensterBreite);
    s.setValue(QStringLiteral("HauptfensterHoehe"), e.HauptfensterHoehe);
    s.endGroup();
    s.sync();
}

QString leseEinstellungsText(const QString& gruppe, const QString& schluessel,
                             const QString& standard) {
    const QString pfad = dateiPfad();
    if (sDateiGesperrt || pruefeDatei(pfad) != Befund::Lesbar) return standard;
    Leser s(pfad);
    s.beginGroup(gruppe);
    return leseText(s, schluessel, standard);
}
