#include "einstellungen.h"
#include "globals.h"

#include <QSettings>

Einstellungen gEinstellungen;
bool& gStatuszeilenSichtbar = gEinstellungen.statuszeilenSichtbar;

namespace {

QString dateiPfad() {
    return gArbeitsverzeichnis + kEinstellungsDatei;
}

int leseInt(QSettings& s, const char* key, int standard) {
    const QVariant v = s.value(QLatin1String(key));
    if (!v.isValid()) return standard;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool leseBool(QSettings& s, const char* key, bool standard) {
    const QVariant v = s.value(QLatin1String(key));
    return v.isValid() ? v.toBool() : standard;
}

QString leseText(QSettings& s, const char* key, const QString& standard) {
    const QVariant v = s.value(QLatin1String(key));
    return v.isValid() ? v.toString() : standard;
}

} // namespace

QString standardName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty()) name = QStringLiteral("Human");
    return name.simplified().left(20);
}

void leseEinstellungen() {
    QSettings s(dateiPfad(), QSettings::IniFormat);
    Einstellungen& e = gEinstellungen;

    s.beginGroup(QStringLiteral("AppInfos"));
    e.HauptfensterPositionX = leseInt(s, "HauptfensterPositionX", 20);
    e.HauptfensterPositionY = leseInt(s, "HauptfensterPositionY", 50);
    e.HauptfensterBreite = leseInt(s, "HauptfensterBreite", 950);
    e.HauptfensterHoehe = leseInt(s, "HauptfensterHoehe", 692);
    s.endGroup();

    s.beginGroup(QStringLiteral("Allgemein"));
    e.Sprache = leseInt(s, "Sprache", gEinstellungenSchreibbar ? -1 : 0);
    e.NameMensch1 = leseText(s, "NameMensch1", standardName());
    e.NameMensch2 = leseText(s, "NameMensch2", QStringLiteral("Human"));
    e.grosseSchrift = leseBool(s, "grosseSchrift", false);
    e.Brettdesign = leseInt(s, "Brettdesign", 1);
    e.markiereLetztenZug = leseBool(s, "markiereLetztenZug", true);
    e.WerFaengtAn = leseInt(s, "WerFaengtAn", 2);
    e.AnzahlStarts = leseInt(s, "AnzahlStarts", 0);
    s.endGroup();

    s.beginGroup(QStringLiteral("Bewertung"));
    e.StartEnde = leseInt(s, "StartEnde", 7);
    e.Eroeffnung = leseBool(s, "Eroeffnung", true);
    e.Zufall = leseInt(s, "Zufall", 30);
    e.QuandelZeit = leseInt(s, "QuandelZeit", 7);
    e.HTML_Wertetabelle = leseBool(s, "HTML_Wertetabelle", false);
    e.Schwierigkeit = leseInt(s, "Schwierigkeit", 3);
    s.endGroup();

    s.beginGroup(QStringLiteral("Dateien"));
    e.PgnAutoLaden = leseBool(s, "PgnAutoLaden", true);
    e.HinweisDatenverlust = leseBool(s, "HinweisDatenverlust", true);
    e.PgnLadenAusAppVerzeichnis = leseBool(s, "PgnLadenAusAppVerzeichnis", true);
    e.PgnLadeDateiname = leseText(s, "PgnLadeDateiname", QString());
    e.Rundenzaehler = leseInt(s, "Rundenzaehler", 0);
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
}

void schreibeEinstellungen() {
    if (!gEinstellungenSchreibbar) return;
    QSettings s(dateiPfad(), QSettings::IniFormat);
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
