#pragma once
// What the picture tools share: painting one image and saving it as PNG.

#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>

using Zeichner = std::function<void(QPainter&)>;

inline bool speichereBild(const QString& datei, int breite, int hoehe, const Zeichner& zeichne) {
    QImage bild(breite, hoehe, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    zeichne(p);
    p.end();
    return bild.save(datei, "PNG");
}

// A pen with round ends and joins, as every icon uses.
inline QPen stift(const QColor& farbe, qreal breite) {
    return QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
