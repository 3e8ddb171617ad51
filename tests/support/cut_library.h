#pragma once
// A parts library cut short as a full disk or a copy broken off leaves it: the
// file ends in the middle of its last page of rows, whose cells past the cut
// read back as zero bytes.

#include <QByteArray>

inline void CutInsideLastPageOfRows(QByteArray& bytes) {
    const int pageSize = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
    // A table's leaf page begins with its type, 13.
    qsizetype page = bytes.size() / pageSize - 1;
    while (page > 0 && bytes[page * pageSize] != 13) --page;
    bytes.truncate(page * pageSize + pageSize / 2);
}
