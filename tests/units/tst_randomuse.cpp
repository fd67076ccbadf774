// Thousands of random user actions on the real window, each one predicted by
// a model of the required behaviour (randomuse/UseModel) and the whole
// window compared with the prediction after every step.
//
// TUNEPACK_RANDOM_SEED and TUNEPACK_RANDOM_STEPS run other seeds and more
// steps; a long run needs QTEST_FUNCTION_TIMEOUT raised as well.
#include "randomuse/UseModel.h"
#include "support/FormFixture.h"
#include "support/Reference.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/TypedTime.h"

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <utility>

namespace {

// Texts a user might paste: numbers in every form the whole-number reading
// takes, and texts that are no number or no time.
const QStringList pastePool {QStringLiteral(" 5"), QStringLiteral("5 "), QStringLiteral("-5"), QStringLiteral("+5"),
                             QStringLiteral("$A"), QStringLiteral("0x1F"), QStringLiteral("a"), QStringLiteral("5\n"),
                             QStringLiteral("\n"), QStringLiteral("５"), QStringLiteral("\t3"), QStringLiteral(" "),
                             QStringLiteral("99"), QStringLiteral("60"), QStringLiteral("07"), QStringLiteral("-"),
                             QStringLiteral("$"), QStringLiteral("12345678901234567890"), QStringLiteral("00:07:05"),
                             QStringLiteral("ab"), QStringLiteral("7"), QStringLiteral("59"), QStringLiteral("0")};

// Any button other than left or right is reported as "middle". The name is used both in the
// failure text and as the variant a step is counted under.
const char* buttonName(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
}

// Only Ctrl alone or Shift alone gets a prefix; no modifier, or a combination, gives an empty one.
const char* modifierName(Qt::KeyboardModifiers modifiers)
{
    return modifiers == Qt::ControlModifier ? "Ctrl+" : modifiers == Qt::ShiftModifier ? "Shift+" : "";
}

// Minutes and Seconds are the two text fields; every other Control is a list, the chooser or
// something else.
bool isField(Control control)
{
    return control == Control::Minutes || control == Control::Seconds;
}

// A one-shot look for a context menu, on each turn of the event loop while
// the right click runs; it chooses Paste in the first one it finds. It stops
// looking when it is destroyed, menu or no menu.
class ContextMenuPaste : public QObject {
public:
    // The first look is queued at construction, so the object must be made before the right click
    // that opens the menu. The 500 turns left allow up to 501 looks in all.
    ContextMenuPaste() { look(500); }

private:
    void look(int turnsLeft)
    {
        // With this object as the timer's context, a look still queued when the object is
        // destroyed is dropped; that is how leaving scope stops the search.
        QTimer::singleShot(0, this, [this, turnsLeft] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) {
                if (turnsLeft > 0)
                    look(turnsLeft - 1);
                return;
            }
            // The Paste entry is found by its object name. A menu without it is closed, so that
            // the right click still returns.
            QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
            if (!paste) {
                menu->close();
                return;
            }
            // Clicks at the centre of the Paste entry, through the menu's own window, as a user's
            // click would arrive.
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        });
    }
};

} // namespace

class tst_RandomUse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application->Initialize(); }
    void randomActions();

private:
    // One kind of user action. The weight is its chance relative to the other actions possible at
    // that step, possible is asked of the model before every step, and run tells the model first
    // and then gives the same input to the window.
    struct Action {
        const char* name;
        int weight;
        std::function<bool()> possible;
        std::function<void()> run;
    };
    std::vector<Action> actions();

    // Uniform over 0 to below - 1; below must be at least 1.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    template <class T>
    T pickOf(std::initializer_list<T> values) { return values.begin()[pick(int(values.size()))]; }
    // What the step does, for a failure report, and the variant it counts under.
    void note(const QString& what, const QString& variantName = {})
    {
        step = what;
        variant = variantName;
    }

    // The keyboard, where the focus is.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void typeCharacter(char c);
    // The mouse, through the window as the system delivers it.
    static void click(QWidget* widget, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});
    bool afterPause();
    void typeIntoList(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void activateAfterMenu();

    void pressOnList(Control list, bool onRow);
    void typeIntoResultList();

    // Seeded once per run in randomActions, so a given seed repeats the same choices for as long
    // as the model and the window answer the same way.
    std::mt19937 random;
    std::unique_ptr<FormFixture> f;
    UseModel model;
    QString step;
    QString variant;
    // The typed time's keys carry the times a typist would press them at,
    // in milliseconds: the next key's, and the last one that added to it.
    quint64 keyClock = 0;
    // Empty until the first typed key, so that key always counts as coming after a pause.
    std::optional<quint64> lastTypedKey;
};

