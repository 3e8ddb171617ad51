/*
 * Implements the recording test platform: each dialog call stores its arguments in the public
 * lists and answers from the front of the matching queue, which the test fills beforehand.
 * Messages, text questions and beeps also go into one events list, so a test can check their
 * order. An empty queue gives a default answer: Yes for yes/no boxes and Ok for other boxes,
 * nullopt (a cancel) for file, text and colour dialogs, and false for print dialogs.
 */
#include "platform/recording_platform.h"

MsgResult RecordingPlatform::message(const QString& text, MsgIcon icon, MsgButtons buttons,
                                     const QString& title) {
    // The recorded title is the one a real box would show, so an empty title is stored as the
    // application's title.
    messages.append({text, icon, buttons, title.isEmpty() ? QString::fromLatin1(kAppTitle) : title});
    events.append(QStringLiteral("message:") + text);
    // The hook runs before the answer is taken from the queue, so it sees the state the user would
    // see while the box stands, and anything it queues can answer this very box.
    if (whileMessageShows) whileMessageShows(text);
    if (!messageAnswers.empty()) {
        MsgResult r = messageAnswers.front();
        messageAnswers.pop_front();
        return r;
    }
    // With no queued answer, YesNo and YesNoCancel boxes give Yes and Ok and OkCancel boxes give
    // Ok, so unprimed tests take the accepting path.
    return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes
                                                                                : MsgResult::Ok;
}

MsgResult RecordingPlatform::detailedMessage(const QString& text, const QString& details, MsgIcon icon,
                                             MsgButtons buttons) {
    // message appends exactly one record, so last() is the record for this call and gets the
    // details.
    const MsgResult answer = message(text, icon, buttons, QString());
    messages.last().details = details;
    return answer;
}

void RecordingPlatform::beep() {
    ++beeps;
    events.append(QStringLiteral("beep"));
}

namespace {
// An empty queue reads as a cancel, and a queued nullopt is an explicit cancel, so both give
// nullopt.
template <typename T>
std::optional<T> takeAnswer(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto r = queue.front();
    queue.pop_front();
    return r;
}
}  // namespace

std::optional<QString> RecordingPlatform::openFileName(const QString& title, const QString& folder,
                                                       const QString& fileName, const QString& filter,
                                                       const QString& defaultSuffix) {
    fileDialogs.append({false, title, folder, fileName, filter, defaultSuffix});
    return takeAnswer(fileAnswers);
}

std::optional<QString> RecordingPlatform::saveFileName(const QString& title, const QString& folder,
                                                       const QString& fileName, const QString& filter,
                                                       const QString& defaultSuffix) {
    fileDialogs.append({true, title, folder, fileName, filter, defaultSuffix});
    return takeAnswer(fileAnswers);
}

std::optional<QString> RecordingPlatform::askText(const QString& prompt, const QString& initial) {
    textQuestions.append({prompt, initial});
    events.append(QStringLiteral("ask:") + prompt + QLatin1Char('|') + initial);
    return takeAnswer(textAnswers);
}

// The colour dialog is not recorded, and the initial colour does not affect the answer.
std::optional<std::uint32_t> RecordingPlatform::chooseColour(std::uint32_t) {
    return takeAnswer(colourAnswers);
}

bool RecordingPlatform::printDialog(QPrinter& printer) {
    ++printDialogs;
    bool accepted = false;
    if (!printAnswers.empty()) {
        accepted = printAnswers.front();
        printAnswers.pop_front();
    }
    // The printer is set up only for an accepted dialog.
    if (accepted && printerChoice) printerChoice(printer);
    return accepted;
}

bool RecordingPlatform::startProgram(const QString& program, const QStringList& arguments) {
    started.append({program, arguments});
    // One flag, startSucceeds, answers both program starts and URL opens.
    return startSucceeds;
}

bool RecordingPlatform::openUrl(const QString& url) {
    openedUrls.append(url);
    return startSucceeds;
}

void RecordingPlatform::showHelp(const QString& helpFile, const QString& topic) {
    helpCalls.append(QStringLiteral("show:") + helpFile + QLatin1Char('#') + topic);
}

void RecordingPlatform::closeHelp() {
    helpCalls.append(QStringLiteral("close"));
}

// Only messages, beeps, events, file dialogs, text questions and the print count are reset; answer
// queues, hooks, started programs, opened URLs and help calls stay.
void RecordingPlatform::clear() {
    messages.clear();
    beeps = 0;
    events.clear();
    fileDialogs.clear();
    textQuestions.clear();
    printDialogs = 0;
}
