// The window's own frame: window menu, hit-testing, moving, roll-up, digits only.
#include "support/FormFixture.h"
#include "support/MenuTexts.h"
#include "support/TestForm.h"
#include "vcl/controls/Application.h"
#include "vcl/frame/WindowFrame.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

// Test class that drives the main form Form1 and, where the frame's default behaviour is wanted, a
// plain TestForm beside it. Form1's overrides show up as differences between the two.
class tst_Window : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole run, before any fixture exists.
    void initTestCase() { Application->Initialize(); }
    // A new fixture for every test function and every data row, so a roll-up, a move or typed text
    // from one row cannot leak into the next.
    void init() { f = std::make_unique<FormFixture>(); }
    void cleanup() { f.reset(); }
    void standardWindowMenu();
    void trimmedWindowMenu();
    void altSpaceOpensTheWindowMenu();
    void hitTest_data();
    void hitTest();
    void edgeDragChangesNothing_data();
    void edgeDragChangesNothing();
    void titleDragMoves();
    void titleDragWaitsForTheDragDistance();
    void sizeCannotBeMaximized_data();
    void sizeCannotBeMaximized();
    void minimizeAfterAnUnannouncedRestore();
    void iconClickOpensTheWindowMenu();
    void iconDoubleClickClosesAPlainForm();
    void rollUpAndDown_data();
    void rollUpAndDown();
    void typedNonDigitsRefused_data();
    void typedNonDigitsRefused();
    void pastedTextKept();
    void altF4Closes();

private:
    // Owned fixture; null between tests, after cleanup resets it.
    std::unique_ptr<FormFixture> f;
};

void tst_Window::standardWindowMenu()
{
    // A plain form's menu keeps all seven entries. Entries that cannot apply are disabled, and
    // DisabledEntries::Marked appends " (disabled)" to their text.
    TestForm plain;
    plain.show();
    QCOMPARE(menuTexts(*plain.WindowMenu(), DisabledEntries::Marked),
             (QStringList {"元のサイズに戻す(&R) (disabled)", "移動(&M)", "サイズ変更(&S) (disabled)", "最小化(&N)",
                           "最大化(&X) (disabled)", "-", "閉じる(&C)"}));
}

void tst_Window::trimmedWindowMenu()
{
    // The main form drops the restore, size and maximize entries outright rather than disabling
    // them, so no " (disabled)" marks appear.
    QCOMPARE(menuTexts(*Form1->WindowMenu(), DisabledEntries::Marked), (QStringList {"移動(&M)", "最小化(&N)", "-", "閉じる(&C)"}));
    const QAction* close = Form1->WindowMenu()->actions().last();
    // The last action, close, carries the Alt+F4 shortcut that altF4Closes depends on.
    QCOMPARE(close->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
}

void tst_Window::altSpaceOpensTheWindowMenu()
{
    QTest::keyClick(Form1->Memo1, Qt::Key_Space, Qt::AltModifier);
    QVERIFY(Form1->WindowMenu()->isVisible());
    // The key combination must be taken by the window menu, not typed into the memo as a blank.
    QCOMPARE(Form1->Memo1->Text(), QString());
    // Closed so the open menu does not stay up into the next test.
    Form1->WindowMenu()->close();
}

void tst_Window::hitTest_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("frameCode");
    QTest::addColumn<int>("formCode");
    // Points are window-relative on a 473x340 frame, so x 471 and y 338 lie within two pixels of
    // the right and bottom edges. frameCode is the plain form's answer and formCode the main
    // form's: on every edge and corner the main form answers HTNOWHERE, so it offers no resizing.
    QTest::newRow("caption") << QPoint(200, 12) << HTCAPTION << HTCAPTION;
    QTest::newRow("window icon") << QPoint(12, 12) << HTSYSMENU << HTSYSMENU;
    QTest::newRow("client") << QPoint(200, 200) << HTCLIENT << HTCLIENT;
    QTest::newRow("left edge") << QPoint(1, 150) << HTLEFT << HTNOWHERE;
    QTest::newRow("right edge") << QPoint(471, 150) << HTRIGHT << HTNOWHERE;
    QTest::newRow("top edge") << QPoint(200, 1) << HTTOP << HTNOWHERE;
    QTest::newRow("bottom edge") << QPoint(200, 338) << HTBOTTOM << HTNOWHERE;
    QTest::newRow("top-left") << QPoint(1, 1) << HTTOPLEFT << HTNOWHERE;
    QTest::newRow("top-right") << QPoint(471, 2) << HTTOPRIGHT << HTNOWHERE;
    QTest::newRow("bottom-left") << QPoint(2, 338) << HTBOTTOMLEFT << HTNOWHERE;
    QTest::newRow("bottom-right") << QPoint(471, 338) << HTBOTTOMRIGHT << HTNOWHERE;
    // Button points come from the frame's own geometry for the same size, so the rows follow the
    // buttons wherever the frame lays them out.
    const TWindowFrame frame(QSize(473, 340));
    QTest::newRow("minimize") << frame.MinimizeRect().center() << HTMINBUTTON << HTMINBUTTON;
    QTest::newRow("maximize") << frame.MaximizeRect().center() << HTMAXBUTTON << HTMAXBUTTON;
    QTest::newRow("close") << frame.CloseRect().center() << HTCLOSE << HTCLOSE;
    // x 500 lies beyond the frame's width of 473, so both forms answer HTNOWHERE.
    QTest::newRow("outside") << QPoint(500, 100) << HTNOWHERE << HTNOWHERE;
}

