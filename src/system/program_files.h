#pragma once
// Where the program keeps the files it writes. An installed program (the
// install leaves the marker file "installed" beside it) never writes under its
// installation, whoever runs it, the superuser too: the settings file and the
// user's own "default.spk" live in the user's folder for the program, and the
// "default.spk" shipped beside the program is read until the user saves one.
// A build tree or a copy of the program keeps everything beside the program
// where this user may write there, and uses the user's folder where not.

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

// The marker file that installing puts beside the program.
inline constexpr char kInstalledMarker[] = "installed";

// Decides, once for the run, where the program's files are.
ProgramFiles FindProgramFiles(Platform& platform);
