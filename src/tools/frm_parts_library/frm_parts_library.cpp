/*
 * Browses and edits a library of rims, hubs and spokes kept in a parts.sqlite file in the settings
 * folder. Three models behind three tree views, one per tab, show each kind narrowed by the search
 * text. showParts refills all three lists from the library, then showChoice puts the chosen part's
 * note and rear tick below the lists and enables the commands. The library opens on the window's
 * first non-spontaneous show, and while another program holds it a one-second timer keeps looking
 * again. filling_ marks a refill in progress so that selection and tab signals don't re-enter
 * showChoice.
 */
#include "tools/frm_parts_library/frm_parts_library.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/number_text.h"
#include "desktop/window_owner.h"
#include "document/file_write.h"
#include "parts/parts_csv.h"
#include "platform/platform.h"
#include "system/program_files.h"
#include "widgets/controls.h"

namespace {

const QString kSection = QStringLiteral("Parts Library");
const QString kCsvFilter = QStringLiteral("CSV files (*.csv)");
const QString kCsvSuffix = QStringLiteral("csv");
// 64 << 20 is 67,108,864 bytes; an import file larger than that is refused before any of it is
// read.
constexpr qint64 kMostCsvBytes = qint64(64) << 20;  // far beyond any builder's parts

// Returns the first part whose name matches exactly, or null when there is none; the pointer
// points into parts, so it is valid only while that list stays unchanged.
template <typename Part>
const Part* named(const QList<Part>& parts, const QString& name) {
    const auto it = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.name == name; });
    return it == parts.end() ? nullptr : &*it;
}

// Turns a pointer that may be null into a copy the caller owns, so the part outlives a refill of
// the model.
template <typename Part>
std::optional<Part> copyOf(const Part* part) {
    if (!part) return std::nullopt;
    return *part;
}

// The part of that name with the note typed; nothing when there is no such
// part or its note is the same.
template <typename Part>
std::optional<PartsResult> putNote(PartsLibrary& library, const QList<Part>& parts, const QString& name,
                                   const QString& note) {
    // The copy is edited and put, never the element of the list itself.
    auto part = copyOf(named(parts, name));
    if (!part || part->note == note) return std::nullopt;
    part->note = note;
    return library.put(*part);
}

// Each kind's columns: the heading with its unit, and the cell.
const QList<PartColumn<RimPart>> kRimColumns = {
    {"Name", [](const RimPart& p, const NumberText&) { return p.name; }},
    {"ERD (mm)", [](const RimPart& p, const NumberText& n) { return n.plain(p.erd); }},
    {"Offset (mm)", [](const RimPart& p, const NumberText& n) { return n.plain(p.offset); }},
    {"Shrinkage (mm)", [](const RimPart& p, const NumberText& n) { return n.plain(p.shrinkage); }},
    {"Holes", [](const RimPart& p, const NumberText&) { return QString::number(p.holes); }},
    {"Description", [](const RimPart& p, const NumberText&) { return p.description; }},
    {"Note", [](const RimPart& p, const NumberText&) { return p.note; }},
};
// In each two-sided field, index 0 is the left flange and index 1 the right, as the headings read.
const QList<PartColumn<HubPart>> kHubColumns = {
    {"Name", [](const HubPart& p, const NumberText&) { return p.name; }},
    {"Hub", [](const HubPart& p,
               const NumberText&) { return p.rear ? QStringLiteral("Rear") : QStringLiteral("Front"); }},
    {"Holes", [](const HubPart& p, const NumberText&) { return QString::number(p.holes); }},
    {"Left centre to flange (mm)",
     [](const HubPart& p, const NumberText& n) { return n.plain(p.flangeDistance[0]); }},
    {"Right centre to flange (mm)",
     [](const HubPart& p, const NumberText& n) { return n.plain(p.flangeDistance[1]); }},
    {"Left flange diameter (mm)",
     [](const HubPart& p, const NumberText& n) { return n.plain(p.flangeDiameter[0]); }},
    {"Right flange diameter (mm)",
     [](const HubPart& p, const NumberText& n) { return n.plain(p.flangeDiameter[1]); }},
    {"Left hole diameter (mm)",
     [](const HubPart& p, const NumberText& n) { return n.plain(p.flangeHoleDiameter[0]); }},
    {"Right hole diameter (mm)",
     [](const HubPart& p, const NumberText& n) { return n.plain(p.flangeHoleDiameter[1]); }},
    {"Description", [](const HubPart& p, const NumberText&) { return p.description; }},
    {"Note", [](const HubPart& p, const NumberText&) { return p.note; }},
};
const QList<PartColumn<SpokePart>> kSpokeColumns = {
    {"Name", [](const SpokePart& p, const NumberText&) { return p.name; }},
    {"Diameter (mm)", [](const SpokePart& p, const NumberText& n) { return n.plain(p.diameter); }},
    {"End diameter (mm)", [](const SpokePart& p, const NumberText& n) { return n.plain(p.endDiameter); }},
    {"Modulus (GPa)", [](const SpokePart& p, const NumberText& n) { return n.plain(p.modulus); }},
    {"Density (g/cm\u00b3)", [](const SpokePart& p, const NumberText& n) { return n.plain(p.density); }},
    {"Note", [](const SpokePart& p, const NumberText&) { return p.note; }},
};

