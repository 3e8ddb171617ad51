#pragma once
// The file dialogs' pictures and type names, told from a file's name alone.
// Qt's own provider reads the start of every file it lists to guess its type,
// and a read of some files never returns (/proc/kmsg waits for the kernel's
// next message), so opening such a folder froze the program with the user's
// design unsaved.

#include <QFileIconProvider>

class NameOnlyFileIcons : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};
