// The numbered track list: rows, chooser items, loading, replacing, deleting.
#include "support/FormFixture.h"
#include "vcl/accessibility/Accessibility.h"
#include "vcl/controls/Application.h"

#include <QAccessible>
#include <QTest>

// init and cleanup give every test its own fresh FormFixture. Accessibility is installed once so
// that ListBox1 offers a table interface to assistive technology.
class tst_TrackList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Application->Initialize();
        InstallAccessibility();
    }
    void init();
    void cleanup();
    void rowsAndChooserItems();
    void twoDigitNumbersHaveNoLeadingBlank();
    void selectingLoadsTheTrack();
    void selectingForAScreenReaderLoadsTheTrack_data();
    void selectingForAScreenReaderLoadsTheTrack();
    void replacingKeepsNumbers();
    void deleteTwiceRemovesTheSelectedTrack();
    void removingTheOnlyTrack();
    void deleteKey_data();
    void deleteKey();
    void noTrackChangesUnseen_data();
    void noTrackChangesUnseen();

private:
    std::unique_ptr<FormFixture> f;
    void enterThree();
};

void tst_TrackList::init()
{
    f = std::make_unique<FormFixture>();
}

void tst_TrackList::cleanup()
{
    f.reset();
}

// Enters three tracks, 03:20, 04:05 and 12:00, which most tests build on.
void tst_TrackList::enterThree()
{
    f->enterTrack("3", "20");
    f->enterTrack("4", "5");
    f->enterTrack("12", "0");
}

// Entering a track adds a numbered row to ListBox1 and its number to the FlatComboBox1 chooser. No
// row is selected afterwards.
void tst_TrackList::rowsAndChooserItems()
{
    enterThree();
    QCOMPARE(FormFixture::items(Form1->ListBox1->Items), (QStringList {" 1 _ 03:20", " 2 _ 04:05", " 3 _ 12:00"}));
    QCOMPARE(FormFixture::items(Form1->FlatComboBox1->Items), (QStringList {"1", "2", "3"}));
    QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
}

// Minutes equal the track number here, so row 9 reads " 9 _ 09:00". From 10 on the number fills
// both places and has no leading blank.
void tst_TrackList::twoDigitNumbersHaveNoLeadingBlank()
{
    for (int t = 1; t <= 12; ++t)
        f->enterTrack(QString::number(t), "0");
    QCOMPARE(Form1->ListBox1->Items->Strings(8), QStringLiteral(" 9 _ 09:00"));
    QCOMPARE(Form1->ListBox1->Items->Strings(9), QStringLiteral("10 _ 10:00"));
    QCOMPARE(Form1->ListBox1->Items->Strings(11), QStringLiteral("12 _ 12:00"));
    QCOMPARE(Form1->FlatComboBox1->Items->Strings(11), QStringLiteral("12"));
}

// Clicking a row loads its time into the fields, each padded to two digits. It also focuses Memo1
// with the minutes selected and clears any selection in the result list ListBox4.
void tst_TrackList::selectingLoadsTheTrack()
{
    enterThree();
    // A result row is added and selected so that clearing its selection can be checked.
    Form1->ListBox4->Items->Add("  00:07:25   1,2");
    Form1->ListBox4->SetItemIndex(0);

    FormFixture::clickRow(Form1->ListBox1, 1);

    QCOMPARE(Form1->Memo1->Text(), QStringLiteral("04"));
    QCOMPARE(Form1->Memo2->Text(), QStringLiteral("05"));
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QCOMPARE(Form1->Memo1->textCursor().selectedText(), QStringLiteral("04"));
    QCOMPARE(Form1->ListBox1->ItemIndex(), 1);
    QCOMPARE(Form1->ListBox4->ItemIndex(), -1);
}

void tst_TrackList::selectingForAScreenReaderLoadsTheTrack_data()
{
    QTest::addColumn<bool>("byAction");
    QTest::newRow("the row's toggle action") << true;
    QTest::newRow("the list's row selection") << false;
}

