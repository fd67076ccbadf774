/*
 * Tests TListBox geometry and selection: rows are 12 pixels high, so the 204-pixel list holds 17
 * before a scroll bar appears; ItemIndex is -1 with no row; OnClick fires when the user selects by
 * left click, arrow key or drag, but not for SetItemIndex, other mouse buttons or attempts to
 * deselect. A TStringsUpdate batch, which lasts until its scope closes, must deliver every row and
 * repaint only the list's viewport. ListForm builds the form and records ItemIndex at each OnClick
 * into clicks, which the tests compare with the rows they expect.
 */
#include "support/PaintCounter.h"
#include "support/TestForm.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/ListBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace {

// A form with one list 204 pixels high; OnClick records the selected row.
struct ListForm {
    TestForm form;
    // Built from form.Client() where it is declared, so form must stay declared before list.
    TListBox* list = new TListBox(form.Client());
    QList<int> clicks;

    ListForm()
    {
        list->SetBounds(8, 8, 200, 204);
        list->OnClick = [this](TObject* sender) {
            // A QCOMPARE failure here returns only from the handler; the test is marked failed but
            // goes on.
            QCOMPARE(sender, static_cast<TObject*>(list));
            // Records the index as it stands while OnClick runs, so tests see which row the click
            // had selected.
            clicks << list->ItemIndex();
        };
    }
    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            list->Items->Add(QStringLiteral("row %1").arg(i));
    }
    bool show() { return form.showAndWait(); }
    void clickRow(int row)
    {
        // Clicks the centre of the row's rectangle, so the row must be in view; row 3, for one,
        // spans y 36 to 47.
        const QRect rect = list->visualRect(list->Items->index(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

} // namespace

class tst_ListBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application->Initialize(); }

    void rowsAreTwelvePixelsHigh();
    void seventeenRowsFitWithoutScrollBar_data();
    void seventeenRowsFitWithoutScrollBar();
    void hiddenListStaysHiddenWhenItsFormIsShown();
    void itemIndexIsMinusOneForNoRow();
    void settingItemIndexRaisesNoClick();
    void mouseClickOnRowRaisesClick_data();
    void mouseClickOnRowRaisesClick();
    void downArrowRaisesClick();
    void otherButtonsDoNothing_data();
    void otherButtonsDoNothing();
    void theUserCannotDeselect_data();
    void theUserCannotDeselect();
    void ctrlSpaceKeepsTheSelection();
    void dragSelectsTheRowReleasedOn();
    void manyRowsInOneBatchAllArrive();
    void batchRepaintsOnlyTheRows();
};

void tst_ListBox::rowsAreTwelvePixelsHigh()
{
    ListForm f;
    f.addRows(3);
    QVERIFY(f.show());
    for (int row = 0; row < 3; ++row) {
        const QRect rect = f.list->visualRect(f.list->Items->index(row));
        QCOMPARE(rect.height(), 12);
        // Row r starts at 12 × r: rows 0, 1 and 2 start at 0, 12 and 24.
        QCOMPARE(rect.top(), 12 * row);
    }
}

void tst_ListBox::seventeenRowsFitWithoutScrollBar_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("inBatch");
    QTest::addColumn<bool>("scrollBar");
    // 17 rows × 12 pixels = 204, the list's height exactly; the 18th row needs the scroll bar,
    // with or without a batch.
    QTest::newRow("17 rows") << 17 << false << false;
    QTest::newRow("17 rows in a batch") << 17 << true << false;
    QTest::newRow("18 rows") << 18 << false << true;
    QTest::newRow("18 rows in a batch") << 18 << true << true;
}

void tst_ListBox::seventeenRowsFitWithoutScrollBar()
{
    QFETCH(int, rows);
    QFETCH(bool, inBatch);
    QFETCH(bool, scrollBar);
    ListForm f;
    QVERIFY(f.show());
    if (inBatch) {
        // The batch ends when this block closes, before settle().
        TStringsUpdate batch(*f.list->Items);
        f.addRows(rows);
    } else {
        f.addRows(rows);
    }
    settle();
    // The viewport keeps all 204 pixels, so the rows have the full height of the list.
    QCOMPARE(f.list->viewport()->height(), 204);
    QCOMPARE(f.list->verticalScrollBar()->isVisible(), scrollBar);
}

