// Messages that tell the user why something did not happen or where things are kept.
#include "mainwindow.h"

#include "controller.h"
#include "globals.h"
#include "languages.h"
#include "meldedialog.h"

#include <QDir>

// Tells the user once that the intended folder cannot be written to and which folder is used
// instead, with a warning if that one is temporary.
void MainWindow::zeigeAusweichHinweis() {
    const QString vorgesehen = fController->getAusweichHinweis();
    if (vorgesehen.isEmpty()) return;
    fController->ausweichHinweisGegeben();
    QString text =
        fLanguages->text(9710, QStringLiteral("Der Ordner %1 ist nicht beschreibbar."),
                         MeldeDialog::klartext(vorgesehen)) +
        QStringLiteral("\n") +
        fLanguages->text(
            9711, QStringLiteral("Einstellungen und Partien werden jetzt hier gespeichert: %1"),
            MeldeDialog::klartext(gArbeitsverzeichnis));
    const QString temp = QDir::toNativeSeparators(QDir::cleanPath(QDir::tempPath()));
    // The separator is part of the comparison so that only folders inside the temporary one match:
    // /tmp/x does, /tmpfiles does not.
    if (gArbeitsverzeichnis.startsWith(temp + QDir::separator()))
        text += QStringLiteral("\n") +
                fLanguages->text(
                    9712, QStringLiteral("Das System kann Dateien in diesem Ordner löschen."));
    MeldeDialog hinweis(false, QLatin1Char('!'), text, 2, nullptr);
    hinweis.exec();
}