void tst_RandomUse::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focused = QApplication::focusWidget();
    // QVERIFY2 only returns from this helper. The failure is noticed in randomActions, which
    // checks QTest::currentTestFailed after every action.
    QVERIFY2(focused, "no widget has the keyboard focus");
    QTest::keyClick(focused, key, modifiers);
}

void tst_RandomUse::typeCharacter(char c)
{
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the keyboard focus");
    QTest::keyClick(focused, c);
}

void tst_RandomUse::click(QWidget* widget, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Sends the click to the window at the point mapped into Form1's coordinates, so the widget
    // that gets it is found by position, as it would be for a real click.
    QTest::mouseClick(Form1->windowHandle(), button, modifiers, widget->mapTo(Form1, point));
}

// The offscreen platform leaves no window active after a context menu has
// closed, where a desktop hands the activation back to the window; keys
// would then reach no field.
void tst_RandomUse::activateAfterMenu()
{
    // Nothing to wait for when the window is already active.
    if (QApplication::activeWindow() == Form1)
        return;
    Form1->activateWindow();
    QVERIFY2(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }),
             "the window is not active again after a context menu");
}

// Whether the typist pauses before the next key, long enough for a new time
// to begin: now and then, and sometimes a pause of exactly the longest that
// keeps one time.
bool tst_RandomUse::afterPause()
{
    // With longest as L, a pause moves the clock to the last key plus L + 1 to L + 2000 ms, and no
    // pause to the last key plus 0 to L ms, L included. For example, with L = 400 a pause gives
    // 401 to 2400 and no pause gives 0 to 400. Apart from the first key, a pause comes one time in
    // three.
    const int longest = TTypedTime::Pause();
    const bool pause = !lastTypedKey || pick(3) == 0;
    keyClock = lastTypedKey.value_or(0) + quint64(pause ? longest + 1 + pick(2000) : pick(longest + 1));
    return pause;
}

// A key of the typed time, sent where the focus is at the typist's time.
void tst_RandomUse::typeIntoList(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the keyboard focus");
    // Sends the events directly instead of with QTest::keyClick, so the widget reads the timestamp
    // set here. The press and the release carry the same time.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        event.setTimestamp(keyClock);
        QCoreApplication::sendEvent(focused, &event);
    }
}

