/*
 * Draws the program icon from square PNG files, one per side, reading only the file a request
 * needs. sideFor picks the side, actualSize caps it at the request, and pixmap reads, scales,
 * tints for modes other than Normal and keeps the result in the process-wide QPixmapCache; paint
 * asks pixmap for device pixels and centres the result.
 */
#include "program_icon.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

PngSizesIconEngine::PngSizesIconEngine(QString pathPattern, QList<int> sides)
    : pattern_(std::move(pathPattern)), sides_(std::move(sides)) {
    // Sorted ascending so the first side in sideFor that reaches the request is the smallest that
    // covers it.
    std::sort(sides_.begin(), sides_.end());
}

int PngSizesIconEngine::sideFor(const QSize& size) const {
    if (sides_.isEmpty()) return 0;
    const int wanted = std::max(size.width(), size.height());
    // For sides 16, 22, 24, 32 and a 20 x 30 request, wanted is 30 and 32 is chosen; a 300 x 300
    // request passes every side and gets the last, 256.
    for (const int side : sides_)
        if (side >= wanted) return side;
    return sides_.last();
}

QSize PngSizesIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const int side = sideFor(size);
    // Never larger than the request, so side 256 for a 300 x 300 request stays 256 x 256.
    return QSize(side, side).boundedTo(size);
}

QPixmap PngSizesIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const int side = sideFor(size);
    if (side <= 0 || size.isEmpty()) return {};
    const QSize actual = actualSize(size, mode, state);
    const QString cacheKey = QStringLiteral("lacetrove-icon-%1-%2x%3-%4")
                                 .arg(side)
                                 .arg(actual.width())
                                 .arg(actual.height())
                                 .arg(int(mode));
    QPixmap pm;
    if (QPixmapCache::find(cacheKey, &pm)) return pm;
    // The format is known: no image plugin is loaded to guess it.
    QImageReader reader(pattern_.arg(side), "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.size() != actual) image = image.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pm = QPixmap::fromImage(std::move(image));
    if (mode != QIcon::Normal && qApp) {
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        if (!generated.isNull()) pm = generated;
    }
    QPixmapCache::insert(cacheKey, pm);
    return pm;
}

void PngSizesIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // At a device pixel ratio of 2 a 24 x 24 rect asks for 48 x 48, which is drawn back at 24 x 24
    // logical pixels.
    QPixmap pm = pixmap(rect.size() * dpr, mode, state);
    pm.setDevicePixelRatio(dpr);
    const QSize shown = pm.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                      (rect.height() - shown.height()) / 2),
                              shown),
                        pm);
}

QList<QSize> PngSizesIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const int side : sides_) sizes << QSize(side, side);
    return sizes;
}

QIconEngine* PngSizesIconEngine::clone() const {
    return new PngSizesIconEngine(pattern_, sides_);
}

QString PngSizesIconEngine::key() const {
    return QStringLiteral("lacetrove-png-sizes");
}

bool PngSizesIconEngine::isNull() {
    return sides_.isEmpty();
}
