/*
 * Finds and starts the program the freedesktop desktop assigns to a page's type. LaunchBrowser
 * turns the address's extension into a MIME type, and findDesktopHandler searches the XdgDirs
 * folders in order of importance: first the mimeapps.list defaults, then added associations less
 * removed ones, then the applications' own MimeType lists. startEntry reads the chosen entry's
 * Exec value, turns it into an argument list with execCommand and hands it to
 * Platform::startProgram, inside the terminal when the entry asks for one. Failures reach the user
 * through Platform message boxes, and when no handler is found the user is offered the text/plain
 * handler instead.
 */
#include "system/browser_launch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <map>

#include "core/url_text.h"
#include "platform/platform.h"
#include "system/folder_paths.h"

namespace {

using Group = std::map<QString, QString>;
using KeyFile = std::map<QString, Group>;

// A desktop key file: "[Group]" lines and "Key=Value" lines; comments and
// localised keys ("Name[de]") are kept as they are and simply never asked for.
std::optional<KeyFile> readKeyFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    KeyFile result;
    QString group;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            // The indexing creates the group even when no keys follow, and a repeated group header
            // adds to the same group.
            result[group];
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines before any group, lines without "=", and lines starting with "=" are skipped.
        if (eq <= 0 || group.isEmpty()) continue;
        Group& g = result[group];
        const QString key = line.left(eq).trimmed();
        // The first value of a repeated key wins: "Exec=a" followed by "Exec=b" keeps "a".
        if (g.count(key) == 0) g[key] = line.mid(eq + 1).trimmed();
    }
    return result;
}

// A missing group and a missing key both give an empty string, so callers treat an absent value
// like an empty one.
QString value(const KeyFile& file, const QString& group, const QString& key) {
    const auto g = file.find(group);
    if (g == file.end()) return {};
    const auto v = g->second.find(key);
    return v == g->second.end() ? QString() : v->second;
}

QStringList listValue(const QString& text) {
    QStringList items = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& item : items) item = item.trimmed();
    // "a.desktop; ;b.desktop;" splits into "a.desktop", " " and "b.desktop"; trimming turns the
    // middle item into an empty string, which is removed here.
    items.removeAll(QString());
    return items;
}

// The string escapes of desktop entry values: \s \n \t \r \\.
QString unescapeValue(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A lone backslash at the end is kept as it is. "a\sb" becomes "a b".
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar n = text.at(++i);
        if (n == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (n == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (n == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            out += QLatin1Char('\\') + QString(n);  // left for the Exec quoting rules
    }
    return out;
}

QStringList applicationFolders(const XdgDirs& dirs) {
    QStringList folders;
    for (const QString& d : dirs.dataDirs)
        folders << sfnAppendSeparator(d, kFolderSeparator) + QStringLiteral("applications/");
    return folders;
}

// The desktop file of an id such as "firefox.desktop" or "kde-okular.desktop"
// (which may lie in the subfolder "kde"), first found wins.
QString desktopFilePath(const QString& id, const XdgDirs& dirs) {
    // "kde-okular.desktop" gives the candidates "kde-okular.desktop" and "kde/okular.desktop".
    // Each dash is replaced on its own, so "a-b-c.desktop" adds "a/b-c.desktop" and
    // "a-b/c.desktop". An id starting with a dash gets no subfolder candidates, because the loop
    // stops when the dash is at 0.
    QStringList candidates{id};
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0;
         dash = id.indexOf(QLatin1Char('-'), dash + 1)) {
        QString sub = id;
        sub[dash] = QLatin1Char('/');
        candidates << sub;
    }
    // Folders form the outer loop, so a more important folder wins over the order of the
    // candidates.
    for (const QString& folder : applicationFolders(dirs))
        for (const QString& c : candidates)
            if (QFileInfo(folder + c).isFile()) return folder + c;
    return {};
}

bool needsTerminal(const KeyFile& entry) {
    return value(entry, QStringLiteral("Desktop Entry"), QStringLiteral("Terminal")) == QLatin1String("true");
}

// An installed, visible application entry that can be started here.
bool usableEntry(const QString& path, const XdgDirs& dirs) {
    const std::optional<KeyFile> entry = readKeyFile(path);
    if (!entry) return false;
    const QString group = QStringLiteral("Desktop Entry");
    if (value(*entry, group, QStringLiteral("Hidden")) == QLatin1String("true")) return false;
    const QString type = value(*entry, group, QStringLiteral("Type"));
    // An entry without a Type counts as an application.
    if (!type.isEmpty() && type != QLatin1String("Application")) return false;
    // An entry that needs a terminal is usable only when one was found.
    if (needsTerminal(*entry) && dirs.terminal.isEmpty()) return false;
    return !value(*entry, group, QStringLiteral("Exec")).isEmpty();
}

// The configuration folders come before the applications folders, each list in order of
// importance.
QStringList mimeappsFiles(const XdgDirs& dirs) {
    QStringList files;
    for (const QString& d : dirs.configDirs)
        files << sfnAppendSeparator(d, kFolderSeparator) + QStringLiteral("mimeapps.list");
    for (const QString& f : applicationFolders(dirs)) files << f + QStringLiteral("mimeapps.list");
    return files;
}

// The type's own name and its aliases, as mimeapps.list may use either.
QStringList typeNames(const QString& mimeType) {
    // The given name stays first even when the database's own name differs, and no name appears
    // twice.
    QStringList names{mimeType};
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (type.isValid()) {
        if (!names.contains(type.name())) names << type.name();
        for (const QString& alias : type.aliases())
            if (!names.contains(alias)) names << alias;
    }
    return names;
}

QString handlerPath(const QString& id, const XdgDirs& dirs, const QSet<QString>& removed) {
    if (removed.contains(id)) return {};
    const QString path = desktopFilePath(id, dirs);
    return !path.isEmpty() && usableEntry(path, dirs) ? path : QString();
}

std::optional<QString> handlerForType(const QString& mimeType, const XdgDirs& dirs) {
    // An empty type, from a missing or unknown extension, gives nullopt, which LaunchBrowser
    // treats as having no handler.
    if (mimeType.isEmpty()) return std::nullopt;
    return findDesktopHandler(mimeType, dirs);
}

// The desktop's type for a page by its extension; empty when it has none.
QString mimeTypeForExtension(const QString& extension) {
    if (extension.isEmpty()) return {};
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("page.") + extension, QMimeDatabase::MatchExtension);
    // The catch-all default type is rejected, so an unknown extension gives an empty type.
    return type.isValid() && !type.isDefault() ? type.name() : QString();
}

