#include "coupling.h"

#include "text_field.h"

void CoupleOnChange(TextField& changed, TextField& other, const NumberText& numbers,
                    const std::function<QString(double)>& convert) {
    if (!other.changedMark() && numbers.isNumeric(changed.text())) {
        const double value = numbers.clean(changed.text());
        if (value >= 0) other.setText(convert(value));
    }
    other.setChangedMark(false);
}
