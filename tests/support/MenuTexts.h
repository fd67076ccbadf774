#pragma once
// The entries of a menu as a test compares them.
#include <QAction>
#include <QMenu>
#include <QStringList>

enum class DisabledEntries { Unmarked, Marked };

// Each entry's text without the shortcut that some carry after a tab, "-" for
// a separator, and, when asked, " (disabled)" after an entry that cannot be
// chosen.
inline QStringList menuTexts(const QMenu& menu, DisabledEntries disabled = DisabledEntries::Unmarked)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            texts << QStringLiteral("-");
            continue;
        }
        QString text = action->text().section(u'\t', 0, 0);
        if (disabled == DisabledEntries::Marked && !action->isEnabled())
            text += QStringLiteral(" (disabled)");
        texts << text;
    }
    return texts;
}