void tst_ListBox::hiddenListStaysHiddenWhenItsFormIsShown()
{
    ListForm f;
    // Hidden, filled in a batch and given a selection before the form is ever shown.
    f.list->SetVisible(false);
    {
        TStringsUpdate batch(*f.list->Items);
        f.addRows(20);
    }
    f.list->SetItemIndex(3);
    QVERIFY(f.show());
    QVERIFY(!f.list->isVisible());

    // Hiding the form and showing it again must still leave the list hidden.
    f.form.hide();
    QVERIFY(f.show());
    QVERIFY(!f.list->isVisible());
}

void tst_ListBox::itemIndexIsMinusOneForNoRow()
{
    ListForm f;
    f.addRows(5);
    QVERIFY(f.show());
    QCOMPARE(f.list->ItemIndex(), -1);
    f.list->SetItemIndex(3);
    QCOMPARE(f.list->ItemIndex(), 3);
    f.list->SetItemIndex(-1);
    QCOMPARE(f.list->ItemIndex(), -1);
    f.list->SetItemIndex(2);
    // Clearing the rows drops the selection back to -1.
    f.list->Items->Clear();
    QCOMPARE(f.list->ItemIndex(), -1);
}

void tst_ListBox::settingItemIndexRaisesNoClick()
{
    ListForm f;
    f.addRows(5);
    QVERIFY(f.show());
    f.list->SetItemIndex(2);
    f.list->SetItemIndex(4);
    f.list->SetItemIndex(-1);
    // settle() lets anything queued arrive before the check that code raised no OnClick.
    settle();
    QCOMPARE(f.clicks, QList<int>{});
}

void tst_ListBox::mouseClickOnRowRaisesClick_data()
{
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("row");
    QTest::newRow("no row selected") << -1 << 3;
    QTest::newRow("another row selected") << 1 << 3;
    // Clicking the row already selected still raises OnClick, and the second click of each row
    // raises it again.
    QTest::newRow("the row already selected") << 3 << 3;
}

void tst_ListBox::mouseClickOnRowRaisesClick()
{
    QFETCH(int, selectedBefore);
    QFETCH(int, row);
    ListForm f;
    f.addRows(5);
    QVERIFY(f.show());
    f.list->SetItemIndex(selectedBefore);

    f.clickRow(row);
    QCOMPARE(f.list->ItemIndex(), row);
    QCOMPARE(f.clicks, QList<int>{row});

    f.clickRow(row);
    QCOMPARE(f.clicks, (QList<int>{row, row}));
}

void tst_ListBox::downArrowRaisesClick()
{
    ListForm f;
    f.addRows(5);
    QVERIFY(f.show());
    // The window must be active for SetFocus to give the list the keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    f.list->SetItemIndex(1);
    f.list->SetFocus();
    QVERIFY(f.list->hasFocus());

    // Down from row 1 selects row 2 and raises OnClick once with the new index.
    QTest::keyClick(f.list, Qt::Key_Down);
    QCOMPARE(f.list->ItemIndex(), 2);
    QCOMPARE(f.clicks, QList<int>{2});
}

void tst_ListBox::otherButtonsDoNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("selectedBefore");
    QTest::newRow("right, no row selected") << Qt::RightButton << -1;
    QTest::newRow("right, another row selected") << Qt::RightButton << 0;
    QTest::newRow("middle, no row selected") << Qt::MiddleButton << -1;
    QTest::newRow("middle, another row selected") << Qt::MiddleButton << 0;
}

void tst_ListBox::otherButtonsDoNothing()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, selectedBefore);
    ListForm f;
    f.addRows(5);
    QVERIFY(f.show());
    f.list->SetItemIndex(selectedBefore);

    const QPoint row2 = f.list->visualRect(f.list->Items->index(2)).center();
    QTest::mouseClick(f.list->viewport(), button, {}, row2);
    // Both a click and a double click with the button must leave the selection, raise no OnClick
    // and not take the focus.
    QTest::mouseDClick(f.list->viewport(), button, {}, row2);
    QCOMPARE(f.list->ItemIndex(), selectedBefore);
    QCOMPARE(f.clicks, QList<int>{});
    QVERIFY(!f.list->Focused());
}

