#pragma once
// Two fields that show one quantity in two forms (spoke diameter and area, rim
// diameter and circumference) keep each other in step through their changed
// marks: an edit of one writes the other, whose own change then writes nothing
// back.

#include <functional>

#include "core/number_text.h"

class TextField;

// Call from the change handler of `changed`, after its changed mark was set.
// `convert` turns the changed field's value into the other field's text.
void CoupleOnChange(TextField& changed, TextField& other, const NumberText& numbers,
                    const std::function<QString(double)>& convert);