// The list shows the parts of the kind the search keeps, and the part kept
// on show whatever the search.
template <typename Part>
QList<qsizetype> rowsShown(const PartsLibrary& library, PartKind kind, const QString& filter,
                           const QList<Part>& parts, const QString& kept) {
    // found gives row indices into the kind's list; lower_bound below needs them in ascending
    // order.
    QList<qsizetype> rows = library.found(kind, filter);
    if (kept.isEmpty()) return rows;
    const auto it = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.name == kept; });
    if (it == parts.end()) return rows;
    const qsizetype place = it - parts.begin();
    // For example, with rows {0, 4, 7} and the kept part at index 5, lower_bound stops at 7 and
    // the result is {0, 4, 5, 7}; if 5 were already there, it is not added a second time.
    const auto at = std::lower_bound(rows.begin(), rows.end(), place);
    if (at == rows.end() || *at != place) rows.insert(at - rows.begin(), place);
    return rows;
}

}  // namespace

frmPartsLibrary::frmPartsLibrary(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frmPartsLibrary"), QStringLiteral("Parts Library")) {
    // Sizable: the lists grow with the window.
    makeSizable();
    buildLayout();
}

frmPartsLibrary::~frmPartsLibrary() = default;

// Each list is read-only, selects whole rows and has one current row; parts change only through
// the commands, the note field and the rear tick.
QTreeView* frmPartsLibrary::makeList(const QString& name, QAbstractItemModel* model) {
    auto* list = new QTreeView(this);
    list->setObjectName(name);
    list->setModel(model);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    // The widths are measured when the parts change, not on every key typed;
    // the builder may drag them.
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
    // When a column is sized to its contents, at most 100 rows are measured.
    list->header()->setResizeContentsPrecision(100);
    // The event filter lets Enter on a list use the chosen part.
    list->installEventFilter(this);
    // Signals raised during a refill are ignored, because showParts calls showChoice itself once
    // all three lists are filled.
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!filling_) showChoice();
    });
    // A double-click obeys the same rule as the Use button.
    connect(list, &QTreeView::doubleClicked, this, [this] {
        if (cmdUse->isEnabled()) cmdUse_Click();
    });
    return list;
}

