#include "core/coupling.h"

#include "core/text_field.h"

void CoupleOnChange(TextField& changed, TextField& other, const NumberText& numbers,
                    const std::function<QString(double)>& convert) {
    if (!other.changedMark() && numbers.isNumeric(changed.text())) {
        const double value = numbers.clean(changed.text());
        if (value >= 0) {
            other.setText(convert(value));
            // The other field's change handling clears this mark; a field set to the
            // text it already holds reports no change, so clear it here all the same.
            changed.setChangedMark(false);
        }
    }
    other.setChangedMark(false);
}
