#include "system/program_files.h"

#include <QDir>
#include <QFileInfo>

#include "core/constants.h"
#include "platform/platform.h"
#include "system/folder_paths.h"

namespace {

const QString kSettingsName = QStringLiteral("lacetrov.ini");
const QString kDesignName = QStringLiteral("default.spk");

}  // namespace

QString ProgramFiles::settingsFile() const {
    return settingsFolder + kSettingsName;
}

QString ProgramFiles::ownDesign() const {
    return settingsFolder + kDesignName;
}

QString ProgramFiles::startDesign() const {
    if (!besideProgram() && QFileInfo::exists(ownDesign())) return ownDesign();
    return programFolder + kDesignName;
}

bool ProgramFiles::makeSettingsFolder() const {
    return QDir().mkpath(settingsFolder);
}

ProgramFiles FindProgramFiles(Platform& platform) {
    ProgramFiles files;
    files.programFolder = sfnAppendSeparator(platform.programFolder(), kFolderSeparator);
    files.settingsFolder = files.programFolder;
    // Decided by where the program lies, not by who runs it: the superuser may write anywhere.
    const bool installed = QFileInfo::exists(files.programFolder + QLatin1String(kInstalledMarker));
    if (!installed && platform.canWriteFolder(files.programFolder)) return files;
    // Without a user folder the files stay beside the program, where writing them fails quietly.
    const QString user = sfnAppendSeparator(platform.userFolder(), kFolderSeparator);
    if (!user.isEmpty()) files.settingsFolder = user;
    return files;
}
