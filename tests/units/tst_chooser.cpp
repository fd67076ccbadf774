// The chooser and the search run, driven with the mouse as a user picks.
#include "support/FormFixture.h"
#include "support/ReferenceSearch.h"
#include "support/TestForm.h"
#include "vcl/controls/Application.h"

#include <QGuiApplication>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

// The pointer as every window of the program shows it.
QString pointerShape()
{
    // No override cursor reads as "arrow", the wait cursor as "hourglass", and any other shape as
    // its Qt::CursorShape number.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return QStringLiteral("arrow");
    return cursor->shape() == Qt::WaitCursor ? QStringLiteral("hourglass") : QString::number(cursor->shape());
}

// What the screen gets while the search run goes on: the paints of the
// chooser, with the number on its face, and of the result list's header; and
// the pointer's shape as rows enter the sorted store and the result list.
class SearchRunWatch : public QObject {
public:
    QStringList events;

    // Must be built after the form's handlers are set: it wraps the chooser's current OnClick and
    // sets m_running only while that runs, so paints and row changes are recorded only during the
    // search run.
    SearchRunWatch()
    {
        TFlatComboBox* chooser = Form1->FlatComboBox1;
        // The old handler is captured by value and called between the two flag changes.
        chooser->OnClick = [this, inner = chooser->OnClick](TObject* sender) {
            m_running = true;
            inner(sender);
            m_running = false;
        };
        // Filtering only watches: eventFilter always returns false, so every paint still happens.
        chooser->installEventFilter(this);
        Form1->HeaderControl2->installEventFilter(this);
        watchRows(Form1->ListBox3->Items, QStringLiteral("the store"));
        watchRows(Form1->ListBox4->Items, QStringLiteral("the result list"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A paint of anything filtered other than the header is the chooser's, recorded with the
        // face it shows at that moment.
        if (m_running && event->type() == QEvent::Paint)
            events << (watched == Form1->HeaderControl2 ? QStringLiteral("header painted")
                                                         : "chooser painted, showing " + Form1->FlatComboBox1->Text());
        return false;
    }

private:
    // A reset on an empty list records where rows start arriving and a reset that ends with rows
    // records their count; a single-row insert records "gets a row", so its absence from the
    // expected events shows the rows came in as a batch.
    void watchRows(const TStrings* rows, const QString& name)
    {
        const auto record = [this, rows, name](const QString& what) {
            if (m_running)
                events << QStringLiteral("%1 %2, pointer: %3").arg(name, what, pointerShape());
        };
        // A batch begun on an empty list is where the rows start coming in.
        connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, [rows, record] {
            // In modelAboutToBeReset Count() is still the count before the reset.
            if (rows->Count() == 0)
                record(QStringLiteral("gets its rows"));
        });
        connect(rows, &QAbstractItemModel::modelReset, this, [rows, record] {
            if (rows->Count() > 0)
                record(QStringLiteral("holds %1 rows").arg(rows->Count()));
        });
        connect(rows, &QAbstractItemModel::rowsInserted, this,
                [record] { record(QStringLiteral("gets a row")); });
    }

    bool m_running = false;
};

// The mouse buttons' presses and releases that reach the main window's controls.
class PressesOnTheForm : public QObject {
public:
    // Installed on the whole application and removed in the destructor, so it watches only while
    // the object lives.
    QStringList seen;

    PressesOnTheForm() { qApp->installEventFilter(this); }
    ~PressesOnTheForm() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool button = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
        // Only widgets whose window is Form1 count, so presses on the drop-down list's own window
        // are not recorded.
        if (button && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == Form1)
            seen << QStringLiteral("%1 on %2").arg(event->type() == QEvent::MouseButtonPress ? "press" : "release",
                                                  watched->metaObject()->className());
        return false;
    }
};

} // namespace

