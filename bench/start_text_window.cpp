// Second baseline for start-up: a window that shows one line of text, so the
// font set-up every window with text pays is counted on both sides.

#include <QApplication>
#include <QLabel>

#include "first_paint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Lacetrove"));
    AfterFirstPaint report(&window, ReportAndEnd);
    window.show();
    return QApplication::exec();
}
