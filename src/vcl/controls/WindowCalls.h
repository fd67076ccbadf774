#pragma once
// Stand-ins for the few operating-system window calls the program makes. They
// act on the program's own frame (its window menu) and its own fields.
#include "vcl/winapi/WinApi.h"

// The window menu of a form. With bRevert the menu is set back to the
// standard one and nullptr is returned.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
// Removes an entry; only MF_BYPOSITION is supported. FALSE when there is none.
BOOL DeleteMenu(HMENU hMenu, unsigned uPosition, unsigned uFlags);
// Redraws the frame, where the window menu's state shows.
BOOL DrawMenuBar(HWND hWnd);
std::int32_t GetWindowLongA(HWND hWnd, int nIndex);
// Returns the previous value; 0 for a window or index it does not know.
std::int32_t SetWindowLongA(HWND hWnd, int nIndex, std::int32_t dwNewLong);