void tst_Window::hitTest()
{
    QFETCH(QPoint, point);
    QFETCH(int, frameCode);
    QFETCH(int, formCode);
    TestForm plain;
    plain.show();
    plain.move(Form1->pos());
    // NonClientHitTest takes screen coordinates, hence the mapToGlobal on each form's own point.
    QCOMPARE(plain.NonClientHitTest(plain.mapToGlobal(point)), frameCode);
    QCOMPARE(Form1->NonClientHitTest(Form1->mapToGlobal(point)), formCode);
}

void tst_Window::edgeDragChangesNothing_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::newRow("right edge") << QPoint(471, 150) << QPoint(40, 0);
    QTest::newRow("bottom edge") << QPoint(200, 338) << QPoint(0, 40);
    QTest::newRow("top-left corner") << QPoint(1, 1) << QPoint(-30, -30);
}

void tst_Window::edgeDragChangesNothing()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, delta);
    // Press, a half-way move, then the full move before release, so the drag is seen as motion
    // before the button comes up.
    const auto drag = [&](TForm* form) {
        QWindow* window = form->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start + delta / 2);
        QTest::mouseMove(window, start + delta);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + delta);
    };

    // The frame alone resizes from its edges ...
    TestForm plain;
    plain.show();
    const QRect plainBefore = plain.geometry();
    drag(&plain);
    QVERIFY(plain.geometry() != plainBefore);
    // After the drag, minimum and maximum both equal the new size: the plain frame fixes whatever
    // size it was dragged to.
    QCOMPARE(plain.minimumSize(), plain.size());
    QCOMPARE(plain.maximumSize(), plain.size());

    // ... the main window does not, and its pointer stays the arrow
    const QRect before = Form1->geometry();
    // Hovering the edge before dragging checks that no resize pointer appears there.
    QTest::mouseMove(Form1->windowHandle(), start);
    QCOMPARE(Form1->cursor().shape(), Qt::ArrowCursor);
    drag(Form1);
    QCOMPARE(Form1->geometry(), before);
}

void tst_Window::titleDragMoves()
{
    QWindow* window = Form1->windowHandle();
    const QPoint before = Form1->pos();
    // (200, 12) lies in the caption, as the hitTest rows show.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(200, 12));
    QTest::mouseMove(window, QPoint(230, 32));
    // The window has followed the pointer, which stands on the same spot of it again
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 12));
    // Moved by exactly the pointer's (30, 20) offset, with the size left at 473x340.
    QCOMPARE(Form1->pos(), before + QPoint(30, 20));
    QCOMPARE(Form1->size(), QSize(473, 340));
}

