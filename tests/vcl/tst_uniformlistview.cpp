// The list box's view lays its rows out itself; whatever the user sees, does
// or asks of it through accessibility must be what the QListView it replaced
// showed and did. Each test drives a TListBox and, beside it, a QListView set
// up as that QListView was, on the same rows with the same delegate and font.
#include "support/TestForm.h"
#include "vcl/accessibility/Accessibility.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/ListBox.h"

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <random>

namespace {

// Holds a TListBox and a QListView on one TestForm, with the reference given the list's own Items
// as its model, so each test can send the same input to both and compare what results.
struct Twins {
    TestForm form {640, 340};
    TListBox* list = new TListBox(form.Client());
    QListView* reference = new QListView(form.Client());

    // Both views get the same 12-pixel font and the same height. The list sits at x 8 and the
    // reference at x 300, each 200 pixels wide, so their tops line up and only their left edges
    // differ.
    Twins(const QStringList& rows, int height, const QFont& font = QFont(QStringLiteral("IPAPGothic")))
    {
        QFont sized = font;
        sized.setPixelSize(12);
        list->setFont(sized);
        list->SetBounds(8, 8, 200, height);
        reference->setGeometry(300, 8, 200, height);
        reference->setFont(sized);
        reference->setModel(list->Items);
        // Sharing the list's delegate makes the two views paint rows and take size hints alike, so
        // a difference in pixels or geometry comes from the view's layout and not from drawing.
        reference->setItemDelegate(list->itemDelegate());
        // These settings are the QListView configuration that the list replaced: uniform rows, one
        // selected row at most, no editing, no horizontal scroll bar, whole-row scrolling, no
        // frame and focus only on click.
        reference->setUniformItemSizes(true);
        reference->setSelectionMode(QAbstractItemView::SingleSelection);
        reference->setEditTriggers(QAbstractItemView::NoEditTriggers);
        reference->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        reference->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        reference->setFrameShape(QFrame::NoFrame);
        reference->setFocusPolicy(Qt::ClickFocus);
        // The reference is already on the model when the rows arrive, so both views see the same
        // inserts. The batch object lives until the constructor returns, so every Add happens
        // inside it.
        TStringsUpdate batch(*list->Items);
        for (const QString& row : rows)
            list->Items->Add(row);
    }
    // Returns false if the form fails to show, and each test checks this with QVERIFY before it
    // drives either view.
    bool show() { return form.showAndWait(); }
    // The list comes first, so every loop over both() sends its input to the list and then to the
    // reference.
    QList<QAbstractItemView*> both() const { return {list, reference}; }
};

// For i = 7 this gives "  00:07:19   1,9": the middle field is i modulo 60, padded to two digits,
// and the last number is i + 2. A count of 0 gives an empty list.
QStringList numberedRows(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("  00:%1:19   1,%2").arg(i % 60, 2, 10, QChar(u'0')).arg(i + 2);
    return rows;
}

// What a user can tell of a view's state.
QString stateOf(QAbstractItemView* view)
{
    QStringList selected;
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
        selected << QString::number(index.row());
    // Both views scroll per item, so the scroll bar value is a row number. A view with no rows and
    // no current row reads "current -1, selected [], top row 0 of 0..0".
    return QStringLiteral("current %1, selected [%2], top row %3 of 0..%4")
        .arg(view->currentIndex().row())
        .arg(selected.join(u','))
        .arg(view->verticalScrollBar()->value())
        .arg(view->verticalScrollBar()->maximum());
}

QImage rowsOf(QAbstractItemView* view)
{
    // grab() paints the viewport again into an image, so this compares what the views would paint
    // now, not what the screen shows.
    return view->viewport()->grab().toImage();
}

// The rows as the window shows them, scrolled pixels included (grab()
// would paint them afresh).
QImage shownRowsOf(QAbstractItemView* view)
{
    QWidget* viewport = view->viewport();
    // grabWindow takes a rectangle in the window's coordinates, so the viewport's origin is mapped
    // into its window first.
    const QPoint at = viewport->mapTo(viewport->window(), QPoint(0, 0));
    return viewport->screen()
        ->grabWindow(viewport->window()->winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage();
}

// Packs a node's role, name, state flags and child count into one string, so one QCOMPARE checks
// them all and a mismatch prints every field. Of the rectangle only top and height are used: the
// views share a y but not an x, so left edges would always differ.
QString describe(QAccessibleInterface* node)
{
    const QAccessible::State state = node->state();
    const QRect rect = node->rect();
    return QStringLiteral("role %1 name '%2' selected %3 focused %4 invisible %5 selectable %6 focusable %7 top %8 "
                          "height %9 children %10")
        .arg(node->role())
        .arg(node->text(QAccessible::Name))
        .arg(state.selected)
        .arg(state.focused)
        .arg(state.invisible)
        .arg(state.selectable)
        .arg(state.focusable)
        .arg(rect.top())
        .arg(rect.height())
        .arg(node->childCount());
}

} // namespace

class tst_UniformListView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The application is initialized once, before any Twins is built by the tests below.
        Application->Initialize();
        InstallAccessibility();
    }

    void keys_data();
    void keys();
    void scrollToHints();
    void rowGeometry_data();
    void rowGeometry();
    void clicksAndWheel_data();
    void clicksAndWheel();
    void rowsPaint_data();
    void rowsPaint();
    void accessibility();
};

