#pragma once
// Where the program keeps the files it writes. A program folder this user may
// write (a build tree, a portable copy) keeps everything beside the program.
// An installed program's folder is left alone: the settings file and the
// user's own "default.spk" then live in the user's folder for the program,
// and the "default.spk" shipped beside the program is read until the user
// saves one.

#include <QString>

class Platform;

struct ProgramFiles {
    QString programFolder;   // the program's folder, ending with "/"
    QString settingsFolder;  // the program's folder, or the user's folder; ending with "/"

    bool besideProgram() const { return settingsFolder == programFolder; }
    // "lacetrov.ini" in the settings folder.
    QString settingsFile() const;
    // "default.spk" in the settings folder: where Save proposes to keep it.
    QString ownDesign() const;
    // The design the start-up reads: the user's own "default.spk" when there
    // is one, else the one beside the program.
    QString startDesign() const;
    // Creates the settings folder when it is missing. True when it is there.
    bool makeSettingsFolder() const;
};

// Decides, once for the run, where the program's files are.
ProgramFiles FindProgramFiles(Platform& platform);