bool startEntry(Platform& platform, const QString& desktopFile, const QString& address, const XdgDirs& dirs,
                QString* error) {
    const std::optional<KeyFile> entry = readKeyFile(desktopFile);
    const QString exec =
        entry ? value(*entry, QStringLiteral("Desktop Entry"), QStringLiteral("Exec")) : QString();
    // An unreadable entry file gives an empty Exec, for which execCommand returns nullopt, so
    // entry is always present past the check that follows.
    const std::optional<QStringList> command = execCommand(exec, address);
    if (!command) {
        *error = QStringLiteral("The program entry \"%1\" has a command line that cannot be read.")
                     .arg(desktopFile);
        return false;
    }
    // A program that needs a terminal gets the desktop's, given the command as its arguments.
    if (needsTerminal(*entry))
        return platform.startProgram(dirs.terminal, QStringList{QStringLiteral("-e")} + *command);
    // The first word is the program; the rest are its arguments.
    return platform.startProgram(command->first(), command->mid(1));
}

void showNotOpened(Platform& platform) {
    platform.message(QStringLiteral("File not Opened"), MsgIcon::Warning, MsgButtons::Ok,
                     QStringLiteral("URL Failed"));
}

}  // namespace

XdgDirs XdgDirs::fromEnvironment() {
    const QString home = QDir::homePath();
    // An empty variable counts as unset.
    auto env = [](const char* name, const QString& fallback) {
        const QString v = qEnvironmentVariable(name);
        return v.isEmpty() ? fallback : v;
    };
    // Empty parts are skipped, so "a::b" gives two folders.
    auto list = [](const QString& text) { return text.split(QLatin1Char(':'), Qt::SkipEmptyParts); };
    XdgDirs dirs;
    dirs.configDirs << env("XDG_CONFIG_HOME", home + QStringLiteral("/.config"))
                    << list(env("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")));
    dirs.dataDirs << env("XDG_DATA_HOME", home + QStringLiteral("/.local/share"))
                  << list(env("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")));
    // Empty when no such program is on the search path.
    dirs.terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    return dirs;
}

std::optional<QString> findDesktopHandler(const QString& mimeType, const XdgDirs& dirs) {
    const QStringList names = typeNames(mimeType);
    const QString defaults = QStringLiteral("Default Applications");
    const QString added = QStringLiteral("Added Associations");
    const QString removedGroup = QStringLiteral("Removed Associations");

    std::vector<KeyFile> lists;
    // Missing or unreadable mimeapps.list files are skipped.
    for (const QString& f : mimeappsFiles(dirs))
        if (std::optional<KeyFile> k = readKeyFile(f)) lists.push_back(std::move(*k));

    // The user's chosen default wins, most important file first.
    for (const KeyFile& list : lists)
        for (const QString& name : names)
            for (const QString& id : listValue(value(list, defaults, name)))
                if (QString path = handlerPath(id, dirs, {}); !path.isEmpty()) return path;

    // Then added associations, less what a more important file removed.
    QSet<QString> removed;
    // A file's removals are collected after its own added associations are checked, so they hold
    // back only the files that follow, which are less important.
    for (const KeyFile& list : lists) {
        for (const QString& name : names)
            for (const QString& id : listValue(value(list, added, name)))
                if (QString path = handlerPath(id, dirs, removed); !path.isEmpty()) return path;
        for (const QString& name : names)
            for (const QString& id : listValue(value(list, removedGroup, name))) removed.insert(id);
    }

    // Last, any installed application that says it opens the type.
    for (const QString& folder : applicationFolders(dirs)) {
        const QStringList entries =
            QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString& e : entries) {
            // Removals are matched by the entry's file name, which is its id here.
            if (removed.contains(e)) continue;
            const std::optional<KeyFile> entry = readKeyFile(folder + e);
            if (!entry) continue;
            const QStringList types =
                listValue(value(*entry, QStringLiteral("Desktop Entry"), QStringLiteral("MimeType")));
            for (const QString& name : names)
                if (types.contains(name) && desktopFilePath(e, dirs) == folder + e &&
                    usableEntry(folder + e, dirs))
                    return folder + e;
        }
    }
    return std::nullopt;
}