void tst_UniformListView::keys_data()
{
    QTest::addColumn<int>("rows");
    // 5 heights times 7 row counts give 35 data rows; at 12 pixels a row, 204 pixels hold exactly
    // 17 rows.
    QTest::addColumn<int>("height");
    // Heights of 17 whole rows, of 16 and a part, of 2, of 1, of less than one.
    for (const int height : {204, 200, 30, 20, 11})
        for (const int rows : {0, 1, 5, 17, 18, 40, 300})
            QTest::addRow("%d rows, %d px", rows, height) << rows << height;
}

void tst_UniformListView::keys()
{
    QFETCH(int, rows);
    QFETCH(int, height);
    Twins twins(numberedRows(rows), height);
    QVERIFY(twins.show());
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp,
                            Qt::Key_Home, Qt::Key_End, Qt::Key_Left,   Qt::Key_Right};
    // The seed depends on the data row, so each row gets its own key sequence that repeats on
    // every run; 40 rows at 200 px seed 40200.
    std::mt19937 random(std::uint32_t(rows * 1000 + height));
    for (int step = 0; step < 80; ++step) {
        // Picks one of the eight keys, each equally likely.
        const Qt::Key key = keys[std::uniform_int_distribution<int>(0, 7)(random)];
        for (QAbstractItemView* view : twins.both())
            QTest::keyClick(view, key);
        // Comparing after every key makes the first key that sends the two views apart the one
        // reported.
        QCOMPARE(stateOf(twins.list), stateOf(twins.reference));
    }
}

void tst_UniformListView::scrollToHints()
{
    Twins twins(numberedRows(40), 200);
    QVERIFY(twins.show());
    const QAbstractItemView::ScrollHint hints[] = {QAbstractItemView::EnsureVisible, QAbstractItemView::PositionAtTop,
                                                   QAbstractItemView::PositionAtBottom,
                                                   QAbstractItemView::PositionAtCenter};
    // 3 starting tops times 4 hints times 40 rows give 480 comparisons.
    for (const int top : {0, 10, 24})
        for (const QAbstractItemView::ScrollHint hint : hints)
            for (int row = 0; row < 40; ++row) {
                for (QAbstractItemView* view : twins.both()) {
                    // Each scrollTo starts from the same top in both views, so the result depends
                    // only on the hint and the row, never on the step before.
                    view->verticalScrollBar()->setValue(top);
                    view->scrollTo(view->model()->index(row, 0), hint);
                }
                QCOMPARE(twins.list->verticalScrollBar()->value(), twins.reference->verticalScrollBar()->value());
            }
}

void tst_UniformListView::rowGeometry_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("top");
    QTest::newRow("all rows shown") << 10 << 0;
    // With 300 rows, 123 is a top in the middle and 283 is the last top the test scrolls to.
    QTest::newRow("scrolled") << 300 << 123;
    QTest::newRow("scrolled to the end") << 300 << 283;
}

