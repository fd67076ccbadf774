/*
 * Reports a THeaderControl as a grouping named by its section texts joined with spaces, with one
 * column-header part per section. The parts are made lazily through TAccessibleParts and each
 * stands only for a section index, so its name and rectangle are read from Sections on every call.
 */
#include "vcl/accessibility/AccessibleFactories.h"
#include "vcl/accessibility/AccessibleParts.h"
#include "vcl/controls/ComCtrls.h"

#include <QAccessibleWidget>

namespace {

// One section of a header bar: a column header named by its text.
class THeaderSectionAccessible : public TAccessiblePart {
public:
    THeaderSectionAccessible(THeaderControl* header, int section)
        : TAccessiblePart(header)
        , m_section(section)
    {
    }

    // A part made for a section that has since been removed turns invalid and returns no name.
    bool isValid() const override { return TAccessiblePart::isValid() && m_section < header()->Sections.size(); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? header()->Sections[m_section].Text.trimmed() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }

protected:
    QRect localRect() const override
    {
        // Sections lie side by side from x = 0: with widths 80, 120 and 60, section 2 starts at
        // 200, is 60 wide and as tall as the bar.
        int left = 0;
        for (int i = 0; i < m_section; ++i)
            left += header()->Sections[i].Width;
        return QRect(left, 0, header()->Sections[m_section].Width, header()->height());
    }

private:
    THeaderControl* header() const { return static_cast<THeaderControl*>(owner()); }

    int m_section;
};

// A header bar: named by its sections' texts, which are its children.
class THeaderAccessible : public QAccessibleWidget {
public:
    explicit THeaderAccessible(THeaderControl* header)
        : QAccessibleWidget(header, QAccessible::Grouping)
        , m_sections([header](int index) { return new THeaderSectionAccessible(header, index); })
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        QStringList names;
        for (const THeaderSection& section : header()->Sections)
            names << section.Text.trimmed();
        // Texts are trimmed first, so names like " Start " and "End" read as "Start End".
        return names.join(u' ');
    }
    // The bar is disabled only to keep the mouse out; to a person it is an
    // ordinary caption, not one that is unavailable now.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.disabled = false;
        return s;
    }
    int childCount() const override { return int(header()->Sections.size()); }
    QAccessibleInterface* child(int index) const override
    {
        // A negative index passes through to At, which returns nullptr for it.
        return index < childCount() ? m_sections.At(index) : nullptr;
    }
    // A part never asked for has no id yet, so it gives -1 like any other stranger.
    int indexOfChild(const QAccessibleInterface* child) const override { return m_sections.IndexOf(child); }

private:
    THeaderControl* header() const { return static_cast<THeaderControl*>(widget()); }

    TAccessibleParts m_sections;
};

} // namespace

QAccessibleInterface* HeaderAccessible(const QString&, QObject* object)
{
    auto* header = qobject_cast<THeaderControl*>(object);
    return header ? new THeaderAccessible(header) : nullptr;
}
