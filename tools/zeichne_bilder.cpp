// Draws the first-start and about pictures: the four language flags and the header
// picture (a board corner with chess glyphs). Run once; the files are committed.
// Usage: zeichne_bilder <target folder>
#include "zeichnen.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

// Paints four flags and a header picture and saves each as a PNG. Every picture is a function that
// draws on a painter in pixel coordinates; it is handed over together with the image size, and the
// two must agree. The flags take their size from the shared constants, while the header's 640 x
// 128 in main has to match the ten by two squares of 64 that its function draws. The results are
// joined with &=, which does not short-circuit, so one failed picture does not stop the others but
// makes the exit code 1.
bool speichere(const QString& ordner, const QString& name, int breite, int hoehe,
               const Zeichner& zeichne) {
    return speichereBild(QDir(ordner).filePath(name + QStringLiteral(".png")), breite, hoehe,
                         zeichne);
}

// Flags are drawn on a 3:2 field of 168 x 112 pixels (twice the button's icon size).
constexpr int kFB = 168;
constexpr int kFH = 112;

// 112 does not divide by three, so the stripes start at rows 0, 37 and 74. The first two are 38
// high, one row more than needed, and the next stripe paints over that row; the last takes the
// remaining 38. Drawn from top to bottom, this leaves no gap.
void deutschland(QPainter& p) {
    p.fillRect(0, 0, kFB, kFH / 3 + 1, QColor(0, 0, 0));
    p.fillRect(0, kFH / 3, kFB, kFH / 3 + 1, QColor(221, 0, 0));
    p.fillRect(0, 2 * kFH / 3, kFB, kFH - 2 * kFH / 3, QColor(255, 206, 0));
}

// The same overlap as in the German flag, sideways: stripes start at 0, 56 and 112, and each extra
// column is covered by the next stripe.
void frankreich(QPainter& p) {
    p.fillRect(0, 0, kFB / 3 + 1, kFH, QColor(0, 35, 149));
    p.fillRect(kFB / 3, 0, kFB / 3 + 1, kFH, QColor(255, 255, 255));
    p.fillRect(2 * kFB / 3, 0, kFB - 2 * kFB / 3, kFH, QColor(237, 41, 57));
}

void grossbritannien(QPainter& p) {
    const QColor blau(1, 33, 105), rot(200, 16, 46);
    p.fillRect(0, 0, kFB, kFH, blau);
    p.setClipRect(0, 0, kFB, kFH);
    // The layers depend on their order: white diagonals 22.4 wide, red ones about 7.5 wide on
    // them, then the white upright cross 37.3 wide and the red one 22.4 wide. Each later layer
    // leaves only the edges of the one below visible.
    p.setPen(QPen(Qt::white, kFH / 5.0));
    p.drawLine(0, 0, kFB, kFH);
    p.drawLine(kFB, 0, 0, kFH);
    p.setPen(QPen(rot, kFH / 15.0));
    p.drawLine(0, 0, kFB, kFH);
    p.drawLine(kFB, 0, 0, kFH);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(kFB / 2.0 - kFH / 6.0, 0, kFH / 3.0, kFH), Qt::white);
    p.fillRect(QRectF(0, kFH / 3.0, kFB, kFH / 3.0), Qt::white);
    p.fillRect(QRectF(kFB / 2.0 - kFH / 10.0, 0, kFH / 5.0, kFH), rot);
    p.fillRect(QRectF(0, kFH / 2.0 - kFH / 10.0, kFB, kFH / 5.0), rot);
}

void tuerkei(QPainter& p) {
    const QColor rot(227, 10, 23);
    p.fillRect(0, 0, kFB, kFH, rot);
    p.setPen(Qt::NoPen);
    // Crescent: a white disc with a red disc set off to the right.
    const qreal g = kFH;
    const QPointF mitte(kFB * 0.37, kFH / 2.0);
    p.setBrush(Qt::white);
    p.drawEllipse(mitte, g / 4.0, g / 4.0);
    p.setBrush(rot);
    // With g = 112 the white disc has radius 28 and the red one 22.4, set 7 to the right. The
    // white is about 12.6 thick on the left, while on the right the red passes its edge by 1.4,
    // which opens the crescent.
    p.drawEllipse(QPointF(mitte.x() + g / 16.0, mitte.y()), g * 0.2, g * 0.2);
    // Five-pointed star, one point towards the fly.
    const QPointF stern(mitte.x() + g * 0.3, mitte.y());
    // 0.382 is the ratio of inner to outer radius in a regular five-pointed star, so the edges of
    // opposite points line up.
    const qreal aussen = g / 8.0, innen = aussen * 0.382;
    QPolygonF zacken;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between the outer and inner radius. Corner 0 lies
        // at angle 0, which makes the first point face right.
        const qreal winkel = qDegreesToRadians(36.0 * i);
        const qreal r = i % 2 == 0 ? aussen : innen;
        zacken << QPointF(stern.x() + r * qCos(winkel), stern.y() + r * qSin(winkel));
    }
    p.setBrush(Qt::white);
    p.drawPolygon(zacken);
}

// A strip of board squares carrying a row of pieces, with the program's name beside it.
void kopfbild(QPainter& p) {
    const int feld = 64;
    const QColor hell(238, 238, 210), dunkel(118, 150, 86);
    const QString figuren =
        QStringLiteral("\u265C\u265E\u265D\u265B\u265A\u2659\u2657\u2655\u2654\u2658");
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(int(feld * 0.82));
    p.setFont(schrift);
    for (int spalte = 0; spalte < 10; ++spalte) {
        for (int reihe = 0; reihe < 2; ++reihe) {
            const QRect r(spalte * feld, reihe * feld, feld, feld);
            p.fillRect(r, (spalte + reihe) % 2 == 0 ? hell : dunkel);
        }
        p.setPen(QColor(30, 30, 30));
        // The first five glyphs stand in the upper row and the other five in the lower. The column
        // is also the index into the string, so it needs one character for each of the ten
        // columns.
        const QRect oben(spalte * feld, spalte < 5 ? 0 : feld, feld, feld);
        p.drawText(oben, Qt::AlignCenter, figuren.at(spalte));
    }
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.setBrush(Qt::NoBrush);
    // The pen is 3 wide and centred on the rectangle, so the inset of 1.5 puts the frame's outer
    // edge exactly on the picture's border.
    p.drawRect(QRectF(1.5, 1.5, 10 * feld - 3, 2 * feld - 3));
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeichne_bilder <folder>\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(ordner);
    bool ok = true;
    ok &= speichere(ordner, QStringLiteral("FahneDeutsch"), kFB, kFH, deutschland);
    ok &= speichere(ordner, QStringLiteral("FahneGrossbritanien"), kFB, kFH, grossbritannien);
    ok &= speichere(ordner, QStringLiteral("FahneFrankreich"), kFB, kFH, frankreich);
    ok &= speichere(ordner, QStringLiteral("FahneTuerkei"), kFB, kFH, tuerkei);
    ok &= speichere(ordner, QStringLiteral("Headimg"), 640, 128, kopfbild);
    return ok ? 0 : 1;
}
