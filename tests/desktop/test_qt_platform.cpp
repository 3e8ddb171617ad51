// What the desktop platform tells the build sheet: the locale of the user's
// paper, in the order the C library takes the variables, and the documents
// folder as the desktop names it (xdg-user-dir DOCUMENTS), else the home folder;
// and the question that asks the user for a line of text; the file dialogs
// tell a file's type from its name without reading it and show its size,
// type and date whole.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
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

// The detail view shows each file's size, type and date whole, and the titles
// of its columns, with nothing past its right edge ("318 bytes" showed as
// "318…tes", the dates cut in the middle).
TEST(QtPlatformFileDialog, TheDetailColumnsShowTheirWholeText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        int bytes;
    } files[] = {{"rear.spk", 318}, {"front.spk", 20000}, {"wheel.spk", 1}};
    for (const auto& f : files) {
        QFile file(dir.filePath(QString::fromLatin1(f.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(f.bytes, ' '));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("designs")));
    const int rows = int(std::size(files)) + 1;
    // Qt's dialogs keep their columns' widths among the user's settings: a
    // settings folder of its own, so the dialog opens as on a first run.
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const auto userSettingsBack = qScopeGuard([] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    });

    QtPlatform platform;
    bool seen = false, listed = false;
    QStringList cut;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        const QAbstractItemModel* model = view ? view->model() : nullptr;
        // What does not show whole now: a column narrower than its title or than
        // what its cells need, or the columns reaching past the view.
        const auto cutNow = [&] {
            QStringList found;
            QHeaderView* header = view->header();
            for (const int column : {1, 2, 3}) {
                const QString title = model->headerData(column, Qt::Horizontal).toString();
                if (header->sectionSize(column) < header->sectionSizeHint(column)) found << title;
                if (header->sectionSize(column) <
                    static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column)) {
                    QStringList texts;
                    for (int row = 0; row < rows; ++row)
                        texts << model->index(row, column, view->rootIndex()).data().toString();
                    found << title + QStringLiteral(": ") + texts.join(QStringLiteral(", "));
                }
            }
            if (header->length() > view->viewport()->width()) found << QStringLiteral("past the right edge");
            return found;
        };
        // Every file listed with its size and date, then the columns as they settle.
        const auto everyFileListed = [&] {
            if (model->rowCount(view->rootIndex()) != rows) return false;
            for (int row = 0; row < rows; ++row)
                if (model->index(row, 3, view->rootIndex()).data().toString().isEmpty()) return false;
            return true;
        };
        if (model) {
            listed = QTest::qWaitFor(everyFileListed, 10000);
            // A miss shows in the list below.
            (void)QTest::qWaitFor([&] { return cutNow().isEmpty(); }, 2000);
            cut = cutNow();
        }
        dialog->reject();
    });
    platform.openFileName(QStringLiteral("Open File"), dir.path(), QString(), QStringLiteral("(*.spk)"),
                          QStringLiteral("spk"));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(listed);
    EXPECT_EQ(cut, QStringList());
}
