#include "widgets/picture_box.h"

#include <QPainter>

#include "drawing/image_surface.h"

PictureBox::PictureBox(const QString& name, QWidget* parent, double twipsPerPixel)
    : QWidget(parent), surface_(std::make_unique<ImageSurface>(QSize(1, 1), 1.0, twipsPerPixel)) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox() = default;

ImageSurface& PictureBox::surface() {
    if (surface_->pixelSize() != size()) surface_->resize(size());
    surface_->setDevicePixelRatio(devicePixelRatioF());
    return *surface_;
}

void PictureBox::showSurface() {
    setImage(surface_->image());
}

void PictureBox::draw(const std::function<void(ImageSurface&)>& paint) {
    // The shown picture shares the surface's pixels: let go of it first, or the
    // drawing would copy the whole picture before its first stroke.
    image_ = QImage();
    paint(surface());
    showSurface();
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

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Q_EMIT resized();
}
