// Typing a time into a list of rows that begin with ascending totals.
#include "support/DialogRecorder.h"
#include "support/ReferenceSearch.h"
#include "support/TestForm.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/ListBox.h"
#include "vcl/controls/TypedTime.h"

#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<int>)

namespace {

QString listingRow(int seconds, const QString& tracks)
{
    return QStringLiteral("  ") + totalText(seconds) + QStringLiteral("   ") + tracks;
}

// A shown list of result rows: totals every 30 seconds from 0:30 to 2:00:00,
// each twice (a tie), with OnClick noting the selected row.
struct TotalsList {
    TestForm form;
    TListBox* list = new TListBox(form.Client());
    QList<int> clicks;

    TotalsList()
    {
        list->SetBounds(8, 8, 298, 204);
        list->JumpToTypedTime = true;
        for (int seconds = 30; seconds <= 7200; seconds += 30) {
            list->Items->Add(listingRow(seconds, QStringLiteral("1,2")));
            list->Items->Add(listingRow(seconds, QStringLiteral("3,4")));
        }
        list->OnClick = [this](TObject*) { clicks << list->ItemIndex(); };
    }
    bool show()
    {
        if (!form.showAndWait(true))
            return false;
        list->SetFocus();
        return list->hasFocus();
    }
    // The keys' timestamps, in milliseconds: the next key's, and the last one's.
    quint64 clock = 1000;
    quint64 lastKey = 0;
    // The next key comes this long after the last one.
    void after(int milliseconds) { clock = lastKey + quint64(milliseconds); }
    void key(Qt::Key code, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, code, modifiers, text);
            event.setTimestamp(clock);
            QCoreApplication::sendEvent(list, &event);
        }
        lastKey = clock;
        clock += 150;
    }
    // As a US keyboard types them, a key every 150 ms: ":" with Shift held,
    // which is pressed and released around it.
    void type(const QString& keys)
    {
        for (const QChar c : keys) {
            if (c == u':') {
                key(Qt::Key_Shift, {});
                key(Qt::Key_Colon, QStringLiteral(":"), Qt::ShiftModifier);
            } else if (c == u'\b') {
                key(Qt::Key_Backspace, QStringLiteral("\b"));
            } else {
                key(Qt::Key(c.unicode()), QString(c));
            }
        }
    }
    // The row holding the second of the two rows of a total.
    static int lastRowOf(int seconds) { return 2 * (seconds / 30 - 1) + 1; }
};

} // namespace

class tst_TypedTime : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application->Initialize(); }

    void readTypedTime_data();
    void readTypedTime();
    void fittingRow_data();
    void fittingRow();
    void typingJumps_data();
    void typingJumps();
    void aPauseStartsANewTime();
    void aRelaxedPaceKeepsOneTime();
    void belowEveryTotalBeepsAndKeepsTheSelection_data();
    void belowEveryTotalBeepsAndKeepsTheSelection();
    void otherKeysKeepTheirWork();
    void shiftAloneKeepsTheUsersRow();
    void inputModeKeysKeepATime_data();
    void inputModeKeysKeepATime();
    void offUnlessAsked();
};

void tst_TypedTime::readTypedTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<int>>("seconds");
    QTest::newRow("minutes") << "74" << std::optional<int>(74 * 60);
    QTest::newRow("minutes and seconds") << "62:15" << std::optional<int>(62 * 60 + 15);
    QTest::newRow("hours, minutes and seconds") << "1:05:30" << std::optional<int>(3600 + 5 * 60 + 30);
    QTest::newRow("a field still empty") << "74:" << std::optional<int>(74 * 60);
    QTest::newRow("one-digit seconds, still typing") << "1:5" << std::optional<int>(65);
    QTest::newRow("zero") << "0" << std::optional<int>(0);
    QTest::newRow("seconds above 59") << "5:60" << std::optional<int>();
    QTest::newRow("three-digit seconds") << "5:123" << std::optional<int>();
    QTest::newRow("four fields") << "1:2:3:4" << std::optional<int>();
    QTest::newRow("no leading field") << ":5" << std::optional<int>();
    QTest::newRow("nothing") << "" << std::optional<int>();
}

