// Every test binary gets a QApplication, offscreen unless told otherwise.

#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // sets the C library's locale from the environment, as the program does
    // The test command names the decimal point of the locale it runs a suite under:
    // a locale that is not installed would leave the C library at "." and hide the
    // very conversions that run is there to catch.
    const QByteArray point = qgetenv("LACETROVE_TEST_DECIMAL_POINT");
    if (!point.isEmpty() && point != std::localeconv()->decimal_point) {
        std::fprintf(
            stderr,
            "The C library's decimal point is \"%s\", not \"%s\": locale %s is not installed (LOCPATH=%s)\n",
            std::localeconv()->decimal_point, point.constData(), qgetenv("LC_ALL").constData(),
            qgetenv("LOCPATH").constData());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
