// The main window's start-up, side colours, minimising and closing.

#include "main_window/frm_spoke_len.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "core/constants.h"
#include "core/number_text.h"
#include "core/spoke.h"
#include "core/wheel_design.h"
#include "desktop/form_manipulation.h"
#include "desktop/widget_placement.h"
#include "desktop/window_owner.h"
#include "document/form_placement.h"
#include "document/ini_file.h"
#include "drawing/colour.h"
#include "drawing/image_surface.h"
#include "main_window/hand_back.h"
#include "platform/platform.h"
#include "system/folder_paths.h"
#include "system/program_files.h"
#include "widgets/controls.h"
#include "widgets/hover_highlight.h"
#include "widgets/numeric_field.h"
#include "widgets/picture_box.h"

namespace {

std::uint32_t colourFromText(const QString& text) {
    const double v = LeadingNumber(text);
    if (!(v >= 0)) return 0;
    return std::uint32_t(std::min(v, double(0xFFFFFF)));
}

}  // namespace

frm_spoke_len::frm_spoke_len(WindowOwner& owner) : Form(owner, QStringLiteral("frm_spoke_len")) {
    buildLayout();
    bindFields();
    connectHandlers();
    buildSideEditing();
    buildMenus();
}

frm_spoke_len::~frm_spoke_len() = default;

void frm_spoke_len::loadSteps() {
    Platform& platform = owner().platform();
    ProgramGlobals& g = owner().globals();

    // Beside the program, or in the user's folder when the program's folder is not theirs to write.
    const ProgramFiles files = FindProgramFiles(platform);
    if (!files.besideProgram()) files.makeSettingsFolder();
    g.IniFilePath = files.settingsFile();
    bSettingFields = true;
    g.AppFolder = files.programFolder;
    g.DesignFilePath = files.startDesign();
    // The help is a folder of pages inside the resources folder beside the program's.
    g.HelpFile = sfnSiblingFolder(g.AppFolder, QStringLiteral("resources")) + QStringLiteral("help/");
    picWheel->setPalette(palette());
    g.DecimalSeparator = FindDecimalSeparator(platform);
    const NumberText numbers = owner().numbers();
    bLoading = true;
    move(TwipsToPixels(10, platform.twipsPerPixelX()), TwipsToPixels(10, platform.twipsPerPixelY()));
    lbl_tension_N_rhs->setText(QStringLiteral("Newtons"));
    const IniFile ini(g.IniFilePath);  // one load for every key of the start-up
    g.NearSpokeColor =
        colourFromText(ini.read(kExplorerSection, QStringLiteral("NearSpokeColor"), QStringLiteral("0")));
    g.FarSpokeColor =
        colourFromText(ini.read(kExplorerSection, QStringLiteral("FarSpokeColor"), QStringLiteral("65280")));
    WidgetPlacement placement(*this, platform, BorderStyle::FixedSingle);
    RestoreFormPlacement(placement, ini, QString(), QString(), numbers);
    ApplySideColours();
    show();
    // The keyboard starts in the first field: on a button, Enter would click
    // that button (Exit ends the program) instead of calculating.
    txt_rim_description->setFocus(Qt::OtherFocusReason);

    for (const SideRowSpec& row : sideRows())
        if (!row.isList())
            for (const Side side : {Side::Left, Side::Right}) row.field(*this, side)->clear();
    for (QLineEdit* f :
         std::initializer_list<QLineEdit*>{txt_rim_description, txt_hub_description, txt_rim_dia, txt_shrink,
                                           txt_num_spokes, txt_rim_offset, txt_tension_N})
        f->clear();
    txt_comments->clear();

    txt_num_spokes->setText(QStringLiteral("36"));
    txt_rim_offset->setText(QStringLiteral("0"));
    txt_tension_N->setText(QStringLiteral("900"));
    txt_modulus->setText(QStringLiteral("210"));
    txt_modulus2->setText(QStringLiteral("210"));
    txt_dia->setText(numbers.plain(1.8));
    txt_dia2->setText(numbers.plain(1.8));
    // The pair stays quiet while the window fills itself, so the default
    // spokes get their area here; a design file replaces both.
    txt_csa->setText(numbers.pattern(AreaFromDiameter(1.8), QStringLiteral("0.00")));
    txt_csa2->setText(txt_csa->text());
    lbl_spoke_len->clear();
    lbl_corrected_spoke_len->clear();

    for (QComboBox* list : {lst_cross_pattern, lst_cross_pattern2}) {
        list->clear();
        for (int i = 0; i <= 10; ++i) list->addItem(QStringLiteral("%1 X").arg(i));
        list->setCurrentIndex(3);
    }
    for (QComboBox* list : {cboHubType, cboHubType2}) {
        list->clear();
        list->addItems(HubTypeNames());
        list->setCurrentIndex(0);
    }
    for (NumericField* f : {txt_exit_offset, txt_exit_offset2}) f->setText(QStringLiteral("0"));
    cboSpokeSplit->clear();
    cboSpokeSplit->addItems(SpokeSplitNames());
    cboSpokeSplit->setCurrentIndex(0);

    lblCrossPattern->setText(QStringLiteral("Cross Pattern"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblSpokeEndDia, txtSpokeEndDia, txtSpokeEndDia2})
        w->setToolTip(QStringLiteral("Wide bit on bent end of spoke"));

    // "default.spk" replaces the defaults wherever it holds a value; the spoke
    // size pair stays quiet, so both forms come from the file.
    ReadDesignFile();
    // Save proposes the user's own "default.spk", also after the shipped one was read.
    g.DesignFilePath = files.ownDesign();
    // A design named on the command line (a design file opened from the desktop)
    // comes next, read as Load reads it; the one calculation below follows.
    if (!g.StartDesignFile.isEmpty()) {
        g.DesignFilePath = g.StartDesignFile;
        g.StartDesignFile.clear();
        ReadDesignFile();
    }

    bSettingFields = false;
    bLoading = false;
    cmd_calc_Click();

    // From here on the window keeps the size it starts with, whatever it shows.
    layout()->activate();
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setFixedSize(size());

    mnu_file_Click();
    mnu_help_Click();
    mnu_tools_Click();
    mnuEdit_Click();
    updateMenuItems();
    LoadCustomCursors();
}

