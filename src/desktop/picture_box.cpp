/*
 * Paints the palette's background over the whole control, then the image stretched to fill it.
 * setImage stores a new image and schedules a repaint.
 */
#include "picture_box.h"

#include <QPainter>

PictureBox::PictureBox(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setImage(const QImage& image) {
    image_ = image;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(backgroundRole()));
    if (!image_.isNull()) p.drawImage(rect(), image_);
}
