// The Debian package, unpacked into a temporary root as dpkg would install it:
// its program tree, desktop entry, icon and design file type, its
// dependencies, and the installed program started through its link as a user
// who cannot write the program's folder, with a design file to open.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "default_design.h"
#include "design_file.h"
#include "file_bytes.h"
#include "ini_file.h"

namespace {

// Runs a command to its end; its output and error together.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) p.kill();
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// The newest package the build made.
QString packageFile() {
    const QFileInfoList found =
        QDir(QStringLiteral(LACETROVE_PACKAGE_DIR))
            .entryInfoList({QStringLiteral("lacetrove_*.deb")}, QDir::Files, QDir::Time);
    return found.isEmpty() ? QString() : found.first().absoluteFilePath();
}

// The package unpacked into a temporary root. The tree stays the superuser's
// (or is made read-only), as an installed program's is; the user's home is
// the unprivileged runner's own.
struct InstalledRoot {
    QTemporaryDir dir;
    QString root, home, program;
    bool unpacked = false;

    InstalledRoot() {
        root = dir.filePath(QStringLiteral("root"));
        home = dir.filePath(QStringLiteral("home"));
        program = root + QStringLiteral("/usr/lib/lacetrove/bin");
        const QString deb = packageFile();
        if (deb.isEmpty()) return;
        int code = -1;
        const QString out = run(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, root}, &code);
        EXPECT_EQ(code, 0) << out.toStdString();
        unpacked = code == 0 && QFileInfo(program).isDir();
        QDir().mkpath(home);
        // Others may pass through, as through / and /usr.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
    }
    ~InstalledRoot() {
        // Read-only folders and the runner's files still go.
        QDirIterator it(dir.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            if (!it.fileInfo().isSymLink())
                QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    InstalledRoot(const InstalledRoot&) = delete;
    InstalledRoot& operator=(const InstalledRoot&) = delete;

    QString path(const char* relative) const {
        return root + QLatin1Char('/') + QString::fromLatin1(relative);
    }
    QString userFolder() const { return home + QStringLiteral("/.config/lacetrove"); }

    // The program's tree as a user meets it: nobody but its owner writes it,
    // and when the tests run as the superuser the program runs as another user.
    void installed() const {
        QDirIterator it(root + QStringLiteral("/usr"), QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList folders{root + QStringLiteral("/usr")};
        while (it.hasNext()) folders << it.next();
        for (const QString& f : folders)
            if (!QFileInfo(f).isSymLink())
                QFile::setPermissions(f, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        if (::geteuid() != 0) return;
        QDirIterator own(home, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList mine{home};
        while (own.hasNext()) mine << own.next();
        for (const QString& p : mine)
            if (::lchown(QFile::encodeName(p).constData(), 65534, 65534) != 0)
                ADD_FAILURE() << "chown " << p.toStdString();
    }

    // Starts an installed program offscreen in the user's environment, as the
    // unprivileged user when the tests run as the superuser.
    void start(QProcess& p, const QString& exe, const QStringList& arguments) const {
        p.setProcessChannelMode(QProcess::MergedChannels);
        QStringList command{QStringLiteral(LACETROVE_AS_UNPRIVILEGED),
                            QStringLiteral("env"),
                            QStringLiteral("HOME=") + home,
                            QStringLiteral("XDG_CONFIG_HOME=") + home + QStringLiteral("/.config"),
                            QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                            exe};
        p.start(QStringLiteral("/bin/sh"), command + arguments);
    }
};

#define REQUIRE_PACKAGE(r)                                                                                   \
    if (packageFile().isEmpty())                                                                             \
        GTEST_FAIL() << "no package in " LACETROVE_PACKAGE_DIR ": scripts/dev package (or ctest) builds it"; \
    ASSERT_TRUE((r).unpacked)

TEST(Package, HoldsTheProgramTreeTheDesktopEntryTheDesignFileTypeAndItsDependencies) {
    const InstalledRoot r;
    REQUIRE_PACKAGE(r);
    const QString deb = packageFile();
    const QString depends =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
    for (const char* library : {"libqt6core6", "libqt6gui6", "libqt6widgets6"})
        EXPECT_TRUE(depends.contains(QLatin1String(library))) << library << " in " << depends.toStdString();
    EXPECT_EQ(
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Recommends")}).trimmed(),
        "adwaita-icon-theme");

    // bin/ beside resources/, reached through the link on the search path.
    const QFileInfo program(r.program + QStringLiteral("/lacetrove"));
    EXPECT_TRUE(program.isExecutable());
    const QFileInfo link(r.path("usr/bin/lacetrove"));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.canonicalFilePath(), program.canonicalFilePath());
    for (const char* file :
         {"usr/lib/lacetrove/resources/hand.cur", "usr/lib/lacetrove/resources/spinup.cur",
          "usr/lib/lacetrove/resources/help/contents.html", "usr/lib/lacetrove/resources/help/style.css",
          "usr/lib/lacetrove/resources/web/index.html"})
        EXPECT_TRUE(QFileInfo(r.path(file)).isFile()) << file;
    EXPECT_EQ(FileBytes(r.program + QStringLiteral("/default.spk")),
              FileBytes(QStringLiteral(LACETROVE_SHIPPED_DESIGN)));

    // The menu entry opens design files; the icon is the program's.
    const QString entry = r.path("usr/share/applications/lacetrove.desktop");
    const QByteArray desktop = FileBytes(entry);
    EXPECT_TRUE(desktop.contains("\nExec=lacetrove %f\n"));
    EXPECT_TRUE(desktop.contains("\nMimeType=application/x-lacetrove-design;\n"));
    EXPECT_TRUE(desktop.contains("\nIcon=lacetrove\n"));
    EXPECT_TRUE(FileBytes(r.path("usr/share/icons/hicolor/scalable/apps/lacetrove.svg")).contains("<svg"));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        int code = -1;
        const QString out = run(validator, {entry}, &code);
        EXPECT_EQ(code, 0) << out.toStdString();
        EXPECT_TRUE(out.trimmed().isEmpty()) << out.toStdString();
    }

    // The type's database, built from the package's file alone, gives ".spk" to the design type.
    const QString mime = r.dir.filePath(QStringLiteral("mime"));
    QDir().mkpath(mime + QStringLiteral("/packages"));
    ASSERT_TRUE(QFile::copy(r.path("usr/share/mime/packages/lacetrove.xml"),
                            mime + QStringLiteral("/packages/lacetrove.xml")));
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!updater.isEmpty()) {
        int code = -1;
        const QString out = run(updater, {mime}, &code);
        EXPECT_EQ(code, 0) << out.toStdString();
        EXPECT_TRUE(
            FileBytes(mime + QStringLiteral("/globs2")).contains("application/x-lacetrove-design:*.spk"));
    }
}

TEST(Package, TheInstalledProgramOpensADesignFileAndKeepsItsSettingsInTheUsersFolder) {
    const InstalledRoot r;
    REQUIRE_PACKAGE(r);
    // The program's windows, steered by the driver, put beside the installed
    // program and reached through a link of its own, as the program is.
    const QString driver = r.program + QStringLiteral("/lacetrove-driver");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LACETROVE_DRIVER), driver));
    ASSERT_TRUE(QFile::link(QStringLiteral("../lib/lacetrove/bin/lacetrove-driver"),
                            r.path("usr/bin/lacetrove-driver")));
    const QString design = r.home + QStringLiteral("/Track Wheel.spk");
    WheelDesign d = DefaultWheelDesign();
    d.rimDiameter = QStringLiteral("584");
    ASSERT_EQ(WriteDesignFile(design, d, DefaultCalculatorFields(), QStringLiteral(".")),
              DesignWriteStatus::Ok);
    r.installed();

    // Runs the driven program to its end: its output, or empty when it could not run as another user.
    bool skipped = false;
    const auto runDriven = [&](const QString& file) {
        QProcess p;
        r.start(p, r.path("usr/bin/lacetrove-driver"),
                {file, QStringLiteral("click=frm_about/cmd_ok"), QStringLiteral("dump=frm_spoke_len")});
        EXPECT_TRUE(p.waitForStarted(10000));
        const bool finished = p.waitForFinished(60000);
        if (!finished) p.kill();
        const QString out = QString::fromUtf8(p.readAll());
        skipped = p.exitCode() == 77 && !out.contains(QLatin1String("READY"));
        if (skipped) return out;
        EXPECT_TRUE(finished) << out.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QLatin1String("READY\n"))) << out.toStdString();
        return out;
    };
    const QString out = runDriven(design);
    if (skipped) GTEST_SKIP() << "no unprivileged user here";

    // No message: the pointers and "default.spk" were found beside the real program folder.
    EXPECT_FALSE(out.contains(QLatin1String("MESSAGE "))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("CAPTION ") + DesignCaption(design) + QLatin1Char('\n')))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("FIELD txt_rim_dia=584\n"))) << out.toStdString();

    // Closing wrote the settings into the user's folder, nothing beside the program.
    const QString settings = r.userFolder() + QStringLiteral("/lacetrov.ini");
    EXPECT_EQ(ReadIniString("Pattern Explorer", "FarSpokeColor", "", settings), "65280");
    EXPECT_FALSE(QFile::exists(r.program + QStringLiteral("/lacetrov.ini")));

    // A file that is gone gives the Load command's warning, and the shipped design stays.
    const QString gone = r.home + QStringLiteral("/gone.spk");
    const QString again = runDriven(gone);
    EXPECT_TRUE(again.contains(QStringLiteral("BEEP\nMESSAGE Error opening ") + gone + QLatin1Char('\n')))
        << again.toStdString();
    EXPECT_EQ(again.count(QLatin1String("MESSAGE ")), 1) << again.toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("CAPTION ") +
                               DesignCaption(r.program + QStringLiteral("/default.spk")) + QLatin1Char('\n')))
        << again.toStdString();
    EXPECT_TRUE(again.contains(QLatin1String("FIELD txt_rim_dia=602\n"))) << again.toStdString();
}

TEST(Package, TheInstalledProgramStartsThroughItsLinkWithADesignFileAndEndsPolitely) {
    const InstalledRoot r;
    REQUIRE_PACKAGE(r);
    const QString design = r.home + QStringLiteral("/wheel.spk");
    ASSERT_EQ(WriteDefaultDesignFile(design), DesignWriteStatus::Ok);
    r.installed();

    QProcess p;
    r.start(p, r.path("usr/bin/lacetrove"), {design});
    ASSERT_TRUE(p.waitForStarted(10000));
    // It opens its about box and waits there.
    const bool endedEarly = p.waitForFinished(2500);
    const QString early = QString::fromUtf8(p.readAll());
    if (endedEarly && p.exitCode() == 77) GTEST_SKIP() << "no unprivileged user here";
    ASSERT_FALSE(endedEarly) << early.toStdString();
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << early.toStdString() << p.readAll().constData();
    EXPECT_EQ(QDir(r.program).entryList(QDir::Files, QDir::Name), QStringList({"default.spk", "lacetrove"}));
}

}  // namespace