void frm_spoke_len::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // Commands whose windows this build does not have yet stay greyed out.
    cmd_dia_calc->setEnabled(owner().knows(QStringLiteral("frm_diameter")));
    cmd_rim_compression->setEnabled(owner().knows(QStringLiteral("frm_rim_compression")));
}

void frm_spoke_len::ApplySideColours() {
    const ProgramGlobals& g = owner().globals();
    // Each side's captions, results and every control of its side rows.
    const auto apply = [this](Side side, std::initializer_list<QWidget*> items, std::uint32_t bgr) {
        std::vector<QWidget*> all = SideControls(*this, sideRows(), side);
        all.insert(all.end(), items);
        for (QWidget* w : all) SetTextColour(*w, colourFromBgr(bgr));
    };
    apply(Side::Left,
          {lblLeftCaption[0], lblLeftCaption[1], lblLeftCaption[2], lblLeftCaption[3], lbl_elongation,
           txt_tension_N, lbl_corrected_spoke_len, lblStressLeft, lblStrainLeft},
          g.NearSpokeColor);
    apply(Side::Right,
          {lblRightCaption[0], lblRightCaption[1], lblRightCaption[2], lblRightCaption[3], lbl_elongation2,
           lbl_tension_N_rhs, lbl_corrected_spoke_len2, lblStressRight, lblStrainRight},
          g.FarSpokeColor);
    for (size_t i = 0; i < 4; ++i) {
        lblLeftCaption[i]->setToolTip(QStringLiteral("Change Colour"));
        lblRightCaption[i]->setToolTip(QStringLiteral("Change Colour"));
    }
}

void frm_spoke_len::pickSideColour(bool left) {
    ProgramGlobals& g = owner().globals();
    std::uint32_t& colour = left ? g.NearSpokeColor : g.FarSpokeColor;
    const auto chosen = owner().platform().chooseColour(colour);
    if (!chosen) return;
    colour = *chosen;
    cmd_calc_Click();
    ApplySideColours();
}

void frm_spoke_len::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    // The calculators that work from this window's results go down with it;
    // one the user has not opened (or has closed) stays out of sight.
    for (const char* name : {"frm_spoke", "frm_rim_compression", "frm_stiffspoke", "frm_expansion"})
        if (Form* f = owner().find(QString::fromLatin1(name)); f && f->isVisible()) f->showMinimized();
}

void frm_spoke_len::cmd_exit_Click() {
    close();
}

void frm_spoke_len::unloadSteps() {
    if (closing_) return;
    closing_ = true;
    Platform& platform = owner().platform();
    ProgramGlobals& g = owner().globals();
    IniFile ini(g.IniFilePath);  // the colours and the position go to disk in one write
    ini.set(kExplorerSection, QStringLiteral("NearSpokeColor"), QString::number(g.NearSpokeColor));
    ini.set(kExplorerSection, QStringLiteral("FarSpokeColor"), QString::number(g.FarSpokeColor));
    WidgetPlacement placement(*this, platform, BorderStyle::FixedSingle);
    SaveFormPlacement(placement, ini, owner().numbers());
    ini.save();
    platform.closeHelp();
    g.HelpFile.clear();
    owner().forms().CloseAllFormsExceptMe(this);
    QCoreApplication::quit();
}

void frm_spoke_len::openTool(const QString& name) {
    owner().showTool(name);
}

void frm_spoke_len::cmdWheel_Click() {
    OpenPatternExplorer(owner());
}
