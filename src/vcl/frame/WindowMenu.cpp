/*
 * Builds a fixed-size window's menu and pops it up under the frame's icon. Move and minimize call
 * back into the window through the functions given, and the close entry is the window's own
 * action, added last. Reset clears and rebuilds every entry, so entries taken out come back.
 */
#include "vcl/frame/WindowMenu.h"
#include "vcl/frame/WindowFrame.h"

#include <QAction>

TWindowMenu::TWindowMenu(QWidget* window, QAction* close, std::function<void()> move, std::function<void()> minimize)
    : QMenu(window)
    , m_window(window)
    , m_close(close)
    , m_move(std::move(move))
    , m_minimize(std::move(minimize))
{
    Reset();
}

void TWindowMenu::Reset()
{
    clear();
    // The standard window menu; Restore, Size and Maximize cannot apply to a
    // window of fixed size that is neither maximized nor minimized.
    const auto entry = [this](const QString& text, bool enabled) {
        QAction* action = addAction(text);
        action->setEnabled(enabled);
        return action;
    };
    // Only the two entries wired to m_move and m_minimize are enabled here; the close action keeps
    // its own state.
    entry(QStringLiteral("元のサイズに戻す(&R)"), false);
    connect(entry(QStringLiteral("移動(&M)"), true), &QAction::triggered, this, [this] { m_move(); });
    entry(QStringLiteral("サイズ変更(&S)"), false);
    connect(entry(QStringLiteral("最小化(&N)"), true), &QAction::triggered, this, [this] { m_minimize(); });
    entry(QStringLiteral("最大化(&X)"), false);
    addSeparator();
    addAction(m_close);
}

void TWindowMenu::PopupBelowIcon()
{
    // The frame is laid out from the window's current size to find the icon, and the menu opens
    // one pixel below its bottom-left corner.
    const QRect icon = TWindowFrame(m_window->size()).IconRect();
    popup(m_window->mapToGlobal(icon.bottomLeft() + QPoint(0, 1)));
}
