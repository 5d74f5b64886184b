// The real controls of a Form1, for tests (and the screenshot tour) that click and type into
// them as a user does: Controls(form).Text1[13], Controls(form).Command1. Form1 keeps them to
// itself otherwise.
#pragma once

#include "main_window/form1.h"

struct Form1TestAccess {
    static Form1Controls &Controls(Form1 &form) { return form; }
};

inline Form1Controls &Controls(Form1 &form) {
    return Form1TestAccess::Controls(form);
}