void tst_TypedTime::readTypedTime()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<int>, seconds);
    QCOMPARE(ReadTypedTime(typed), seconds);
}

void tst_TypedTime::fittingRow_data()
{
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("row");
    const QStringList totals {"00:06:19", "00:07:04", "00:07:04", "00:07:25", "01:14:00"};
    QTest::newRow("exact total present") << totals << 7 * 60 + 25 << 3;
    QTest::newRow("between two totals") << totals << 7 * 60 << 0;
    QTest::newRow("below the first") << totals << 5 * 60 << -1;
    QTest::newRow("above the last") << totals << 99 * 60 << 4;
    QTest::newRow("ties: the last of them") << totals << 7 * 60 + 4 << 2;
    QTest::newRow("one row, below it") << QStringList {"00:06:19"} << 60 << -1;
    QTest::newRow("no rows") << QStringList {} << 60 << -1;
}

void tst_TypedTime::fittingRow()
{
    QFETCH(QStringList, totals);
    QFETCH(int, seconds);
    QFETCH(int, row);
    TStrings rows;
    for (const QString& total : totals)
        rows.Add(QStringLiteral("  ") + total + QStringLiteral("   1,2"));
    QCOMPARE(FittingRow(rows, seconds), row);
}

void tst_TypedTime::typingJumps_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("row");
    const auto lastRowOf = TotalsList::lastRowOf;
    QTest::newRow("74 is 01:14:00") << "74" << lastRowOf(74 * 60);
    QTest::newRow("62:15 is 01:02:15, between totals") << "62:15" << lastRowOf(62 * 60);
    QTest::newRow("1:05:30") << "1:05:30" << lastRowOf(3600 + 5 * 60 + 30);
    QTest::newRow("Backspace takes back a digit") << "745\b" << lastRowOf(74 * 60);
    QTest::newRow("the first total exactly") << "0:30" << 1;
    QTest::newRow("above the last total: the last row") << "500" << lastRowOf(7200);
}

void tst_TypedTime::typingJumps()
{
    QFETCH(QString, keys);
    QFETCH(int, row);
    TotalsList f;
    QVERIFY(f.show());
    f.type(keys);
    QCOMPARE(f.list->ItemIndex(), row);
    QVERIFY(!f.clicks.isEmpty());
    QCOMPARE(f.clicks.last(), row);
    // Shown with rows above and below it, where the list has them
    const QRect shown = f.list->visualRect(f.list->Items->index(row));
    const int above = std::min(3, row), below = std::min(3, f.list->Items->Count() - 1 - row);
    QVERIFY(shown.top() - above * shown.height() >= 0);
    QVERIFY(shown.bottom() + below * shown.height() < f.list->viewport()->height());
}

void tst_TypedTime::aPauseStartsANewTime()
{
    TotalsList f;
    QVERIFY(f.show());
    f.type("7");
    f.after(TTypedTime::Pause() + 1);
    f.type("4");
    QCOMPARE(f.list->ItemIndex(), TotalsList::lastRowOf(4 * 60));
}

// A person reading digits off a sheet: "1", a glance, "2" is twelve minutes.
void tst_TypedTime::aRelaxedPaceKeepsOneTime()
{
    QVERIFY(TTypedTime::Pause() >= 1000);
    TotalsList f;
    QVERIFY(f.show());
    f.type("1");
    f.after(TTypedTime::Pause());
    f.type("2");
    QCOMPARE(f.list->ItemIndex(), TotalsList::lastRowOf(12 * 60));
}

void tst_TypedTime::belowEveryTotalBeepsAndKeepsTheSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::newRow("a row selected") << 40;
    QTest::newRow("nothing selected") << -1;
}