void frmPartsLibrary::buildLayout() {
    lblNotice = MakeLabel(QStringLiteral("lblNotice"), QString(), this);
    lblNotice->setWordWrap(true);
    lblNotice->hide();  // until the library has something to say

    auto* search = new QHBoxLayout;
    search->addWidget(MakeLabel(QStringLiteral("lblSearch"), QStringLiteral("Search"), this));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    search->addWidget(txtSearch, 1);

    rims_ = new PartsList<RimPart>(kRimColumns, this);
    hubs_ = new PartsList<HubPart>(kHubColumns, this);
    spokes_ = new PartsList<SpokePart>(kSpokeColumns, this);
    lstRims = makeList(QStringLiteral("lstRims"), rims_);
    lstHubs = makeList(QStringLiteral("lstHubs"), hubs_);
    lstSpokes = makeList(QStringLiteral("lstSpokes"), spokes_);
    tabParts = new QTabWidget(this);
    tabParts->setObjectName(QStringLiteral("tabParts"));
    tabParts->addTab(lstRims, QStringLiteral("Rims"));
    tabParts->addTab(lstHubs, QStringLiteral("Hubs"));
    tabParts->addTab(lstSpokes, QStringLiteral("Spokes"));

    auto* choice = new QHBoxLayout;
    choice->addWidget(MakeLabel(QStringLiteral("lblNote"), QStringLiteral("Note"), this));
    txtNote = new QLineEdit(this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    choice->addWidget(txtNote, 1);
    chkRear = new QCheckBox(QStringLiteral("Rear hub"), this);
    chkRear->setObjectName(QStringLiteral("chkRear"));
    choice->addWidget(chkRear);
    const char* sideNames[] = {"Both", "Left", "Right"};
    // Grouping the three options lets only one spoke side be checked at a time.
    auto* sides = new QButtonGroup(this);
    // sideNames has three entries, so optSpokeSide must not be longer than that.
    for (std::size_t i = 0; i < optSpokeSide.size(); ++i) {
        optSpokeSide[i] = new QRadioButton(QString::fromLatin1(sideNames[i]), this);
        optSpokeSide[i]->setObjectName(QStringLiteral("optSpokeSide(%1)").arg(i));
        sides->addButton(optSpokeSide[i]);
        choice->addWidget(optSpokeSide[i]);
    }
    optSpokeSide[0]->setChecked(true);

    auto* all = new QVBoxLayout(this);
    all->addWidget(lblNotice);
    all->addLayout(search);
    all->addWidget(tabParts, 1);
    all->addLayout(choice);
    all->addLayout(addCommands({
        {&cmdUse, QStringLiteral("cmdUse"), QStringLiteral("&Use"), [this] { cmdUse_Click(); }},
        {&cmdAdd, QStringLiteral("cmdAdd"), QStringLiteral("&Add from design"), [this] { cmdAdd_Click(); }},
        {&cmdRename, QStringLiteral("cmdRename"), QStringLiteral("&Rename"), [this] { cmdRename_Click(); }},
        {&cmdDelete, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), [this] { cmdDelete_Click(); }},
        {&cmdImport, QStringLiteral("cmdImport"), QStringLiteral("&Import CSV..."),
         [this] { cmdImport_Click(); }},
        {&cmdExport, QStringLiteral("cmdExport"), QStringLiteral("&Export CSV..."),
         [this] { cmdExport_Click(); }},
        {},
        {&cmdClose, QStringLiteral("cmdClose"), QStringLiteral("&Close"), [this] { close(); },
         CommandRole::Cancel},
    }));

    // The timer is started and stopped only by showNotice, which runs it while another program
    // holds the library.
    tmrLookAgain = new QTimer(this);
    tmrLookAgain->setObjectName(QStringLiteral("tmrLookAgain"));
    tmrLookAgain->setInterval(1000);
    connect(tmrLookAgain, &QTimer::timeout, this, [this] { tmrLookAgain_Timer(); });

    connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        // Clearing kept_ means a part renamed earlier stops being forced into the list.
        kept_.clear();  // the builder searches afresh
        showParts();
    });
    txtSearch->installEventFilter(this);
    // The next and the previous kind from anywhere in the window, the search field too.
    const auto turn = [this](int step) {
        // Adding the tab count keeps the left operand from going negative, since % on a negative
        // int gives a negative result in C++; with three tabs at index 0, a step of -1 gives (0 -
        // 1 + 3) % 3 = 2, the Spokes tab.
        tabParts->setCurrentIndex((tabParts->currentIndex() + step + tabParts->count()) % tabParts->count());
    };
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [turn] { turn(1); });
    // Shift+Tab can arrive as Key_Backtab, so both forms are bound.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [turn] { turn(-1); });
    connect(tabParts, &QTabWidget::currentChanged, this, [this] {
        if (!filling_) showChoice();
    });
    // editingFinished also fires when focus leaves the field; storeNote writes only a note the
    // builder has actually edited.
    connect(txtNote, &QLineEdit::editingFinished, this, [this] { storeNote(); });
    connect(chkRear, &QCheckBox::clicked, this, [this] { chkRear_Click(); });
    // With no library yet, nothing is chosen and nothing can be changed, so every command starts
    // disabled and only the rim controls are shown.
    showChoice();
}

// ---- Life

void frmPartsLibrary::loadSteps() {
    // kSection is also the key that storeSizablePlace writes under when the window unloads.
    restoreSizablePlace(kSection, {.left = 1500, .top = 1200, .width = 11000, .height = 7000});
    copyMainWindowIcon();
    applyCustomCursors();
}

