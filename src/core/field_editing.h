#pragma once
// The rules that make a plain text field behave as a number entry: which typed
// characters it takes, selecting its text on focus, and stepping its value
// within limits while keeping the count of decimals the user chose. They work
// on the TextField face, so every window and every test shares them.

#include <QString>
#include <array>

class NumberText;
class Platform;
class TextField;

enum class KeyVerdict { Pass, Refuse };

// Judges one typed character (its character code) before the field takes it.
// A refused key has already beeped; the caller drops it, and a selection that
// the character would have replaced goes with it.
KeyVerdict FilterNumericKey(int keyCode, const TextField& field, bool allowDecimal, bool allowMinus,
                            const QString& separator, Platform& platform);

// Selects the whole text (nothing to do on an empty field).
void SelectAllText(TextField& field);

enum class StepDirection { Up, Down };

// Steps the field's value by `step`; a positive step has an upper limit, a
// negative one a lower limit, both exclusive. A refused step beeps and leaves
// the text. Returns true when the text was stepped.
bool SpinFieldValue(TextField& field, float step, int limit, const NumberText& numbers, Platform& platform);

// Spoke counts that hubs and rims are commonly drilled for.
inline constexpr std::array<int, 5> PreferredSpokeCounts{24, 28, 32, 36, 48};

// Before a step, a spoke count moves onto the grid of fours against the step's
// direction (37 steps up from 36, down from 40), so a step lands on a count
// that crossed lacing allows. The field is written at each count on the way.
void SnapSpokeCountForStep(TextField& field, StepDirection direction);

// Cyan background when the field holds a preferred spoke count, white otherwise.
void HighlightPreferredSpokeCount(TextField& field);

// Exchanges the texts of two fields; each assignment runs the field's own change handling.
void SwapFieldText(TextField& a, TextField& b);

// A signed number's text with the other sign, written as it stands otherwise:
// "2,5" gives "-2,5", "-2" gives "2"; a zero keeps its text.
QString NegatedNumberText(const QString& text);

// Exchanges the selected indexes of two lists (anything with currentIndex and
// setCurrentIndex, such as a drop-down list).
template <typename List>
void SwapListIndex(List& a, List& b) {
    const int remembered = a.currentIndex();
    a.setCurrentIndex(b.currentIndex());
    b.setCurrentIndex(remembered);
}