void tst_UniformListView::rowGeometry()
{
    QFETCH(int, rows);
    QFETCH(int, top);
    Twins twins(numberedRows(rows), 200);
    QVERIFY(twins.show());
    for (QAbstractItemView* view : twins.both())
        view->verticalScrollBar()->setValue(top);
    settle();
    // The viewports must match in size first, or row rectangles and hit tests could differ for a
    // reason other than the row layout.
    QCOMPARE(twins.list->viewport()->size(), twins.reference->viewport()->size());
    for (int row = 0; row < rows; ++row) {
        const QRect mine = twins.list->visualRect(twins.list->model()->index(row, 0));
        const QRect theirs = twins.reference->visualRect(twins.reference->model()->index(row, 0));
        QCOMPARE(mine.top(), theirs.top());
        QCOMPARE(mine.height(), theirs.height());
        QCOMPARE(mine.left(), theirs.left());
    }
    const int width = twins.list->viewport()->width();
    // x runs from one pixel left of the viewport to its last column and y from 3 pixels above to
    // 214, past the 200-pixel bottom, so points outside the rows must also give the same row, -1
    // for no index.
    for (const int x : {-1, 0, 100, width - 1})
        for (int y = -3; y < 215; ++y)
            QCOMPARE(twins.list->indexAt(QPoint(x, y)).row(), twins.reference->indexAt(QPoint(x, y)).row());
}

void tst_UniformListView::clicksAndWheel_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("wheel");
    QTest::newRow("a whole row") << 40 << 30 << -120;
    // 16 whole rows fill 192 pixels, so y 197 falls in row 16, which is only partly shown; with 5
    // rows, y 150 lies below the last row's bottom at 60.
    QTest::newRow("the part of a row at the bottom") << 40 << 197 << 120;
    QTest::newRow("below the last row") << 5 << 150 << -120;
    QTest::newRow("the last row, then three notches") << 40 << 190 << -360;
}

void tst_UniformListView::clicksAndWheel()
{
    QFETCH(int, rows);
    QFETCH(int, y);
    QFETCH(int, wheel);
    Twins twins(numberedRows(rows), 200);
    QVERIFY(twins.show());
    // The window must be active so the clicks reach the viewports and move focus as they would for
    // a user.
    QVERIFY(QTest::qWaitForWindowActive(&twins.form));
    for (QAbstractItemView* view : twins.both())
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, y));
    QCOMPARE(stateOf(twins.list), stateOf(twins.reference));
    // A press brings its row into view a moment later, unless the list is
    // scrolled meanwhile.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    QCOMPARE(stateOf(twins.list), stateOf(twins.reference));

    for (QAbstractItemView* view : twins.both())
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, y));
    for (QAbstractItemView* view : twins.both()) {
        const QPoint at(50, 50);
        // The angle delta is (0, wheel): 120 is one notch, negative scrolls down, and -360 is
        // three notches.
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), {}, {0, wheel}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    }
    QCOMPARE(stateOf(twins.list), stateOf(twins.reference));
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    QCOMPARE(stateOf(twins.list), stateOf(twins.reference));
    // The screen is read, not repainted, so pixels left over from scrolling would differ here even
    // if a fresh paint matched.
    QCOMPARE(shownRowsOf(twins.list), shownRowsOf(twins.reference));
}

void tst_UniformListView::rowsPaint_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selected");
    QStringList tracks;
    // For t = 1 this gives " 1 _ 03:07": the number is padded with a space to two characters and
    // the times with zeros.
    for (int t = 1; t <= 17; ++t)
        tracks << QStringLiteral("%1 _ %2:%3").arg(t, 2).arg(t * 3 % 60, 2, 10, QChar(u'0')).arg(t * 7 % 60, 2, 10,
                                                                                                QChar(u'0'));
    // 30 numbered rows plus the four below make 34 rows, so the last selected row is 33.
    QStringList listing = numberedRows(30);
    listing << "  16:59:43   1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17" << "  00:00:00   9,10"
            << "\u884c\u3092\u633f\u5165\u3067\u304d\u307e\u305b\u3093" << "\uff21\uff22 AV To, 1.5 \u00e9";
    QTest::newRow("result rows") << "IPAPGothic" << listing << 3;
    QTest::newRow("result rows, the last selected") << "IPAPGothic" << listing << int(listing.size() - 1);
    // 17 track rows in a 204-pixel view fill it exactly, and row 16 is the last one.
    QTest::newRow("track rows, fixed pitch") << "IPAGothic" << tracks << 16;
}

void tst_UniformListView::rowsPaint()
{
    QFETCH(QString, family);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);
    Twins twins(rows, 204, QFont(family));
    QVERIFY(twins.show());
    for (QAbstractItemView* view : twins.both())
        view->setCurrentIndex(view->model()->index(selected, 0));
    settle();
    QCOMPARE(rowsOf(twins.list), rowsOf(twins.reference));
}

