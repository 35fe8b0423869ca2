/*
 * Squares and pieces of the board, both reporting to the main window. A click goes to
 * feldGeklickt; a moving piece raises fAnzahlAnimationen at its start and calls animationBeendet
 * at its end.
 */
#include "brettitems.h"

#include "globals.h"
#include "mainwindow.h"

#include <QGraphicsSceneMouseEvent>
#include <QPropertyAnimation>

void CustomItem::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    if (e != nullptr && gHauptfenster != nullptr) gHauptfenster->feldGeklickt(e);
}

PictureItem::PictureItem(const QPixmap& bild, QObject* parent)
    : QObject(parent), QGraphicsPixmapItem(bild) {
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

void PictureItem::animiereBewegung(QPointF von, QPointF nach) {
    if (gHauptfenster != nullptr) ++gHauptfenster->fAnzahlAnimationen;
    auto* animation = new QPropertyAnimation(this, "pos");
    animation->setDuration(1000);
    animation->setStartValue(von);
    animation->setEndValue(nach);
    animation->setEasingCurve(QEasingCurve::InOutBack);
    connect(animation, &QPropertyAnimation::finished, this, &PictureItem::animationFinished);
    // The animation deletes itself when it stops, or goes earlier with the item, its parent.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PictureItem::animationFinished() {
    if (gHauptfenster != nullptr) gHauptfenster->animationBeendet();
}
