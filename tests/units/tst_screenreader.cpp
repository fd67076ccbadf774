// What a screen reader hears: every row read with the captions of its
// figures, and the outcome of each action said once the program is idle.
#include "support/FormFixture.h"
#include "vcl/accessibility/Accessibility.h"
#include "vcl/controls/Application.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <functional>
#include <optional>

using Action = std::function<void(FormFixture&)>;
Q_DECLARE_METATYPE(Action)

namespace {

// What the program hands to assistive technology, in order: the texts of
// the notifications it shows, and the rows its lists say they stand on.
QStringList heard;
// The notification's name as a screen reader that keeps the names it has
// read knows it (Orca 48 does): read once, then told by each name change.
std::optional<QString> keptName;

void listen(QAccessibleEvent* event)
{
    QAccessibleInterface* source = event->accessibleInterface();
    const bool notification = source && source->role() == QAccessible::Notification;
    if (notification && event->type() == QAccessible::NameChanged)
        keptName = source->text(QAccessible::Name);
    else if (notification && event->type() == QAccessible::ObjectShow) {
        if (!keptName)
            keptName = source->text(QAccessible::Name);
        heard << *keptName;
    } else if (event->type() == QAccessible::Focus && event->child() >= 0 && qobject_cast<TListBox*>(event->object()))
        heard << "focus: " + source->text(QAccessible::Name); // the row's own interface
}

void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// 03:20, 04:05 and 02:59: picking 2 finds 06:19 (1 and 3), 07:04, 07:25.
// Tracks 4 to 17, when asked for, take 01:04 to 01:17.
void enterTracks(FormFixture& f, int count)
{
    const QList<std::pair<QString, QString>> first {{"3", "20"}, {"4", "5"}, {"2", "59"}};
    for (int track = 1; track <= count; ++track) {
        const auto [minutes, seconds] = track <= 3 ? first[track - 1] : std::pair {QStringLiteral("1"), QString::number(track)};
        f.enterTrack(minutes, seconds);
    }
}

void threeTracks(FormFixture& f)
{
    enterTracks(f, 3);
}

void pick(int number)
{
    FormFixture::pressChooser();
    FormFixture::clickItem(number - 1);
}

void pickTwo()
{
    pick(2);
}

} // namespace

class tst_ScreenReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsReadWithTheirCaptions_data();
    void rowsReadWithTheirCaptions();
    void outcomesSaid_data();
    void outcomesSaid();
    void aListSaysItsRowOnFocus_data();
    void aListSaysItsRowOnFocus();
    void aTypedTimeThatFitsNothingIsSaid();

private:
    std::unique_ptr<FormFixture> f;
};

void tst_ScreenReader::initTestCase()
{
    Application->Initialize();
    InstallAccessibility();
    // As when a screen reader is running: the desktop's bridge switches the
    // platform's accessibility on, which no public call does.
    QAccessible::installUpdateHandler(listen);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void tst_ScreenReader::init()
{
    f = std::make_unique<FormFixture>();
    QTest::qWait(0);
    heard.clear();
}

void tst_ScreenReader::cleanup()
{
    f.reset();
}

void tst_ScreenReader::rowsReadWithTheirCaptions_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<bool>("results");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("reading");
    QTest::newRow("a track") << 3 << false << 1 << "№ 2 ﾀｲﾑ 04:05";
    QTest::newRow("a two-digit track") << 12 << false << 11 << "№ 12 ﾀｲﾑ 02:59";
    QTest::newRow("the shortest set") << 3 << true << 0 << "合計ﾀｲﾑ 00:06:19 選曲№ 1,3";
    QTest::newRow("the longest set") << 3 << true << 2 << "合計ﾀｲﾑ 00:07:25 選曲№ 1,2";
}

void tst_ScreenReader::rowsReadWithTheirCaptions()
{
    QFETCH(int, tracks);
    QFETCH(bool, results);
    QFETCH(int, row);
    QFETCH(QString, reading);
    threeTracks(*f);
    for (int track = 4; track <= tracks; ++track)
        f->enterTrack("2", "59");
    if (results)
        pickTwo();
    TListBox* list = results ? Form1->ListBox4 : Form1->ListBox1;
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->cellAt(row, 0)->text(QAccessible::Name), reading);
}