void tst_Window::titleDragWaitsForTheDragDistance()
{
    // A hand that shakes between the two clicks of a double click moves nothing
    QWindow* window = Form1->windowHandle();
    const QPoint before = Form1->pos();
    // Half the platform drag distance; with a distance of 10, shake is 5 and stays under the
    // threshold.
    const int shake = QGuiApplication::styleHints()->startDragDistance() / 2;
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(200, 12));
    QTest::mouseMove(window, QPoint(200 + shake, 12));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200 + shake, 12));
    QCOMPARE(Form1->pos(), before);

    // Past the drag distance the window follows from where it was pressed
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(200, 12));
    QTest::mouseMove(window, QPoint(200 + shake, 12));
    // With shake 5 this moves to x 222, past the threshold. The window then moves the full 22
    // pixels from the press point, not 22 minus the threshold.
    QTest::mouseMove(window, QPoint(200 + 4 * shake + 2, 12));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 12));
    QCOMPARE(Form1->pos(), before + QPoint(4 * shake + 2, 0));
}

void tst_Window::sizeCannotBeMaximized_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    // Both states are requests to fill the screen, and both must be refused.
    QTest::newRow("maximized") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

void tst_Window::sizeCannotBeMaximized()
{
    // What a window manager's own menu or shortcut asks for
    QFETCH(Qt::WindowState, state);
    const QRect before = Form1->geometry();
    Form1->setWindowState(state);
    // Lets the state request be handled before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(Form1->windowState(), Qt::WindowNoState);
    QCOMPARE(Form1->geometry(), before);
    QCOMPARE(Form1->minimumSize(), QSize(473, 340));
    QCOMPARE(Form1->maximumSize(), QSize(473, 340));
}

void tst_Window::minimizeAfterAnUnannouncedRestore()
{
    // Wayland compositors, and some X11 ones, restore a minimized window
    // without telling it, so Qt still believes it minimized
    QSignalSpy states(Form1->windowHandle(), &QWindow::windowStateChanged);
    Form1->setWindowState(Qt::WindowMinimized);
    // Waits for the first state change, because minimizing can arrive asynchronously. The spy is
    // cleared afterwards so only the click's signals are counted.
    QVERIFY(QTest::qWaitFor([&] { return !states.isEmpty(); }));
    QCoreApplication::processEvents();
    states.clear();
    const QPoint button = TWindowFrame(Form1->size()).MinimizeRect().center();
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, button);
    QVERIFY(!states.isEmpty());
    // The click must ask for minimize again even though Qt still holds the window as minimized.
    // The last signal's argument proves it.
    QCOMPARE(states.constLast().constFirst().value<Qt::WindowState>(), Qt::WindowMinimized);
}

void tst_Window::iconClickOpensTheWindowMenu()
{
    // (12, 12) is the window icon, per the hitTest rows.
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, QPoint(12, 12));
    QVERIFY(QTest::qWaitFor([] { return Form1->WindowMenu()->isVisible(); }));
    // Below the icon, kept on the screen where the window reaches past its edge
    const QPoint below = Form1->mapToGlobal(TWindowFrame(Form1->size()).IconRect().bottomLeft() + QPoint(0, 1));
    // The x is clamped to one pixel inside the available area. For example, a below.x of -40 on a
    // screen whose area starts at 0 becomes 1.
    const QPoint expected(std::max(below.x(), Form1->screen()->availableGeometry().left() + 1), below.y());
    // The platform may settle the menu's place a moment after showing it.
    (void)QTest::qWaitFor([&] { return Form1->WindowMenu()->pos() == expected; });
    // y is compared before x so a failure names the axis that differs.
    QCOMPARE(Form1->WindowMenu()->pos().y(), expected.y());
    QCOMPARE(Form1->WindowMenu()->pos().x(), expected.x());
    Form1->WindowMenu()->close();
}

void tst_Window::iconDoubleClickClosesAPlainForm()
{
    // The frame's own answer to a double click on the icon, which the main window replaces
    TestForm plain;
    plain.show();
    // The menu a single click on the icon would open must not be left visible once the form is
    // gone.
    QTest::mouseDClick(plain.windowHandle(), Qt::LeftButton, {}, QPoint(12, 12));
    QVERIFY(!plain.isVisible());
    QVERIFY(!plain.WindowMenu()->isVisible());
}

