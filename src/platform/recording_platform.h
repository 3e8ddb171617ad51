#pragma once
// Test double of the platform: records messages and beeps, answers dialogs
// from queues the test fills. Core-only (no widgets), usable in every test.

#include <QList>
#include <deque>
#include <functional>

#include "platform/platform.h"

class RecordingPlatform : public Platform {
  public:
    struct Message {
        QString text;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        QString title;      // as shown: the application's title unless the caller gave one
        QString details{};  // folded away in the box
    };
    struct Started {
        QString program;
        QStringList arguments;
    };

    QList<Message> messages;
    int beeps = 0;
    // Every event in order: "beep" or "message:<text>".
    QStringList events;

    std::deque<MsgResult> messageAnswers;  // default Ok / Yes
    // Runs while each message stands, before it is answered: what the user sees then.
    std::function<void(const QString& text)> whileMessageShows;
    std::deque<std::optional<QString>> fileAnswers;  // open and save dialogs
    std::deque<std::optional<std::uint32_t>> colourAnswers;
    // Text questions: answered from the queue (cancelled when it is empty);
    // each question is recorded as "ask:<prompt>|<initial>" in the events too.
    std::deque<std::optional<QString>> textAnswers;
    struct TextQuestion {
        QString prompt, initial;
    };
    QList<TextQuestion> textQuestions;
    // Print dialogs: each answer true prints (default: cancelled); an accepted
    // dialog sets the printer up with printerChoice when the test gives one.
    std::deque<bool> printAnswers;
    std::function<void(QPrinter&)> printerChoice;
    int printDialogs = 0;
    QList<Started> started;
    struct FileDialog {
        bool save = false;
        QString title, folder, fileName, filter, defaultSuffix;
    };
    QList<FileDialog> fileDialogs;  // every open and save dialog shown
    QStringList openedUrls;
    QStringList helpCalls;  // "show:<file>#<topic>" or "close"

    QString localeName;
    QString legacyFile = QStringLiteral("/nonexistent/default/locale");
    QString paperLocale;
    QString paperFile = QStringLiteral("/nonexistent/papersize");
    QString documents = QStringLiteral("/nonexistent/Documents");
    QString exe = QStringLiteral("lacetrove");
    QString folder = QStringLiteral("/tmp/");
    // Where an installed program keeps its user's files; the harness puts it in its temporary folder.
    QString user = QStringLiteral("/nonexistent/config/lacetrove/");
    bool programFolderWritable = true;  // answers canWriteFolder for the program's folder
    double twipsX = 15.0;
    double twipsY = 15.0;
    QList<QRect> screens{QRect(0, 0, 1280, 1024)};
    bool startSucceeds = true;

    MsgResult message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;
    MsgResult detailedMessage(const QString& text, const QString& details, MsgIcon icon,
                              MsgButtons buttons) override;
    void beep() override;
    QString userLocaleName() override { return localeName; }
    QString legacyLocaleFile() override { return legacyFile; }
    QString paperLocaleName() override { return paperLocale; }
    QString paperSizeFile() override { return paperFile; }
    QString exeName() override { return exe; }
    QString programFolder() override { return folder; }
    QString userFolder() override { return user; }
    // The program's folder as the test says; any other folder is writable.
    bool canWriteFolder(const QString& path) override { return path != folder || programFolderWritable; }
    QString documentsFolder() override { return documents; }
    double twipsPerPixelX() override { return twipsX; }
    double twipsPerPixelY() override { return twipsY; }
    QList<QRect> screenAreas() override { return screens; }
    std::optional<QString> openFileName(const QString& title, const QString& folder, const QString& fileName,
                                        const QString& filter, const QString& defaultSuffix) override;
    std::optional<QString> saveFileName(const QString& title, const QString& folder, const QString& fileName,
                                        const QString& filter, const QString& defaultSuffix) override;
    std::optional<QString> askText(const QString& prompt, const QString& initial) override;
    std::optional<std::uint32_t> chooseColour(std::uint32_t initial) override;
    bool printDialog(QPrinter& printer) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QString& url) override;
    void showHelp(const QString& helpFile, const QString& topic) override;
    void closeHelp() override;

    // Forget everything recorded so far.
    void clear();
    // The last message's text, or empty.
    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().text; }
};
