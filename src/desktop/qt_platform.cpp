#include "desktop/qt_platform.h"

#include <unistd.h>

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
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

// Widens the file dialog as it shows, laid out, until its names get the room
// Qt first gave them beside the other columns.
class GrowForNames : public QObject {
  public:
    // columns: the width of all the columns, the names as Qt sized them.
    GrowForNames(QDialog& dialog, QTreeView& view, int columns)
        : QObject(&dialog), view_(view), columns_(columns) {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = static_cast<QWidget*>(watched);
            const int missing = columns_ - view_.viewport()->width();
            // Never past the screen: the names' room comes back from the user's settings,
            // as wide as the dialog was when it last closed.
            const QScreen* screen = dialog->screen();
            const int room = screen ? screen->availableGeometry().width() : dialog->width() + missing;
            if (missing > 0)
                dialog->resize(std::max(dialog->width(), std::min(dialog->width() + missing, room)),
                               dialog->height());
            watched->removeEventFilter(this);
        }
        return false;
    }

  private:
    QTreeView& view_;
    int columns_;
};

// The detail view shows each size, type and date whole: Qt sizes those columns
// for sample texts without the cells' margins, so "318 bytes" and the dates
// showed cut. Sizes and dates take the room of the widest text the file model
// writes in this locale, types that of the files listed; the names take the
// rest, and the dialog grows to give them the room Qt gives them.
void fitDetailColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;
    enum Column { Name = 0, Size = 1, Type = 2, Date = 3 };
    const QFontMetrics metrics(view->font());
    // An item view keeps this much beside a cell's text on either side.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const auto widest = [&](const QStringList& texts) {
        int w = 0;
        for (const QString& t : texts) w = std::max(w, metrics.horizontalAdvance(t) + margins + 1);
        return w;
    };
    // The file model writes with the system's locale.
    const QLocale locale = QLocale::system();
    QStringList sizes;
    for (qint64 unit = 1; unit <= (qint64(1) << 50); unit *= 1024)
        sizes << locale.formattedDataSize(1024 * unit - 1);
    QStringList dates;
    for (int month = 1; month <= 12; ++month)
        for (const int hour : {0, 10, 12, 22})
            dates << locale.toString(QDateTime(QDate(2028, month, 28), QTime(hour, 58, 58)),
                                     QLocale::ShortFormat);
    QHeaderView* header = view->header();
    const auto widen = [header](int column, int width) {
        header->resizeSection(
            column, std::max({width, header->sectionSizeHint(column), header->sectionSize(column)}));
    };
    widen(Size, widest(sizes));
    widen(Date, widest(dates));
    const auto fitListed = [view, widen] {
        for (const int column : {Size, Type, Date})
            widen(column, static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column));
    };
    if (auto* model = qobject_cast<QFileSystemModel*>(view->model()))
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, fitListed);
    // The names take what the others leave; the dialog grows once laid out, as it shows.
    new GrowForNames(dialog, *view, header->length());
    header->setSectionResizeMode(Name, QHeaderView::Stretch);
}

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
    fitDetailColumns(dialog);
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
