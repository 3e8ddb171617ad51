#pragma once
// The build sheet as a PDF file, and the paper it goes on.

#include <QMarginsF>
#include <QPageSize>
#include <QString>

#include "file_write.h"

struct BuildSheet;

// The locale's usual paper: Letter where it is the custom (the Americas' letter
// countries, the Philippines), A4 elsewhere. localeName as in "en_US.UTF-8".
QPageSize DefaultPaperSize(const QString& localeName);

// The file name proposed for the sheet of the design at designPath: its name with ".pdf".
QString BuildSheetFileName(const QString& designPath);

// The sheet's one page on margins of their own.
QMarginsF BuildSheetMargins();

// Writes the whole PDF through a temporary file: a failure leaves no partial file.
FileWriteStatus ExportBuildSheetPdf(const QString& path, const BuildSheet& sheet, const QPageSize& paper);