class tst_Chooser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application->Initialize(); }
    void init();
    void cleanup();
    void pickRunsTheSearchInOrder();
    void stateAfterAPick();
    void screenDuringTheSearchRun_data();
    void screenDuringTheSearchRun();
    void pickingTheSameNumberSearchesAgain();
    void editsKeepTheNumberAndTheOldRows();
    void pressGivesUpTypedMinutes();
    void pressGivesUpALoadedTrack();
    void emptyChooser();
    void tabNeverReachesTheChooser();
    void enteringTheSecondsFieldClearsTheHighlight_data();
    void enteringTheSecondsFieldClearsTheHighlight();
    void listClosesWithoutAPick_data();
    void listClosesWithoutAPick();
    void listOpensAboveWithoutRoomBelow_data();
    void listOpensAboveWithoutRoomBelow();
    void keysGoToTheMinutesFieldWhileTheListIsOpen();
    void moreThanEightItemsScroll();
    void keysOpenTheListAsAPressDoes_data();
    void keysOpenTheListAsAPressDoes();
    void keyboardPick_data();
    void keyboardPick();
    void fieldClickClearsTheResultSelection();
    void typedTimeFindsTheFullestSetThatFits();
    void failedSearchRestoresTheCursor();

private:
    void enterTracks(int count);

    std::unique_ptr<FormFixture> f;
    // Handlers wrapped by the tests append to this; init clears it before each test.
    QStringList trace;
};

void tst_Chooser::init()
{
    f = std::make_unique<FormFixture>();
    trace.clear();
}

void tst_Chooser::cleanup()
{
    f.reset();
}

// Track t lasts t minutes and t * 7 % 60 seconds: t = 1 gives 1:07, t = 2 gives 2:14, t = 3 gives
// 3:21.
void tst_Chooser::enterTracks(int count)
{
    for (int t = 1; t <= count; ++t)
        f->enterTrack(QString::number(t), QString::number(t * 7 % 60));
}

void tst_Chooser::pickRunsTheSearchInOrder()
{
    // Given five tracks and a trace of every handler the pick runs
    enterTracks(5);
    // Replaces a handler with one that logs name, runs the old handler, then logs "/name", so
    // nested handlers show as nested entries.
    const auto traced = [this](TNotifyEvent& event, const QString& name) {
        event = [this, name, inner = event](TObject* sender) {
            trace << name;
            inner(sender);
            trace << "/" + name;
        };
    };
    traced(Form1->FlatComboBox1->OnEnter, "FlatComboBox1Enter");
    traced(Form1->FlatComboBox1->OnClick, "FlatComboBox1Click");
    traced(Form1->Memo1->OnEnter, "Memo1Enter");
    traced(Form1->Memo2->OnEnter, "Memo2Enter");
    // The focus is moved first and the trace cleared after, so the Memo2Enter this causes is not
    // counted.
    Form1->Memo2->SetFocus();
    trace.clear();

    // When the chooser is pressed and item 3 picked
    FormFixture::pressChooser();
    QVERIFY(Form1->FlatComboBox1->DroppedDown());
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    // Item 2 is "3", the third item.
    FormFixture::clickItem(2);

    // Then the chooser's enter runs on the press, and again inside the search run
    const QStringList enterChain {"FlatComboBox1Enter", "Memo1Enter", "/Memo1Enter", "/FlatComboBox1Enter"};
    // The enter chain appears once for the press and once nested inside the click handler.
    QCOMPARE(trace, enterChain + QStringList {"FlatComboBox1Click"} + enterChain + QStringList {"/FlatComboBox1Click"});
    QVERIFY(!Form1->FlatComboBox1->DroppedDown());
}

void tst_Chooser::stateAfterAPick()
{
    enterTracks(5);
    FormFixture::pressChooser();
    FormFixture::clickItem(2);

    // Five tracks taken three at a time give 10 sets, listed both in the store ListBox3 and in the
    // result list.
    QCOMPARE(Form1->FlatComboBox1->Text(), QStringLiteral("3"));
    QCOMPARE(Form1->ListBox4->Items->Count(), 10);
    QCOMPARE(Form1->ListBox3->Items->Count(), 10);
    QCOMPARE(Form1->Memo1->Text(), QString());
    QCOMPARE(Form1->Memo2->Text(), QString());
    QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QCOMPARE(Form1->FlatComboBox1->ItemIndex(), -1);
    QCOMPARE(Screen->Cursor(), crDefault);
    // Both the VCL cursor and Qt's override cursor must be back to normal after the run.
    QVERIFY(!QApplication::overrideCursor());
}

