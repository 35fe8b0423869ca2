// Draws the program's simple icons as PNG files (run once; the files are committed).
// Usage: zeichne_icons <target folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

using Zeichner = std::function<void(QPainter&)>;

bool speichere(const QString& ordner, const QString& name, const Zeichner& zeichne) {
    QImage bild(64, 64, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    zeichne(p);
    p.end();
    return bild.save(QDir(ordner).filePath(name + QStringLiteral(".png")), "PNG");
}

QPen stift(const QColor& farbe, qreal breite) {
    return QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeichne_icons <folder>\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(ordner);
    bool ok = true;
    ok &= speichere(ordner, QStringLiteral("Fertig"), [](QPainter& p) {
        p.setPen(stift(QColor(30, 140, 40), 9));
        QPainterPath haken;
        haken.moveTo(12, 34);
        haken.lineTo(27, 49);
        haken.lineTo(53, 16);
        p.drawPath(haken);
    });
    ok &= speichere(ordner, QStringLiteral("Abbruch"), [](QPainter& p) {
        p.setPen(stift(QColor(200, 40, 40), 9));
        p.drawLine(16, 16, 48, 48);
        p.drawLine(48, 16, 16, 48);
    });
    return ok ? 0 : 1;
}
