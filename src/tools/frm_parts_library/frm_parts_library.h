#pragma once
// Parts Library: the builder's own rims, hubs and spokes, kept in the parts
// library beside the settings file, picked into the main window's design or
// taken from it, and exchanged with others as CSV files.

#include <QList>
#include <array>
#include <memory>
#include <optional>

#include "parts/part.h"
#include "parts/parts_library.h"
#include "tools/common/calculator_window.h"
#include "tools/frm_parts_library/parts_list.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTimer;
class QTreeView;

class frmPartsLibrary : public CalculatorWindow {
    Q_OBJECT
  public:
    explicit frmPartsLibrary(WindowOwner& owner);
    ~frmPartsLibrary() override;

    void loadSteps() override;
    void unloadSteps() override;

    void cmdUse_Click();
    void cmdAdd_Click();
    void cmdRename_Click();
    void cmdDelete_Click();
    void cmdImport_Click();
    void cmdExport_Click();

    // The kind of the tab shown.
    PartKind currentKind() const;
    // The list of a kind, and the name of the part chosen in it (empty: none).
    QTreeView* listOf(PartKind kind) const;
    QString selectedName() const;
    // Chooses the part called name in the current tab's list; false when it is not listed.
    bool selectPart(const QString& name);
    // The library, once the window was first shown; null before.
    const PartsLibrary* library() const { return library_.get(); }

    QLabel* lblNotice = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTabWidget* tabParts = nullptr;
    QTreeView* lstRims = nullptr;
    QTreeView* lstHubs = nullptr;
    QTreeView* lstSpokes = nullptr;
    QLineEdit* txtNote = nullptr;
    QCheckBox* chkRear = nullptr;
    std::array<QRadioButton*, 3> optSpokeSide{};
    QPushButton* cmdUse = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRename = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdClose = nullptr;
    // While another program holds the library: looks again every second.
    QTimer* tmrLookAgain = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildLayout();
    QTreeView* makeList(const QString& name, QAbstractItemModel* model);
    void openLibrary();
    // Fills the three lists from the library under the search text, keeping the choices.
    void showParts();
    void showChoice();
    void showNotice();
    void enableCommands();
    void tmrLookAgain_Timer();
    bool writable() const;
    bool readable() const;
    // Writable, and not held by another program.
    bool changeable() const;
    // The note or the rear tick of the part chosen, stored when it changed.
    void storeNote();
    void chkRear_Click();
    // A failed change: the beep and the library's message.
    bool report(const PartsResult& result);
    std::optional<RimPart> chosenRim() const;
    std::optional<HubPart> chosenHub() const;
    std::optional<SpokePart> chosenSpoke() const;

    // Use and Add from design (frm_parts_library_design.cpp).
    void useRim(const RimPart& rim);
    void useHub(const HubPart& hub);
    void useSpokes(const SpokePart& spokes);
    // The holes against the design's spokes: false when the builder cancels.
    bool askSpokeCount(const QString& kindWord, const QString& name, int holes);
    std::optional<RimPart> rimFromDesign();
    std::optional<HubPart> hubFromDesign();
    std::optional<SpokePart> spokesFromDesign();
    // The side a spoke part is for: 0 both, 1 left, 2 right.
    int spokeSide() const;

    std::unique_ptr<PartsLibrary> library_;
    PartsList<RimPart>* rims_ = nullptr;
    PartsList<HubPart>* hubs_ = nullptr;
    PartsList<SpokePart>* spokes_ = nullptr;
    // A part renamed stays on show, and chosen, until the search is changed.
    PartKind keptKind_ = PartKind::Rim;
    QString kept_;
    // The part whose note txtNote shows, so that the note goes to it even when
    // the choice moved on before the note was stored.
    PartKind noteKind_ = PartKind::Rim;
    QString noteOwner_;
    bool filling_ = false;
    // The library waits for another program: the window paints, and changes nothing meanwhile.
    bool waiting_ = false;
};