void tst_Chooser::screenDuringTheSearchRun_data()
{
    QTest::addColumn<bool>("pickedBefore");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("first pick") << false << false;
    QTest::newRow("the same number again") << true << false;
    QTest::newRow("picked with the keyboard") << false << true;
}

void tst_Chooser::screenDuringTheSearchRun()
{
    QFETCH(bool, pickedBefore);
    QFETCH(bool, byKeyboard);
    enterTracks(5);
    if (pickedBefore) {
        FormFixture::pressChooser();
        FormFixture::clickItem(2);
    }
    // Built after the optional first pick, so only the run under test is recorded.
    SearchRunWatch watch;

    if (byKeyboard) {
        // Alt+Down opens the list, three Downs highlight items "1", "2" and "3", and Return picks
        // "3", as the mouse path picks item 2.
        for (const QKeyCombination keys : {QKeyCombination(Qt::AltModifier, Qt::Key_Down), QKeyCombination(Qt::Key_Down),
                                           QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_Down),
                                           QKeyCombination(Qt::Key_Return)})
            QTest::keyClick(Form1->windowHandle(), keys.key(), keys.keyboardModifiers());
    } else {
        FormFixture::pressChooser();
        FormFixture::clickItem(2);
    }

    // Nothing is painted while the search runs: the picked number and the
    // header are painted before it, and the hourglass stays until the last
    // row is listed.
    QCOMPARE(watch.events, (QStringList {
        "chooser painted, showing 3",
        "header painted",
        "the store gets its rows, pointer: hourglass",
        "the store holds 10 rows, pointer: hourglass",
        "the result list gets its rows, pointer: hourglass",
        "the result list holds 10 rows, pointer: hourglass",
    }));
    // The hourglass is gone once the run ends.
    QCOMPARE(pointerShape(), QStringLiteral("arrow"));
}

void tst_Chooser::pickingTheSameNumberSearchesAgain()
{
    // Four tracks taken two at a time give 6 sets.
    enterTracks(4);
    FormFixture::pressChooser();
    FormFixture::clickItem(1);
    QCOMPARE(Form1->ListBox4->Items->Count(), 6);
    // An extra row makes the count 7, so a count of 6 afterwards shows the second pick rebuilt the
    // list.
    Form1->ListBox4->Items->Add("a row the next search must remove");

    FormFixture::pressChooser();
    FormFixture::clickItem(1);

    QCOMPARE(Form1->FlatComboBox1->Text(), QStringLiteral("2"));
    QCOMPARE(Form1->ListBox4->Items->Count(), 6);
}

void tst_Chooser::editsKeepTheNumberAndTheOldRows()
{
    enterTracks(5);
    FormFixture::pressChooser();
    FormFixture::clickItem(2);
    const QStringList rows = FormFixture::items(Form1->ListBox4->Items);

    // Adding a track refills the items but keeps the face and the rows
    f->enterTrack("1", "0");
    QCOMPARE(Form1->FlatComboBox1->Text(), QStringLiteral("3"));
    QCOMPARE(FormFixture::items(Form1->ListBox4->Items), rows);
    QCOMPARE(FormFixture::items(Form1->FlatComboBox1->Items), (QStringList {"1", "2", "3", "4", "5", "6"}));

    FormFixture::pressChooser();
    FormFixture::clickItem(2);
    // Six tracks taken three at a time give 20 sets.
    QCOMPARE(Form1->ListBox4->Items->Count(), 20);

    // Deleting tracks until two remain: same again
    for (int removed = 0; removed < 4; ++removed) {
        FormFixture::clickRow(Form1->ListBox1, 0);
        FormFixture::press(Form1->Memo1, Qt::Key_Delete);
        FormFixture::press(Form1->Memo1, Qt::Key_Delete);
    }
    QCOMPARE(Form1->ListBox2->Items->Count(), 2);
    QCOMPARE(Form1->FlatComboBox1->Text(), QStringLiteral("3"));
    QCOMPARE(Form1->ListBox4->Items->Count(), 20);
    QCOMPARE(FormFixture::items(Form1->FlatComboBox1->Items), (QStringList {"1", "2"}));
}

