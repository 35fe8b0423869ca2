#pragma once
// What the main-window test programs share: a data folder of their own with a settings file,
// message dialogs answered at once with their texts kept, the window after its first tick,
// clicks on the board and the wait until nothing runs.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class MainWindow;
class MeldeDialog;

// The test classes derive from it; MainWindow lets it reach the parts a person sees.
class FensterPruefstand : public QObject {
protected:
    // "Gruppe/Schluessel" and its value; a null value leaves the key out.
    using Einstellung = QPair<QString, QString>;

    // The settings file the window tests start from: German, the person has white, the
    // easiest level, no opening book, no game loaded at start, no data-loss question.
    // anders changes these keys or adds further ones, groups included.
    static QByteArray einstellungen(const QList<Einstellung>& anders = {});
    // The file with its folders; the whole text is written.
    static void schreibeDatei(const QString& pfad, const QByteArray& inhalt);
    // XDG_DATA_HOME on ordner, with ini as its settings file; an empty ini writes none.
    static void setzeDatenordner(const QString& ordner, const QByteArray& ini);
    // The text of a message dialog as a person reads it.
    static QString dialogText(MeldeDialog& d);

    // Every message dialog is answered with fAntwort at once; text(d) goes to fMeldungen.
    void sammleMeldungen(std::function<QString(MeldeDialog&)> text = dialogText);
    // A new window on the data folder, shown (and made the active window if asked), after
    // its first tick with no search, animation or engine start running.
    void starte(const QString& datenOrdner, const QByteArray& ini, bool aktiv = false);
    // The same on fOrdner.
    void starte(const QByteArray& ini = einstellungen(), bool aktiv = false);

    // A click in the middle of a board square, through the view as a person makes it.
    void klicke(int feld);
    // No search, no animation and no engine start waiting.
    bool ruhig() const;
    bool warteRuhig(int ms = 60000);
    // A position through the clipboard, as the menu's FEN import takes it.
    void importiere(const QString& fen);
    QString meldezeile() const;

    QTemporaryDir fOrdner;
    MainWindow* fFenster = nullptr;
    QStringList fMeldungen;
    int fAntwort = 1;
};
