#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kormeta erstellt mit Qt 5.9.2"));
    QApplication::setApplicationVersion(QStringLiteral("2.40"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Kormeta"));
    w.resize(950, 692);
    w.show();
    return app.exec();
}
