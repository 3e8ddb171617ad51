// The library and the main window's design: Use puts a part's values into the
// design's fields, Add from design keeps the design's rim, hub or spokes.

#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "core/number_text.h"
#include "desktop/form.h"
#include "desktop/window_owner.h"
#include "main_window/frm_spoke_len.h"
#include "main_window/hand_back.h"
#include "platform/platform.h"
#include "tools/frm_parts_library/frm_parts_library.h"
#include "widgets/numeric_field.h"

namespace {

// The main window's fields of one side, by name: the left ones, and the right
// ones with "2".
QString sideField(const char* name, int side) {
    // Side 0 gives the name as it stands and side 1 adds "2", so sideField("txt_flange_dia", 0) is
    // "txt_flange_dia" (left) and sideField("txt_flange_dia", 1) is "txt_flange_dia2" (right); the
    // loops below pass only 0 and 1.
    return QString::fromLatin1(name) + (side == 1 ? QStringLiteral("2") : QString());
}

// Indexed by the same side number, 0 left and 1 right, to name the side in the captions that
// FieldReader shows when a field does not read.
const char* const kSideWord[] = {"Left", "Right"};

}  // namespace

// Returns the index of the first ticked button among the three, so a spoke part is for both sides
// at 0, left at 1 and right at 2; with none ticked it falls back to 0, both sides.
int frmPartsLibrary::spokeSide() const {
    for (std::size_t i = 0; i < optSpokeSide.size(); ++i)
        if (optSpokeSide[i]->isChecked()) return int(i);
    return 0;
}

// ---- Use

bool frmPartsLibrary::askSpokeCount(const QString& kindWord, const QString& name, int holes) {
    // The design's spoke count is read as its leading number and truncated to int; a part whose
    // hole count is zero or less is taken to say nothing about holes, so the builder is not asked.
    const int spokes = int(LeadingNumber(mainWindow()->txt_num_spokes->text()));
    if (holes <= 0 || holes == spokes) return true;
    // Example: a rim with 32 holes against a design of 36 spokes asks; Yes writes "32" into
    // txt_num_spokes, No keeps 36 and still goes on, and Cancel returns false so the caller writes
    // nothing at all.
    const MsgResult answer = owner().platform().message(
        QStringLiteral("The %1 \"%2\" has %3 holes; the design has %4 spokes. Change the spoke count to %3?")
            .arg(kindWord, name)
            .arg(holes)
            .arg(spokes),
        MsgIcon::Question, MsgButtons::YesNoCancel);
    if (answer == MsgResult::Yes)
        SetMainField(owner(), QStringLiteral("txt_num_spokes"), QString::number(holes));
    return answer == MsgResult::Yes || answer == MsgResult::No;
}

void frmPartsLibrary::useRim(const RimPart& rim) {
    // The spoke count is asked before any field is written, so cancelling leaves the design
    // exactly as it was.
    if (!mainWindow() || !askSpokeCount(QStringLiteral("rim"), rim.name, rim.holes)) return;
    WindowOwner& o = owner();
    const NumberText n = numbers();
    SetMainField(o, QStringLiteral("txt_rim_dia"), n.plain(rim.erd));
    SetMainField(o, QStringLiteral("txt_rim_offset"), n.plain(rim.offset));
    SetMainField(o, QStringLiteral("txt_shrink"), n.plain(rim.shrinkage));
    SetMainField(o, QStringLiteral("txt_rim_description"), rim.description);
    // The calculation is requested once, after every field is set, so it runs with the whole rim
    // in place.
    RequestMainCalculation(o);
}

void frmPartsLibrary::useHub(const HubPart& hub) {
    frm_spoke_len* main = mainWindow();
    if (!main || !askSpokeCount(QStringLiteral("hub"), hub.name, hub.holes)) return;
    WindowOwner& o = owner();
    const NumberText n = numbers();
    // Side 0 fills the left fields and side 1 the right ones with the "2" suffix, each from the
    // same index of the hub's per-side arrays.
    for (int side = 0; side < 2; ++side) {
        const auto s = std::size_t(side);
        SetMainField(o, sideField("txt_hub_half_width", side), n.plain(hub.flangeDistance[s]));
        SetMainField(o, sideField("txt_flange_dia", side), n.plain(hub.flangeDiameter[s]));
        SetMainField(o, sideField("txt_flange_hole_dia", side), n.plain(hub.flangeHoleDiameter[s]));
    }
    SetMainField(o, QStringLiteral("txt_hub_description"), hub.description);
    (hub.rear ? main->opt_rear : main->opt_front)->setChecked(true);
    RequestMainCalculation(o);
}

