#include "tools/frm_parts_library/frm_parts_library.h"

#include <QButtonGroup>
#include <QCheckBox>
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
#include <QTreeWidget>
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
constexpr qint64 kMostCsvBytes = qint64(64) << 20;  // far beyond any builder's parts

template <typename Part>
const Part* named(const QList<Part>& parts, const QString& name) {
    const auto it = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.name == name; });
    return it == parts.end() ? nullptr : &*it;
}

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
    auto part = copyOf(named(parts, name));
    if (!part || part->note == note) return std::nullopt;
    part->note = note;
    return library.put(*part);
}

}  // namespace

frmPartsLibrary::frmPartsLibrary(WindowOwner& owner)
    : CalculatorWindow(owner, QStringLiteral("frmPartsLibrary"), QStringLiteral("Parts Library")) {
    // Sizable: the lists grow with the window.
    makeSizable();
    buildLayout();
}

frmPartsLibrary::~frmPartsLibrary() = default;

QTreeWidget* frmPartsLibrary::makeList(const QString& name, const QStringList& columns) {
    auto* list = new QTreeWidget(this);
    list->setObjectName(name);
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The widths from the rows on show and a hundred more, not from every part
    // of a large library on every key typed.
    list->header()->setResizeContentsPrecision(100);
    list->installEventFilter(this);
    connect(list, &QTreeWidget::currentItemChanged, this, [this] {
        if (!filling_) showChoice();
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] {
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

    lstRims = makeList(
        QStringLiteral("lstRims"),
        {QStringLiteral("Name"), QStringLiteral("ERD"), QStringLiteral("Offset"), QStringLiteral("Shrinkage"),
         QStringLiteral("Holes"), QStringLiteral("Description"), QStringLiteral("Note")});
    lstHubs =
        makeList(QStringLiteral("lstHubs"),
                 {QStringLiteral("Name"), QStringLiteral("Hub"), QStringLiteral("Holes"),
                  QStringLiteral("Left centre to flange"), QStringLiteral("Right centre to flange"),
                  QStringLiteral("Left flange"), QStringLiteral("Right flange"), QStringLiteral("Left hole"),
                  QStringLiteral("Right hole"), QStringLiteral("Description"), QStringLiteral("Note")});
    lstSpokes = makeList(QStringLiteral("lstSpokes"),
                         {QStringLiteral("Name"), QStringLiteral("Diameter"), QStringLiteral("End diameter"),
                          QStringLiteral("Modulus"), QStringLiteral("Density"), QStringLiteral("Note")});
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
    auto* sides = new QButtonGroup(this);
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

    connect(txtSearch, &QLineEdit::textChanged, this, [this] { showParts(); });
    txtSearch->installEventFilter(this);
    // The next and the previous kind from anywhere in the window, the search field too.
    const auto turn = [this](int step) {
        tabParts->setCurrentIndex((tabParts->currentIndex() + step + tabParts->count()) % tabParts->count());
    };
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [turn] { turn(1); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [turn] { turn(-1); });
    connect(tabParts, &QTabWidget::currentChanged, this, [this] {
        if (!filling_) showChoice();
    });
    connect(txtNote, &QLineEdit::editingFinished, this, [this] { storeNote(); });
    connect(chkRear, &QCheckBox::clicked, this, [this] { chkRear_Click(); });
    showChoice();
}

// ---- Life

void frmPartsLibrary::loadSteps() {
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
    const ProgramFiles files = FindProgramFiles(platform);
    if (!files.besideProgram()) files.makeSettingsFolder();
    library_ = std::make_unique<PartsLibrary>(files.settingsFolder + QStringLiteral("parts.sqlite"));
    if (library_->open() == LibraryState::Closed && library_->canOfferReadOnly() &&
        platform.message(library_->message() + QStringLiteral("\n\nOpen it read-only?"), MsgIcon::Warning,
                         MsgButtons::YesNo) == MsgResult::Yes)
        library_->openReadOnly();
    lblNotice->setText(library_->message());
    lblNotice->setVisible(!lblNotice->text().isEmpty());
    showParts();
}

bool frmPartsLibrary::writable() const {
    return library_ && library_->state() == LibraryState::ReadWrite;
}

bool frmPartsLibrary::readable() const {
    return library_ && library_->state() != LibraryState::Closed;
}

// ---- The lists

PartKind frmPartsLibrary::currentKind() const {
    switch (tabParts->currentIndex()) {
        case 1:
            return PartKind::Hub;
        case 2:
            return PartKind::Spoke;
        default:
            return PartKind::Rim;
    }
}

QTreeWidget* frmPartsLibrary::listOf(PartKind kind) const {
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

QString frmPartsLibrary::selectedName() const {
    const QTreeWidgetItem* item = listOf(currentKind())->currentItem();
    return item ? item->text(0) : QString();
}

bool frmPartsLibrary::selectPart(const QString& name) {
    QTreeWidget* list = listOf(currentKind());
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == name) {
            list->setCurrentItem(list->topLevelItem(i));
            return true;
        }
    }
    return false;
}

void frmPartsLibrary::showParts() {
    const QString filter = txtSearch->text();
    rims_ = readable() ? library_->rims(filter) : QList<RimPart>();
    hubs_ = readable() ? library_->hubs(filter) : QList<HubPart>();
    spokes_ = readable() ? library_->spokes(filter) : QList<SpokePart>();
    const NumberText n = numbers();
    const auto fill = [this](QTreeWidget* list, const QList<QStringList>& rows) {
        const QTreeWidgetItem* current = list->currentItem();
        const QString chosen = current ? current->text(0) : QString();
        filling_ = true;
        // All rows in one go: one at a time, the list would lay itself out
        // for each of thousands of parts on every key typed.
        list->setUpdatesEnabled(false);
        list->clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(rows.size());
        QTreeWidgetItem* again = nullptr;
        for (const QStringList& row : rows) {
            items.append(new QTreeWidgetItem(row));
            if (row.value(0) == chosen) again = items.back();
        }
        list->addTopLevelItems(items);
        list->setUpdatesEnabled(true);
        // The part chosen stays chosen; where it went, the first one is.
        if (!again && list->topLevelItemCount() > 0) again = list->topLevelItem(0);
        if (again) list->setCurrentItem(again);
        filling_ = false;
    };
    QList<QStringList> rows;
    for (const RimPart& r : rims_)
        rows.append({r.name, n.plain(r.erd), n.plain(r.offset), n.plain(r.shrinkage),
                     QString::number(r.holes), r.description, r.note});
    fill(lstRims, rows);
    rows.clear();
    for (const HubPart& h : hubs_)
        rows.append({h.name, h.rear ? QStringLiteral("Rear") : QStringLiteral("Front"),
                     QString::number(h.holes), n.plain(h.flangeDistance[0]), n.plain(h.flangeDistance[1]),
                     n.plain(h.flangeDiameter[0]), n.plain(h.flangeDiameter[1]),
                     n.plain(h.flangeHoleDiameter[0]), n.plain(h.flangeHoleDiameter[1]), h.description,
                     h.note});
    fill(lstHubs, rows);
    rows.clear();
    for (const SpokePart& s : spokes_)
        rows.append({s.name, n.plain(s.diameter), n.plain(s.endDiameter), n.plain(s.modulus),
                     n.plain(s.density), s.note});
    fill(lstSpokes, rows);
    showChoice();
}

std::optional<RimPart> frmPartsLibrary::chosenRim() const {
    return copyOf(named(rims_, lstRims->currentItem() ? lstRims->currentItem()->text(0) : QString()));
}
std::optional<HubPart> frmPartsLibrary::chosenHub() const {
    return copyOf(named(hubs_, lstHubs->currentItem() ? lstHubs->currentItem()->text(0) : QString()));
}
std::optional<SpokePart> frmPartsLibrary::chosenSpoke() const {
    return copyOf(named(spokes_, lstSpokes->currentItem() ? lstSpokes->currentItem()->text(0) : QString()));
}

// The note and the rear tick of the part chosen in the tab shown.
void frmPartsLibrary::showChoice() {
    storeNote();
    const PartKind kind = currentKind();
    const QString name = selectedName();
    QString note;
    if (kind == PartKind::Rim) {
        if (const auto rim = chosenRim()) note = rim->note;
    } else if (kind == PartKind::Hub) {
        const auto hub = chosenHub();
        if (hub) note = hub->note;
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
    cmdUse->setEnabled(chosen && mainWindow() != nullptr);
    cmdAdd->setEnabled(writable() && mainWindow() != nullptr);
    cmdRename->setEnabled(writable() && chosen);
    cmdDelete->setEnabled(writable() && chosen);
    cmdImport->setEnabled(writable());
    cmdExport->setEnabled(readable());
    txtNote->setEnabled(chosen);
    txtNote->setReadOnly(!writable());
    chkRear->setEnabled(writable() && chosen);
}

bool frmPartsLibrary::eventFilter(QObject* watched, QEvent* event) {
    // Down or Enter in the search field goes to the parts found.
    if (event->type() == QEvent::KeyPress && watched == txtSearch) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            QTreeWidget* list = listOf(currentKind());
            if (!list->currentItem() && list->topLevelItemCount() > 0)
                list->setCurrentItem(list->topLevelItem(0));
            list->setFocus();
            return true;
        }
    }
    // Enter on a part of the list uses it.
    if (event->type() == QEvent::KeyPress &&
        (watched == lstRims || watched == lstHubs || watched == lstSpokes)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (cmdUse->isEnabled()) cmdUse_Click();
            return true;
        }
    }
    return CalculatorWindow::eventFilter(watched, event);
}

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
    if (filling_ || !writable() || noteOwner_.isEmpty() || !txtNote->isModified()) return;
    txtNote->setModified(false);
    const QString note = txtNote->text();
    std::optional<PartsResult> result;
    switch (noteKind_) {
        case PartKind::Rim:
            result = putNote(*library_, rims_, noteOwner_, note);
            break;
        case PartKind::Hub:
            result = putNote(*library_, hubs_, noteOwner_, note);
            break;
        case PartKind::Spoke:
            result = putNote(*library_, spokes_, noteOwner_, note);
            break;
    }
    if (!result) return;
    // The owner is forgotten first: the lists shown again must not store it twice.
    noteOwner_.clear();
    report(*result);
    showParts();
}

