#pragma once
// Everything the program asks of the desktop and the operating system goes
// through this interface, so windows stay testable: the real one talks to Qt,
// the recording one (tests) keeps what was shown and answers from a queue.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QPrinter;

enum class MsgIcon { None, Error, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

class Platform {
  public:
    virtual ~Platform() = default;

    // A modal message box; an empty title gives the application's title.
    virtual MsgResult message(const QString& text, MsgIcon icon = MsgIcon::None,
                              MsgButtons buttons = MsgButtons::Ok, const QString& title = QString()) = 0;
    // A message whose details (a long report, say) are folded away until the
    // user asks for them. A platform that cannot fold them leaves them out.
    virtual MsgResult detailedMessage(const QString& text, const QString& details, MsgIcon icon,
                                      MsgButtons buttons = MsgButtons::Ok) {
        (void)details;
        return message(text, icon, buttons);
    }
    virtual void beep() = 0;

    // The user's locale name (first non-empty of LC_ALL, LC_NUMERIC, LANG), or empty.
    virtual QString userLocaleName() = 0;
    // The system's legacy locale settings file ("/etc/default/locale").
    virtual QString legacyLocaleFile() = 0;
    // The locale of the user's paper (first non-empty of LC_ALL, LC_PAPER, LANG, as
    // the C library takes them), or empty.
    virtual QString paperLocaleName() = 0;
    // The system's paper size file ("/etc/papersize"), for when the locale does not say.
    virtual QString paperSizeFile() = 0;
    // The executable's file name without folder and extension.
    virtual QString exeName() = 0;
    // The program's folder, ending with "/".
    virtual QString programFolder() = 0;
    // The user's own folder for the program (the desktop's configuration
    // folder followed by "lacetrove"), ending with "/"; it may not exist yet.
    virtual QString userFolder() = 0;
    // Whether this user may create and replace files in the folder.
    virtual bool canWriteFolder(const QString& folder) = 0;
    // The user's documents folder (the desktop's, as "xdg-user-dir DOCUMENTS"
    // names it) where it exists, else the home folder.
    virtual QString documentsFolder() = 0;

    // Screen twips per pixel (15 at 96 dpi).
    virtual double twipsPerPixelX() = 0;
    virtual double twipsPerPixelY() = 0;
    // The screens' areas open to windows (without panels), in pixels.
    virtual QList<QRect> screenAreas() = 0;

    // Common dialogs: nullopt when the user cancels. A name typed without an
    // extension gets defaultSuffix; the save dialog asks before overwriting.
    virtual std::optional<QString> openFileName(const QString& title, const QString& folder,
                                                const QString& fileName, const QString& filter,
                                                const QString& defaultSuffix = QString()) = 0;
    virtual std::optional<QString> saveFileName(const QString& title, const QString& folder,
                                                const QString& fileName, const QString& filter,
                                                const QString& defaultSuffix = QString()) = 0;
    // A line of text the user types, such as a name: nullopt when the user cancels.
    // The dialog carries the application's title, as the message boxes do.
    virtual std::optional<QString> askText(const QString& prompt, const QString& initial) = 0;
    // Colours are 0x00BBGGRR.
    virtual std::optional<std::uint32_t> chooseColour(std::uint32_t initial) = 0;
    // The print dialog for the printer given, which it sets up; false when the user cancels.
    virtual bool printDialog(QPrinter& printer) = 0;

    // Starts a program with an argument list (never through a shell). True when it started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a file or URL with the desktop's default handler. True when it was handed over.
    virtual bool openUrl(const QString& url) = 0;
    // Help viewer: show a topic (empty: contents); closeHelp ends the viewer.
    virtual void showHelp(const QString& helpFile, const QString& topic) = 0;
    virtual void closeHelp() = 0;
};

// The application's title shown on every message box.
inline const char* const kAppTitle = "Lacetrove";