void frmPartsLibrary::unloadSteps() {
    storeSizablePlace(kSection);
}

void frmPartsLibrary::showEvent(QShowEvent* event) {
    CalculatorWindow::showEvent(event);
    // The library is opened when the window is first shown, never at the program's start.
    if (!library_ && !event->spontaneous()) openLibrary();
}

void frmPartsLibrary::openLibrary() {
    Platform& platform = owner().platform();
    // library_ is created once; later calls, from the timer, only try open() again.
    if (!library_) {
        const ProgramFiles files = FindProgramFiles(platform);
        if (!files.besideProgram()) files.makeSettingsFolder();
        library_ = std::make_unique<PartsLibrary>(files.settingsFolder + QStringLiteral("parts.sqlite"));
        // Waiting for another program, the window paints; what the builder types or clicks meanwhile
        // waits its turn.
        library_->setWhileWaiting([this] {
            // waiting_ is set for the whole nested event loop, so the timer can't start another
            // open or refill in the middle of a library call.
            waiting_ = true;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            waiting_ = false;
        });
    }
    // Read-only is offered only when open() leaves the library Closed and the library says it can
    // be offered; answering No leaves it closed, and showParts then shows empty lists and the
    // notice.
    if (library_->open() == LibraryState::Closed && library_->canOfferReadOnly() &&
        platform.detailedMessage(library_->message() + QStringLiteral("\n\nOpen it read-only?"),
                                 library_->details(), MsgIcon::Warning, MsgButtons::YesNo) == MsgResult::Yes)
        library_->openReadOnly();
    showParts();
}

// What keeps the library from being used as ever, in the line above the search.
void frmPartsLibrary::showNotice() {
    QStringList words;
    if (library_) words << library_->message() << library_->readProblem();
    // Empty strings are removed first, so a message with no read problem gets no trailing space,
    // and the label hides when both are empty.
    words.removeAll(QString());
    lblNotice->setText(words.join(QLatin1Char(' ')));
    lblNotice->setToolTip(library_ ? library_->details() : QString());
    lblNotice->setVisible(!words.isEmpty());
    // The parts come back on their own once the other program lets go.
    if (library_ && library_->held())
        tmrLookAgain->start();
    else
        tmrLookAgain->stop();
}

void frmPartsLibrary::tmrLookAgain_Timer() {
    // The timer does nothing while a library call is waiting; a library that is still closed is
    // opened again, otherwise the lists are refilled.
    if (!library_ || waiting_) return;
    if (library_->state() == LibraryState::Closed)
        openLibrary();
    else
        showParts();
}

// readable means any open state, writable means read-write only, and changeable also needs no
// other program to hold the library.
bool frmPartsLibrary::writable() const {
    return library_ && library_->state() == LibraryState::ReadWrite;
}

bool frmPartsLibrary::readable() const {
    return library_ && library_->state() != LibraryState::Closed;
}

bool frmPartsLibrary::changeable() const {
    return writable() && !library_->held();
}

// ---- The lists

PartKind frmPartsLibrary::currentKind() const {
    // The tab order is Rims, Hubs, Spokes; -1, meaning no current tab, falls through to Rim.
    switch (tabParts->currentIndex()) {
        case 1:
            return PartKind::Hub;
        case 2:
            return PartKind::Spoke;
        default:
            return PartKind::Rim;
    }
}

QTreeView* frmPartsLibrary::listOf(PartKind kind) const {
    switch (kind) {
        case PartKind::Hub:
            return lstHubs;
        case PartKind::Spoke:
            return lstSpokes;
        case PartKind::Rim:
            break;
    }
    return lstRims;
}

// An empty name stands for "nothing chosen" throughout the window, for example when the list has
// no current row.
QString frmPartsLibrary::selectedName() const {
    const int row = listOf(currentKind())->currentIndex().row();
    switch (currentKind()) {
        case PartKind::Rim:
            if (const RimPart* p = rims_->partAt(row)) return p->name;
            break;
        case PartKind::Hub:
            if (const HubPart* p = hubs_->partAt(row)) return p->name;
            break;
        case PartKind::Spoke:
            if (const SpokePart* p = spokes_->partAt(row)) return p->name;
            break;
    }
    return {};
}

