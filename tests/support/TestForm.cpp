/*
 * Shows a test form, waits until it is exposed (and active if asked), then drains posted and
 * pending events three times.
 */
#include "support/TestForm.h"

#include <QCoreApplication>
#include <QTest>

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool TestForm::showAndWait(bool active)
{
    show();
    if (!QTest::qWaitForWindowExposed(this) || (active && !QTest::qWaitForWindowActive(this)))
        return false;
    settle();
    return true;
}
