// The build sheet commands of the File menu: print the sheet of the calculated
// design, or export it as a PDF file.

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "build_sheet/build_sheet.h"
#include "build_sheet/build_sheet_pdf.h"
#include "desktop/window_owner.h"
#include "drawing/lacing_pattern.h"
#include "main_window/frm_spoke_len.h"
#include "platform/platform.h"
#include "widgets/numeric_field.h"

std::optional<BuildSheetInput> frm_spoke_len::buildSheetInput() {
    // Fields changed since the last calculation are calculated first, as Enter
    // would, so the sheet shows what the window shows.
    if (calculatedDesign_ && designFromFields() != *calculatedDesign_) cmd_calc_Click();
    if (!calculatedDesign_) return std::nullopt;
    BuildSheetInput input{.design = *calculatedDesign_,
                          // The file the design came from, not the one Save would propose.
                          .designPath = owner().globals().ShownDesignFile,
                          .date = QDate::currentDate(),
                          .wheel = lacingWheelFromFields(),
                          .diameterShown = txt_dia->isVisibleTo(this)};
    input.design.tensionLog = tensionLog_;
    return input;
}

std::optional<BuildSheet> frm_spoke_len::currentBuildSheet() {
    const std::optional<BuildSheetInput> input = buildSheetInput();
    if (!input) return std::nullopt;
    return MakeBuildSheet(*input, NumberText(owner().numbers().separator(), nullptr));
}

QPageSize frm_spoke_len::sheetPaper() {
    Platform& platform = owner().platform();
    return DefaultPaperSize(platform.paperLocaleName(), platform.paperSizeFile());
}

void frm_spoke_len::mnuExportBuildSheet_Click() {
    const std::optional<BuildSheet> sheet = currentBuildSheet();
    if (!sheet) return;
    Platform& platform = owner().platform();
    const ProgramGlobals& g = owner().globals();
    // The program's own folders (its shipped design, the settings folder) are no place for papers.
    const QStringList programFolders{g.AppFolder, QFileInfo(g.IniFilePath).absolutePath()};
    const auto chosen = platform.saveFileName(
        QStringLiteral("Export Build Sheet"), QString(),
        BuildSheetFileName(sheet->designPath, platform.documentsFolder(), programFolders),
        QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (!chosen || chosen->isEmpty()) return;
    if (ExportBuildSheetPdf(*chosen, *sheet, sheetPaper()) != FileWriteStatus::Ok) {
        platform.beep();
        platform.message(QStringLiteral("Error saving ") + *chosen, MsgIcon::Warning);
    }
}

void frm_spoke_len::mnuPrintBuildSheet_Click() {
    const std::optional<BuildSheet> sheet = currentBuildSheet();
    if (!sheet) return;
    Platform& platform = owner().platform();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(sheet->title + QStringLiteral(" - ") + sheet->designName);
    // The dialog proposes the locale's paper; the user may choose another.
    printer.setPageSize(sheetPaper());
    printer.setPageMargins(BuildSheetMargins(), QPageLayout::Millimeter);
    if (!platform.printDialog(printer)) return;
    QPainter painter;
    if (painter.begin(&printer)) {
        PaintBuildSheet(painter, *sheet, [&printer] { return printer.newPage(); });
        if (painter.end()) return;
    }
    platform.beep();
    platform.message(QStringLiteral("Error printing ") + sheet->designName, MsgIcon::Warning);
}
