// The Debian package, unpacked into a temporary root as dpkg would install it:
// its program tree, desktop entry, icons, software centre entry, manual page,
// documentation and design file type, its dependencies, lintian's verdict, and
// the installed program started through its link as a user who cannot write
// the program's folder, with a design file to open. Then the package
// installed by dpkg into a root of its own, run by the superuser, verified and
// removed again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "document/default_design.h"
#include "document/design_file.h"
#include "document/ini_file.h"
#include "file_bytes.h"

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

QString controlField(const QString& deb, const char* field) {
    return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QString::fromLatin1(field)}).trimmed();
}

TEST(Package, HoldsTheProgramTreeTheDesktopEntryTheDesignFileTypeAndItsDependencies) {
    const InstalledRoot r;
    REQUIRE_PACKAGE(r);
    const QString deb = packageFile();
    const QString depends = controlField(deb, "Depends");
    // Qt's libraries, the fonts the build sheet is set in and the SQLite driver of the parts library.
    for (const char* package :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "fonts-dejavu-core", "libqt6sql6-sqlite"})
        EXPECT_TRUE(depends.contains(QLatin1String(package))) << package << " in " << depends.toStdString();
    // The menu pictures, and the desktop's own file and print dialogs.
    EXPECT_EQ(controlField(deb, "Recommends"), "adwaita-icon-theme, qt6-gtk-platformtheme");
    // The program's one version, as its about box and "--version" give it.
    EXPECT_EQ(controlField(deb, "Version"), "1.1.14");
    EXPECT_TRUE(QFileInfo(deb).fileName().startsWith(QStringLiteral("lacetrove_1.1.14_")));
    QProcessEnvironment noDesktop = QProcessEnvironment::systemEnvironment();
    noDesktop.remove(QStringLiteral("DISPLAY"));
    QProcess version;
    version.setProcessEnvironment(noDesktop);
    version.start(r.path("usr/bin/lacetrove"), {QStringLiteral("--version")});
    ASSERT_TRUE(version.waitForFinished(30000));
    EXPECT_EQ(version.readAllStandardOutput(), "Lacetrove 1.1.14\n");
    EXPECT_FALSE(controlField(deb, "Maintainer").contains(QLatin1String("localhost")));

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
    // The help and web pages are documentation, kept where Debian keeps help; the
    // program finds them through its resources folder.
    for (const char* folder : {"usr/lib/lacetrove/resources/help", "usr/lib/lacetrove/resources/web"}) {
        EXPECT_TRUE(QFileInfo(r.path(folder)).isSymLink()) << folder;
        EXPECT_TRUE(
            QFileInfo(r.path(folder)).canonicalFilePath().startsWith(r.path("usr/share/help/C/lacetrove")))
            << folder;
    }
    EXPECT_EQ(FileBytes(r.program + QStringLiteral("/default.spk")),
              FileBytes(QStringLiteral(LACETROVE_SHIPPED_DESIGN)));
    // The marker that makes it an installed program, which writes nothing beside itself.
    EXPECT_TRUE(QFileInfo(r.program + QStringLiteral("/installed")).isFile());

    // The manual page and the documentation Debian asks for, compressed as it wants them.
    for (const char* file : {"usr/share/man/man1/lacetrove.1.gz", "usr/share/doc/lacetrove/changelog.gz"}) {
        SCOPED_TRACE(file);
        int code = -1;
        const QString text = run(QStringLiteral("zcat"), {r.path(file)}, &code);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(text.contains(QLatin1String("1.1.14"))) << text.toStdString();
    }
    // The licence, in Debian's machine-readable form: GPL 3 or later, its terms written out.
    const QByteArray copyright = FileBytes(r.path("usr/share/doc/lacetrove/copyright"));
    EXPECT_TRUE(
        copyright.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    EXPECT_TRUE(
        copyright.contains("\n\nFiles: *\nCopyright: 2026 The Lacetrove developers\nLicense: GPL-3+\n"));
    EXPECT_TRUE(copyright.contains("\n\nLicense: GPL-3+\n This program is free software"));

    // The menu entry opens design files; the icon is the program's.
    const QString entry = r.path("usr/share/applications/lacetrove.desktop");
    const QByteArray desktop = FileBytes(entry);
    EXPECT_TRUE(desktop.contains("\nExec=lacetrove %f\n"));
    EXPECT_TRUE(desktop.contains("\nMimeType=application/x-lacetrove-design;\n"));
    EXPECT_TRUE(desktop.contains("\nIcon=lacetrove\n"));
    EXPECT_TRUE(desktop.contains("\nStartupNotify=true\n"));
    EXPECT_TRUE(FileBytes(r.path("usr/share/icons/hicolor/scalable/apps/lacetrove.svg")).contains("<svg"));
    // The icon drawn at each size, for desktops that take no SVG.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(r.path("usr/share/icons/hicolor/") +
                          QStringLiteral("%1x%1/apps/lacetrove.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    // The software centre's entry.
    const QString metainfo = r.path("usr/share/metainfo/org.lacetrove.lacetrove.metainfo.xml");
    EXPECT_TRUE(FileBytes(metainfo).contains("<release version=\"1.1.14\""));
    EXPECT_TRUE(FileBytes(metainfo).contains("<project_license>GPL-3.0-or-later</project_license>"));
    {
        int code = -1;
        const QString out = run(
            QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"), metainfo},
            &code);
        EXPECT_EQ(code, 0) << out.toStdString();
    }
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
    EXPECT_EQ(QDir(r.program).entryList(QDir::Files, QDir::Name),
              QStringList({"default.spk", "installed", "lacetrove"}));
}

TEST(Package, LintianFindsNoErrorAndNoWarning) {
    const QString deb = packageFile();
    if (deb.isEmpty()) GTEST_FAIL() << "no package in " LACETROVE_PACKAGE_DIR;
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    ASSERT_FALSE(lintian.isEmpty()) << "lintian is missing: the test command installs it";
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                      QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb});
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString out = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    for (const QString& line : out.split(QLatin1Char('\n')))
        EXPECT_FALSE(line.startsWith(QLatin1String("E: ")) || line.startsWith(QLatin1String("W: ")))
            << line.toStdString();
}

