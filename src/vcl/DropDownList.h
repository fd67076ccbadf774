#pragma once
// The chooser's list, in a window of its own below the chooser (above it
// near the bottom of the screen).
//
// Opened by a press, it leaves the keyboard where the focus is (the program
// moves the focus on while the press opens it): it takes no key but Escape,
// which closes it, and closes on a press anywhere outside it (which does
// nothing else), or when its window is moved, hidden or left. Opened from
// the keyboard, it is a pop-up that takes the keys: Up and Down move the
// highlight, Enter picks, Escape closes.
#include <QFrame>

class QListView;
class TFlatComboBox;

enum class TDropDownInput { Pointer, Keyboard };

class TDropDownList : public QFrame {
public:
    explicit TDropDownList(TFlatComboBox* owner);

    void Open(TDropDownInput input);
    TDropDownInput Input() const { return m_input; }

    // The highlighted item, -1 for none.
    int Highlighted() const;
    void Highlight(int row);

    QListView* View() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool closesOnApplicationEvent(QObject* watched, QEvent* event);
    QRect placement(QSize size) const;

    TFlatComboBox* m_owner;
    QListView* m_view;
    TDropDownInput m_input = TDropDownInput::Pointer;
};