void tst_ListBox::theUserCannotDeselect_data()
{
    // A left click with modifiers, on the selected row or below the last.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("onRow");
    QTest::addColumn<QList<int>>("clicks");
    // Clicks with Ctrl or Shift on the selected row still raise OnClick with row 2; a press below
    // the rows raises none.
    QTest::newRow("Ctrl+click on the selected row") << Qt::KeyboardModifiers(Qt::ControlModifier) << true << QList<int> {2};
    QTest::newRow("Shift+click on the selected row") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << QList<int> {2};
    QTest::newRow("press below the last row") << Qt::KeyboardModifiers() << false << QList<int> {};
}

void tst_ListBox::theUserCannotDeselect()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, onRow);
    QFETCH(QList<int>, clicks);
    ListForm f;
    f.addRows(5);
    QVERIFY(f.show());
    f.list->SetItemIndex(2);
    // Five rows end at y 60, so y 12 × 5 + 30 = 90 lies in the empty area below the last row.
    const QPoint at = onRow ? f.list->visualRect(f.list->Items->index(2)).center() : QPoint(20, 12 * 5 + 30);
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, modifiers, at);
    QCOMPARE(f.list->ItemIndex(), 2);
    QCOMPARE(f.clicks, clicks);
}

void tst_ListBox::ctrlSpaceKeepsTheSelection()
{
    ListForm f;
    f.addRows(5);
    QVERIFY(f.show());
    f.list->SetItemIndex(2);
    f.list->SetFocus();
    // Ctrl+Space must keep row 2 selected and raise no OnClick.
    QTest::keyClick(f.list, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(f.list->ItemIndex(), 2);
    QCOMPARE(f.clicks, QList<int> {});
}

void tst_ListBox::dragSelectsTheRowReleasedOn()
{
    ListForm f;
    f.addRows(5);
    QVERIFY(f.show());
    QWidget* viewport = f.list->viewport();
    const auto centre = [&](int row) { return f.list->visualRect(f.list->Items->index(row)).center(); };
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre(1));
    // Built by hand so that the move carries the left button as held, in the buttons argument,
    // while its own button is NoButton, as during a drag.
    QMouseEvent move(QEvent::MouseMove, centre(3), viewport->mapToGlobal(centre(3)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(3));
    // The press on row 1 raises nothing; the release on row 3 selects it and raises one OnClick.
    QCOMPARE(f.list->ItemIndex(), 3);
    QCOMPARE(f.clicks, QList<int>{3});
}

void tst_ListBox::manyRowsInOneBatchAllArrive()
{
    constexpr int rows = 24310;
    ListForm f;
    QVERIFY(f.show());
    {
        TStringsUpdate batch(*f.list->Items);
        f.addRows(rows);
    }
    settle();
    QCOMPARE(f.list->Items->Count(), rows);
    // Both the string list and the view's model must hold every row once the batch has closed.
    QCOMPARE(f.list->model()->rowCount(), rows);

    f.list->scrollToBottom();
    settle();
    // After scrolling to the bottom, the point 2 pixels above the viewport's bottom lies in the
    // last row: index 24309, text "row 24309".
    const QModelIndex bottom = f.list->indexAt(QPoint(2, f.list->viewport()->height() - 2));
    QCOMPARE(bottom.row(), rows - 1);
    QCOMPARE(bottom.data().toString(), QStringLiteral("row %1").arg(rows - 1));
}

void tst_ListBox::batchRepaintsOnlyTheRows()
{
    // The scroll bar stays as it was, so neither it nor what lies beneath it
    // needs painting again.
    ListForm f;
    // 30 rows need the scroll bar before the batch and after it, so its state does not change.
    f.addRows(30);
    QVERIFY(f.show());
    // The counters start after show(), so the paints from showing the form are not counted.
    PaintCounter rows(f.list->viewport());
    PaintCounter scrollBar(f.list->verticalScrollBar());
    PaintCounter beneath(f.form.Client());
    {
        TStringsUpdate batch(*f.list->Items);
        f.list->Items->Clear();
        f.addRows(30);
    }
    settle();
    // Clearing and refilling inside one batch repaints the rows exactly once.
    QCOMPARE(rows.count, 1);
    QCOMPARE(scrollBar.count, 0);
    QCOMPARE(beneath.count, 0);
}

QTEST_MAIN(tst_ListBox)
#include "tst_listbox.moc"
