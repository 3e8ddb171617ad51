// What the desktop platform tells the build sheet: the locale of the user's
// paper, in the order the C library takes the variables, and the documents
// folder as the desktop names it (xdg-user-dir DOCUMENTS), else the home folder;
// and the question that asks the user for a line of text; the file dialogs
// tell a file's type from its name without reading it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <map>

#include "desktop/file_dialog_icons.h"
#include "desktop/qt_platform.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
  public:
    Environment() = default;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment() {
        for (const auto& [name, value] : old_) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    // An empty value takes the variable away.
    void set(const char* name, const QByteArray& value) {
        if (!old_.count(name)) old_[name] = qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

  private:
    std::map<QByteArray, QByteArray> old_;
};

TEST(QtPlatformPaper, ThePaperLocaleIsTheFirstOfLcAllLcPaperAndLangThatIsSet) {
    const struct {
        const char *all, *paper, *lang, *expected;
    } cases[] = {
        {"", "en_US.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"},
        {"fr_FR.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"},
        {"", "", "de_DE.UTF-8", "de_DE.UTF-8"},
        {"", "", "", ""},
    };
    QtPlatform platform;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Environment env;
        env.set("LC_ALL", c.all);
        env.set("LC_PAPER", c.paper);
        env.set("LANG", c.lang);
        EXPECT_EQ(platform.paperLocaleName(), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(platform.paperSizeFile(), "/etc/papersize");
}

TEST(QtPlatformDocuments, TheDesktopsDocumentsFolderWhereItExistsElseTheHomeFolder) {
    QtPlatform platform;
    const struct {
        const char* userDirs;  // the desktop's user-dirs.dirs, or none
        const char* made;      // a folder made in the home folder, or none
        const char* expected;  // in the home folder
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "Papers", "/Papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "", ""},  // named, but not there
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "Documents", ""},
        {nullptr, "Documents", "/Documents"},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.userDirs ? c.userDirs : "no user-dirs.dirs") + " / " + c.made);
        QTemporaryDir home;
        const QString homePath = QDir(home.path()).canonicalPath();
        Environment env;
        env.set("HOME", QFile::encodeName(homePath));
        env.set("XDG_CONFIG_HOME", QFile::encodeName(homePath + QStringLiteral("/.config")));
        if (c.userDirs) {
            QDir().mkpath(homePath + QStringLiteral("/.config"));
            QFile dirs(homePath + QStringLiteral("/.config/user-dirs.dirs"));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write(c.userDirs);
        }
        if (*c.made) {
            ASSERT_TRUE(QDir(homePath).mkdir(QString::fromLatin1(c.made)));
        }
        EXPECT_EQ(QDir::cleanPath(platform.documentsFolder()), homePath + QString::fromLatin1(c.expected));
    }
}

}  // namespace

namespace {

// Answers the text question that comes up next: the typed text and OK, or Cancel.
void AnswerTextQuestion(QString* title, QString* prompt, QString* initial,
                        const std::optional<QString>& typed) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        *title = dialog->windowTitle();
        *prompt = dialog->labelText();
        *initial = dialog->textValue();
        if (typed) {
            dialog->setTextValue(*typed);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

}  // namespace

TEST(QtPlatformText, TheQuestionCarriesTheProgramsTitleAndGivesWhatWasTyped) {
    QtPlatform platform;
    const struct {
        std::optional<QString> typed;
    } cases[] = {{QStringLiteral("Open Pro 32")}, {std::nullopt}};
    for (const auto& c : cases) {
        QString title, prompt, initial;
        AnswerTextQuestion(&title, &prompt, &initial, c.typed);
        const auto answer = platform.askText(QStringLiteral("Name of the rim:"), QStringLiteral("Open Pro"));
        EXPECT_EQ(title, "Lacetrove");
        EXPECT_EQ(prompt, "Name of the rim:");
        EXPECT_EQ(initial, "Open Pro");
        EXPECT_EQ(answer, c.typed);
    }
}

// A long report goes behind the box's "Show Details..." button; the text stays short.
TEST(QtPlatformMessage, TheDetailsLieBehindTheirButton) {
    QtPlatform platform;
    QString text, details;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                text = box->text();
                details = box->detailedText();
                box->button(QMessageBox::No)->click();
            }
        }
    });
    EXPECT_EQ(platform.detailedMessage(QStringLiteral("The file is damaged."),
                                       QStringLiteral("Page 3: bad cell\nPage 4: bad cell"), MsgIcon::Warning,
                                       MsgButtons::YesNo),
              MsgResult::No);
    EXPECT_EQ(text, "The file is damaged.");
    EXPECT_EQ(details, "Page 3: bad cell\nPage 4: bad cell");
}

// A picture's bytes under names that say otherwise: the type comes from the
// name alone (Qt's own guess reads the file, which never returns for some).
TEST(QtPlatformFileDialog, TypesComeFromTheNameWithoutReadingTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    static const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0";
    const struct {
        const char* name;
        const char* typeByName;
        bool readingTellsAPicture;
    } cases[] = {{"picture", "application/octet-stream", true}, {"notes.txt", "text/plain", false}};
    const QMimeDatabase db;
    const NameOnlyFileIcons icons;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPng, sizeof kPng - 1);
        file.close();
        const QFileInfo info(file.fileName());
        // The fixture shows the fault: a guess that reads a file without a known ending calls it a picture.
        ASSERT_EQ(db.mimeTypeForFile(info).name() == QLatin1String("image/png"), c.readingTellsAPicture);
        EXPECT_EQ(icons.type(info), db.mimeTypeForName(QString::fromLatin1(c.typeByName)).comment());
        EXPECT_FALSE(icons.icon(info).isNull());
    }
    // Folders keep their own picture and name.
    const QFileInfo folder(dir.path());
    EXPECT_EQ(icons.type(folder), QFileIconProvider().type(folder));
}

// The Open and Save dialogs the user sees take their pictures from it.
TEST(QtPlatformFileDialog, OpenAndSaveDialogsTellTypesByName) {
    QtPlatform platform;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        bool byName = false, seen = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    seen = true;
                    byName = dynamic_cast<NameOnlyFileIcons*>(dialog->iconProvider()) != nullptr;
                    dialog->reject();
                }
            }
        });
        const QString title = QStringLiteral("Open File");
        const auto chosen = save ? platform.saveFileName(title, dir.path(), QStringLiteral("a.spk"),
                                                         QStringLiteral("(*.spk)"), QStringLiteral("spk"))
                                 : platform.openFileName(title, dir.path(), QString(),
                                                         QStringLiteral("(*.spk)"), QStringLiteral("spk"));
        EXPECT_FALSE(chosen.has_value());
        EXPECT_TRUE(seen);
        EXPECT_TRUE(byName);
    }
}
