#pragma once
// The user's settings, one record, stored in "Kormeta.ini" in the working folder.

#include <QString>

struct Einstellungen {
    qint32 AnzahlStarts = 0;
    qint32 StartEnde = 0;
    bool statuszeilenSichtbar = false; // the main window's flag; never stored
    qint32 Schwierigkeit = 0;
    bool grosseSchrift = false;
    qint32 Brettdesign = 0;
    bool markiereLetztenZug = false;
    qint32 WerFaengtAn = 0;
    QString NameMensch1;
    QString NameMensch2;
    bool Eroeffnung = false;
    qint32 Zufall = 0;
    qint32 QuandelZeit = 0;
    qint32 Sprache = 0;
    bool HTML_Wertetabelle = false;
    bool PgnAutoLaden = false;
    QString PgnLadeDateiname;
    bool PgnLadenAusAppVerzeichnis = false;
    qint32 Rundenzaehler = 0;
    bool HinweisDatenverlust = false;
    qint32 HauptfensterPositionX = 0;
    qint32 HauptfensterPositionY = 0;
    qint32 HauptfensterBreite = 0;
    qint32 HauptfensterHoehe = 0;
    // Keys of the text cipher: read from the group "Chiffre" when present, never written
    // back, never shown. The defaults are the values the peers' texts were made with.
    QString TextSchluessel = QStringLiteral("OtqxAsgfhpw243?");
    QString SchluesselKonstante = QStringLiteral("QZV");
};

extern Einstellungen gEinstellungen;
extern bool& gStatuszeilenSichtbar;

inline const QString kEinstellungsDatei = QStringLiteral("Kormeta.ini");

// The player's name when none is stored: USER, then USERNAME, then "Human".
QString standardName();
// Reads every key from the settings file in the working folder. A missing key, or a value of
// the wrong type or outside its range, takes the default. A file that cannot be read safely
// (Qt's parser reports an error, binary values, no regular file, far too large) is moved aside
// and every setting takes its default; the result is then the notice for the user, else empty.
QString leseEinstellungen();
// Writes every setting; does nothing while no writable working folder exists, nor while an
// unreadable settings file could not be moved aside.
void schreibeEinstellungen();
// The text of one key of the settings file outside the settings record (the update server
// and the like); the default when the key is missing, holds no text, or the file is unsafe.
QString leseEinstellungsText(const QString& gruppe, const QString& schluessel,
                             const QString& standard);
