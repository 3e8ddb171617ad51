#include "command_line.h"

#include "core/program_version.h"

namespace {

const QString kEndOfOptions = QStringLiteral("--");

}  // namespace

CommandLineAnswer AnsweredOption(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == kEndOfOptions) break;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) return CommandLineAnswer::Help;
        if (a == QLatin1String("--version")) return CommandLineAnswer::Version;
    }
    return CommandLineAnswer::None;
}

QString UnknownOption(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == kEndOfOptions) break;
        if (a.size() > 1 && a.startsWith(QLatin1Char('-'))) return a;
    }
    return {};
}

QString UsageText() {
    return QStringLiteral(
        "Usage: lacetrove [OPTION] [--] [DESIGN-FILE]\n"
        "Spoke lengths, tension and lacing patterns for building bicycle wheels.\n"
        "\n"
        "  DESIGN-FILE   a wheel design (.spk) to open after the default design\n"
        "  -h, --help    show this help and exit\n"
        "  --version     show the program's version and exit\n"
        "\n"
        "Qt's own options, such as -platform or -style, are taken as Qt takes them.\n");
}

QString VersionText() {
    return QStringLiteral("Lacetrove ") + QString::fromLatin1(kVersionText);
}

QStringList PlatformArguments(const QStringList& arguments, const SessionEnvironment& session) {
    if (!session.qpaPlatform.isEmpty()) return {};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == kEndOfOptions) break;
        // Qt takes its options with one dash or two.
        if (a == QLatin1String("-platform") || a == QLatin1String("--platform")) return {};
    }
    if (session.waylandDisplay.isEmpty() && session.sessionType != QLatin1String("wayland")) return {};
    return {QStringLiteral("-platform"), QStringLiteral("xcb;wayland")};
}