// A root of its own for dpkg, with an empty package database: the package is
// installed, run, verified and removed there, never in the system the tests run on.
struct DpkgRoot {
    QTemporaryDir dir;
    QString root;

    DpkgRoot() {
        root = dir.filePath(QStringLiteral("root"));
        for (const char* folder : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
            QDir().mkpath(root + QLatin1Char('/') + QString::fromLatin1(folder));
        for (const char* file : {"var/lib/dpkg/status", "var/lib/dpkg/available"}) {
            QFile f(root + QLatin1Char('/') + QString::fromLatin1(file));
            f.open(QIODevice::WriteOnly);
        }
    }
    DpkgRoot(const DpkgRoot&) = delete;
    DpkgRoot& operator=(const DpkgRoot&) = delete;

    QString path(const QString& relative) const { return root + QLatin1Char('/') + relative; }

    // dpkg on this root, its log beside it; the output of both channels.
    QString dpkg(const QStringList& arguments, int* code) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // dpkg looks for the system's tools (ldconfig) on the search path.
        env.insert(QStringLiteral("PATH"),
                   env.value(QStringLiteral("PATH")) + QStringLiteral(":/usr/sbin:/sbin"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("dpkg"),
                QStringList{QStringLiteral("--root=") + root,
                            QStringLiteral("--log=") + dir.filePath(QStringLiteral("dpkg.log"))} +
                    arguments);
        const bool finished = p.waitForFinished(120000);
        *code = finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAll());
    }

    // Every entry below the folder (relative to the root), with a fingerprint of what it is.
    QStringList entries(const QString& folder = QString()) const {
        QStringList out;
        const QString top = folder.isEmpty() ? root : path(folder);
        QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            const QFileInfo info = it.fileInfo();
            QString what = QDir(root).relativeFilePath(p);
            if (info.isSymLink())
                what += QStringLiteral(" -> ") + info.symLinkTarget();
            else if (info.isFile())
                what += QLatin1Char(' ') +
                        QString::fromLatin1(
                            QCryptographicHash::hash(FileBytes(p), QCryptographicHash::Md5).toHex());
            out << what;
        }
        out.sort();
        return out;
    }
};

TEST(Package, RunByTheSuperuserTheInstalledProgramChangesNothingAndRemovalLeavesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "installing with dpkg needs the superuser";
    const QString deb = packageFile();
    if (deb.isEmpty()) GTEST_FAIL() << "no package in " LACETROVE_PACKAGE_DIR;
    const DpkgRoot r;
    int code = -1;
    // Its dependencies are the system's, not this root's.
    QString out = r.dpkg({QStringLiteral("--force-depends"), QStringLiteral("--install"), deb}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    out = r.dpkg({QStringLiteral("--verify"), QStringLiteral("lacetrove")}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    ASSERT_TRUE(out.isEmpty()) << out.toStdString();

    // The program's windows, steered by the driver beside the installed program,
    // run by the superuser: OK on the about box, then Save to the file it proposes.
    const QString driver = r.path(QStringLiteral("usr/lib/lacetrove/bin/lacetrove-driver"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LACETROVE_DRIVER), driver));
    const QString home = r.path(QStringLiteral("root"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QStringList before = r.entries(QStringLiteral("usr"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(driver, {QStringLiteral("click=frm_about/cmd_ok"), QStringLiteral("accept"),
                     QStringLiteral("click=frm_spoke_len/cmd_save")});
    ASSERT_TRUE(p.waitForFinished(60000));
    out = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    const QString own = home + QStringLiteral("/.config/lacetrove/");
    EXPECT_TRUE(out.contains(QStringLiteral("PROPOSED ") + own + QStringLiteral("default.spk\n")))
        << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("MESSAGE "))) << out.toStdString();
    EXPECT_TRUE(QFileInfo(own + QStringLiteral("default.spk")).isFile());
    EXPECT_TRUE(QFileInfo(own + QStringLiteral("lacetrov.ini")).isFile());

    // Nothing new or changed under the prefix, and dpkg finds every file as it installed it.
    EXPECT_EQ(r.entries(QStringLiteral("usr")), before);
    out = r.dpkg({QStringLiteral("--verify"), QStringLiteral("lacetrove")}, &code);
    EXPECT_EQ(code, 0) << out.toStdString();
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();

    // Removed (the driver goes first: it was never the package's), nothing is left
    // outside the superuser's own folder and dpkg's database.
    ASSERT_TRUE(QFile::remove(driver));
    out = r.dpkg({QStringLiteral("--purge"), QStringLiteral("lacetrove")}, &code);
    EXPECT_EQ(code, 0) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("warning"))) << out.toStdString();
    QStringList left;
    for (const QString& e : r.entries())
        if (!QRegularExpression(QStringLiteral("^(var|var/lib|var/lib/dpkg(/.*)?|root(/.*)?)( |$)"))
                 .match(e)
                 .hasMatch())
            left << e;
    EXPECT_EQ(left, QStringList()) << left.join('\n').toStdString();
}

}  // namespace
