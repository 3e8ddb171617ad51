/*
 * Cuts the address at its first "#" and returns what follows the last dot of the rest, or nothing
 * when there is no dot.
 */
#include "core/url_text.h"

QString sfnUrlExtension(const QString& address) {
    const qsizetype hash = address.indexOf(QLatin1Char('#'));
    const QString kept = hash < 0 ? address : address.left(hash);
    const qsizetype dot = kept.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return {};
    return kept.mid(dot + 1);
}