// Returns false, changing nothing, when the part is not among the rows shown.
bool frmPartsLibrary::selectPart(const QString& name) {
    QTreeView* list = listOf(currentKind());
    const auto* model = static_cast<const QAbstractItemModel*>(list->model());
    int row = -1;
    switch (currentKind()) {
        case PartKind::Rim:
            row = rims_->rowOf(name);
            break;
        case PartKind::Hub:
            row = hubs_->rowOf(name);
            break;
        case PartKind::Spoke:
            row = spokes_->rowOf(name);
            break;
    }
    if (row < 0) return false;
    list->setCurrentIndex(model->index(row, 0));
    return true;
}

void frmPartsLibrary::showParts() {
    const QString filter = txtSearch->text();
    const NumberText n = numbers();
    // The kind's parts on show, keeping the part chosen; where it went, the first one is chosen.
    const auto fill = [&](PartKind kind, auto* model, const auto& parts) {
        QTreeView* list = listOf(kind);
        // The name, not the row, carries the choice across the refill, because rows shift when the
        // search or the parts change.
        const auto* chosen = model->partAt(list->currentIndex().row());
        const QString name = chosen ? chosen->name : QString();
        // A list handed back unchanged shares its data with the list the model holds, so only a
        // newly read list counts as changed.
        const bool changed = !parts.isSharedWith(model->parts());
        filling_ = true;
        model->show(parts,
                    readable()
                        ? rowsShown(*library_, kind, filter, parts, kind == keptKind_ ? kept_ : QString())
                        : QList<qsizetype>(),
                    n);
        int row = model->rowOf(name);
        // If the part chosen before is filtered out, rowOf gives -1 and the first row is chosen;
        // an empty list gets no current row.
        if (row < 0 && model->rowCount() > 0) row = 0;
        if (row >= 0) list->setCurrentIndex(model->index(row, 0));
        // Widths for the parts as they are now; typing in the search keeps them.
        if (changed) list->header()->resizeSections(QHeaderView::ResizeToContents);
        filling_ = false;
    };
    // When the library is unreadable, every list is emptied and shows no rows.
    fill(PartKind::Rim, rims_, readable() ? library_->rims() : QList<RimPart>());
    fill(PartKind::Hub, hubs_, readable() ? library_->hubs() : QList<HubPart>());
    fill(PartKind::Spoke, spokes_, readable() ? library_->spokes() : QList<SpokePart>());
    showNotice();
    showChoice();
}

// Each of these reads its own kind's list, whatever tab is shown.
std::optional<RimPart> frmPartsLibrary::chosenRim() const {
    return copyOf(rims_->partAt(lstRims->currentIndex().row()));
}
std::optional<HubPart> frmPartsLibrary::chosenHub() const {
    return copyOf(hubs_->partAt(lstHubs->currentIndex().row()));
}
std::optional<SpokePart> frmPartsLibrary::chosenSpoke() const {
    return copyOf(spokes_->partAt(lstSpokes->currentIndex().row()));
}

// The note and the rear tick of the part chosen in the tab shown.
void frmPartsLibrary::showChoice() {
    // The note is stored first, while noteKind_ and noteOwner_ still name the part it was typed
    // for; only then do the fields switch to the new choice.
    storeNote();
    const PartKind kind = currentKind();
    const QString name = selectedName();
    QString note;
    if (kind == PartKind::Rim) {
        if (const auto rim = chosenRim()) note = rim->note;
    } else if (kind == PartKind::Hub) {
        const auto hub = chosenHub();
        if (hub) note = hub->note;
        // The tick is cleared when no hub is chosen.
        chkRear->setChecked(hub && hub->rear);
    } else if (const auto spokes = chosenSpoke()) {
        note = spokes->note;
    }
    noteKind_ = kind;
    noteOwner_ = name;
    txtNote->setText(note);
    chkRear->setVisible(kind == PartKind::Hub);
    for (QRadioButton* option : optSpokeSide) option->setVisible(kind == PartKind::Spoke);
    enableCommands();
}

