// What assistive technology finds in the main window.
#include "support/FormFixture.h"
#include "vcl/accessibility/Accessibility.h"
#include "vcl/controls/Application.h"

#include <QAccessible>
#include <QTest>

// Starts the application and installs accessibility once for the whole run; each test then gets a
// fresh FormFixture from init, which cleanup destroys.
class tst_Accessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Application->Initialize();
        InstallAccessibility();
    }
    void init() { f = std::make_unique<FormFixture>(); }
    void cleanup() { f.reset(); }
    void controls_data();
    void controls();
    void listRows();
    void trackRowSelectedFromTheFieldLoadsItForRetyping();
    void chooserAsComboBox();
    void frameButtons();
    void storesNotExposed();
    void headersUnclickableButNotUnavailable_data();
    void headersUnclickableButNotUnavailable();
    void notificationIsAChildOfTheWindowAndGoesWithIt();

private:
    // Created anew before each test and reset after it;
    // notificationIsAChildOfTheWindowAndGoesWithIt also resets it early.
    std::unique_ptr<FormFixture> f;
};

namespace {

// Every interface below the window, depth first.
QList<QAccessibleInterface*> tree(QAccessibleInterface* root)
{
    // Preorder: each child is followed by its own subtree. The root is left out, and null children
    // are skipped without descending.
    QList<QAccessibleInterface*> out;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        out << child << tree(child);
    }
    return out;
}

// The first match in tree order wins, so if two nodes share a name the one met earliest is
// returned; nullptr when none matches.
QAccessibleInterface* findByName(const QString& name)
{
    for (QAccessibleInterface* node : tree(QAccessible::queryAccessibleInterface(Form1)))
        if (node->text(QAccessible::Name) == name)
            return node;
    return nullptr;
}

} // namespace

void tst_Accessibility::controls_data()
{
    // Each row pairs an accessible name, compared character for character, with the role the node
    // must have.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("minutes") << "分" << int(QAccessible::EditableText);
    QTest::newRow("seconds") << "秒" << int(QAccessible::EditableText);
    QTest::newRow("track list") << "曲リスト" << int(QAccessible::List);
    QTest::newRow("result list") << "組み合わせ一覧" << int(QAccessible::List);
    QTest::newRow("chooser") << "選曲数" << int(QAccessible::ComboBox);
    QTest::newRow("minimize") << "最小化" << int(QAccessible::Button);
    QTest::newRow("maximize") << "最大化" << int(QAccessible::Button);
    QTest::newRow("close") << "閉じる" << int(QAccessible::Button);
    QTest::newRow("window menu") << "ウィンドウメニュー" << int(QAccessible::ButtonMenu);
    QTest::newRow("track list header") << "№ ﾀｲﾑ" << int(QAccessible::Grouping);
    QTest::newRow("result list header") << "合計ﾀｲﾑ 選曲№" << int(QAccessible::Grouping);
    QTest::newRow("a header section") << "選曲№" << int(QAccessible::ColumnHeader);
}

void tst_Accessibility::controls()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    // The name is passed to QVERIFY2 so a failing row tells which control was not found.
    QAccessibleInterface* node = findByName(name);
    QVERIFY2(node, qPrintable(name));
    QCOMPARE(int(node->role()), role);
    // The node must also be visible and have a valid rectangle, so a control that exists in the
    // tree but is hidden or placed nowhere fails.
    QVERIFY(!node->state().invisible);
    QVERIFY(node->rect().isValid());
}

void tst_Accessibility::listRows()
{
    // Two tracks give the table two rows; cell (1, 0) is the second track, 4 minutes and 5
    // seconds, shown zero-padded as 04:05.
    f->enterTrack("3", "20");
    f->enterTrack("4", "5");
    QAccessibleInterface* list = findByName("曲リスト");
    QVERIFY(list);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("№ 2 ﾀｲﾑ 04:05"));
}

// A screen reader can select a row without moving the focus: the minutes
// field keeps it, so only ListBox1Click itself selects the loaded minutes.
void tst_Accessibility::trackRowSelectedFromTheFieldLoadsItForRetyping()
{
    f->enterTrack("3", "20");
    f->enterTrack("4", "5");
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(Form1->ListBox1)->tableInterface();
    // The row is selected through the table interface, not with a click, so no focus change
    // happens on the way.
    QVERIFY(table->selectRow(1));
    QCOMPARE(Form1->ListBox1->ItemIndex(), 1);
    // Minutes and seconds are concatenated, so "0405" means "04" and "05" were loaded.
    QCOMPARE(Form1->Memo1->Text() + Form1->Memo2->Text(), QStringLiteral("0405"));
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QCOMPARE(Form1->Memo1->textCursor().selectedText(), QStringLiteral("04"));
}

