#pragma once
// The window menu of a window that draws its own frame: the standard entries
// of a window of fixed size, opened below the frame's icon.
#include <QMenu>

#include <functional>

class TWindowMenu : public QMenu {
public:
    // `close` is an action of the window itself, so that its shortcut
    // (Alt+F4) keeps working when its entry is taken out of the menu.
    TWindowMenu(QWidget* window, QAction* close, std::function<void()> move, std::function<void()> minimize);

    // Puts the standard entries back.
    void Reset();
    void PopupBelowIcon();

private:
    QWidget* m_window;
    QAction* m_close;
    std::function<void()> m_move;
    std::function<void()> m_minimize;
};
