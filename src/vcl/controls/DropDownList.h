#pragma once
// The chooser's list, in a window of its own below its anchor, the chooser
// (above it near the bottom of the screen). A part of the chooser alone: it
// reports a pick by Picked and knows of the chooser only where to open.
//
// Opened by a press, it leaves the keyboard where the focus is (the program
// moves the focus on while the press opens it): it takes no key but Escape,
// which closes it, and closes on a press anywhere outside it (which does
// nothing else), or when its window is moved, hidden or left. Opened from
// the keyboard, it is a pop-up that takes the keys: Up and Down move the
// highlight, Enter picks, Escape closes.
#include <QFrame>

class QListView;
class TStrings;

enum class TDropDownInput { Pointer, Keyboard };

class TDropDownList : public QFrame {
    Q_OBJECT
public:
    TDropDownList(QWidget* anchor, TStrings* items);

    // Opens `width` wide with room for at most `rows` items, in the anchor's
    // font, named `name` for assistive technology.
    void Open(TDropDownInput input, int width, int rows, const QString& name);
    TDropDownInput Input() const { return m_input; }

    // The highlighted item, -1 for none.
    int Highlighted() const;
    void Highlight(int row);

    QListView* View() const { return m_view; }

signals:
    // An item was picked with the pointer or with Enter; the list is still open.
    void Picked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool closesOnApplicationEvent(QObject* watched, QEvent* event);
    QRect placement(QSize size) const;

    QWidget* m_anchor;
    TStrings* m_items;
    QListView* m_view;
    TDropDownInput m_input = TDropDownInput::Pointer;
};