void tst_Chooser::pressGivesUpTypedMinutes()
{
    enterTracks(2);
    // "12" is typed but never entered, so the press must discard it.
    FormFixture::type(Form1->Memo1, "12");

    FormFixture::pressChooser();

    QCOMPARE(Form1->Memo1->Text(), QString());
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QVERIFY(Form1->FlatComboBox1->DroppedDown());
    // Escape closes the list without bringing the typed minutes back.
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Escape);
    QVERIFY(!Form1->FlatComboBox1->DroppedDown());
    QCOMPARE(Form1->Memo1->Text(), QString());
}

void tst_Chooser::pressGivesUpALoadedTrack()
{
    enterTracks(3);
    // Row 1 is track 2, so its minutes "02" are loaded for retyping.
    FormFixture::clickRow(Form1->ListBox1, 1);
    QCOMPARE(Form1->Memo1->Text(), QStringLiteral("02"));

    FormFixture::pressChooser();
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Escape);
    QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
    QCOMPARE(Form1->Memo1->Text(), QString());

    // A time entered now is a new track
    f->enterTrack("7", "7");
    QCOMPARE(Form1->ListBox2->Items->Count(), 4);
    QCOMPARE(Form1->ListBox2->Items->Strings(1), QStringLiteral("00:02:14"));
    QCOMPARE(Form1->ListBox2->Items->Strings(3), QStringLiteral("00:07:07"));
}

void tst_Chooser::emptyChooser()
{
    // No tracks means an empty chooser; the click inside the empty list must pick nothing and
    // leave the result list as it was.
    Form1->ListBox4->Items->Add("kept");
    FormFixture::type(Form1->Memo1, "5");

    FormFixture::pressChooser();
    QVERIFY(Form1->FlatComboBox1->DroppedDown());
    QCOMPARE(FormFixture::dropDownView()->model()->rowCount(), 0);
    QCOMPARE(Form1->Memo1->Text(), QString());
    QTest::mouseClick(Form1->FlatComboBox1->DropDownWindow()->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));

    QCOMPARE(FormFixture::items(Form1->ListBox4->Items), QStringList {"kept"});
    QCOMPARE(Form1->FlatComboBox1->Text(), QString());
}

void tst_Chooser::tabNeverReachesTheChooser()
{
    // The chooser's enter handler would send the focus back to the minutes
    // field, so the focus alone cannot tell; the handlers that run can.
    enterTracks(2);
    // Each control's OnEnter is wrapped to log its name before running the old handler.
    for (auto [control, name] : {std::pair<TWinControl*, QString> {Form1->FlatComboBox1, "chooser"},
                                 {Form1->Memo1, "minutes"}, {Form1->Memo2, "seconds"}}) {
        control->OnEnter = [this, name, inner = control->OnEnter](TObject* sender) {
            trace << name;
            inner(sender);
        };
    }
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);

    // Three Tabs forward and three back, each pressed on whichever widget has the focus at that
    // moment.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab})
        FormFixture::press(Form1->focusWidget(), key);

    // Only the two fields are ever entered, alternating, so the chooser's enter handler never ran.
    QCOMPARE(trace, (QStringList {"seconds", "minutes", "seconds", "minutes", "seconds", "minutes"}));
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
}

void tst_Chooser::enteringTheSecondsFieldClearsTheHighlight_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab") << "tab";
    QTest::newRow("a click") << "click";
    QTest::newRow("Enter after the minutes") << "enter";
}