void tst_RandomUse::pressOnList(Control control, bool onRow)
{
    TListBox* list = control == Control::TrackList ? Form1->ListBox1 : Form1->ListBox4;
    // Left is listed twice, so it comes up half the time, and right and middle a quarter each.
    const Qt::MouseButton button = pickOf({Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
    const Qt::KeyboardModifiers modifiers = pickOf<Qt::KeyboardModifiers>({Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier});
    const int rows = control == Control::TrackList ? model.trackCount() : model.resultCount();
    // The rows in view are the ones the user can aim at.
    const int top = list->indexAt(QPoint(1, 1)).row();
    // Aims only at rows that are shown. For example, 10 rows with top 0 and a viewport holding 17
    // rows give shown = 10. Callers ask for a row only when the list has at least one.
    const int shown = std::min(rows - top, list->viewport()->height() / list->ItemHeight());
    const int row = onRow ? top + pick(shown) : -1;
    const QPoint point = onRow ? list->visualRect(list->Items->index(row)).center()
                               : QPoint(10, rows * list->ItemHeight() + pick(list->viewport()->height() - rows * list->ItemHeight()));
    note(QStringLiteral("%1%2 press %3 (row %4)")
             .arg(modifierName(modifiers), buttonName(button),
                  onRow ? (control == Control::TrackList ? "on a track row" : "on a result row")
                        : (control == Control::TrackList ? "below the track rows" : "below the result rows"))
             .arg(row),
         QStringLiteral("%1%2").arg(modifierName(modifiers), buttonName(button)));
    // As in every action, the model is told before the real input is given.
    model.pressRow(control, row, button);
    click(list->viewport(), point, button, modifiers);
}

void tst_RandomUse::typeIntoResultList()
{
    const bool pause = afterPause();
    // Out of 20: 0 to 2 give Backspace, 3 to 5 give ":", 6 to 8 give a total from the list when
    // there is a pause and at least one result, and everything else gives a digit.
    const int kind = pick(20);
    if (kind < 3) {
        note(QStringLiteral("Backspace in the result list"), QStringLiteral("Backspace"));
        // Only a Backspace without a pause that shortens typed text counts as the last typed key.
        // Otherwise the next pause is still measured from the key before it, and the early return
        // skips the update at the end.
        const bool chops = !pause && !model.typed().isEmpty();
        model.backspace(pause);
        typeIntoList(Qt::Key_Backspace, QStringLiteral("\b"));
        if (chops)
            lastTypedKey = keyClock;
        return;
    }
    if (kind < 6) {
        // ":" as a US keyboard types it, with Shift pressed and released around it.
        note(QStringLiteral("\":\" typed into the result list after \"%1\"").arg(pause ? QString() : model.typed()),
             QStringLiteral(":"));
        QWidget* list = QApplication::focusWidget();
        // The model is told about the Shift press on its own, before the colon.
        model.modifierAlone();
        QTest::keyPress(list, Qt::Key_Shift);
        model.typeIntoResultList(u':', pause);
        typeIntoList(Qt::Key_Colon, QStringLiteral(":"), Qt::ShiftModifier);
        QTest::keyRelease(list, Qt::Key_Shift, Qt::ShiftModifier);
    } else if (kind < 9 && pause && model.resultCount() > 0) {
        // A new time, read off a total of the list, which fits exactly: the
        // last of the rows with that total is the fullest set.
        const QString total = model.resultRows()[pick(model.resultCount())].mid(2, 8);
        const QString typed = total.startsWith(QLatin1String("00:")) ? total.mid(3) : total;
        note(QStringLiteral("the total \"%1\" typed into the result list").arg(typed), QStringLiteral("a total"));
        bool first = true;
        for (const QChar c : typed) {
            // Gaps within one total are 0 to Pause() ms, so the whole total stays one typed time;
            // only its first character may follow a pause.
            if (!first)
                keyClock += quint64(pick(TTypedTime::Pause() + 1));
            // std::exchange passes true for the first character and false for the rest.
            model.typeIntoResultList(c, std::exchange(first, false));
            typeIntoList(Qt::Key(c.unicode()), QString(c));
        }
    } else {
        const char digit = char('0' + pick(10));
        note(QStringLiteral("\"%1\" typed into the result list after \"%2\"").arg(digit).arg(pause ? QString() : model.typed()),
             QStringLiteral("digit"));
        model.typeIntoResultList(QChar(digit), pause);
        typeIntoList(Qt::Key(digit), QString(QChar(digit)));
    }
    // Reached after ":", a total or a digit, all of which add to the typed time.
    lastTypedKey = keyClock;
}

std::vector<tst_RandomUse::Action> tst_RandomUse::actions()
{
    // While the chooser's list is open from the keyboard, only its keys and a click on one of its
    // items are possible. Otherwise Tab is always possible, so no step is left without an action.
    const auto keyboardListOpen = [this] { return model.chooserList() == ChooserList::FromKeyboard; };
    const auto inField = [this, keyboardListOpen] { return isField(model.focus()) && !keyboardListOpen(); };
    const auto inList = [this, keyboardListOpen](Control list) { return [this, list, keyboardListOpen] {
        return model.focus() == list && !keyboardListOpen(); }; };
    // The mouse actions also wait while the model reports the window as rolled up.
    const auto mouseFree = [this, keyboardListOpen] { return !model.rolledUp() && !keyboardListOpen(); };
    return {
        {"digit in a field", 30, inField, [this] {
             const char digit = char('0' + pick(10));
             note(QStringLiteral("\"%1\" typed into a field").arg(digit));
             model.typeCharacter(QChar(digit));
             typeCharacter(digit);
         }},
        {"letter or sign in a field", 3, inField, [this] {
             // pick(6) chooses among the six characters and never reaches the string's terminating
             // null.
             const char c = "a-+ $x"[pick(6)];
             note(QStringLiteral("\"%1\" typed into a field").arg(c));
             model.typeCharacter(QChar(c));
             typeCharacter(c);
         }},
        {"Enter in a field", 16, inField, [this] {
             note(QStringLiteral("Enter in a field"));
             model.enter();
             key(Qt::Key_Return);
         }},
        {"Backspace in a field", 3, inField, [this] {
             note(QStringLiteral("Backspace in a field"));
             model.backspace(true);
             key(Qt::Key_Backspace);
         }},
        {"Delete in a field", 8, inField, [this] {
             note(QStringLiteral("Delete in a field"));
             model.deleteKey();
             key(Qt::Key_Delete);
         }},
        {"Escape in a field", 1, inField, [this] {
             note(QStringLiteral("Escape in a field"));
             model.escape();
             key(Qt::Key_Escape);
         }},
        {"Tab or Shift+Tab", 3, [keyboardListOpen] { return !keyboardListOpen(); }, [this] {
             const bool forward = pick(2);
             note(QLatin1String(forward ? "Tab" : "Shift+Tab"));
             model.tab(forward);
             key(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
         }},
        {"F6 or Shift+F6", 3, [keyboardListOpen] { return !keyboardListOpen(); }, [this] {
             const bool forward = pick(2);
             note(QLatin1String(forward ? "F6" : "Shift+F6"));
             model.paneKey(forward);
             key(Qt::Key_F6, forward ? Qt::NoModifier : Qt::ShiftModifier);
         }},
        {"Alt+Down or F4 in a field", 2, inField, [this] {
             const bool f4 = pick(2);
             note(QLatin1String(f4 ? "F4 in a field" : "Alt+Down in a field"));
             model.dropDownKey();
             key(f4 ? Qt::Key_F4 : Qt::Key_Down, f4 ? Qt::NoModifier : Qt::AltModifier);
         }},
        {"key in the track list", 6, inList(Control::TrackList), [this] {
             const int which = pick(8);
             // The index is cast to ListKey, so this array must stay in the enum's order; the
             // result list below uses the same order.
             static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
                                            Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Delete};
             note(QStringLiteral("key %1 in the track list").arg(QKeySequence(keys[which]).toString()),
                  QKeySequence(keys[which]).toString());
             model.listKey(ListKey(which));
             key(keys[which]);
         }},
        {"key in the result list", 3, inList(Control::ResultList), [this] {
             const int which = pick(8);
             static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
                                            Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Delete};
             note(QStringLiteral("key %1 in the result list").arg(QKeySequence(keys[which]).toString()),
                  QKeySequence(keys[which]).toString());
             model.listKey(ListKey(which));
             key(keys[which]);
         }},
        {"time typed into the result list", 8, inList(Control::ResultList), [this] { typeIntoResultList(); }},
        {"key in the list opened from the keyboard", 10, keyboardListOpen, [this] {
             const int which = pick(7);
             // The three arrays run in parallel. Down and Up appear twice: plain they move in the
             // list, and with Alt they close it, as F4 does.
             static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape, Qt::Key_F4,
                                            Qt::Key_Down, Qt::Key_Up};
             static const Qt::KeyboardModifiers modifiers[] = {{}, {}, {}, {}, {}, Qt::AltModifier, Qt::AltModifier};
             static const ChooserKey meaning[] = {ChooserKey::Down, ChooserKey::Up, ChooserKey::Enter, ChooserKey::Escape,
                                                  ChooserKey::Close, ChooserKey::Close, ChooserKey::Close};
             const QString name = QKeySequence(keys[which] | modifiers[which]).toString();
             note(QStringLiteral("key %1 in the chooser's list").arg(name), name);
             model.chooserKey(meaning[which]);
             // The key goes straight to the drop-down view, not to the focus widget.
             QTest::keyClick(FormFixture::dropDownView(), keys[which], modifiers[which]);
         }},
        {"item clicked in the chooser's list", 5, [this] {
             return model.chooserList() != ChooserList::Closed && model.chooserItemCount() > 0; }, [this] {
             const int item = pick(model.chooserItemCount());
             note(QStringLiteral("item %1 clicked in the chooser's list").arg(item + 1));
             model.pickItem(item);
             FormFixture::clickItem(item);
         }},
        {"press on the chooser", 4, mouseFree, [this] {
             const Qt::MouseButton button = pickOf({Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
             note(QStringLiteral("%1 press on the chooser").arg(buttonName(button)), QLatin1String(buttonName(button)));
             model.pressChooser(button);
             click(Form1->FlatComboBox1, QPoint(10, 9), button);
         }},
        {"press on a track row", 6, [this, mouseFree] { return mouseFree() && model.trackCount() > 0; },
         [this] { pressOnList(Control::TrackList, true); }},
        {"press below the track rows", 2, [this, mouseFree] { return mouseFree() && model.trackCount() < 17; },
         [this] { pressOnList(Control::TrackList, false); }},
        {"press on a result row", 3, [this, mouseFree] { return mouseFree() && model.resultCount() > 0; },
         [this] { pressOnList(Control::ResultList, true); }},
        {"press below the result rows", 1, [this, mouseFree] { return mouseFree() && model.resultCount() < 17; },
         [this] { pressOnList(Control::ResultList, false); }},
        {"left click in a field", 3, mouseFree, [this] {
             const Control field = pick(2) ? Control::Minutes : Control::Seconds;
             // The step still counts and is compared, but it sends nothing.
             if (!model.clickable(field))
                 return note(QStringLiteral("nothing: a field on more than one line"));
             TMemo* memo = field == Control::Minutes ? Form1->Memo1 : Form1->Memo2;
             const bool atEnd = pick(2);
             note(QStringLiteral("left click at the %1 of a field").arg(atEnd ? "end" : "start"));
             model.leftClickField(field, atEnd);
             const QRect area = memo->viewport()->rect();
             // The click lands at x 0 or at the viewport's last pixel column, halfway down.
             click(memo->viewport(), QPoint(atEnd ? area.right() : 0, area.center().y()), Qt::LeftButton);
         }},
        {"middle click in a field", 1, mouseFree, [this] {
             const Control field = pick(2) ? Control::Minutes : Control::Seconds;
             TMemo* memo = field == Control::Minutes ? Form1->Memo1 : Form1->Memo2;
             note(QStringLiteral("middle click in a field"));
             model.middleClickField(field);
             click(memo->viewport(), memo->viewport()->rect().center(), Qt::MiddleButton);
         }},
        {"Paste from a field's context menu", 4, mouseFree, [this] {
             const Control field = pick(2) ? Control::Minutes : Control::Seconds;
             TMemo* memo = field == Control::Minutes ? Form1->Memo1 : Form1->Memo2;
             const QString text = pastePool[pick(int(pastePool.size()))];
             note(QStringLiteral("Paste of \"%1\" from a field's context menu").arg(QString::fromStdString(reference::escaped(text))));
             // The clipboard is filled before the model is told and before the menu opens.
             QGuiApplication::clipboard()->setText(text);
             model.pasteFromContextMenu(field, text);
             {
                 // Lives only through the right click; leaving the block destroys it, so a menu
                 // that never appeared stops being looked for before the window is activated
                 // again.
                 const ContextMenuPaste paste;
                 click(memo->viewport(), memo->viewport()->rect().center(), Qt::RightButton);
             }
             activateAfterMenu();
         }},
        {"double click on the title bar", 1, [keyboardListOpen] { return !keyboardListOpen(); }, [this] {
             note(QStringLiteral("double click on the title bar"));
             model.doubleClickFrame();
             // Double click at y 12, with x from 100 to 299, in the window's coordinates.
             QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {}, QPoint(100 + pick(200), 12));
         }},
    };
}

void tst_RandomUse::randomActions()
{
    // The seed defaults to 1 and the step count to 3000.
    const unsigned seed = qEnvironmentVariableIsSet("TUNEPACK_RANDOM_SEED")
        ? unsigned(qEnvironmentVariableIntValue("TUNEPACK_RANDOM_SEED")) : 1u;
    const int steps = qEnvironmentVariableIsSet("TUNEPACK_RANDOM_STEPS")
        ? qEnvironmentVariableIntValue("TUNEPACK_RANDOM_STEPS") : 3000;
    QVERIFY2(steps > 0, "a run of no steps checks nothing");
    random.seed(seed);
    f = std::make_unique<FormFixture>();
    // Keys go where the focus is, which needs the window active.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    const std::vector<Action> all = actions();

    std::map<QString, int> ran;
    int stepsWithAllTracks = 0;
    for (int n = 0; n < steps; ++n) {
        // Collected afresh each step, because the predicates read the model, which every step
        // changes.
        std::vector<const Action*> possible;
        std::vector<int> weights;
        for (const Action& action : all) {
            if (action.possible()) {
                possible.push_back(&action);
                weights.push_back(action.weight);
            }
        }
        // discrete_distribution picks an index in proportion to the weights of the actions that
        // are possible now.
        const Action& action = *possible[size_t(std::discrete_distribution<int>(weights.begin(), weights.end())(random))];
        model.beginStep();
        // Cleared before the action, so the comparison sees only the dialog events of this step.
        f->dialogs.events.clear();
        action.run();
        // A desktop turns its event loop between two things a user does;
        // QTest's keys to a widget do not. Without the turn, the offscreen
        // platform's activation of a list opened from the keyboard would wait
        // until a later press, after the list has closed, and there take the
        // activation from the window while that press opens the list again.
        QCoreApplication::processEvents();
        // A time that fits no row beeps once the typing pauses.
        if (model.beepPending()) {
            // The model is told that the typing has paused, and then the test waits up to Pause()
            // + 500 ms for the window's event.
            model.typingPaused();
            // A beep that never comes shows in the comparison below.
            (void)QTest::qWaitFor([this] { return !f->dialogs.events.isEmpty(); }, TTypedTime::Pause() + 500);
        }
        if (QTest::currentTestFailed())
            return qInfo("seed %u, step %d (%s) could not be done", seed, n, qPrintable(step));
        // Counted under the action's name, or under "name (variant)" when the step gave a variant.
        ++ran[variant.isEmpty() ? QLatin1String(action.name) : QStringLiteral("%1 (%2)").arg(action.name, variant)];
        stepsWithAllTracks += model.trackCount() == 17;
        // An empty fault means the window matched the model's prediction in every compared part.
        const QString fault = differences(model.state(), readWindow(f->dialogs.events));
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1, step %2 (%3):\n%4").arg(seed).arg(n).arg(step, fault)));
    }
    // The fixture is destroyed before the summary is printed.
    f.reset();
    qInfo("seed %u, %d steps, %d of them with 17 tracks", seed, steps, stepsWithAllTracks);
    for (const auto& [name, count] : ran)
        qInfo("  %6d  %s", count, qPrintable(name));
    // A run that never held 17 tracks fails, since the track limit would not have been exercised.
    QVERIFY2(stepsWithAllTracks > 0, "the run never reached 17 tracks, so the limit went unchecked");
}

QTEST_MAIN(tst_RandomUse)
#include "tst_randomuse.moc"
