#pragma once
// The board's graphics items: a square that takes the clicks, a piece image that can move.

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QObject>
#include <QPointF>

class CustomItem : public QObject, public QGraphicsRectItem {
public:
    CustomItem() = default;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
};

class PictureItem : public QObject, public QGraphicsPixmapItem {
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
public:
    PictureItem(const QPixmap& bild, QObject* parent);

    void animiereBewegung(QPointF von, QPointF nach);

public slots:
    void animationFinished();
};