void tst_Chooser::enteringTheSecondsFieldClearsTheHighlight()
{
    QFETCH(QString, how);
    enterTracks(4);
    // The list opened from the keyboard keeps its highlight once closed.
    QWindow* window = Form1->windowHandle();
    // Alt+Down opens, two Downs highlight index 1, and Escape closes without picking.
    QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!Form1->FlatComboBox1->DroppedDown());
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QCOMPARE(Form1->FlatComboBox1->ItemIndex(), 1);

    // Three ways into the seconds field; each must clear both the highlight and the face.
    if (how == "tab") {
        FormFixture::press(Form1->Memo1, Qt::Key_Tab);
    } else if (how == "click") {
        QTest::mouseClick(window, Qt::LeftButton, {}, Form1->Memo2->mapTo(Form1, QPoint(5, 5)));
    } else {
        FormFixture::type(Form1->Memo1, "4");
        FormFixture::press(Form1->Memo1, Qt::Key_Return);
    }

    QCOMPARE(Form1->ActiveControl(), Form1->Memo2);
    QCOMPARE(Form1->FlatComboBox1->ItemIndex(), -1);
    QCOMPARE(Form1->FlatComboBox1->Text(), QString());
}

void tst_Chooser::listClosesWithoutAPick_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("button");
    // Buttons are stored as int to fit the data column.
    const int left = Qt::LeftButton;
    QTest::newRow("Escape") << "escape" << left;
    QTest::newRow("press on the result list") << "result list" << left;
    QTest::newRow("press on the chooser") << "chooser" << left;
    QTest::newRow("press on the seconds field") << "seconds" << left;
    QTest::newRow("right press on the seconds field") << "seconds" << int(Qt::RightButton);
    QTest::newRow("right press on the minutes field") << "minutes" << int(Qt::RightButton);
    QTest::newRow("middle press on the track list") << "track list" << int(Qt::MiddleButton);
}

void tst_Chooser::listClosesWithoutAPick()
{
    QFETCH(QString, how);
    QFETCH(int, button);
    enterTracks(4);
    FormFixture::pressChooser();
    // Picks "2", selects result row 2 and returns the focus to the minutes field, so the checks
    // below can see anything the closing press disturbs.
    FormFixture::clickItem(1);
    FormFixture::clickRow(Form1->ListBox4, 2);
    Form1->Memo1->SetFocus();
    const QStringList rows = FormFixture::items(Form1->ListBox4->Items);
    FormFixture::pressChooser();
    QVERIFY(Form1->FlatComboBox1->DroppedDown());
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);

    // The list holds neither the keyboard nor the pointer, but the press
    // that closes it does nothing else: no focus moves, no click handler
    // runs, no menu opens.
    QWindow* window = Form1->windowHandle();
    PressesOnTheForm presses;
    if (how == "escape") {
        QTest::keyClick(window, Qt::Key_Escape);
    } else {
        const std::map<QString, QWidget*> targets {
            {"chooser", Form1->FlatComboBox1}, {"result list", Form1->ListBox4}, {"track list", Form1->ListBox1},
            {"seconds", Form1->Memo2},         {"minutes", Form1->Memo1}};
        // A point inside the target control, mapped into the form's coordinates because the events
        // are sent to the form's window.
        const QPoint point = targets.at(how)->mapTo(Form1, QPoint(10, 9));
        // Press and release are sent separately, so PressesOnTheForm sees each one that gets
        // through.
        QTest::mousePress(window, Qt::MouseButton(button), {}, point);
        QTest::mouseRelease(window, Qt::MouseButton(button), {}, point);
    }

    QVERIFY(!Form1->FlatComboBox1->DroppedDown());
    // Neither the press nor its release reached a control (a middle button's
    // release pastes the selection into a field on X11)
    QCOMPARE(presses.seen, QStringList());
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(Form1->FlatComboBox1->Text(), QStringLiteral("2"));
    QCOMPARE(FormFixture::items(Form1->ListBox4->Items), rows);
    QCOMPARE(Form1->ListBox4->ItemIndex(), 2);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QCOMPARE(QApplication::focusWidget(), Form1->Memo1);
}

void tst_Chooser::listOpensAboveWithoutRoomBelow_data()
{
    QTest::addColumn<bool>("nearTheBottom");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("room below, pressed") << false << false;
    QTest::newRow("near the bottom, pressed") << true << false;
    QTest::newRow("near the bottom, Alt+Down") << true << true;
}

