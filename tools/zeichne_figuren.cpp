// Draws the board's piece images, last-move markers, wood textures and the main window's
// tool-button icons as PNG files (run once; the files are committed).
// Usage: zeichne_figuren <resources folder>
#include "zeichnen.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>

namespace {

// Builds the board's image set below one resources folder: pieces in Figuren, wood textures in
// Bilder, button icons in Icons. Markers, textures and icons are short painting functions handed
// to the shared save helper with their size. The pieces take another path: figurBild works out a
// silhouette pixel by pixel from a font glyph, returns a finished image, and main saves it
// directly. All results are joined without short-circuit, so a failure leaves the remaining images
// to be drawn and shows up as exit code 1.
bool speichere(const QString& datei, int breite, int hoehe, const Zeichner& zeichne) {
    return speichereBild(datei, breite, hoehe, zeichne);
}

// One chess glyph, centred in a 70 x 70 square: the outline glyph's lines over its silhouette.
// The silhouette is everything the outside cannot reach, so the body is filled in one colour
// whatever holes the font's glyphs have.
QImage figurBild(QChar zeichen, bool weiss) {
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(60);
    QPainterPath pfad;
    pfad.addText(0, 0, schrift, QString(zeichen));
    const QRectF r = pfad.boundingRect();
    // The text path starts at the baseline, so it is moved by its own bounding box: the middle of
    // the glyph's shape lands at (35, 36), whatever margins the font gives it.
    pfad.translate(35 - r.center().x(), 36 - r.center().y());

    QImage linien(70, 70, QImage::Format_ARGB32);
    linien.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixels are read below.
        QPainter p(&linien);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(pfad, Qt::black);
    }
    // Walls are grown by one pixel so that thin gaps in a glyph's outline do not let the
    // outside in; the outside grows back by that pixel afterwards.
    const auto deckt = [&linien](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = x + dx, yy = y + dy;
                // Positions beyond the image count as open, not as wall. An alpha of 128 or more,
                // about half coverage, makes an antialiased pixel part of a line.
                if (xx >= 0 && xx < 70 && yy >= 0 && yy < 70 && qAlpha(linien.pixel(xx, yy)) >= 128)
                    return true;
            }
        return false;
    };
    QVector<bool> aussen(70 * 70, false);
    QVector<int> offen;
    // The fill starts from all four edges. A pixel's index is y * 70 + x, so 69 * 70 + i is the
    // bottom row and i * 70 + 69 the right column. Corners are entered twice, which the check in
    // the loop absorbs.
    for (int i = 0; i < 70; ++i)
        for (int n : {i, 69 * 70 + i, i * 70, i * 70 + 69}) offen.append(n);
    while (!offen.isEmpty()) {
        const int n = offen.takeLast();
        // A pixel may be put on the stack by several neighbours, so it is tested when taken off.
        // As each is marked at most once, the loop comes to an end.
        if (aussen[n] || deckt(n % 70, n / 70)) continue;
        aussen[n] = true;
        const int x = n % 70, y = n / 70;
        // The column tests stop the fill from wrapping round: from index 69, the end of the first
        // row, one step right would be 70, the start of the second.
        if (x > 0) offen.append(n - 1);
        if (x < 69) offen.append(n + 1);
        if (y > 0) offen.append(n - 70);
        if (y < 69) offen.append(n + 70);
    }
    // The growth reads the old set and writes to a copy. Writing into the set being read would let
    // pixels marked a moment ago mark their neighbours in turn, and the outside would spread
    // further than the one pixel.
    QVector<bool> rand = aussen;
    for (int n = 0; n < 70 * 70; ++n) {
        const int x = n % 70, y = n / 70;
        // Line pixels stay in the silhouette. For a straight line at column 20 the widened wall
        // covers 19 to 21, so the outside on the left stops at 18; it now regains 19 and halts at
        // the line itself.
        if (aussen[n] || qAlpha(linien.pixel(x, y)) >= 128) continue;
        if ((x > 0 && aussen[n - 1]) || (x < 69 && aussen[n + 1]) || (y > 0 && aussen[n - 70]) ||
            (y < 69 && aussen[n + 70]))
            rand[n] = true;
    }
    aussen = rand;
    QImage bild(70, 70, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    const QColor koerper = weiss ? QColor(250, 250, 245) : QColor(30, 30, 30);
    // Everything not reached from the edges gets the body colour, areas enclosed by lines
    // included.
    for (int n = 0; n < 70 * 70; ++n)
        if (!aussen[n]) bild.setPixelColor(n % 70, n / 70, koerper);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    if (!weiss) {
        // A light rim keeps black pieces visible on dark squares.
        p.setPen(stift(QColor(235, 235, 235), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(pfad);
    }
    // The glyph's lines come last, so they lie on the body and cover the part of the light rim
    // that falls inside them. Black pieces get grey lines because dark ones would vanish on the
    // dark body.
    p.fillPath(pfad, weiss ? QColor(15, 15, 15) : QColor(120, 120, 120));
    return bild;
}

// The fixed seed makes each run draw the same grain. The random values are taken in a set
// sequence, so adding, removing or reordering a draw changes the whole texture.
void zeichneHolz(QPainter& p, QColor grund, QColor maser, quint32 saat) {
    p.fillRect(0, 0, 70, 70, grund);
    QRandomGenerator zufall(saat);
    for (int i = 0; i < 14; ++i) {
        const qreal y = zufall.bounded(70.0);
        const qreal welle = 1.0 + zufall.bounded(3.0);
        QPainterPath linie;
        linie.moveTo(0, y);
        // Points lie 10 pixels apart and alternate around y: at x = 10 the line is below it by the
        // wave height, at x = 20 above it by the same amount. The height ranges from 1 to just
        // under 4.
        for (int x = 10; x <= 70; x += 10) linie.lineTo(x, y + welle * ((x / 10) % 2 ? 1 : -1));
        QColor f = maser;
        // Alpha runs from 60 to 139, so the base colour shows through and crossing lines darken
        // each other.
        f.setAlpha(60 + zufall.bounded(80));
        p.setPen(QPen(f, 0.8 + zufall.bounded(1.2)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(linie);
    }
}

// The two outlines mirror each other about x = 32: 8 becomes 56, 34 becomes 30 and 58 becomes 6. A
// change to one needs the mirrored change in the other.
void pfeil(QPainter& p, bool rechts, const QColor& farbe) {
    p.setPen(stift(farbe.darker(140), 3));
    p.setBrush(farbe);
    QPainterPath pf;
    if (rechts) {
        pf.moveTo(8, 24);
        pf.lineTo(34, 24);
        pf.lineTo(34, 10);
        pf.lineTo(58, 32);
        pf.lineTo(34, 54);
        pf.lineTo(34, 40);
        pf.lineTo(8, 40);
    } else {
        pf.moveTo(56, 24);
        pf.lineTo(30, 24);
        pf.lineTo(30, 10);
        pf.lineTo(6, 32);
        pf.lineTo(30, 54);
        pf.lineTo(30, 40);
        pf.lineTo(56, 40);
    }
    pf.closeSubpath();
    p.drawPath(pf);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeichne_figuren <resources folder>\n");
        return 2;
    }
    const QDir basis(QString::fromLocal8Bit(argv[1]));
    basis.mkpath(QStringLiteral("Figuren"));
    basis.mkpath(QStringLiteral("Bilder"));
    basis.mkpath(QStringLiteral("Icons"));
    // The trailing slash is kept in the path, so file names can simply be appended.
    const QString figuren = basis.filePath(QStringLiteral("Figuren/"));
    const QString bilder = basis.filePath(QStringLiteral("Bilder/"));
    const QString icons = basis.filePath(QStringLiteral("Icons/"));
    bool ok = true;

    // Only the outline glyph is listed, since figurBild derives both colours from it. The name is
    // the stem of the file name: "Koenig" gives KoenigWS2.png and KoenigSW2.png.
    struct Art {
        const char* name;
        ushort zeichen; // the outline glyph
    };
    const Art arten[] = {{"Koenig", 0x2654},  {"Dame", 0x2655},  {"Turm", 0x2656},
                         {"Laeufer", 0x2657}, {"Pferd", 0x2658}, {"Bauer", 0x2659}};
    for (const Art& a : arten) {
        for (bool weiss : {true, false}) {
            const QString name = QString::fromLatin1(a.name) +
                                 (weiss ? QStringLiteral("WS2") : QStringLiteral("SW2"));
            ok &= figurBild(QChar(a.zeichen), weiss)
                      .save(figuren + name + QStringLiteral(".png"), "PNG");
        }
    }
    // Last-move markers: a frame inside the square.
    ok &= speichere(figuren + QStringLiteral("MarkStart.png"), 70, 70, [](QPainter& p) {
        // The stroke is centred on the rectangle: with width 4 at offset 3 it covers pixels 1 to 5
        // and stays inside the square. The end marker's width of 5 reaches from 0.5 to 5.5.
        p.setPen(QPen(QColor(40, 120, 220, 200), 4));
        p.drawRect(QRectF(3, 3, 64, 64));
    });
    ok &= speichere(figuren + QStringLiteral("MarkEnd.png"), 70, 70, [](QPainter& p) {
        p.setPen(QPen(QColor(230, 120, 20, 220), 5));
        p.drawRect(QRectF(3, 3, 64, 64));
    });
    ok &= speichere(bilder + QStringLiteral("HolzHell.png"), 70, 70, [](QPainter& p) {
        zeichneHolz(p, QColor(238, 206, 160), QColor(180, 130, 80), 7);
    });
    ok &= speichere(bilder + QStringLiteral("HolzDunkel.png"), 70, 70, [](QPainter& p) {
        zeichneHolz(p, QColor(170, 110, 60), QColor(90, 50, 20), 11);
    });

    // Tool-button icons.
    ok &= speichere(icons + QStringLiteral("Restart.png"), 64, 64, [](QPainter& p) {
        p.setPen(stift(QColor(30, 110, 190), 7));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc runs from 100 to 390 degrees and leaves a gap of 70 at the upper right; the
        // arrowhead sits at its starting end and points into that gap.
        p.drawArc(QRectF(12, 12, 40, 40), 100 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 110, 190));
        QPainterPath spitze;
        spitze.moveTo(20, 2);
        spitze.lineTo(36, 14);
        spitze.lineTo(20, 24);
        spitze.closeSubpath();
        p.drawPath(spitze);
    });
    ok &= speichere(icons + QStringLiteral("SeiteTauschen.png"), 64, 64, [](QPainter& p) {
        p.setPen(stift(QColor(20, 20, 20), 2));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(8, 8, 24, 24);
        p.drawRect(32, 32, 24, 24);
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(32, 8, 24, 24);
        p.drawRect(8, 32, 24, 24);
        p.setPen(stift(QColor(200, 60, 40), 5));
        // Two arcs of 120 degrees face each other, from 30 to 150 above and from 210 to 330 below,
        // leaving 60 degrees open on either side.
        p.drawArc(QRectF(14, 14, 36, 36), 30 * 16, 120 * 16);
        p.drawArc(QRectF(14, 14, 36, 36), 210 * 16, 120 * 16);
    });
    ok &= speichere(icons + QStringLiteral("LinkerPfeil.png"), 64, 64,
                    [](QPainter& p) { pfeil(p, false, QColor(60, 140, 210)); });
    ok &= speichere(icons + QStringLiteral("RechterPfeil.png"), 64, 64,
                    [](QPainter& p) { pfeil(p, true, QColor(60, 140, 210)); });
    ok &= speichere(icons + QStringLiteral("Vorschlag.png"), 64, 64, [](QPainter& p) {
        p.setPen(stift(QColor(170, 130, 0), 3));
        p.setBrush(QColor(255, 220, 60));
        p.drawEllipse(QRectF(16, 6, 32, 32));
        p.setBrush(QColor(180, 180, 180));
        p.drawRect(24, 40, 16, 14);
        p.drawLine(26, 58, 38, 58);
    });
    ok &= speichere(icons + QStringLiteral("Information.png"), 64, 64, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 110, 200));
        p.drawEllipse(QRectF(4, 4, 56, 56));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(28, 13, 9, 9));
        p.drawRoundedRect(QRectF(28, 27, 9, 24), 3, 3);
    });
    ok &= speichere(icons + QStringLiteral("Speichern.png"), 64, 64, [](QPainter& p) {
        p.setPen(stift(QColor(30, 50, 90), 3));
        p.setBrush(QColor(70, 110, 180));
        p.drawRoundedRect(QRectF(8, 8, 48, 48), 4, 4);
        // The two light panels must follow the blue body, which would otherwise cover them.
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(18, 8, 28, 18);
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(16, 36, 32, 20);
    });
    ok &= speichere(icons + QStringLiteral("AutoStart.png"), 64, 64, [](QPainter& p) {
        p.setPen(stift(QColor(20, 100, 30), 3));
        p.setBrush(QColor(60, 180, 70));
        QPainterPath dreieck;
        dreieck.moveTo(16, 8);
        dreieck.lineTo(56, 32);
        dreieck.lineTo(16, 56);
        dreieck.closeSubpath();
        p.drawPath(dreieck);
    });
    ok &= speichere(icons + QStringLiteral("AutoStop.png"), 64, 64, [](QPainter& p) {
        p.setPen(stift(QColor(120, 20, 20), 3));
        p.setBrush(QColor(210, 50, 50));
        p.drawRoundedRect(QRectF(12, 12, 40, 40), 4, 4);
    });
    ok &= speichere(icons + QStringLiteral("Streng.png"), 64, 64, [](QPainter& p) {
        p.setPen(stift(QColor(120, 20, 20), 6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(8, 8, 48, 48));
        // The ends lie 14 from the centre on both axes, about 19.8 away, so the slash stops inside
        // the ring's radius of 24.
        p.drawLine(18, 46, 46, 18);
    });
    return ok ? 0 : 1;
}