void tst_TrackList::selectingForAScreenReaderLoadsTheTrack()
{
    // Assistive technology selects for the user: the selected track's time
    // must be in the fields, or the next time entered replaces it unseen.
    QFETCH(bool, byAction);
    enterThree();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Form1->ListBox1);
    QVERIFY(list && list->tableInterface());

    // The two data rows cover two routes to a selection: the row's own toggle action, or selectRow
    // on the list's table interface.
    if (byAction)
        list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    else
        QVERIFY(list->tableInterface()->selectRow(1));

    QCOMPARE(Form1->ListBox1->ItemIndex(), 1);
    QCOMPARE(Form1->Memo1->Text(), QStringLiteral("04"));
    QCOMPARE(Form1->Memo2->Text(), QStringLiteral("05"));
}

// Typing "9" replaces the selected "04". Enter in both fields then overwrites slot 2 in place, the
// numbers 1 to 3 stay the same, and the row selection is cleared.
void tst_TrackList::replacingKeepsNumbers()
{
    enterThree();
    FormFixture::clickRow(Form1->ListBox1, 1);

    // Typing over the selected minutes, then the seconds field
    FormFixture::type(Form1->Memo1, "9");
    FormFixture::press(Form1->Memo1, Qt::Key_Return);
    FormFixture::type(Form1->Memo2, "59");
    FormFixture::press(Form1->Memo2, Qt::Key_Return);

    QCOMPARE(FormFixture::items(Form1->ListBox2->Items), (QStringList {"00:03:20", "00:09:59", "00:12:00"}));
    QCOMPARE(FormFixture::items(Form1->ListBox1->Items), (QStringList {" 1 _ 03:20", " 2 _ 09:59", " 3 _ 12:00"}));
    QCOMPARE(FormFixture::items(Form1->FlatComboBox1->Items), (QStringList {"1", "2", "3"}));
    QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
}

// The first Delete goes to the field, where the minutes are selected, and removes them. Only the
// second Delete, with the minutes field empty, removes the track and renumbers the rows that
// follow.
void tst_TrackList::deleteTwiceRemovesTheSelectedTrack()
{
    enterThree();
    FormFixture::clickRow(Form1->ListBox1, 1);

    // The first Delete removes the selected minutes text, the second the track
    FormFixture::press(Form1->Memo1, Qt::Key_Delete);
    QCOMPARE(Form1->Memo1->Text(), QString());
    QCOMPARE(Form1->ListBox2->Items->Count(), 3);
    FormFixture::press(Form1->Memo1, Qt::Key_Delete);

    QCOMPARE(FormFixture::items(Form1->ListBox2->Items), (QStringList {"00:03:20", "00:12:00"}));
    QCOMPARE(FormFixture::items(Form1->ListBox1->Items), (QStringList {" 1 _ 03:20", " 2 _ 12:00"}));
    QCOMPARE(FormFixture::items(Form1->FlatComboBox1->Items), (QStringList {"1", "2"}));
    QCOMPARE(Form1->Memo1->Text(), QString());
    QCOMPARE(Form1->Memo2->Text(), QString());
    QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
}

// Backspace empties the minutes in place of a first Delete. A single Delete then removes the
// track, because removal depends on the empty field and not on an earlier Delete.
void tst_TrackList::removingTheOnlyTrack()
{
    f->enterTrack("1", "1");
    FormFixture::clickRow(Form1->ListBox1, 0);
    FormFixture::press(Form1->Memo1, Qt::Key_Backspace);
    FormFixture::press(Form1->Memo1, Qt::Key_Delete);
    QCOMPARE(Form1->ListBox2->Items->Count(), 0);
    QCOMPARE(Form1->ListBox1->Items->Count(), 0);
    QCOMPARE(Form1->FlatComboBox1->Items->Count(), 0);
}

