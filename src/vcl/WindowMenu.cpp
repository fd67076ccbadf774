// The window menu of a form, opened from the frame's icon and with Alt+Space.
#include "vcl/Forms.h"
#include "vcl/WindowFrame.h"

#include <QAction>
#include <QMenu>

void TForm::ResetWindowMenu()
{
    m_windowMenu->clear();
    // The standard window menu; Restore, Size and Maximize cannot apply to a
    // window of fixed size that is neither maximized nor minimized.
    const auto entry = [this](const QString& text, bool enabled) {
        QAction* action = m_windowMenu->addAction(text);
        action->setEnabled(enabled);
        return action;
    };
    entry(QStringLiteral("元のサイズに戻す(&R)"), false);
    connect(entry(QStringLiteral("移動(&M)"), true), &QAction::triggered, this, [this] { m_framePointer->StartMenuMove(); });
    entry(QStringLiteral("サイズ変更(&S)"), false);
    connect(entry(QStringLiteral("最小化(&N)"), true), &QAction::triggered, this, &TForm::Minimize);
    entry(QStringLiteral("最大化(&X)"), false);
    m_windowMenu->addSeparator();
    m_windowMenu->addAction(m_closeAction);
}

void TForm::PopupWindowMenu()
{
    const QRect icon = TWindowFrame(size()).IconRect();
    m_windowMenu->popup(mapToGlobal(icon.bottomLeft() + QPoint(0, 1)));
}