// Every item stays on the screen: the list opens below the chooser where
// the screen has room for it, above it where it has not.
void tst_Chooser::listOpensAboveWithoutRoomBelow()
{
    QFETCH(bool, nearTheBottom);
    QFETCH(bool, byKeyboard);
    enterTracks(8);
    TFlatComboBox* chooser = Form1->FlatComboBox1;
    // Only the available geometry counts, so the list must also avoid areas the desktop keeps for
    // itself.
    const QRect screen = chooser->screen()->availableGeometry();
    if (nearTheBottom) {
        const int chooserBottom = chooser->mapToGlobal(QPoint(0, chooser->height())).y();
        // Moves the form so the chooser's bottom edge sits 10 pixels above the screen's bottom,
        // then waits until the move has taken effect.
        Form1->move(Form1->pos() + QPoint(0, screen.bottom() - 10 - chooserBottom));
        QVERIFY(QTest::qWaitFor([&] { return chooser->mapToGlobal(QPoint(0, chooser->height())).y() == screen.bottom() - 10; }));
    }

    if (byKeyboard)
        QTest::keyClick(Form1->windowHandle(), Qt::Key_Down, Qt::AltModifier);
    else
        FormFixture::pressChooser();

    QVERIFY(chooser->DroppedDown());
    const QRect list = chooser->DropDownWindow()->geometry();
    const QRect face(chooser->mapToGlobal(QPoint(0, 0)), chooser->size());
    QVERIFY2(screen.contains(list), qPrintable(QStringLiteral("list at y %1 to %2").arg(list.top()).arg(list.bottom())));
    QCOMPARE(list.left(), face.left());
    // QRect's bottom is top + height - 1, so a list above ends one pixel above the chooser and a
    // list below starts one pixel under it.
    if (nearTheBottom)
        QCOMPARE(list.bottom(), face.top() - 1);
    else
        QCOMPARE(list.top(), face.bottom() + 1);
    // Eight tracks give eight items, all of which must fit on the screen.
    QCOMPARE(FormFixture::dropDownView()->model()->rowCount(), 8);
}

void tst_Chooser::keysGoToTheMinutesFieldWhileTheListIsOpen()
{
    enterTracks(4);
    FormFixture::pressChooser();
    QVERIFY(Form1->FlatComboBox1->DroppedDown());
    // The pointer over item 3 highlights it.
    QListView* view = FormFixture::dropDownView();
    QWidget* popup = Form1->FlatComboBox1->DropDownWindow();
    // Centre of item 3's rectangle, mapped from the view's viewport into the popup's coordinates.
    const QPoint item = view->viewport()->mapTo(popup, view->visualRect(view->model()->index(2, 0)).center());
    QTest::mouseMove(popup->windowHandle(), item);
    // Hovering alone sets the highlight to item index 2.
    QCOMPARE(Form1->FlatComboBox1->ItemIndex(), 2);

    // Typed as a desktop delivers keys: to the window with the focus
    QWindow* window = Form1->windowHandle();
    // The keys go to the form's window, not to the popup: "12" lands in the minutes field and
    // Return moves to the seconds field while the list stays open.
    QTest::keyClick(window, Qt::Key_1);
    QTest::keyClick(window, Qt::Key_2);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(Form1->Memo1->Text(), QStringLiteral("12"));
    QCOMPARE(Form1->ActiveControl(), Form1->Memo2);
    QVERIFY(Form1->FlatComboBox1->DroppedDown());
    // Entering the seconds field cleared the highlight, just as it does with the list closed.
    QCOMPARE(Form1->FlatComboBox1->ItemIndex(), -1);
    QCOMPARE(Form1->FlatComboBox1->Text(), QString());

    // And the list still picks with the mouse
    FormFixture::clickItem(1);
    QCOMPARE(Form1->FlatComboBox1->Text(), QStringLiteral("2"));
    QCOMPARE(Form1->ListBox4->Items->Count(), 6);
}

