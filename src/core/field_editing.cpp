/*
 * Number-entry behaviour for a plain TextField: a key filter, select-all, stepping a value within
 * limits, snapping and highlighting spoke counts, and swapping or negating text. Every function
 * works only through the field's TextField methods and beeps through Platform, keeping no state of
 * its own. SnapSpokeCountForStep is meant to run before SpinFieldValue steps a spoke count.
 */
#include "core/field_editing.h"

#include "core/number_text.h"
#include "core/text_field.h"
#include "platform/platform.h"

namespace {
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kCyan = 0xFFFF00;  // blue and green full, red none
}  // namespace

KeyVerdict FilterNumericKey(int keyCode, const TextField& field, bool allowDecimal, bool allowMinus,
                            const QString& separator, Platform& platform) {
    // Editing keys always pass, even on a full field.
    if (keyCode == kBackspace || keyCode == kEnter || keyCode == kEscape) return KeyVerdict::Pass;

    // A full field takes no character anyway; removing one would eat the user's last digit.
    const int maxLength = field.maxLength();
    // With a maximum of 3, "123" and nothing selected, any key passes here and is left to the
    // field, rather than beeping.
    if (maxLength > 0 && field.text().size() >= maxLength && field.selLength() == 0) return KeyVerdict::Pass;

    if (keyCode >= '0' && keyCode <= '9') return KeyVerdict::Pass;
    // A sign goes in front, once.
    // A sign goes in front, once; typed over a selection from the start it replaces the old one.
    if (keyCode == '-' && allowMinus && field.selStart() == 0 &&
        (field.selLength() > 0 || !field.text().contains(QLatin1Char('-'))))
        return KeyVerdict::Pass;
    // Only the separator's first character is compared, and a field takes one separator at most;
    // with no separator set, no decimal is taken.
    if (!separator.isEmpty() && keyCode == separator.at(0).unicode() && allowDecimal &&
        !field.text().contains(separator))
        return KeyVerdict::Pass;

    platform.beep();
    return KeyVerdict::Refuse;
}

void SelectAllText(TextField& field) {
    const QString text = field.text();
    if (!text.isEmpty()) field.setSelection(0, int(text.size()));
}

bool SpinFieldValue(TextField& field, float step, int limit, const NumberText& numbers, Platform& platform) {
    const QString& sep = numbers.separator();
    QString text = field.text();
    const double value = numbers.clean(text);
    const double sum = value + double(step);

    // Limits are exclusive: a step of 1 with limit 10 refuses 9 to 10, and a step of -1 with limit
    // 0 refuses 1 to 0.
    if (step < 0 ? sum <= limit : sum >= limit) {
        platform.beep();
        return false;
    }

    // A trailing separator such as "3." is dropped first and the field re-read, so the decimals
    // counted below come from what remains.
    if (!sep.isEmpty() && text.endsWith(sep)) {
        text.chop(1);
        field.setText(text);
        text = field.text();
    }

    const qsizetype point = sep.isEmpty() ? -1 : text.indexOf(sep);
    // Applies when the text has no separator but the step's own text has one: "3" stepped by 0.5
    // gives "3.5" through "0.#". This path returns before the focus is set.
    if (point < 0 && !sep.isEmpty() && numbers.single(step).contains(sep)) {
        // A whole number stepped by a fraction gets one decimal; a whole result keeps
        // its point ("3.") until the next step drops it.
        const QString stepped = numbers.pattern(sum, QStringLiteral("0.#"));
        if (!stepped.isEmpty()) field.setText(stepped);
        return true;
    }

    QString pattern = QStringLiteral("0");
    if (point >= 0)
        pattern = QStringLiteral("0.") + QString(text.size() - point - sep.size(), QLatin1Char('0'));
    const QString stepped = numbers.pattern(sum, pattern);
    // An empty formatted result leaves the field's text as it was.
    if (!stepped.isEmpty()) field.setText(stepped);

    if (field.isVisible()) field.setFocus();
    return true;
}

void SnapSpokeCountForStep(TextField& field, StepDirection direction) {
    long long count = RoundHalfEven(LeadingNumber(field.text()));
    // Up moves the count down onto the grid and Down moves it up: 37 with Up writes 36, while with
    // Down it writes 38, 39 and 40 in turn; a count already on the grid writes nothing.
    while (count % 4 != 0) {
        count += direction == StepDirection::Up ? -1 : +1;
        field.setText(QString::number(count));
    }
}

void HighlightPreferredSpokeCount(TextField& field) {
    field.setBackgroundColour(kWhite);
    const double count = LeadingNumber(field.text());
    // Compares the raw leading number, so 32.0 matches but 32.5 does not.
    for (const int preferred : PreferredSpokeCounts) {
        if (count == preferred) {
            field.setBackgroundColour(kCyan);
            return;
        }
    }
}

void SwapFieldText(TextField& a, TextField& b) {
    // The first text is copied before either set, since a's change handling runs as soon as it is
    // written.
    const QString remembered = a.text();
    a.setText(b.text());
    b.setText(remembered);
}

// Only a leading minus counts, so "-" alone gives empty text; text with no digit from 1 to 9, such
// as "0", "0,0" or "", keeps its text.
QString NegatedNumberText(const QString& text) {
    if (text.startsWith(QLatin1Char('-'))) return text.mid(1);
    for (const QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return QLatin1Char('-') + text;
    return text;
}