// Spokes carry no hole count, so the spoke count is not checked here.
void frmPartsLibrary::useSpokes(const SpokePart& spokes) {
    frm_spoke_len* main = mainWindow();
    if (!main) return;
    WindowOwner& o = owner();
    const NumberText n = numbers();
    const int chosen = spokeSide();
    for (int side = 0; side < 2; ++side) {
        // A choice of 0 writes both sides; 1 writes only side 0 and 2 only side 1. Example: with 2
        // chosen, side 0 is skipped because 2 is not 1, and side 1 is written.
        if (chosen != 0 && chosen != side + 1) continue;
        SetMainField(o, sideField("txt_dia", side), n.plain(spokes.diameter));
        SetMainField(o, sideField("txtSpokeEndDia", side), n.plain(spokes.endDiameter));
        SetMainField(o, sideField("txt_modulus", side), n.plain(spokes.modulus));
    }
    // The tension check plucks with the spokes' density: its log keeps it, its window shows it.
    main->tensionLog().density = spokes.density;
    // The open tension check window, when one is found by that name, gets the density in its field
    // as well; otherwise only the log holds it.
    if (Form* check = o.find(QStringLiteral("frmTensionCheck")))
        if (auto* density = check->findChild<QLineEdit*>(QStringLiteral("txtDensity")))
            density->setText(n.plain(spokes.density));
    RequestMainCalculation(o);
}

// ---- Add from design

namespace {

// Reads main-window fields as numbers; the first that does not read is named to the builder.
class FieldReader {
  public:
    // Keeps references only, so each reader lives as a local beside the NumberText and platform it
    // was given.
    FieldReader(const NumberText& numbers, Platform& platform) : numbers_(numbers), platform_(platform) {}

    // optional: an empty field is 0, as the calculation takes it.
    double number(const QLineEdit* field, const QString& caption, bool optional = false) {
        // After the first failure every further read returns 0 without looking, so the builder
        // sees one message however many fields the caller goes on to read.
        if (failed_) return 0;
        if (optional && field->text().trimmed().isEmpty()) return 0;
        if (const auto value = numbers_.userNumber(field->text())) return *value;
        failed_ = true;
        platform_.beep();
        platform_.message(
            QStringLiteral("The field \"%1\" does not hold a number: nothing was stored.").arg(caption),
            MsgIcon::Warning);
        return 0;
    }
    // Rounds to the nearest whole number, 35.6 giving 36; a field that does not read gives 0 and
    // marks the failure.
    int whole(const QLineEdit* field, const QString& caption) {
        return int(std::lround(number(field, caption)));
    }
    bool failed() const { return failed_; }

  private:
    const NumberText& numbers_;
    Platform& platform_;
    bool failed_ = false;
};

}  // namespace

// The main window is taken as present, since cmdAdd_Click checks it first; ERD and spoke count
// must read, while shrinkage and offset may be left empty as 0.
std::optional<RimPart> frmPartsLibrary::rimFromDesign() {
    const frm_spoke_len* main = mainWindow();
    const NumberText n = numbers();
    FieldReader read(n, owner().platform());
    RimPart rim;
    rim.erd = read.number(main->txt_rim_dia, QStringLiteral("Effective rim diameter"));
    rim.shrinkage = read.number(main->txt_shrink, QStringLiteral("Rim shrinkage (dia)"), true);
    rim.holes = read.whole(main->txt_num_spokes, QStringLiteral("Number of Spokes"));
    rim.offset = read.number(main->txt_rim_offset, QStringLiteral("Rim offset"), true);
    rim.description = main->txt_rim_description->text();
    // The part is built in full even after a failure, and only then dropped, so a single message
    // names the first bad field.
    if (read.failed()) return std::nullopt;
    return rim;
}

std::optional<HubPart> frmPartsLibrary::hubFromDesign() {
    const frm_spoke_len* main = mainWindow();
    const NumberText n = numbers();
    FieldReader read(n, owner().platform());
    HubPart hub;
    hub.rear = main->opt_rear->isChecked();
    hub.holes = read.whole(main->txt_num_spokes, QStringLiteral("Number of Spokes"));
    for (int side = 0; side < 2; ++side) {
        const auto s = std::size_t(side);
        const QString word = QString::fromLatin1(kSideWord[s]);
        // Finds the side's field by object name, such as "txt_flange_dia" on the left and
        // "txt_flange_dia2" on the right.
        const auto field = [&](const char* name) {
            return main->findChild<QLineEdit*>(sideField(name, side));
        };
        hub.flangeDistance[s] =
            read.number(field("txt_hub_half_width"), word + QStringLiteral(" centre to flange distance"));
        hub.flangeDiameter[s] =
            read.number(field("txt_flange_dia"), word + QStringLiteral(" flange diameter"));
        hub.flangeHoleDiameter[s] =
            read.number(field("txt_flange_hole_dia"), word + QStringLiteral(" flange hole diameter"));
    }
    hub.description = main->txt_hub_description->text();
    if (read.failed()) return std::nullopt;
    return hub;
}

