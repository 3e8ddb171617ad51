#pragma once
// Whether the bytes of a file are UTF-8 text, to refuse a file that is not
// instead of reading replacement characters into it.

#include <QByteArray>

// The line (from 1, lines ending in LF) of the first byte that is no UTF-8,
// or 0 when every byte is. Overlong forms, surrogates and code points beyond
// U+10FFFF are no UTF-8 either.
int LineNotUtf8(const QByteArray& bytes);
