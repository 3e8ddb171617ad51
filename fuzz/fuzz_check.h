#pragma once
// What every fuzz target shares: a failed invariant prints what went wrong and
// aborts, which the fuzzer records as a crash with the input that caused it.

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                          \
    do {                                                                     \
        if (!(condition)) {                                                  \
            std::fprintf(stderr, "invariant failed: %s\n  %s\n", #condition, \
                         QString(what).toUtf8().constData());                \
            std::abort();                                                    \
        }                                                                    \
    } while (false)

// True when text holds something no number the program writes may hold.
inline bool HoldsForeignNumberText(const QString& text) {
    const QString lower = text.toLower();
    return lower.contains(QLatin1String("inf")) || lower.contains(QLatin1String("nan")) ||
           lower.contains(QLatin1Char('e'));
}
