/*
 * Installs each of the toolkit's accessible-interface factories with Qt, once however often it is
 * called.
 */
#include "vcl/accessibility/Accessibility.h"
#include "vcl/accessibility/AccessibleFactories.h"

#include <QAccessible>

#include <utility>

void InstallAccessibility()
{
    static bool installed = false;
    // std::exchange sets the flag and returns its old value, which is false only on the first
    // call.
    if (std::exchange(installed, true))
        return;
    for (const auto factory : {ChooserAccessible, FormAccessible, GroupAccessible, HeaderAccessible, ListAccessible, MemoAccessible})
        QAccessible::installFactory(factory);
}
