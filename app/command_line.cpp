#include "command_line.h"

#include "core/program_version.h"

namespace {

const QString kEndOfOptions = QStringLiteral("--");

// How Qt takes an option's value.
enum class QtValue {
    None,       // a flag
    Next,       // the next argument, taken even when none follows
    NextIfAny,  // the next argument; without one the option is not Qt's
};

struct QtOption {
    const char* name;  // with one dash; Qt takes two as well
    QtValue value;
    bool attached;  // also "-name=value"
};

// The options Qt 6 takes from the command line (its core, GUI and widgets, and
// the X11 platform's), so that the program can tell them from unknown ones
// before Qt starts and needs a desktop.
constexpr QtOption kQtOptions[] = {
    {"-platform", QtValue::Next, false},        {"-platformpluginpath", QtValue::Next, false},
    {"-platformtheme", QtValue::Next, false},   {"-plugin", QtValue::Next, false},
    {"-qwindowgeometry", QtValue::Next, false}, {"-qwindowtitle", QtValue::Next, false},
    {"-qwindowicon", QtValue::Next, false},     {"-geometry", QtValue::Next, false},
    {"-title", QtValue::Next, false},           {"-icon", QtValue::Next, false},
    {"-style", QtValue::NextIfAny, true},       {"-stylesheet", QtValue::NextIfAny, true},
    {"-session", QtValue::NextIfAny, false},    {"-qmljsdebugger", QtValue::NextIfAny, true},
    {"-display", QtValue::NextIfAny, false},    {"-name", QtValue::NextIfAny, false},
    {"-visual", QtValue::NextIfAny, false},     {"-reverse", QtValue::None, false},
    {"-widgetcount", QtValue::None, false},     {"-testability", QtValue::None, false},
    {"-nograb", QtValue::None, false},          {"-dograb", QtValue::None, false},
    {"-qdevel", QtValue::None, false},          {"-qdebug", QtValue::None, false},
};

// How many arguments from `at` Qt takes as one of its options: 0 when it is not Qt's.
qsizetype QtOptionLength(const QStringList& arguments, qsizetype at) {
    QString a = arguments[at];
    if (a.startsWith(QLatin1String("--"))) a.remove(0, 1);
    const bool valueFollows = at + 1 < arguments.size();
    for (const QtOption& o : kQtOptions) {
        const QLatin1String name(o.name);
        if (o.attached && a.startsWith(name + QLatin1Char('='))) return 1;
        if (a != name) continue;
        switch (o.value) {
            case QtValue::None:
                return 1;
            case QtValue::Next:
                return valueFollows ? 2 : 1;
            case QtValue::NextIfAny:
                return valueFollows ? 2 : 0;
        }
    }
    return 0;
}

bool IsOption(const QString& a) {
    return a.size() > 1 && a.startsWith(QLatin1Char('-'));
}

}  // namespace

CommandLineReading ReadCommandLine(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == kEndOfOptions) break;
        if (!IsOption(a)) continue;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) return {CommandLineAnswer::Help, a};
        if (a == QLatin1String("--version")) return {CommandLineAnswer::Version, a};
        const qsizetype taken = QtOptionLength(arguments, i);
        if (taken == 0) return {CommandLineAnswer::Unknown, a};
        i += taken - 1;
    }
    return {};
}

QString UnknownOption(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == kEndOfOptions) break;
        if (IsOption(a)) return a;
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

QString UnknownOptionText(const QString& option) {
    return QStringLiteral("lacetrove: unknown option '%1'\nTry 'lacetrove --help'.\n").arg(option);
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
