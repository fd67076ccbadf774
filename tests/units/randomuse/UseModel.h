#pragma once
// What the main window must show after each thing a user does, worked out
// from the required behaviour alone: the model never reads the window. Each
// method is one action; state() is what the window must show after it.
#include "WindowState.h"

#include <vector>

enum class ListKey { Up, Down, Home, End, PageUp, PageDown, Space, Delete };
enum class ChooserKey { Down, Up, Enter, Escape, Close };

class UseModel {
public:
    WindowState state() const;
    void beginStep() { m_events.clear(); }

    Control focus() const { return m_focus; }
    ChooserList chooserList() const { return m_list; }
    bool rolledUp() const { return m_rolledUp; }
    int trackCount() const { return int(m_tracks.size()); }
    int resultCount() const { return int(m_results.size()); }
    const QStringList& resultRows() const { return m_results; }
    int chooserItemCount() const { return trackCount(); }
    const FieldState& field(Control field) const { return field == Control::Minutes ? m_minutes : m_seconds; }
    // A click lands on a known character boundary only in a field whose
    // text stands on one line: plain characters, no line break or tab.
    bool clickable(Control field) const;
    // A time typed into the result list that fits no row beeps once typing
    // pauses; the test waits for it.
    bool beepPending() const { return m_beepPending; }
    // The time typed into the result list so far.
    const QString& typed() const { return m_typed; }

    // Keys, where the focus is.
    void typeCharacter(QChar c);
    void enter();
    void backspace(bool afterPause);
    void deleteKey();
    void escape();
    void tab(bool forward);
    void paneKey(bool forward);
    void listKey(ListKey key);
    // A digit or ":" typed into the result list; whether the typist paused
    // before it.
    void typeIntoResultList(QChar c, bool afterPause);
    void modifierAlone();
    // The typist paused: a time that fitted no row beeps now.
    void typingPaused();
    void dropDownKey();
    void chooserKey(ChooserKey key);

    // The mouse. A press outside a list opened by a press only closes it.
    void pressRow(Control list, int row, Qt::MouseButton button);
    void leftClickField(Control field, bool atEnd);
    void middleClickField(Control field);
    void pasteFromContextMenu(Control field, const QString& clipboard);
    void pressChooser(Qt::MouseButton button);
    void pickItem(int index);
    void doubleClickFrame();

private:
    FieldState& fieldState(Control field) { return field == Control::Minutes ? m_minutes : m_seconds; }
    bool closesOpenList();
    void focusControl(Control control, bool byMouse = false);
    void enterMinutes();
    void enterSeconds();
    void message(const QString& text);
    void error(const QString& text);
    void rebuild();
    void trackListClick();
    void chooserEnter();
    void search(int k);
    void selectRow(Control list, int row);
    void jumpToTypedTime();
    void replaceSelection(FieldState& field, const QString& text);

    QStringList m_tracks;
    int m_trackSelected = -1;
    int m_trackCurrent = -1;
    QString m_face;
    int m_highlight = -1;
    ChooserList m_list = ChooserList::Closed;
    QStringList m_results;
    std::vector<int> m_totals;
    int m_resultSelected = -1;
    int m_resultCurrent = -1;
    Control m_focus = Control::Minutes;
    FieldState m_minutes;
    FieldState m_seconds;
    bool m_rolledUp = false;
    QString m_typed;
    bool m_beepPending = false;
    QStringList m_events;
};
