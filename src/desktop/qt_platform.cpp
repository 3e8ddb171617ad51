#include "desktop/qt_platform.h"

#include <unistd.h>

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

#include "core/constants.h"
#include "desktop/file_dialog_icons.h"
#include "desktop/help_viewer.h"
#include "drawing/colour.h"

namespace {

QMessageBox::Icon toQt(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

double logicalDpi(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96.0;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}

// A modal box; the details, when there are any, behind its "Show Details..." button.
MsgResult showMessage(const QString& text, const QString& details, MsgIcon icon, MsgButtons buttons,
                      const QString& title) {
    // Messages join their lines with a lone carriage return; show them as lines.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(toQt(icon), title.isEmpty() ? QString::fromLatin1(kAppTitle) : title, shown,
                    toQt(buttons), QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    if (!details.isEmpty()) box.setDetailedText(details);
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        default:
            return MsgResult::Ok;
    }
}

}  // namespace

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() {
    closeHelp();
}

MsgResult QtPlatform::message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) {
    return showMessage(text, QString(), icon, buttons, title);
}

MsgResult QtPlatform::detailedMessage(const QString& text, const QString& details, MsgIcon icon,
                                      MsgButtons buttons) {
    return showMessage(text, details, icon, buttons, QString());
}

void QtPlatform::beep() {
    QApplication::beep();
}

QString QtPlatform::userLocaleName() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value;
    }
    return {};
}

QString QtPlatform::legacyLocaleFile() {
    return QStringLiteral("/etc/default/locale");
}

QString QtPlatform::paperLocaleName() {
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value;
    }
    return {};
}

QString QtPlatform::paperSizeFile() {
    return QStringLiteral("/etc/papersize");
}

QString QtPlatform::exeName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString QtPlatform::programFolder() {
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(kFolderSeparator)) dir += kFolderSeparator;
    return dir;
}

QString QtPlatform::userFolder() {
    // $XDG_CONFIG_HOME, else ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/lacetrove/");
}

bool QtPlatform::canWriteFolder(const QString& folder) {
    // The system's own answer for this user: also the superuser's, who may write anywhere.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString QtPlatform::documentsFolder() {
    // Qt reads the desktop's user folders ($XDG_CONFIG_HOME/user-dirs.dirs) as xdg-user-dir does.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

double QtPlatform::twipsPerPixelX() {
    return TwipsPerPixel(logicalDpi(true));
}
double QtPlatform::twipsPerPixelY() {
    return TwipsPerPixel(logicalDpi(false));
}

QList<QRect> QtPlatform::screenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
    return areas;
}

namespace {

std::optional<QString> runFileDialog(bool save, const QString& title, const QString& folder,
                                     const QString& fileName, const QString& filter,
                                     const QString& defaultSuffix) {
    const QString start = folder.isEmpty() ? fileName : folder + kFolderSeparator + fileName;
    NameOnlyFileIcons icons;  // outlives the dialog, which only borrows it
    QFileDialog dialog(QApplication::activeWindow(), title, start, filter);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open: the file must exist. Save: asks before replacing a file (Qt's default).
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!start.isEmpty()) dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

}  // namespace

std::optional<QString> QtPlatform::openFileName(const QString& title, const QString& folder,
                                                const QString& fileName, const QString& filter,
                                                const QString& defaultSuffix) {
    return runFileDialog(false, title, folder, fileName, filter, defaultSuffix);
}

std::optional<QString> QtPlatform::saveFileName(const QString& title, const QString& folder,
                                                const QString& fileName, const QString& filter,
                                                const QString& defaultSuffix) {
    return runFileDialog(true, title, folder, fileName, filter, defaultSuffix);
}

std::optional<QString> QtPlatform::askText(const QString& prompt, const QString& initial) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QString::fromLatin1(kAppTitle));
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    // Wide enough for a name of some length, such as a part's description.
    // (the dialog's own layout sets its minimum size, so the field is widened).
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(QLatin1Char('n')) * 40);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<std::uint32_t> QtPlatform::chooseColour(std::uint32_t initial) {
    const QColor chosen = QColorDialog::getColor(colourFromBgr(initial), QApplication::activeWindow());
    if (!chosen.isValid()) return std::nullopt;
    return bgrFromColour(chosen);
}

bool QtPlatform::printDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtPlatform::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool QtPlatform::openUrl(const QString& url) {
    const QUrl target = QUrl::fromUserInput(url);
    return target.isValid() && QDesktopServices::openUrl(target);
}

void QtPlatform::showHelp(const QString& helpFile, const QString& topic) {
    // A new viewer lives on only when it could open the help; once shown it ends itself on closing.
    std::unique_ptr<HelpViewer> fresh;
    HelpViewer* viewer = help_.data();
    if (!viewer) {
        fresh = std::make_unique<HelpViewer>();
        fresh->setAttribute(Qt::WA_DeleteOnClose);
        viewer = fresh.get();
    }
    QString error;
    if (!viewer->open(helpFile, topic, &error)) {
        message(error, MsgIcon::None, MsgButtons::Ok, QString());
        return;
    }
    if (fresh) help_ = fresh.release();
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void QtPlatform::closeHelp() {
    if (help_) help_->close();
}