std::optional<SpokePart> frmPartsLibrary::spokesFromDesign() {
    const frm_spoke_len* main = mainWindow();
    const NumberText n = numbers();
    FieldReader read(n, owner().platform());
    // Both sides: the left side's spokes.
    const int side = spokeSide() == 2 ? 1 : 0;
    const QString word = QString::fromLatin1(kSideWord[side]);
    const auto field = [&](const char* name) { return main->findChild<QLineEdit*>(sideField(name, side)); };
    SpokePart spokes;
    spokes.diameter = read.number(field("txt_dia"), word + QStringLiteral(" spoke diameter"));
    spokes.endDiameter = read.number(field("txtSpokeEndDia"), word + QStringLiteral(" spoke end diameter"));
    spokes.modulus = read.number(field("txt_modulus"), word + QStringLiteral(" modulus of elasticity"));
    // The density is taken only when the tension log holds a positive one; otherwise the part
    // keeps its own default.
    if (main->tensionLog().density > 0) spokes.density = main->tensionLog().density;
    if (read.failed()) return std::nullopt;
    return spokes;
}

void frmPartsLibrary::cmdAdd_Click() {
    const frm_spoke_len* main = mainWindow();
    // Nothing is done without a main window to read, or while the library cannot be changed.
    if (!main || !changeable()) return;
    const PartKind kind = currentKind();
    std::optional<RimPart> rim;
    std::optional<HubPart> hub;
    std::optional<SpokePart> spokes;
    QString prompt;
    QString proposed;
    switch (kind) {
        case PartKind::Rim:
            // A design that does not read has already been reported by its FieldReader, so the
            // command simply stops.
            if (!(rim = rimFromDesign())) return;
            prompt = QStringLiteral("Name of the rim:");
            proposed = rim->description;
            break;
        case PartKind::Hub:
            if (!(hub = hubFromDesign())) return;
            prompt = QStringLiteral("Name of the hub:");
            proposed = hub->description;
            break;
        case PartKind::Spoke:
            if (!(spokes = spokesFromDesign())) return;
            prompt = QStringLiteral("Name of the spokes:");
            // Spokes propose no name: the builder is offered empty text.
            break;
    }
    Platform& platform = owner().platform();
    const auto typed = platform.askText(prompt, proposed.trimmed());
    if (!typed) return;
    const QString name = typed->trimmed();
    // A cancelled prompt, or a name of only spaces, stores nothing.
    if (name.isEmpty()) return;
    // Whether the name is taken is asked of the file as it is now.
    if (!report(library_->reread())) {
        // When rereading fails, the lists are still refreshed so they show what the window now
        // holds.
        showParts();
        return;
    }
    // A part replaced keeps the builder's note on it.
    QString note;
    if (library_->contains(kind, name)) {
        if (platform.message(QStringLiteral("A part called \"%1\" exists already. Replace it?").arg(name),
                             MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
            return;
        // The names are compared ignoring case, and the last match in the list gives the note that
        // the replacement keeps.
        if (kind == PartKind::Rim)
            for (const RimPart& p : library_->rims())
                note = p.name.compare(name, Qt::CaseInsensitive) == 0 ? p.note : note;
        if (kind == PartKind::Hub)
            for (const HubPart& p : library_->hubs())
                note = p.name.compare(name, Qt::CaseInsensitive) == 0 ? p.note : note;
        if (kind == PartKind::Spoke)
            for (const SpokePart& p : library_->spokes())
                note = p.name.compare(name, Qt::CaseInsensitive) == 0 ? p.note : note;
    }
    PartsResult result;
    // Exactly one of the three was filled, the one for the tab's kind, so a single put runs.
    if (rim) {
        rim->name = name;
        rim->note = note;
        result = library_->put(*rim);
    } else if (hub) {
        hub->name = name;
        hub->note = note;
        result = library_->put(*hub);
    } else if (spokes) {
        spokes->name = name;
        spokes->note = note;
        result = library_->put(*spokes);
    }
    const bool stored = report(result);
    showParts();
    // selectPart fails when the search text filters the new part out of the list.
    if (stored && !selectPart(name)) {
        // Stored, yet the search hides it: the search gives way so the builder sees the part.
        txtSearch->clear();
        selectPart(name);
    }
}