void frmPartsLibrary::enableCommands() {
    const bool chosen = !selectedName().isEmpty();
    // Held by another program: nothing is changed on lists that may not be the file's.
    const bool change = changeable();
    // Use also needs a main window to receive the part. Export works on a read-only library, but
    // like every change it is disabled while another program holds the file.
    cmdUse->setEnabled(chosen && mainWindow() != nullptr);
    cmdAdd->setEnabled(change && mainWindow() != nullptr);
    cmdRename->setEnabled(change && chosen);
    cmdDelete->setEnabled(change && chosen);
    cmdImport->setEnabled(change);
    cmdExport->setEnabled(readable() && !library_->held());
    txtNote->setEnabled(chosen);
    // When nothing can be changed, the note stays enabled but read-only, so it can still be read
    // and selected.
    txtNote->setReadOnly(!change);
    chkRear->setEnabled(change && chosen);
}

bool frmPartsLibrary::eventFilter(QObject* watched, QEvent* event) {
    // Down or Enter in the search field goes to the parts found.
    if (event->type() == QEvent::KeyPress && watched == txtSearch) {
        // Returning true swallows the key, so the search field never sees Down or Enter.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            QTreeView* list = listOf(currentKind());
            // If the list has no current row, the first row is chosen so the arrow keys start from
            // the top.
            if (!list->currentIndex().isValid() && list->model()->rowCount() > 0)
                list->setCurrentIndex(list->model()->index(0, 0));
            list->setFocus();
            return true;
        }
    }
    // Enter on a part of the list uses it.
    if (event->type() == QEvent::KeyPress &&
        (watched == lstRims || watched == lstHubs || watched == lstSpokes)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is swallowed even when Use is disabled.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (cmdUse->isEnabled()) cmdUse_Click();
            return true;
        }
    }
    return CalculatorWindow::eventFilter(watched, event);
}

// Returns whether the result was ok; on failure it beeps and warns first. Callers refill the lists
// either way.
bool frmPartsLibrary::report(const PartsResult& result) {
    if (result.ok) return true;
    Platform& platform = owner().platform();
    platform.beep();
    platform.message(result.message, MsgIcon::Warning);
    return false;
}

// ---- Note and rear tick

void frmPartsLibrary::storeNote() {
    // Only what the builder typed: the lists shown again after another change
    // must not write the note shown before over it.
    if (filling_ || !changeable() || noteOwner_.isEmpty() || !txtNote->isModified()) return;
    // The flag is cleared before writing, so a failed write is not tried again until the builder
    // edits the note again.
    txtNote->setModified(false);
    const QString note = txtNote->text();
    std::optional<PartsResult> result;
    switch (noteKind_) {
        case PartKind::Rim:
            result = putNote(*library_, rims_->parts(), noteOwner_, note);
            break;
        case PartKind::Hub:
            result = putNote(*library_, hubs_->parts(), noteOwner_, note);
            break;
        case PartKind::Spoke:
            result = putNote(*library_, spokes_->parts(), noteOwner_, note);
            break;
    }
    // No result comes back when the part is gone or its note is unchanged; noteOwner_ then stays
    // set.
    if (!result) return;
    // The owner is forgotten first: the lists shown again must not store it twice.
    noteOwner_.clear();
    report(*result);
    showParts();
}

void frmPartsLibrary::chkRear_Click() {
    auto hub = chosenHub();
    // Nothing happens when no hub is chosen or the library can't be changed.
    if (!hub || !changeable()) return;
    hub->rear = chkRear->isChecked();
    report(library_->put(*hub));
    // The refill shows the tick as it is stored, so a failed put puts the tick back as it was.
    showParts();
}

// ---- Commands

void frmPartsLibrary::cmdUse_Click() {
    // Only the part chosen in the tab shown is used.
    switch (currentKind()) {
        case PartKind::Rim:
            if (const auto rim = chosenRim()) useRim(*rim);
            break;
        case PartKind::Hub:
            if (const auto hub = chosenHub()) useHub(*hub);
            break;
        case PartKind::Spoke:
            if (const auto spokes = chosenSpoke()) useSpokes(*spokes);
            break;
    }
}