void tst_Window::rollUpAndDown_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("caption") << QPoint(200, 12);
    QTest::newRow("window icon") << QPoint(12, 12);
    // The bottom edge, where the main form answers HTNOWHERE, still counts as frame for the double
    // click.
    QTest::newRow("bottom edge") << QPoint(200, 338);
    // The maximize button is disabled on the main form, yet a double click on it still rolls up.
    QTest::newRow("disabled maximize button") << TWindowFrame(QSize(473, 340)).MaximizeRect().center();
}

void tst_Window::rollUpAndDown()
{
    QFETCH(QPoint, point);
    // Given tracks, results, field contents and the focus in the seconds field
    f->enterTrack("3", "20");
    f->enterTrack("4", "5");
    Form1->ListBox4->Items->Add("  00:07:25   1,2");
    Form1->Memo1->SetText("12");
    Form1->Memo2->SetFocus();
    FormFixture::type(Form1->Memo2, "3");
    QWindow* window = Form1->windowHandle();

    // When the frame is double-clicked, only the title bar and the border remain
    QTest::mouseDClick(window, Qt::LeftButton, {}, point);
    QCOMPARE(RolledUp, 1);
    // 313 is the client height saved from 340 minus the 27 pixels of title bar and border.
    QCOMPARE(SavedClientHeight, 313);
    QCOMPARE(Form1->ClientHeight(), 0);
    // The rolled-up size is locked, with minimum and maximum equal to it, so nothing can stretch
    // it open.
    QCOMPARE(Form1->size(), QSize(473, 27));
    QCOMPARE(Form1->minimumSize(), QSize(473, 27));
    QCOMPARE(Form1->maximumSize(), QSize(473, 27));
    QVERIFY(Form1->isVisible());

    // And a second double click on the title bar brings it back as it was
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(200, 12));
    QCOMPARE(RolledUp, 0);
    QCOMPARE(Form1->size(), QSize(473, 340));
    QCOMPARE(Form1->minimumSize(), QSize(473, 340));
    QCOMPARE(Form1->maximumSize(), QSize(473, 340));
    QCOMPARE(Form1->ClientHeight(), 313);
    QCOMPARE(FormFixture::items(Form1->ListBox2->Items), (QStringList {"00:03:20", "00:04:05"}));
    QCOMPARE(Form1->ListBox4->Items->Count(), 1);
    QCOMPARE(Form1->Memo1->Text(), QStringLiteral("12"));
    QCOMPARE(Form1->Memo2->Text(), QStringLiteral("3"));
    // Focus returns to the seconds field that held it before the roll-up.
    QCOMPARE(Form1->ActiveControl(), Form1->Memo2);
}

void tst_Window::typedNonDigitsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The fields keep only digits, at most two of them: "-5" keeps "5" and "123" keeps "12".
    QTest::newRow("letter") << "a" << "";
    QTest::newRow("blank") << " " << "";
    QTest::newRow("sign") << "-5" << "5";
    QTest::newRow("digits up to two") << "123" << "12";
}

void tst_Window::typedNonDigitsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    for (TMemo* field : {Form1->Memo1, Form1->Memo2}) {
        // Cleared first so each row starts from an empty field.
        field->Clear();
        FormFixture::type(field, typed);
        QCOMPARE(field->Text(), kept);
    }
}

void tst_Window::pastedTextKept()
{
    QGuiApplication::clipboard()->setText("-5");
    Form1->Memo2->SetFocus();
    QTest::keyClick(Form1->Memo2, Qt::Key_V, Qt::ControlModifier);
    // Pasted text is not filtered the way typed text is.
    QCOMPARE(Form1->Memo2->Text(), QStringLiteral("-5"));

    // So the conversion errors stay reachable
    Form1->Memo1->SetText("3");
    FormFixture::press(Form1->Memo2, Qt::Key_Return);
    // "00:" plus Memo1's "3" plus Memo2's "-5" gives "00:3:-5", which StrToTime rejects. The error
    // box then adds the closing period.
    QCOMPARE(f->dialogs.events, QStringList {"error: '00:3:-5' は時刻ではありません."});
}

void tst_Window::altF4Closes()
{
    QTest::keyClick(Form1->Memo1, Qt::Key_F4, Qt::AltModifier);
    // Alt+F4 reaches the close action from any control and hides the form.
    QVERIFY(!Form1->isVisible());
}

QTEST_MAIN(tst_Window)
#include "tst_window.moc"
