#pragma once
// A plain form for the toolkit's tests, and a way to let Qt catch up.
#include "vcl/controls/Forms.h"

// Lets every posted event, delayed layout and pending paint run.
void settle();

// A form, of the main window's size unless told otherwise, without the
// program's handlers.
class TestForm : public TForm {
public:
    explicit TestForm(int outerWidth = 473, int outerHeight = 340)
        : TForm(outerWidth, outerHeight)
    {
    }

    // Shows the form and waits until it is on the screen, and also active if
    // asked; false when it never gets there.
    bool showAndWait(bool active = false);
};