void tst_UniformListView::accessibility()
{
    Twins twins(numberedRows(40), 200);
    QVERIFY(twins.show());
    for (QAbstractItemView* view : twins.both())
        view->setCurrentIndex(view->model()->index(5, 0));
    settle();
    QAccessibleInterface* mine = QAccessible::queryAccessibleInterface(twins.list);
    QAccessibleInterface* theirs = QAccessible::queryAccessibleInterface(twins.reference);
    QCOMPARE(mine->role(), theirs->role());
    QCOMPARE(mine->childCount(), theirs->childCount());
    const auto listActions = [](QAccessibleInterface* list) {
        QAccessibleActionInterface* actions = list->actionInterface();
        // A view without an action interface yields a fixed text, so both lists compare as plain
        // string lists either way.
        return actions ? actions->actionNames() : QStringList {QStringLiteral("no action interface")};
    };
    QCOMPARE(listActions(mine), listActions(theirs));
    const auto rowsSeen = [](QAccessibleInterface* list) {
        QStringList rows;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* row = list->child(i);
            QAccessibleTableCellInterface* cell = row->tableCellInterface();
            // Each row adds to describe() whether its parent is the list, its index in the list,
            // its cell position and selection, and its action names.
            rows << describe(row)
                    + QStringLiteral(" parent %1 index %2 cell %3,%4 %5 actions %6")
                          .arg(row->parent() == list)
                          .arg(list->indexOfChild(row))
                          .arg(cell->rowIndex())
                          .arg(cell->columnIndex())
                          .arg(cell->isSelected())
                          .arg(row->actionInterface()->actionNames().join(u','));
        }
        return rows;
    };
    QCOMPARE(rowsSeen(mine), rowsSeen(theirs));

    QAccessibleTableInterface* myTable = mine->tableInterface();
    QAccessibleTableInterface* theirTable = theirs->tableInterface();
    QVERIFY(myTable && theirTable);
    QCOMPARE(myTable->rowCount(), theirTable->rowCount());
    QCOMPARE(myTable->columnCount(), theirTable->columnCount());
    QCOMPARE(myTable->selectedRows(), theirTable->selectedRows());
    QCOMPARE(myTable->cellAt(7, 0)->text(QAccessible::Name), theirTable->cellAt(7, 0)->text(QAccessible::Name));
    QCOMPARE(mine->focusChild()->text(QAccessible::Name), theirs->focusChild()->text(QAccessible::Name));
    // 9 * 12 + 5 = 113 pixels down is inside row 9 when rows are 12 pixels and row 0 is at the
    // top; each view maps its own point because the two sit at different x.
    const QPoint inRow9 = twins.list->viewport()->mapToGlobal(QPoint(40, 9 * 12 + 5));
    const QPoint inTheirRow9 = twins.reference->viewport()->mapToGlobal(QPoint(40, 9 * 12 + 5));
    QCOMPARE(mine->childAt(inRow9.x(), inRow9.y())->text(QAccessible::Name),
             theirs->childAt(inTheirRow9.x(), inTheirRow9.y())->text(QAccessible::Name));

    // Toggling selects a row as it does in a QListView, and cannot take the
    // one selected row of a single selection back.
    for (const int row : {12, 12, 3}) {
        // Row 12 is toggled twice and then row 3, and both views must end in the same state after
        // each toggle.
        for (QAccessibleInterface* list : {mine, theirs})
            list->child(row)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(stateOf(twins.list), stateOf(twins.reference));
    }
    // The rows are selected 20, then unselected 20 and 3; the returned flags are compared as well
    // as the resulting state.
    for (const auto& [select, row] : {std::pair {true, 20}, std::pair {false, 20}, std::pair {false, 3}}) {
        const bool mineDone = select ? myTable->selectRow(row) : myTable->unselectRow(row);
        const bool theirsDone = select ? theirTable->selectRow(row) : theirTable->unselectRow(row);
        QCOMPARE(mineDone, theirsDone);
        QCOMPARE(stateOf(twins.list), stateOf(twins.reference));
    }

    // Where the list offers the focus, as Qt 6.11's does, it takes it
    if (listActions(mine).contains(QAccessibleActionInterface::setFocusAction())) {
        // The list must start without focus, or gaining it after the action would prove nothing.
        QVERIFY(!twins.list->hasFocus());
        mine->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        QVERIFY(twins.list->hasFocus());
    }
}

// The test class is declared in this .cpp file with Q_OBJECT, so its moc output is included here.
QTEST_MAIN(tst_UniformListView)
#include "tst_uniformlistview.moc"
