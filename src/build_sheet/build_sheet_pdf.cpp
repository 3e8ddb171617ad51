/*
 * Chooses the paper a build sheet goes on, proposes where its PDF is saved, and writes that PDF.
 * DefaultPaperSize asks the locale first, then the first meaningful line of a paper size file, and
 * settles on A4 when neither answers. ExportBuildSheetPdf paints the whole sheet through
 * QPdfWriter into an in-memory buffer and only afterwards hands the bytes to WriteWholeFile, so
 * the path is not touched until painting has ended.
 */
#include "build_sheet/build_sheet_pdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "build_sheet/build_sheet.h"

// Strips the codeset and modifier so QLocale sees only language and territory; nullopt is returned
// only for an empty, "C" or "POSIX" name.
std::optional<QPageSize> LocalePaperSize(const QString& localeName) {
    // "en_US.UTF-8@euro" -> "en_US"
    const QString name = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")) return std::nullopt;
    const QLocale locale(name);
    static const QLocale::Territory letter[] = {
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,    QLocale::Chile,
        QLocale::Colombia,     QLocale::CostaRica,  QLocale::Guatemala, QLocale::Panama,
        QLocale::Philippines,  QLocale::PuertoRico, QLocale::Venezuela, QLocale::DominicanRepublic,
        QLocale::ElSalvador,   QLocale::Nicaragua,  QLocale::Honduras,
    };
    for (const QLocale::Territory t : letter)
        if (locale.territory() == t) return QPageSize(QPageSize::Letter);
    // Any name that gets this far and matches no listed territory gives A4 rather than nullopt, so
    // the paper size file is read only for empty, C and POSIX locales.
    return QPageSize(QPageSize::A4);
}

std::optional<QPageSize> PaperSizeFromFile(const QByteArray& contents) {
    static const struct {
        const char* name;
        QPageSize::PageSizeId id;
    } known[] = {{"a3", QPageSize::A3},           {"a4", QPageSize::A4},
                 {"a5", QPageSize::A5},           {"b4", QPageSize::B4},
                 {"b5", QPageSize::B5},           {"letter", QPageSize::Letter},
                 {"legal", QPageSize::Legal},     {"ledger", QPageSize::Ledger},
                 {"tabloid", QPageSize::Tabloid}, {"executive", QPageSize::Executive}};
    // Only the first meaningful line counts: blank and '#' lines are skipped, and the next line
    // either matches a known name, ignoring case and surrounding whitespace ("  Letter\r" gives
    // Letter), or ends the search with nullopt.
    for (const QByteArray& raw : contents.split('\n')) {
        const QByteArray line = raw.trimmed().toLower();
        if (line.isEmpty() || line.startsWith('#')) continue;
        for (const auto& k : known)
            if (line == k.name) return QPageSize(k.id);
        return std::nullopt;
    }
    return std::nullopt;
}

QPageSize DefaultPaperSize(const QString& localeName, const QString& paperSizeFile) {
    if (const std::optional<QPageSize> paper = LocalePaperSize(localeName)) return *paper;
    QFile file(paperSizeFile);
    if (file.open(QIODevice::ReadOnly))
        if (const std::optional<QPageSize> paper = PaperSizeFromFile(file.read(4096))) return *paper;
    return QPageSize(QPageSize::A4);
}

QString BuildSheetFileName(const QString& designPath, const QString& documentsFolder,
                           const QStringList& programFolders) {
    QString folder = documentsFolder;
    QString base;
    if (!designPath.isEmpty()) {
        const QFileInfo info(designPath);
        // A name without a suffix is kept whole; otherwise the last suffix goes, so "road.v2.wdf"
        // gives "road.v2", and a bare ".wheel" gives an empty base that becomes "build sheet".
        base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
        const QDir designFolder = info.dir();
        // Folders are compared as QDir objects rather than as strings; empty entries are skipped
        // so an unset program folder never matches the design's folder.
        const bool programs =
            std::any_of(programFolders.begin(), programFolders.end(),
                        [&](const QString& f) { return !f.isEmpty() && QDir(f) == designFolder; });
        if (!programs) folder = designFolder.path();
    }
    const QString name = (base.isEmpty() ? QStringLiteral("build sheet") : base) + QStringLiteral(".pdf");
    // With no documents folder and no design folder, the bare file name is returned.
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

QMarginsF BuildSheetMargins() {
    return QMarginsF(12, 12, 12, 12);
}

FileWriteStatus ExportBuildSheetPdf(const QString& path, const BuildSheet& sheet, const QPageSize& paper) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(sheet.program);
        writer.setTitle(sheet.title + QStringLiteral(" - ") + sheet.designName);
        writer.setPageSize(paper);
        writer.setPageMargins(BuildSheetMargins(), QPageLayout::Millimeter);
        QPainter painter;
        if (!painter.begin(&writer)) return FileWriteStatus::Failed;
        // Further pages are started by the writer itself; the returned page count is not needed
        // here.
        PaintBuildSheet(painter, sheet, [&writer] { return writer.newPage(); });
        if (!painter.end()) return FileWriteStatus::Failed;
    }
    return WriteWholeFile(path, bytes);
}
