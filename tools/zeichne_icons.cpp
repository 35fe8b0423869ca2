// Draws the program's simple icons as PNG files (run once; the files are committed).
// Usage: zeichne_icons <target folder>
#include "zeichnen.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

// Draws a handful of 64 x 64 icons with plain painter calls and writes each into the target folder
// under its name plus ".png". Each icon is a small function passed to the save helper, with
// coordinates laid out for that fixed size, so another size would mean new coordinates too. Within
// an icon, later shapes cover earlier ones, and a pen or brush stays in force until the next one
// is set. main draws them all even when one fails and then returns 1.
bool speichere(const QString& ordner, const QString& name, const Zeichner& zeichne) {
    return speichereBild(QDir(ordner).filePath(name + QStringLiteral(".png")), 64, 64, zeichne);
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
        // The path is left open on purpose of its shape: closing it would add a line from (53, 16)
        // back to (12, 34) and turn the tick into a triangle.
        p.drawPath(haken);
    });
    ok &= speichere(ordner, QStringLiteral("Abbruch"), [](QPainter& p) {
        p.setPen(stift(QColor(200, 40, 40), 9));
        p.drawLine(16, 16, 48, 48);
        p.drawLine(48, 16, 16, 48);
    });
    // A folder with an arrow out of it: load a game.
    ok &= speichere(ordner, QStringLiteral("Laden"), [](QPainter& p) {
        p.setPen(stift(QColor(150, 110, 30), 4));
        p.setBrush(QColor(240, 200, 90));
        QPainterPath mappe;
        mappe.moveTo(8, 22);
        mappe.lineTo(24, 22);
        mappe.lineTo(28, 28);
        mappe.lineTo(56, 28);
        mappe.lineTo(56, 54);
        mappe.lineTo(8, 54);
        mappe.closeSubpath();
        p.drawPath(mappe);
        p.setPen(stift(QColor(30, 140, 40), 6));
        // The shaft starts inside the folder at y = 46 and ends above it at y = 8. It is drawn
        // after the folder, so its lower part stays visible.
        p.drawLine(32, 46, 32, 8);
        p.drawLine(32, 8, 22, 18);
        p.drawLine(32, 8, 42, 18);
    });
    // A green waste bin: delete games.
    ok &= speichere(ordner, QStringLiteral("EmptyTrashGreen"), [](QPainter& p) {
        p.setPen(stift(QColor(20, 110, 30), 4));
        p.setBrush(QColor(120, 200, 110));
        QPainterPath eimer;
        // The bin narrows from 32 wide at the top to 24 at the bottom.
        eimer.moveTo(16, 20);
        eimer.lineTo(48, 20);
        eimer.lineTo(44, 58);
        eimer.lineTo(20, 58);
        eimer.closeSubpath();
        p.drawPath(eimer);
        p.drawLine(10, 14, 54, 14);
        p.drawLine(26, 8, 38, 8);
        // The two ribs lean inwards by one pixel towards the bottom to follow the sloping sides.
        p.drawLine(27, 28, 28, 50);
        p.drawLine(37, 28, 36, 50);
    });
    // An open folder: choose a game file.
    ok &= speichere(ordner, QStringLiteral("VerzeichnisOeffnen"), [](QPainter& p) {
        p.setPen(stift(QColor(150, 110, 30), 4));
        p.setBrush(QColor(220, 180, 70));
        QPainterPath hinten;
        hinten.moveTo(6, 14);
        hinten.lineTo(22, 14);
        hinten.lineTo(26, 20);
        hinten.lineTo(52, 20);
        hinten.lineTo(52, 54);
        hinten.lineTo(6, 54);
        hinten.closeSubpath();
        p.drawPath(hinten);
        // The lighter front is painted over the back. Both share the bottom edge from 6 to 52,
        // while the front's top edge is shifted 8 to the right, which makes the folder look open.
        p.setBrush(QColor(250, 215, 110));
        QPainterPath vorne;
        vorne.moveTo(14, 30);
        vorne.lineTo(60, 30);
        vorne.lineTo(52, 54);
        vorne.lineTo(6, 54);
        vorne.closeSubpath();
        p.drawPath(vorne);
    });
    ok &= speichere(ordner, QStringLiteral("Hilfe"), [](QPainter& p) {
        p.setPen(stift(QColor(30, 90, 170), 4));
        p.setBrush(QColor(225, 238, 252));
        p.drawEllipse(QRectF(6, 6, 52, 52));
        QFont f(QStringLiteral("DejaVu Sans"));
        // A size in pixels, not points, keeps the sign in proportion to the circle whatever the
        // screen's resolution. The text uses the circle's own rectangle, so both share one centre.
        f.setPixelSize(38);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(6, 6, 52, 52), Qt::AlignCenter, QStringLiteral("?"));
    });
    ok &= speichere(ordner, QStringLiteral("Brett3"), [](QPainter& p) {
        // a small empty board: the set-up form's "empty board" button
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                p.setBrush((r + c) % 2 ? QColor(150, 100, 60) : QColor(240, 220, 180));
                // Four squares of 12 starting at 8 end at 56, exactly the area of the 48-wide
                // frame below. If the square size or count changes, the frame has to follow.
                p.drawRect(QRectF(8 + c * 12, 8 + r * 12, 12, 12));
            }
        p.setPen(stift(QColor(90, 60, 30), 3));
        p.setBrush(Qt::NoBrush);
        // Drawn last, the frame lies over the outer edges of the squares; without the empty brush
        // it would fill the board.
        p.drawRect(QRectF(8, 8, 48, 48));
    });
    return ok ? 0 : 1;
}
