/*
 * Starts the application; the inner block destroys the window before the QApplication, and both
 * before the exit code is returned.
 */
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    int ergebnis = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Kormeta erstellt mit Qt 5.9.2"));
        QApplication::setApplicationVersion(QStringLiteral("2.40"));
        MainWindow fenster;
        fenster.show();
        ergebnis = app.exec();
    }
    return ergebnis;
}
