/*
 * Text helpers for folder paths, where sfnSiblingFolder chains the other two: it takes the parent
 * folder, ensures its separator, then appends the name and a separator.
 */
#include "system/folder_paths.h"

QString sfnAppendSeparator(const QString& path, const QString& separator) {
    if (path.isEmpty() || path.endsWith(separator)) return path;
    return path + separator;
}

QString sfnParentFolder(const QString& path, const QString& separator) {
    if (separator.isEmpty()) return {};
    QString rest = path;
    if (rest.endsWith(separator)) rest.chop(separator.size());
    const qsizetype last = rest.lastIndexOf(separator);
    if (last < 0) return {};
    // "/opt/a/bin/" loses its trailing separator, the last remaining one is at 6, giving
    // "/opt/a/".
    return rest.left(last + separator.size());
}

QString sfnSiblingFolder(const QString& path, const QString& folderName) {
    const QString parent = sfnAppendSeparator(sfnParentFolder(path, kFolderSeparator), kFolderSeparator);
    return sfnAppendSeparator(parent + folderName, kFolderSeparator);
}