void tst_Accessibility::chooserAsComboBox()
{
    f->enterTrack("3", "20");
    f->enterTrack("4", "5");
    FormFixture::pressChooser();
    // Item 1 of the two items is "2", which becomes the face and, with it, part of the chooser's
    // name.
    FormFixture::clickItem(1);
    // Named with the number on its face, wherever a screen reader reads it
    QAccessibleInterface* chooser = findByName("選曲数 2");
    QVERIFY(chooser);
    QCOMPARE(chooser->role(), QAccessible::ComboBox);
    QCOMPARE(chooser->text(QAccessible::Value), QStringLiteral("2"));
    // Read as the text of a combo box, which is what a screen reader reads
    QAccessibleTextInterface* face = chooser->textInterface();
    QVERIFY(face);
    QCOMPARE(face->text(0, face->characterCount()), QStringLiteral("2"));
    // The combo box has exactly one child, the list of items, with a row per track count: "1" and
    // "2".
    QCOMPARE(chooser->childCount(), 1);
    QAccessibleInterface* items = chooser->child(0);
    QCOMPARE(items->role(), QAccessible::List);
    QCOMPARE(items->tableInterface()->rowCount(), 2);
    QCOMPARE(items->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("1"));

    // Opening through the accessible action must really drop the list down and report the combo
    // box as expanded.
    chooser->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(Form1->FlatComboBox1->DroppedDown());
    QVERIFY(chooser->state().expanded);
    QCOMPARE(items->text(QAccessible::Name), QStringLiteral("選曲数 2"));
    // Closes the list directly so the fixture is torn down with nothing dropped down.
    Form1->FlatComboBox1->DropDownWindow()->close();
}

void tst_Accessibility::frameButtons()
{
    QAccessibleInterface* maximize = findByName("最大化");
    // The maximize button is disabled and offers no action at all, so a screen reader cannot
    // trigger it.
    QVERIFY(maximize->state().disabled);
    QVERIFY(maximize->actionInterface()->actionNames().isEmpty());
    QAccessibleInterface* close = findByName("閉じる");
    // The centre of the accessible rectangle must hit-test as the close button, so the rectangle
    // lies where the button is.
    QCOMPARE(Form1->NonClientHitTest(close->rect().center()), HTCLOSE);
    close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!Form1->isVisible());
}

void tst_Accessibility::storesNotExposed()
{
    f->enterTrack("3", "20");
    // The two group boxes are found by name, so the tree is not empty at this point.
    QVERIFY(findByName("入力(mm:ss)"));
    QVERIFY(findByName("出力"));
    // After a track is entered the stores hold data, yet no node in the whole tree is backed by
    // ListBox2 or ListBox3.
    for (QAccessibleInterface* node : tree(QAccessible::queryAccessibleInterface(Form1))) {
        QVERIFY(node->object() != Form1->ListBox2);
        QVERIFY(node->object() != Form1->ListBox3);
    }
}

void tst_Accessibility::headersUnclickableButNotUnavailable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ofResults");
    QTest::newRow("track list header") << "№ ﾀｲﾑ" << false;
    QTest::newRow("result list header") << "合計ﾀｲﾑ 選曲№" << true;
}

void tst_Accessibility::headersUnclickableButNotUnavailable()
{
    QFETCH(QString, name);
    QFETCH(bool, ofResults);
    // The header widget itself is disabled, while its accessible state must still not read as
    // unavailable.
    QVERIFY(!(ofResults ? Form1->HeaderControl2 : Form1->HeaderControl1)->isEnabled());
    QAccessibleInterface* node = findByName(name);
    QVERIFY(node);
    QVERIFY(!node->state().disabled);
}

// What the window announces is a child of the window, and the window's own:
// it goes when the window goes.
void tst_Accessibility::notificationIsAChildOfTheWindowAndGoesWithIt()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1);
    // Searches the window's direct children on each call and returns the first with the
    // Notification role, or nullptr.
    const auto notification = [window]() -> QAccessibleInterface* {
        for (int i = 0; i < window->childCount(); ++i)
            if (QAccessibleInterface* child = window->child(i); child && child->role() == QAccessible::Notification)
                return child;
        return nullptr;
    };
    // The notification exists before anything is announced, but is invisible.
    QVERIFY(notification());
    QVERIFY(notification()->state().invisible);
    f->enterTrack("3", "20");
    (void)QTest::qWaitFor([&] { return !notification()->text(QAccessible::Name).isEmpty(); });
    QCOMPARE(notification()->text(QAccessible::Name), QStringLiteral("追加、№ 1 ﾀｲﾑ 03:20"));
    QAccessibleInterface* shown = notification();
    QVERIFY(!shown->state().invisible);
    // The parent link holds both ways: the window lists the notification among its children at the
    // index it reports.
    QCOMPARE(shown->parent(), window);
    QCOMPARE(window->child(window->indexOfChild(shown)), shown);
    QCOMPARE(shown->window(), Form1->windowHandle());
    // The id is taken while the window exists; once the fixture is reset it no longer resolves, so
    // the notification went with the window.
    const QAccessible::Id id = QAccessible::uniqueId(shown);
    f.reset();
    QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
