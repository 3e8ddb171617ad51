#pragma once
// Whether a label shows all of its text, measured on what it paints.

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>

// The smallest rectangle holding every pixel that is not the background.
inline QRect InkRect(const QImage& image, QRgb background) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The label paints as much ink as its text drawn in its font with room all
// round: nothing of it is cut off at any edge.
inline bool PaintsWholeText(QLabel& label) {
    const QImage shown = label.grab().toImage();
    if (shown.isNull()) return false;
    const QRect shownInk = InkRect(shown, shown.pixel(shown.width() - 1, shown.height() - 1));

    QTextDocument doc;
    doc.setDefaultFont(label.font());
    doc.setDocumentMargin(0);
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (rich)
        doc.setHtml(label.text());
    else
        doc.setPlainText(label.text());
    QImage free(doc.size().toSize() + QSize(40, 40), QImage::Format_ARGB32);
    free.fill(Qt::white);
    QPainter p(&free);
    p.translate(20, 20);
    doc.drawContents(&p);
    p.end();
    const QRect freeInk = InkRect(free, qRgb(255, 255, 255));
    return !freeInk.isEmpty() && shownInk.size() == freeInk.size();
}

// The label is as wide as its text and lies wholly inside each of its
// parents up to its window, so no layout cuts it.
inline bool ShowsWholeWidth(const QLabel& label) {
    if (label.contentsRect().width() < label.fontMetrics().horizontalAdvance(label.text())) return false;
    const QWidget* w = &label;
    while (!w->isWindow()) {
        const QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry())) return false;
        w = parent;
    }
    return true;
}
