// Baseline for start-up: an empty Qt window, shown; the process reports its
// first paint (first_paint.h) and ends.

#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    AfterFirstPaint report(&window, ReportAndEnd);
    window.show();
    return QApplication::exec();
}
