#pragma once
// A picture control: shows an off-screen image that a drawing routine made.
// It owns that image's drawing surface, the size of the control and at its
// pixel ratio, so drawing into the picture and showing it is one call.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class ImageSurface;

class PictureBox : public QWidget {
    Q_OBJECT
  public:
    // twipsPerPixel: the screen's, for drawings that work in twips.
    explicit PictureBox(const QString& name, QWidget* parent = nullptr, double twipsPerPixel = 15.0);
    ~PictureBox() override;

    // The picture's surface, sized to the control; what is drawn shows after showSurface.
    ImageSurface& surface();
    void showSurface();
    // Draws into the surface with `paint` and shows the result.
    void draw(const std::function<void(ImageSurface&)>& paint);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

    QSize sizeHint() const override { return minimumSize(); }

  Q_SIGNALS:
    // The control has a new size: a drawing that fits it is drawn again.
    void resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QImage image_;
    std::unique_ptr<ImageSurface> surface_;
};
