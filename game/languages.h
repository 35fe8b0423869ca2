#pragma once
// Interface texts by number, loaded from one of the four embedded language files.

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

class Languages : public QObject {
    Q_OBJECT

public:
    explicit Languages(QObject* parent = nullptr);
    ~Languages() override;

    // The one shared table. It is created without a parent whatever the caller passes:
    // the window or dialog that happens to ask first must not take it down with it.
    static Languages* instance(QObject* parent = nullptr);

    // 0 German, 1 English, 2 French, 3 Turkish. Empty on success, else an error text;
    // a failed load keeps the texts loaded before.
    QString ladeSprache(int sprache);
    // The same for any language file, such as one on disk.
    QString ladeDatei(const QString& pfad);

    // The text of nummer, or vorgabe while the table lacks it; "%1" and "%2" filled in.
    QString text(int nummer, const QString& vorgabe, const QString& arg1 = QString(),
                 const QString& arg2 = QString()) const;

    QList<int> nummern() const { return fTexte.keys(); }

    // Resource path of a language file, empty for an unknown language.
    static QString sprachDatei(int sprache);
    // The table of one language file: UTF-8, byte-order mark skipped, CR LF or LF.
    static QMap<int, QString> leseTexte(const QByteArray& daten);

private:
    QMap<int, QString> fTexte;
};

// A level's name (1 to 6) in the language of the setting Sprache; "?" for any other level.
QString schwierigkeitsName(int stufe);