void tst_ScreenReader::outcomesSaid_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<Action>("before");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("said");
    const Action nothing = [](FormFixture&) {};
    const Action selectTrack2 = [](FormFixture&) { FormFixture::clickRow(Form1->ListBox1, 1); };
    const Action deleteTwice = [](FormFixture&) {
        FormFixture::press(Form1->Memo1, Qt::Key_Delete);
        FormFixture::press(Form1->Memo1, Qt::Key_Delete);
    };

    QTest::newRow("a track added")
        << 3 << nothing << Action([](FormFixture& form) { form.enterTrack("5", "7"); }) << QStringList {"追加、№ 4 ﾀｲﾑ 05:07"};
    QTest::newRow("a track selected with the mouse")
        << 3 << nothing << selectTrack2 << QStringList {"focus: № 2 ﾀｲﾑ 04:05", "選択、№ 2 ﾀｲﾑ 04:05"};
    QTest::newRow("a track selected with the keyboard")
        << 3 << nothing << Action([](FormFixture&) { key(Qt::Key_F6), key(Qt::Key_Down); })
        << QStringList {"focus: № 1 ﾀｲﾑ 03:20", "選択、№ 1 ﾀｲﾑ 03:20"};
    QTest::newRow("a track replaced")
        << 3 << selectTrack2 << Action([](FormFixture& form) { form.enterTrack("6", "30"); }) << QStringList {"変更、№ 2 ﾀｲﾑ 06:30"};
    QTest::newRow("a track replaced by the same time")
        << 3 << selectTrack2 << Action([](FormFixture& form) { form.enterTrack("4", "5"); }) << QStringList {"変更、№ 2 ﾀｲﾑ 04:05"};
    QTest::newRow("a track removed") << 3 << selectTrack2 << deleteTwice << QStringList {"削除、№ 2 ﾀｲﾑ 04:05"};
    // Rows of equal times cannot tell which went; the handler knows.
    QTest::newRow("the first of two equal tracks removed")
        << 3 << Action([](FormFixture& form) {
               FormFixture::clickRow(Form1->ListBox1, 1);
               form.enterTrack("3", "20");
               FormFixture::clickRow(Form1->ListBox1, 0);
           })
        << deleteTwice << QStringList {"削除、№ 1 ﾀｲﾑ 03:20"};
    QTest::newRow("a one-track list entered with F6, Down")
        << 1 << nothing << Action([](FormFixture&) { key(Qt::Key_F6), key(Qt::Key_Down); })
        << QStringList {"focus: № 1 ﾀｲﾑ 03:20", "選択、№ 1 ﾀｲﾑ 03:20"};
    QTest::newRow("Delete with no track selected") << 3 << nothing << deleteTwice << QStringList {};
    QTest::newRow("a pick") << 3 << nothing << Action([](FormFixture&) { pickTwo(); })
                            << QStringList {"選曲数 2。3 件、1 件目 合計ﾀｲﾑ 00:06:19 選曲№ 1,3"};
    QTest::newRow("a pick of 1") << 3 << nothing << Action([](FormFixture&) { pick(1); })
                                 << QStringList {"選曲数 1。3 件、1 件目 合計ﾀｲﾑ 00:02:59 選曲№ 3"};
    QTest::newRow("a pick of 17")
        << 17 << nothing << Action([](FormFixture&) { pick(17); })
        << QStringList {"選曲数 17。1 件、1 件目 合計ﾀｲﾑ 00:26:51 選曲№ 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"};
    // The message box says it all; nothing is added, nor announced.
    QTest::newRow("an 18th track") << 17 << nothing << Action([](FormFixture& form) { form.enterTrack("5", "0"); })
                                   << QStringList {"beep", "message: 入力できる曲数は17までです"};
    QTest::newRow("a pick that finds nothing new")
        << 3 << Action([](FormFixture&) { pickTwo(); }) << Action([](FormFixture&) { pickTwo(); })
        << QStringList {"選曲数 2。3 件、1 件目 合計ﾀｲﾑ 00:06:19 選曲№ 1,3"};
    QTest::newRow("a result selected")
        << 3 << Action([](FormFixture&) { pickTwo(); })
        << Action([](FormFixture&) { FormFixture::clickRow(Form1->ListBox4, 2); })
        << QStringList {"focus: 合計ﾀｲﾑ 00:07:25 選曲№ 1,2"};
    QTest::newRow("a time typed into the result list")
        << 3 << Action([](FormFixture&) { pickTwo(); })
        << Action([](FormFixture&) {
               key(Qt::Key_F6), key(Qt::Key_F6);
               QTest::keyClicks(QApplication::focusWidget(), "7:10");
           })
        // On the way, the track list's first row, which what follows cuts short
        << QStringList {"focus: № 1 ﾀｲﾑ 03:20", "focus: 合計ﾀｲﾑ 00:06:19 選曲№ 1,3",
                        "focus: 合計ﾀｲﾑ 00:07:04 選曲№ 2,3"};
}