void tst_Chooser::moreThanEightItemsScroll()
{
    enterTracks(12);
    FormFixture::pressChooser();
    QListView* view = FormFixture::dropDownView();
    QWidget* popup = Form1->FlatComboBox1->DropDownWindow();
    // With 12 items the popup is 42 pixels wide and still opens just below the chooser; it shows 8
    // rows and scrolls.
    QCOMPARE(popup->width(), 42);
    QCOMPARE(popup->geometry().top(), Form1->FlatComboBox1->mapToGlobal(QPoint(0, Form1->FlatComboBox1->height())).y());
    QVERIFY(view->verticalScrollBar()->isVisible());
    const int rowHeight = view->sizeHintForRow(0);
    QCOMPARE(view->viewport()->height() / rowHeight, 8);

    // Item 11 is "12"; twelve tracks taken twelve at a time give a single set.
    FormFixture::clickItem(11);
    QCOMPARE(Form1->FlatComboBox1->Text(), QStringLiteral("12"));
    QCOMPARE(Form1->ListBox4->Items->Count(), 1);
}

void tst_Chooser::keysOpenTheListAsAPressDoes_data()
{
    QTest::addColumn<bool>("inSeconds");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("Alt+Down in the minutes field") << false << QKeyCombination(Qt::AltModifier, Qt::Key_Down);
    QTest::newRow("F4 in the minutes field") << false << QKeyCombination(Qt::Key_F4);
    QTest::newRow("Alt+Down in the seconds field") << true << QKeyCombination(Qt::AltModifier, Qt::Key_Down);
    QTest::newRow("F4 in the seconds field") << true << QKeyCombination(Qt::Key_F4);
}

void tst_Chooser::keysOpenTheListAsAPressDoes()
{
    QFETCH(bool, inSeconds);
    QFETCH(QKeyCombination, keys);
    enterTracks(3);
    // Loads track 2 into the fields before the key, so the check below can see the key discard it.
    FormFixture::clickRow(Form1->ListBox1, 1);
    TMemo* field = inSeconds ? Form1->Memo2 : Form1->Memo1;
    field->SetFocus();
    Form1->FlatComboBox1->OnEnter = [this, inner = Form1->FlatComboBox1->OnEnter](TObject* sender) {
        trace << "FlatComboBox1Enter";
        inner(sender);
    };

    QTest::keyClick(Form1->windowHandle(), keys.key(), keys.keyboardModifiers());
    // The key runs the chooser's enter handler exactly once, which clears both fields and the
    // track selection and returns the focus to the minutes field.
    QCOMPARE(trace, QStringList {"FlatComboBox1Enter"});
    QVERIFY(Form1->FlatComboBox1->DroppedDown());
    QCOMPARE(Form1->Memo1->Text(), QString());
    QCOMPARE(Form1->Memo2->Text(), QString());
    QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    // The store is unchanged, so discarding the loaded track did not alter it.
    QCOMPARE(FormFixture::items(Form1->ListBox2->Items), (QStringList {"00:01:07", "00:02:14", "00:03:21"}));

    // The same keys close it again
    QTest::keyClick(Form1->windowHandle(), keys.key(), keys.keyboardModifiers());
    QVERIFY(!Form1->FlatComboBox1->DroppedDown());
}

void tst_Chooser::keyboardPick_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("rows");
    using Keys = QList<Qt::Key>;
    // Down from no highlight goes to "1": five tracks taken one at a time give 5 sets. Three Downs
    // reach "3" with 10 sets.
    QTest::newRow("Down goes to 1 first") << Keys {Qt::Key_Down, Qt::Key_Return} << "1" << 5;
    QTest::newRow("Down three times") << Keys {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "3" << 10;
    QTest::newRow("Down, Down, Up") << Keys {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return} << "1" << 5;
    // Return with nothing highlighted picks nothing, so Escape is needed to close the list; both
    // cases leave the face empty and no rows.
    QTest::newRow("Enter with nothing highlighted") << Keys {Qt::Key_Return, Qt::Key_Escape} << "" << 0;
    QTest::newRow("Escape") << Keys {Qt::Key_Down, Qt::Key_Escape} << "" << 0;
}

