/*
 * Gives the file dialogs icons and type names from each file's extension alone, and hands anything
 * that is not an ordinary file back to Qt's own provider.
 */
#include "desktop/file_dialog_icons.h"

#include <QMimeDatabase>

namespace {

// Only ordinary files are read to guess; folders, devices and pipes are told apart without reading.
bool readToGuess(const QFileInfo& info) {
    return info.isFile();
}

QMimeType typeByName(const QFileInfo& info) {
    // MatchExtension looks up the name only and never opens the file.
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

}  // namespace

QIcon NameOnlyFileIcons::icon(const QFileInfo& info) const {
    if (!readToGuess(info)) return QFileIconProvider::icon(info);
    const QMimeType mime = typeByName(info);
    QIcon themed = QIcon::fromTheme(mime.iconName());
    if (themed.isNull()) themed = QIcon::fromTheme(mime.genericIconName());
    // The theme's icon for the type comes first, then the icon for its generic family, then the
    // plain file icon.
    return themed.isNull() ? QFileIconProvider::icon(QAbstractFileIconProvider::File) : themed;
}

QString NameOnlyFileIcons::type(const QFileInfo& info) const {
    if (!readToGuess(info)) return QFileIconProvider::type(info);
    return typeByName(info).comment();
}