// These rows fix the rules for Delete in Memo1. If both fields hold text, Delete acts as the
// field's own delete. With empty seconds and no row selected, both fields are emptied and no track
// is removed. With empty minutes and a row selected, that row's track is removed. Holding Shift
// makes no difference; row 0 then removes "00:03:20".
void tst_TrackList::deleteKey_data()
{
    QTest::addColumn<int>("selectRow");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("tracksAfter");
    QTest::addColumn<QString>("minutesAfter");
    QTest::addColumn<QString>("secondsAfter");
    const QStringList all {"00:03:20", "00:04:05", "00:12:00"};
    // The caret stands at the start of the minutes, so the field's own Delete removes its first character
    QTest::newRow("both fields hold text: the field's own delete")
        << 1 << "45" << "30" << int(Qt::NoModifier) << all << "5" << "30";
    QTest::newRow("seconds empty, no row: fields emptied, tracks kept")
        << -1 << "45" << "" << int(Qt::NoModifier) << all << "" << "";
    QTest::newRow("minutes empty, row 3 selected: track 3 removed")
        << 2 << "" << "30" << int(Qt::NoModifier) << QStringList {"00:03:20", "00:04:05"} << "" << "";
    QTest::newRow("shift held: the same")
        << 0 << "" << "30" << int(Qt::ShiftModifier) << QStringList {"00:04:05", "00:12:00"} << "" << "";
}

void tst_TrackList::deleteKey()
{
    QFETCH(int, selectRow);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(int, modifiers);
    QFETCH(QStringList, tracksAfter);
    QFETCH(QString, minutesAfter);
    QFETCH(QString, secondsAfter);
    enterThree();
    if (selectRow >= 0)
        FormFixture::clickRow(Form1->ListBox1, selectRow);
    Form1->Memo1->SetText(minutes);
    Form1->Memo2->SetText(seconds);
    // The caret is placed at the start, so the field's own Delete removes the first character:
    // "45" becomes "5".
    Form1->Memo1->moveCursor(QTextCursor::Start);

    // The modifiers are stored as an int in the data table and are cast back here.
    FormFixture::press(Form1->Memo1, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(FormFixture::items(Form1->ListBox2->Items), tracksAfter);
    QCOMPARE(Form1->ListBox1->Items->Count(), tracksAfter.size());
    QCOMPARE(Form1->Memo1->Text(), minutesAfter);
    QCOMPARE(Form1->Memo2->Text(), secondsAfter);
}

// A right or middle press does not select a row, so the next time is appended. Ctrl+click on the
// row already loaded, and a press below the rows, both keep row 2 selected, so the next time
// replaces it.
void tst_TrackList::noTrackChangesUnseen_data()
{
    // Mouse actions on the track list after row 2 was loaded (or not), and
    // what the next time entered must then do: replace the loaded track or
    // add a new one, never replace a track whose time was not shown.
    QTest::addColumn<bool>("loadRow2");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("onRow2");
    QTest::addColumn<QStringList>("store");
    const QStringList appended {"00:03:20", "00:04:05", "00:12:00", "00:09:59"};
    const QStringList replaced {"00:03:20", "00:09:59", "00:12:00"};
    const Qt::KeyboardModifiers none;
    QTest::newRow("right press on a row") << false << Qt::RightButton << none << true << appended;
    QTest::newRow("middle press on a row") << false << Qt::MiddleButton << none << true << appended;
    QTest::newRow("Ctrl+click on the loaded row")
        << true << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << true << replaced;
    QTest::newRow("press below the rows") << true << Qt::LeftButton << none << false << replaced;
}

void tst_TrackList::noTrackChangesUnseen()
{
    QFETCH(bool, loadRow2);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, onRow2);
    QFETCH(QStringList, store);
    enterThree();
    TListBox* list = Form1->ListBox1;
    if (loadRow2)
        FormFixture::clickRow(list, 1);
    // The click lands at the centre of row 2 or, otherwise, at a fixed point below the three rows.
    const QPoint at = onRow2 ? list->visualRect(list->Items->index(1)).center() : QPoint(10, 12 * 3 + 40);
    QTest::mouseClick(list->viewport(), button, modifiers, at);

    // The minutes field is refocused and emptied so the entry types into a blank field, whatever
    // the click left behind.
    Form1->Memo1->SetFocus();
    Form1->Memo1->Clear();
    f->enterTrack("9", "59");
    QCOMPARE(FormFixture::items(Form1->ListBox2->Items), store);
    // Neither replacing nor appending should show any dialog.
    QCOMPARE(f->dialogs.events, QStringList {});
}

QTEST_MAIN(tst_TrackList)
#include "tst_tracklist.moc"