void tst_Chooser::keyboardPick()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, face);
    QFETCH(int, rows);
    enterTracks(5);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(Form1->FlatComboBox1->DroppedDown());
    for (const Qt::Key key : keys)
        QTest::keyClick(Form1->windowHandle(), key);

    QVERIFY(!Form1->FlatComboBox1->DroppedDown());
    QCOMPARE(Form1->FlatComboBox1->Text(), face);
    QCOMPARE(Form1->ListBox4->Items->Count(), rows);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
}

void tst_Chooser::fieldClickClearsTheResultSelection()
{
    enterTracks(3);
    FormFixture::pressChooser();
    FormFixture::clickItem(1);
    FormFixture::clickRow(Form1->ListBox4, 2);
    QCOMPARE(Form1->ListBox4->ItemIndex(), 2);

    // The click goes straight to the seconds field's viewport.
    QTest::mouseClick(Form1->Memo2->viewport(), Qt::LeftButton, {}, QPoint(5, 5));

    QCOMPARE(Form1->ListBox4->ItemIndex(), -1);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo2);
}

void tst_Chooser::typedTimeFindsTheFullestSetThatFits()
{
    // Given 17 tracks of 7 to 11 minutes and every choice of 8 listed
    QStringList tracks;
    for (int t = 1; t <= 17; ++t) {
        // t % 5 runs from 0 to 4, so the minutes are 7 to 11; t = 1 gives 8:13.
        const int minutes = 7 + t % 5, seconds = t * 13 % 60;
        f->enterTrack(QString::number(minutes), QString::number(seconds));
        tracks << QString::asprintf("00:%02d:%02d", minutes, seconds);
    }
    FormFixture::pressChooser();
    // Item 7 is "8", and 17 tracks taken 8 at a time give 24,310 sets.
    FormFixture::clickItem(7);
    const QStringList rows = expectedRows(tracks, 17, 8).listing;
    QCOMPARE(Form1->ListBox4->Items->Count(), 24310);

    // When "74" is typed into the result list (which a click gave the focus)
    FormFixture::clickRow(Form1->ListBox4, 0);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_7);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_4);

    // Then the last set of at most 1:14:00 is selected and shown
    const auto fits = std::partition_point(rows.begin(), rows.end(), [](const QString& row) {
        return row.mid(2, 8) <= QStringLiteral("01:14:00");
    });
    const int row = int(fits - rows.begin()) - 1;
    QCOMPARE(Form1->ListBox4->ItemIndex(), row);
    const TStrings* listed = Form1->ListBox4->Items;
    // The window's own rows are checked around the selection too: the selected set fits and the
    // next one does not.
    QVERIFY(listed->Strings(row).mid(2, 8) <= QStringLiteral("01:14:00"));
    QVERIFY(listed->Strings(row + 1).mid(2, 8) > QStringLiteral("01:14:00"));
    const QRect shown = Form1->ListBox4->visualRect(Form1->ListBox4->Items->index(row));
    // The selected row's centre lies inside the viewport, so it was scrolled into view.
    QVERIFY(Form1->ListBox4->viewport()->rect().contains(shown.center()));
}

void tst_Chooser::failedSearchRestoresTheCursor()
{
    // Given a stored text that no longer reads as a time
    enterTracks(2);
    // A malformed time is added to the store, and "3" to the chooser, so that picking item 2
    // reaches a search over three tracks.
    Form1->ListBox2->Items->Add("00:5x:00");
    Form1->FlatComboBox1->Items->Add("3");
    int cursorDuringTheBox = crDefault;
    // Records the cursor while the error box is open, to show the hourglass was already gone when
    // the box appeared.
    f->dialogs.whileOpen = [&] { cursorDuringTheBox = Screen->Cursor(); };

    FormFixture::pressChooser();
    FormFixture::clickItem(2);

    QCOMPARE(f->dialogs.events, QStringList {"error: '00:5x:00' は時刻ではありません."});
    QCOMPARE(cursorDuringTheBox, crDefault);
    QCOMPARE(Screen->Cursor(), crDefault);
    // The failed search leaves the result list empty.
    QCOMPARE(Form1->ListBox4->Items->Count(), 0);
}

QTEST_MAIN(tst_Chooser)
#include "tst_chooser.moc"