void frmPartsLibrary::cmdRename_Click() {
    const QString from = selectedName();
    if (from.isEmpty() || !changeable()) return;
    // No answer, an empty name after trimming and an unchanged name all leave the library alone.
    const auto typed = owner().platform().askText(QStringLiteral("New name of \"%1\":").arg(from), from);
    if (!typed) return;
    const QString to = typed->trimmed();
    if (to.isEmpty() || to == from) return;
    const bool done = report(library_->rename(currentKind(), from, to));
    // The part renamed stays on show under its new name, whatever the search.
    if (done) {
        // For example, renaming "Rim A" to "Rim B" while searching for "A" keeps "Rim B" in the
        // Rims list until the search text changes.
        keptKind_ = currentKind();
        kept_ = to;
    }
    showParts();
    // The part is selected after the refill, because the refill chooses the first row when the old
    // name is gone.
    if (done) selectPart(to);
}

void frmPartsLibrary::cmdDelete_Click() {
    const QString name = selectedName();
    if (name.isEmpty() || !changeable()) return;
    // Only a Yes answer deletes the part.
    if (owner().platform().message(QStringLiteral("Delete \"%1\" from the library?").arg(name),
                                   MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    report(library_->remove(currentKind(), name));
    showParts();
}

void frmPartsLibrary::cmdExport_Click() {
    if (!readable()) return;
    Platform& platform = owner().platform();
    const PartKind kind = currentKind();
    const QString fileName = kind == PartKind::Rim   ? QStringLiteral("rims.csv")
                             : kind == PartKind::Hub ? QStringLiteral("hubs.csv")
                                                     : QStringLiteral("spokes.csv");
    const auto path = platform.saveFileName(QStringLiteral("Export CSV"), platform.documentsFolder(),
                                            fileName, kCsvFilter, kCsvSuffix);
    if (!path) return;
    // The file is read again first, so the export holds the parts as they are in the file now, not
    // as last shown; if the read fails, the lists are refilled and nothing is written.
    if (!report(library_->reread())) {
        showParts();
        return;
    }
    // Every part of the kind, whatever the search shows.
    const QByteArray bytes = kind == PartKind::Rim   ? RimsCsv(library_->rims())
                             : kind == PartKind::Hub ? HubsCsv(library_->hubs())
                                                     : SpokesCsv(library_->spokes());
    if (WriteWholeFile(*path, bytes) != FileWriteStatus::Ok) {
        platform.beep();
        platform.message(QStringLiteral("Error saving ") + *path, MsgIcon::Warning);
    }
}

void frmPartsLibrary::cmdImport_Click() {
    if (!changeable()) return;
    Platform& platform = owner().platform();
    const auto path = platform.openFileName(QStringLiteral("Import CSV"), platform.documentsFolder(),
                                            QString(), kCsvFilter, kCsvSuffix);
    if (!path) return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMostCsvBytes) {
        platform.beep();
        platform.message(QStringLiteral("Error opening ") + *path, MsgIcon::Warning);
        return;
    }
    const PartKind kind = currentKind();
    // The file is parsed as parts of the kind in the tab shown.
    const PartsCsvRead read = ReadPartsCsv(kind, file.readAll());
    if (!read.ok) {
        platform.beep();
        platform.message(read.message, MsgIcon::Warning);
        return;
    }
    // The counts are of the parts as they are in the file now.
    if (!report(library_->reread())) {
        showParts();
        return;
    }
    const ImportCounts counts = kind == PartKind::Rim   ? library_->compare(read.rims)
                                : kind == PartKind::Hub ? library_->compare(read.hubs)
                                                        : library_->compare(read.spokes);
    // For example, a file of 10 parts where 3 are new and 2 differ asks "3 new, 2 changed, 5
    // unchanged parts", while a file with only known parts, or none, gets just an information
    // message.
    if (counts.added + counts.changed + counts.unchanged == 0) {
        platform.message(QStringLiteral("The file holds no parts: nothing to import."), MsgIcon::Information);
        return;
    }
    if (counts.added + counts.changed == 0) {
        platform.message(QStringLiteral("Nothing to import: all %1 parts are in the library already.")
                             .arg(counts.unchanged),
                         MsgIcon::Information);
        return;
    }
    if (platform.message(QStringLiteral("%1 new, %2 changed, %3 unchanged parts. Import them?")
                             .arg(counts.added)
                             .arg(counts.changed)
                             .arg(counts.unchanged),
                         MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // Every part read is put, unchanged ones included, and the lists are refilled whatever the
    // outcome.
    report(kind == PartKind::Rim   ? library_->putAll(read.rims)
           : kind == PartKind::Hub ? library_->putAll(read.hubs)
                                   : library_->putAll(read.spokes));
    showParts();
}
