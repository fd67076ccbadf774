/*
 * Answers a few window API calls from the program's own objects: a handle is cast to a form or
 * control, a form's window menu stands for the system menu, and a control keeps the window style.
 * Handles of any other kind make each call fail or return 0 or null.
 */
#include "vcl/controls/WindowCalls.h"
#include "vcl/controls/Controls.h"
#include "vcl/controls/Forms.h"

#include <QMenu>

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert)
{
    auto* form = qobject_cast<TForm*>(hWnd);
    if (!form)
        return nullptr;
    // Reverting resets the form's window menu and returns null.
    if (bRevert) {
        form->ResetWindowMenu();
        return nullptr;
    }
    return form->WindowMenu();
}

BOOL DeleteMenu(HMENU hMenu, unsigned uPosition, unsigned uFlags)
{
    // Only removal by position works; any other flag or a position past the end returns FALSE.
    if (!hMenu || uFlags != MF_BYPOSITION)
        return FALSE;
    const QList<QAction*> entries = hMenu->actions();
    if (uPosition >= unsigned(entries.size()))
        return FALSE;
    QAction* entry = entries[qsizetype(uPosition)];
    hMenu->removeAction(entry);
    // An entry with a shortcut (Close, Alt+F4) keeps working from the window.
    if (entry->parent() == hMenu)
        delete entry;
    return TRUE;
}

BOOL DrawMenuBar(HWND hWnd)
{
    if (!qobject_cast<TForm*>(hWnd))
        return FALSE;
    hWnd->update();
    return TRUE;
}

std::int32_t GetWindowLongA(HWND hWnd, int nIndex)
{
    const TWinControl* control = dynamic_cast<TWinControl*>(hWnd);
    return control && nIndex == GWL_STYLE ? control->WindowStyle() : 0;
}

std::int32_t SetWindowLongA(HWND hWnd, int nIndex, std::int32_t dwNewLong)
{
    auto* control = dynamic_cast<TWinControl*>(hWnd);
    if (!control || nIndex != GWL_STYLE)
        return 0;
    const std::int32_t previous = control->WindowStyle();
    control->SetWindowStyle(dwNewLong);
    return previous;
}
