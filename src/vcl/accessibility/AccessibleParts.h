#pragma once
// What assistive technology sees of the parts a widget draws itself (the
// frame's buttons, a header's sections), which have no widget of their own.
#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// One such part, inside the widget that draws it.
class TAccessiblePart : public QAccessibleInterface {
public:
    explicit TAccessiblePart(QWidget* owner);

    bool isValid() const override { return m_owner; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override;
    QRect rect() const override;

protected:
    QWidget* owner() const { return m_owner; }
    // Where the part is in its owner.
    virtual QRect localRect() const = 0;

private:
    QPointer<QWidget> m_owner;
};

// The parts of a widget as children of its interface: each made when first
// asked for (a widget may get its parts after its interface exists) and
// known to Qt by an id until the list goes.
class TAccessibleParts {
public:
    using Make = std::function<TAccessiblePart*(int index)>;
    explicit TAccessibleParts(Make make);
    ~TAccessibleParts();
    TAccessibleParts(const TAccessibleParts&) = delete;
    TAccessibleParts& operator=(const TAccessibleParts&) = delete;

    QAccessibleInterface* At(int index) const;
    // The index of a part, or -1 when `child` is none of them.
    int IndexOf(const QAccessibleInterface* child) const;

private:
    Make m_make;
    mutable std::vector<QAccessible::Id> m_ids;
};
