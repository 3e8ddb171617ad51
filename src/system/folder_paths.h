#pragma once
// Folder paths as text. The resources folder lies beside the program's folder:
// "/opt/lacetrove/bin/" with "resources" gives "/opt/lacetrove/resources/".

#include <QString>

#include "core/constants.h"

// The path ending with the separator; an empty path stays empty.
QString sfnAppendSeparator(const QString& path, const QString& separator);

// The folder holding the path's last item, ending with the separator; empty when there is none.
QString sfnParentFolder(const QString& path, const QString& separator);

// The named folder beside the path's last folder, ending with "/". A path at
// the root has no parent, and the result is then relative ("resources/").
QString sfnSiblingFolder(const QString& path, const QString& folderName);