// No set fits: selecting the first, which does not fit either, would
// mislead; the beep says so once the time is typed, and the list tells the
// program which time it was.
void tst_TypedTime::belowEveryTotalBeepsAndKeepsTheSelection()
{
    QFETCH(int, selected);
    DialogRecorder heard;
    TotalsList f;
    QStringList fitNothing;
    f.list->OnTypedTimeFitsNothing = [&fitNothing](TObject*, const QString& typed) { fitNothing << typed; };
    QVERIFY(f.show());
    f.list->SetItemIndex(selected);
    f.type("0:2");
    QCOMPARE(f.list->ItemIndex(), selected);
    QVERIFY(f.clicks.isEmpty());
    QCOMPARE(heard.events, QStringList());
    QCOMPARE(fitNothing, QStringList());
    (void)QTest::qWaitFor([&] { return !heard.events.isEmpty(); });
    QCOMPARE(heard.events, QStringList {"beep"});
    QCOMPARE(fitNothing, QStringList {"0:2"});
    QCOMPARE(f.list->ItemIndex(), selected);
}

void tst_TypedTime::otherKeysKeepTheirWork()
{
    TotalsList f;
    QVERIFY(f.show());
    f.type("7");
    QTest::keyClick(f.list, Qt::Key_Down);
    QCOMPARE(f.list->ItemIndex(), TotalsList::lastRowOf(7 * 60) + 1);
    // The arrow ended the time: what is typed now is a new one
    f.type("4");
    QCOMPARE(f.list->ItemIndex(), TotalsList::lastRowOf(4 * 60));
    QTest::keyClick(f.list, Qt::Key_End);
    QCOMPARE(f.list->ItemIndex(), f.list->Items->Count() - 1);
    QTest::keyClick(f.list, Qt::Key_Home);
    QCOMPARE(f.list->ItemIndex(), 0);
}

// Shift pressed for the next time's colon must not take the selection back
// to where the last time put it.
void tst_TypedTime::shiftAloneKeepsTheUsersRow()
{
    TotalsList f;
    QVERIFY(f.show());
    f.type("7");
    QCOMPARE(f.list->ItemIndex(), TotalsList::lastRowOf(7 * 60));
    const int chosen = TotalsList::lastRowOf(7 * 60) + 3;
    const QRect row = f.list->visualRect(f.list->Items->index(chosen));
    QVERIFY(f.list->viewport()->rect().contains(row));
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(f.list->ItemIndex(), chosen);
    QTest::keyPress(f.list, Qt::Key_Shift);
    QTest::keyRelease(f.list, Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(f.list->ItemIndex(), chosen);
}

void tst_TypedTime::inputModeKeysKeepATime_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Hankaku/Zenkaku") << int(Qt::Key_Zenkaku_Hankaku);
    QTest::newRow("Henkan") << int(Qt::Key_Henkan);
    QTest::newRow("Muhenkan") << int(Qt::Key_Muhenkan);
    QTest::newRow("Hiragana/Katakana") << int(Qt::Key_Hiragana_Katakana);
    QTest::newRow("Eisu") << int(Qt::Key_Eisu_toggle);
}

// A Japanese user switching the input method in the middle of a time: the
// list takes no input method, so the key reaches it, and must not end the time.
void tst_TypedTime::inputModeKeysKeepATime()
{
    QFETCH(int, key);
    TotalsList f;
    QVERIFY(f.show());
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(f.list, &query);
    QVERIFY(!query.value(Qt::ImEnabled).toBool());

    f.type("6");
    // Sent as the desktop sends it: QTest cannot click a key without a text.
    QTest::sendKeyEvent(QTest::Press, f.list, Qt::Key(key), QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, f.list, Qt::Key(key), QString(), Qt::NoModifier);
    f.type("2:15");
    QCOMPARE(f.list->ItemIndex(), TotalsList::lastRowOf(62 * 60));
}

void tst_TypedTime::offUnlessAsked()
{
    TotalsList f;
    f.list->JumpToTypedTime = false;
    QVERIFY(f.show());
    f.type("74");
    QCOMPARE(f.list->ItemIndex(), -1);
}

QTEST_MAIN(tst_TypedTime)
#include "tst_typedtime.moc"
