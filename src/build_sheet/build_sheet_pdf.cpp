#include "build_sheet_pdf.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include "build_sheet.h"
#include "platform.h"

QPageSize DefaultPaperSize(const QString& localeName) {
    // "en_US.UTF-8@euro" -> "en_US"
    const QString name = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QPageSize(QPageSize::A4);
    const QLocale locale(name);
    static const QLocale::Territory letter[] = {
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,    QLocale::Chile,
        QLocale::Colombia,     QLocale::CostaRica,  QLocale::Guatemala, QLocale::Panama,
        QLocale::Philippines,  QLocale::PuertoRico, QLocale::Venezuela, QLocale::DominicanRepublic,
        QLocale::ElSalvador,   QLocale::Nicaragua,  QLocale::Honduras,
    };
    for (const QLocale::Territory t : letter)
        if (locale.territory() == t) return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}

QString BuildSheetFileName(const QString& designPath) {
    if (designPath.isEmpty()) return QStringLiteral("build sheet.pdf");
    const QFileInfo info(designPath);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath((base.isEmpty() ? QStringLiteral("build sheet") : base) +
                               QStringLiteral(".pdf"));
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
        writer.setCreator(QString::fromLatin1(kAppTitle));
        writer.setTitle(sheet.title + QStringLiteral(" - ") + sheet.designName);
        writer.setPageSize(paper);
        writer.setPageMargins(BuildSheetMargins(), QPageLayout::Millimeter);
        QPainter painter;
        if (!painter.begin(&writer)) return FileWriteStatus::Failed;
        PaintBuildSheet(painter, sheet);
        if (!painter.end()) return FileWriteStatus::Failed;
    }
    return WriteWholeFile(path, bytes);
}
