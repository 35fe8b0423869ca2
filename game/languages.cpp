/*
 * Looks up the interface's texts by number in a table read from one of the language files built
 * into the program. ladeSprache picks the file, ladeDatei reads it and leseTexte splits it into
 * numbered texts; text then answers from the table or falls back on the caller's default. The
 * loading methods return an empty text on success and a message otherwise.
 */
#include "languages.h"

#include "einstellungen.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initSprachRessourcen() {
    static const bool fertig = [] {
        Q_INIT_RESOURCE(sprachen);
        return true;
    }();
    Q_UNUSED(fertig);
}

namespace {
Languages* sInstanz = nullptr;

void loescheInstanz() {
    delete sInstanz;
    sInstanz = nullptr;
}

// Qt's own dialogs and messages (file dialog, network errors) speak the interface's language.
// English needs no translation; an unknown number stands for German, as the texts do.
void ladeQtUebersetzung(int sprache) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    // One translator serves each change of language. It is taken out before loading, so that with
    // English or a failed load no earlier language stays installed.
    static QTranslator* uebersetzung = nullptr;
    if (uebersetzung == nullptr)
        uebersetzung = new QTranslator(app);
    else
        QCoreApplication::removeTranslator(uebersetzung);
    if (sprache == 1) return;
    const QString kuerzel = sprache == 2   ? QStringLiteral("fr")
                            : sprache == 3 ? QStringLiteral("tr")
                                           : QStringLiteral("de");
    if (uebersetzung->load(QStringLiteral("qt_") + kuerzel,
                           QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzung);
}
} // namespace

Languages::Languages(QObject* parent) : QObject(parent) {}

Languages::~Languages() = default;

Languages* Languages::instance(QObject* parent) {
    Q_UNUSED(parent);
    if (!sInstanz) {
        // Made without a parent, so no window that asks for it deletes it when closing.
        sInstanz = new Languages(nullptr);
        // Lives as long as the application object; texts are still asked for while
        // the windows close.
        qAddPostRoutine(loescheInstanz);
    }
    return sInstanz;
}

QString Languages::sprachDatei(int sprache) {
    switch (sprache) {
    case 0:
        return QStringLiteral(":/Sprachen/Deutsch");
    case 1:
        return QStringLiteral(":/Sprachen/Englisch");
    case 2:
        return QStringLiteral(":/Sprachen/Franzoesisch");
    case 3:
        return QStringLiteral(":/Sprachen/Tuerkisch");
    default:
        return QString();
    }
}

QString Languages::ladeSprache(int sprache) {
    // Private tables must not switch Qt's own language. An unknown number switches it to German,
    // then returns the message and keeps the old texts.
    if (this == sInstanz) ladeQtUebersetzung(sprache);
    const QString pfad = sprachDatei(sprache);
    if (pfad.isEmpty()) return QStringLiteral("Sprache nicht gefunden");
    return ladeDatei(pfad);
}

QString Languages::ladeDatei(const QString& pfad) {
    // The resource has to be registered before a path starting with ":/" can be opened. If opening
    // fails, the old texts stay.
    initSprachRessourcen();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return QStringLiteral("Konnte nicht geöffnet werden.");
    fTexte = leseTexte(datei.readAll());
    return QString();
}

QMap<int, QString> Languages::leseTexte(const QByteArray& daten) {
    QMap<int, QString> texte;
    QTextStream ein(daten);
    ein.setCodec("UTF-8");
    ein.setAutoDetectUnicode(true);
    QString zeile;
    while (ein.readLineInto(&zeile)) {
        bool zahl = false;
        // Four digits, one separator, then the text: "0341 REMIS" gives 341 and "REMIS". Lines
        // without a number are skipped, and a repeated number keeps its last text.
        const int nummer = zeile.left(4).toInt(&zahl, 10);
        if (!zahl) continue;
        texte.insert(nummer, zeile.mid(5));
    }
    return texte;
}

QString Languages::text(int nummer, const QString& vorgabe, const QString& arg1,
                        const QString& arg2) const {
    // The default goes through the same placeholder replacement as a loaded text.
    QString t = fTexte.value(nummer, vorgabe);
    t.replace(QLatin1String("%1"), arg1);
    t.replace(QLatin1String("%2"), arg2);
    return t;
}

QString schwierigkeitsName(int stufe) {
    // A table of its own, so the shared one is never touched from here.
    Languages privat;
    // Reads the language file anew on each call. If that fails, the German defaults below are
    // returned.
    privat.ladeSprache(gEinstellungen.Sprache);
    switch (stufe) {
    case 1:
        return privat.text(9510, QStringLiteral("Sehr einfach"));
    case 2:
        return privat.text(9511, QStringLiteral("Einfach"));
    case 3:
        return privat.text(9512, QStringLiteral("Mittel"));
    case 4:
        return privat.text(9513, QStringLiteral("Schwer"));
    case 5:
        return privat.text(9514, QStringLiteral("Sehr Schwer"));
    case 6:
        return privat.text(9516, QStringLiteral("Profi quandel"));
    default:
        return QStringLiteral("?");
    }
}