// Said once the action's handlers have all run, in one notification, after
// the rows the lists stand on; a message box and its beep come first.
void tst_ScreenReader::outcomesSaid()
{
    QFETCH(int, tracks);
    QFETCH(Action, before);
    QFETCH(Action, action);
    QFETCH(QStringList, said);
    enterTracks(*f, tracks);
    before(*f);
    QTest::qWait(0);
    heard.clear();
    f->dialogs.events.clear();

    action(*f);
    QTest::qWait(0);
    QCOMPARE((f->dialogs.events + heard).join(" | "), said.join(" | "));
}

void tst_ScreenReader::aListSaysItsRowOnFocus_data()
{
    QTest::addColumn<Action>("before");
    QTest::addColumn<int>("f6Presses");
    QTest::addColumn<QString>("said");
    const Action nothing = [](FormFixture&) {};
    QTest::newRow("the track list, entered first") << nothing << 1 << "focus: № 1 ﾀｲﾑ 03:20";
    QTest::newRow("the result list, entered first")
        << Action([](FormFixture&) { pickTwo(); }) << 2 << "focus: 合計ﾀｲﾑ 00:06:19 選曲№ 1,3";
    QTest::newRow("the result list, at its selected row")
        << Action([](FormFixture&) {
               pickTwo();
               FormFixture::clickRow(Form1->ListBox4, 2);
               key(Qt::Key_F6);
           })
        << 2 << "focus: 合計ﾀｲﾑ 00:07:25 選曲№ 1,2";
}

void tst_ScreenReader::aListSaysItsRowOnFocus()
{
    QFETCH(Action, before);
    QFETCH(int, f6Presses);
    QFETCH(QString, said);
    threeTracks(*f);
    before(*f);
    QCOMPARE(QApplication::focusWidget(), Form1->Memo1);
    for (int i = 0; i < f6Presses; ++i)
        key(Qt::Key_F6);
    QTest::qWait(0);
    heard.clear();
    // Said when the list has the focus, not on the way through the other
    key(Qt::Key_Tab);
    for (int i = 0; i < f6Presses; ++i)
        key(Qt::Key_F6);
    QTest::qWait(0);
    QCOMPARE(heard, QStringList {said});
}

// Beside the beep, as typing pauses; the selected set stays.
void tst_ScreenReader::aTypedTimeThatFitsNothingIsSaid()
{
    threeTracks(*f);
    pickTwo();
    FormFixture::clickRow(Form1->ListBox4, 2);
    QTest::qWait(0);
    heard.clear();
    QTest::keyClicks(Form1->ListBox4, "6:15");
    (void)QTest::qWaitFor([] { return !heard.isEmpty(); });
    QCOMPARE(heard, QStringList {"6:15 以内の組み合わせはありません"});
    QCOMPARE(Form1->ListBox4->ItemIndex(), 2);
}

QTEST_MAIN(tst_ScreenReader)
#include "tst_screenreader.moc"