std::optional<QStringList> execCommand(const QString& exec, const QString& address) {
    // Desktop entry escapes are undone before the quotes are split, so "\\\"" in the file reaches
    // the quote rules as a backslash-escaped quote.
    const QString text = unescapeValue(exec);
    // Split by the quoting rules: blanks separate, double quotes group, and
    // inside quotes a backslash keeps the next ", `, $ or \ as it is. A field
    // code is only a field code outside quotes.
    struct Word {
        QString text;
        // A recorded position always holds "%" followed by its code letter.
        QList<qsizetype> codes;  // positions of "%" that start field codes
    };
    QList<Word> words;
    Word word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                       QStringLiteral("\"`$\\").contains(text.at(i + 1))) {
                word.text += text.at(++i);
            } else {
                word.text += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord) words << word;
            word = Word();
            inWord = false;
            continue;
        }
        inWord = true;
        // A quote inside a word joins onto it: a"b c"d gives the single word "ab cd".
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('%') && i + 1 < text.size()) {
            word.codes << word.text.size();
            word.text += c;
            word.text += text.at(++i);
        } else {
            word.text += c;
        }
    }
    // An unclosed quote makes the whole value unreadable.
    if (quoted) return std::nullopt;
    if (inWord) words << word;

    // The program's own name never comes from the address.
    if (words.isEmpty() || !words.first().codes.isEmpty()) return std::nullopt;
    QStringList command;
    bool placed = false;
    for (const Word& w : words) {
        QString out;
        bool hadCode = false;
        qsizetype from = 0;
        // Only the first %u, %U, %f or %F in the whole command takes the address; "%%" becomes
        // "%", and every other code is dropped. "app --file=%f %F" with address x gives "app" and
        // "--file=x"; the lone "%F" word becomes empty and is left out.
        for (qsizetype at : w.codes) {
            out += w.text.mid(from, at - from);
            const QChar code = w.text.at(at + 1);
            from = at + 2;
            if (code == QLatin1Char('%')) {
                out += QLatin1Char('%');
                continue;
            }
            hadCode = true;
            if (QStringLiteral("uUfF").contains(code) && !placed) {
                out += address;
                placed = true;
            }
        }
        out += w.text.mid(from);
        // A quoted empty word ("") has no code and is kept as an empty argument.
        if (out.isEmpty() && hadCode) continue;  // a word that was only a dropped field code
        command << out;
    }
    // A command without a file or URL code still receives the address: "gedit" gives "gedit" and
    // the address.
    if (!placed) command << address;
    return command;
}

bool LaunchBrowser(Platform& platform, const QString& address) {
    return LaunchBrowser(platform, address, XdgDirs::fromEnvironment());
}

bool LaunchBrowser(Platform& platform, const QString& address, const XdgDirs& dirs) {
    QString error;
    const std::optional<QString> handler =
        handlerForType(mimeTypeForExtension(sfnUrlExtension(address)), dirs);
    if (!handler) {
        const MsgResult answer = platform.message(
            QStringLiteral(
                "Could not find associated Application for this file type - would you like to open in "
                "notepad instead"),
            MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Application Not Found"));
        // Declining ends the call with no further message.
        if (answer != MsgResult::Yes) return false;
        const std::optional<QString> plain = findDesktopHandler(QStringLiteral("text/plain"), dirs);
        if (!plain || !startEntry(platform, *plain, address, dirs, &error)) {
            // The error text is set only when an entry's command line could not be read; a missing
            // text handler or a failed start gets the general warning.
            if (!error.isEmpty())
                platform.message(error, MsgIcon::Error);
            else
                showNotOpened(platform);
        }
        // The result is false even when the text handler started.
        return false;
    }
    if (startEntry(platform, *handler, address, dirs, &error)) return true;
    if (!error.isEmpty())
        platform.message(error, MsgIcon::Error);
    else
        showNotOpened(platform);
    return false;
}

QString WebSiteBaseAddress(const QString& programFolder) {
    const QString folder =
        sfnSiblingFolder(programFolder, QStringLiteral("resources")) + QStringLiteral("web/");
    // absolutePath drops the trailing slash, so it is added back before the path becomes a file
    // URL, with characters such as spaces percent-encoded.
    return QUrl::fromLocalFile(QDir(folder).absolutePath() + QLatin1Char('/')).toString(QUrl::FullyEncoded);
}
