#pragma once
// Whether the bytes of a file are UTF-8 text, to refuse a file that is not
// instead of reading replacement characters into it.

#include <QByteArray>

// The place of the first byte that is not well-formed UTF-8 (no overlong forms,
// no surrogates, nothing past U+10FFFF; a sequence cut short is named by its
// first byte), or -1 when every byte is.
qsizetype FirstNotUtf8(const QByteArray& bytes);

// The line (from 1, lines ending in LF) of that byte, or 0 when every byte is UTF-8.
int LineNotUtf8(const QByteArray& bytes);
