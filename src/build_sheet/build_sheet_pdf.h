#pragma once
// The build sheet as a PDF file, and the paper it goes on.

#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "document/file_write.h"

struct BuildSheet;

// The locale's usual paper: Letter where it is the custom (the Americas' letter
// countries, the Philippines), A4 elsewhere. localeName as in "en_US.UTF-8";
// nothing for a locale that does not say ("", "C", "POSIX").
std::optional<QPageSize> LocalePaperSize(const QString& localeName);

// The paper named by the system's paper size file (/etc/papersize: "a4",
// "letter", ...): its first line that is no comment. Nothing for a name it
// does not know.
std::optional<QPageSize> PaperSizeFromFile(const QByteArray& contents);

// The sheet's paper: the paper locale's (localeName), else the one the paper
// size file names, else A4.
QPageSize DefaultPaperSize(const QString& localeName, const QString& paperSizeFile);

// The file name proposed for the sheet of the design at designPath: its name
// with ".pdf", beside the design; in documentsFolder for a design without a
// file or one that lies in one of the program's own folders (its shipped
// design, the user's own default design), which are no place for papers.
QString BuildSheetFileName(const QString& designPath, const QString& documentsFolder,
                           const QStringList& programFolders);

// The sheet's pages' margins.
QMarginsF BuildSheetMargins();

// Writes the whole PDF through a temporary file: a failure leaves no partial file.
FileWriteStatus ExportBuildSheetPdf(const QString& path, const BuildSheet& sheet, const QPageSize& paper);
