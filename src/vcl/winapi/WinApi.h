#pragma once
// The operating system's words for windows, menus and window styles, as the
// program's window calls (WindowCalls.h) and the controls use them.
#include <cstdint>

class QMenu;
class QWidget;

using HWND = QWidget*;
using HMENU = QMenu*;
using BOOL = int;
constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

constexpr unsigned MF_BYCOMMAND = 0x0000;
constexpr unsigned MF_BYPOSITION = 0x0400;
constexpr int GWL_STYLE = -16;
constexpr std::int32_t WS_VISIBLE = 0x10000000;
constexpr std::int32_t WS_CHILD = 0x40000000;
// An edit field that refuses typed characters other than the digits 0 to 9.
constexpr std::int32_t ES_NUMBER = 0x2000;