void frmPartsLibrary::chkRear_Click() {
    auto hub = chosenHub();
    if (!hub || !writable()) return;
    hub->rear = chkRear->isChecked();
    report(library_->put(*hub));
    showParts();
}

// ---- Commands

void frmPartsLibrary::cmdUse_Click() {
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
    if (from.isEmpty() || !writable()) return;
    const auto typed = owner().platform().askText(QStringLiteral("New name of \"%1\":").arg(from), from);
    if (!typed) return;
    const QString to = typed->trimmed();
    if (to.isEmpty() || to == from) return;
    const bool done = report(library_->rename(currentKind(), from, to));
    showParts();
    if (done) selectPart(to);
}

void frmPartsLibrary::cmdDelete_Click() {
    const QString name = selectedName();
    if (name.isEmpty() || !writable()) return;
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
    if (!writable()) return;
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
    const PartsCsvRead read = ReadPartsCsv(kind, file.readAll());
    if (!read.ok) {
        platform.beep();
        platform.message(read.message, MsgIcon::Warning);
        return;
    }
    const ImportCounts counts = kind == PartKind::Rim   ? library_->compare(read.rims)
                                : kind == PartKind::Hub ? library_->compare(read.hubs)
                                                        : library_->compare(read.spokes);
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
    report(kind == PartKind::Rim   ? library_->putAll(read.rims)
           : kind == PartKind::Hub ? library_->putAll(read.hubs)
                                   : library_->putAll(read.spokes));
    showParts();
}
