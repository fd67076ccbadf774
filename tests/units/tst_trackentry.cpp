// Entering a track: Enter in the minutes field, then in the seconds field.
#include "support/FormFixture.h"
#include "vcl/controls/Application.h"

#include <QInputMethodEvent>
#include <QTest>

// Each test builds its own FormFixture on the stack, so every case starts from a fresh form and
// its dialog log starts empty. Application is initialized once for the whole run. Expected dialogs
// show up in f.dialogs.events as "beep", "message: …" or "error: …", in the order they happened.
class tst_TrackEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application->Initialize(); }
    void storesTrackTime_data();
    void storesTrackTime();
    void minutesEnter_data();
    void minutesEnter();
    void secondsEnterRefuses_data();
    void secondsEnterRefuses();
    void conversionErrorsChangeNothing_data();
    void conversionErrorsChangeNothing();
    void seventeenTrackLimit();
    void replacingIsAllowedAtTheLimit();
    void enterNeverReachesTheText();
    void otherKeysPassThrough();
    void pastedBlankBeforeMinutes();
    void inputMethodTextEntersATrack_data();
    void inputMethodTextEntersATrack();
};

// Stored times are padded to hours:minutes:seconds with two digits each, so "7" and "5" become
// "00:07:05". Leading zeros typed by the user are kept as they are, so "04" and "05" give the same
// result.
void tst_TrackEntry::storesTrackTime_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("stored");
    QTest::newRow("single digits") << "7" << "5" << "00:07:05";
    QTest::newRow("zero") << "0" << "0" << "00:00:00";
    QTest::newRow("largest") << "59" << "59" << "00:59:59";
    QTest::newRow("leading zeros") << "04" << "05" << "00:04:05";
}

// The normal path takes two Enters. The first Enter, in Memo1, only moves the focus to Memo2. The
// second, in Memo2, stores the time in ListBox2, empties both fields and sends the focus back to
// Memo1 for the next track. No dialog is shown at any point.
void tst_TrackEntry::storesTrackTime()
{
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, stored);
    FormFixture f;

    // Given the minutes typed, Enter moves to the seconds field
    FormFixture::type(Form1->Memo1, minutes);
    FormFixture::press(Form1->Memo1, Qt::Key_Return);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo2);

    // When the seconds are typed and entered
    FormFixture::type(Form1->Memo2, seconds);
    FormFixture::press(Form1->Memo2, Qt::Key_Return);

    // Then the track is stored and the fields are ready for the next one
    QCOMPARE(FormFixture::items(Form1->ListBox2->Items), QStringList {stored});
    QCOMPARE(Form1->Memo1->Text(), QString());
    QCOMPARE(Form1->Memo2->Text(), QString());
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QVERIFY(f.dialogs.events.isEmpty());
}

// The accepted range is 0 to 59. The rows test both ends: 0 and 59 are accepted, and 60 is the
// first refused value. An empty field is refused with the same range message.
void tst_TrackEntry::minutesEnter_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("60") << "60" << false;
    QTest::newRow("99") << "99" << false;
    QTest::newRow("59") << "59" << true;
    QTest::newRow("0") << "0" << true;
}

// A refused minutes value gives a beep and then a message, and the focus stays on Memo1. Once the
// box has closed, the whole text is selected, so the next digit typed replaces the bad value.
void tst_TrackEntry::minutesEnter()
{
    QFETCH(QString, minutes);
    QFETCH(bool, accepted);
    FormFixture f;
    FormFixture::type(Form1->Memo1, minutes);

    // While the box is open the minutes are not selected yet; afterwards they are
    bool selectedWhileOpen = true;
    // The hook runs while the message box is open and records whether the text was already
    // selected at that moment. This shows the selection is made only after the box closes.
    f.dialogs.whileOpen = [&] { selectedWhileOpen = Form1->Memo1->textCursor().hasSelection(); };
    FormFixture::press(Form1->Memo1, Qt::Key_Return);

    if (accepted) {
        QVERIFY(f.dialogs.events.isEmpty());
        QCOMPARE(Form1->ActiveControl(), Form1->Memo2);
        return;
    }
    QCOMPARE(f.dialogs.events, (QStringList {"beep", "message: 0から59までの数値を入力してください"}));
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    // An empty field cannot hold a selection, so the empty case is exempt from this check.
    QVERIFY(!selectedWhileOpen || minutes.isEmpty());
    QCOMPARE(Form1->Memo1->textCursor().selectedText(), minutes);
    QCOMPARE(Form1->Memo1->Text(), minutes);
}

// Enter in the seconds field checks the minutes first. In the "minutes empty" row the seconds "30"
// are valid, yet the focus goes back to Memo1. An empty field gets its own message, which differs
// from the range message.
void tst_TrackEntry::secondsEnterRefuses_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("minutes empty") << "" << "30" << "分を入力してください" << "Memo1" << "";
    QTest::newRow("minutes 60") << "60" << "30" << "0から59までの数値を入力してください" << "Memo1" << "60";
    QTest::newRow("seconds empty") << "5" << "" << "秒を入力してください" << "Memo2" << "";
    QTest::newRow("seconds 75") << "5" << "75" << "0から59までの数値を入力してください" << "Memo2" << "75";
}

void tst_TrackEntry::secondsEnterRefuses()
{
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, message);
    QFETCH(QString, focusAfter);
    QFETCH(QString, selectedAfter);
    FormFixture f;
    // Setting Memo1 directly skips the check that Enter in the minutes field would make. This
    // leaves the seconds-field Enter as the only place where the minutes are validated.
    Form1->Memo1->SetText(minutes);
    Form1->Memo2->SetFocus();
    FormFixture::type(Form1->Memo2, seconds);

    FormFixture::press(Form1->Memo2, Qt::Key_Return);

    QCOMPARE(f.dialogs.events, (QStringList {"beep", "message: " + message}));
    QCOMPARE(Form1->ActiveControl(), focusAfter == "Memo1" ? Form1->Memo1 : Form1->Memo2);
    const TMemo* focused = focusAfter == "Memo1" ? Form1->Memo1 : Form1->Memo2;
    QCOMPARE(focused->textCursor().selectedText(), selectedAfter);
    // A refusal stores nothing and leaves both fields exactly as they were typed.
    QCOMPARE(Form1->ListBox2->Items->Count(), 0);
    QCOMPARE(Form1->Memo1->Text(), minutes);
    QCOMPARE(Form1->Memo2->Text(), seconds);
}

// Every value here passes the range check but fails a later conversion, which is reported as an
// "error" event with no beep. The rows trace the order of the checks. With "5 " and "x", the
// minutes are named, so the minutes are converted before the seconds. With "-5", the sign passes
// as a number, and the failure then comes from the time text "00:3:-5" built from the two fields.
// With "$A", the error also comes from the time text, which shows the integer step accepted it.
void tst_TrackEntry::conversionErrorsChangeNothing_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("error");
    QTest::newRow("letter in minutes") << "a" << "5" << "'a' は整数ではありません.";
    QTest::newRow("minutes read first") << "5 " << "x" << "'5 ' は整数ではありません.";
    QTest::newRow("line break in seconds") << "5" << "5\n" << "'5\n' は整数ではありません.";
    QTest::newRow("sign passes the range check") << "3" << "-5" << "'00:3:-5' は時刻ではありません.";
    QTest::newRow("hexadecimal") << "$A" << "5" << "'00:$A:5' は時刻ではありません.";
}

void tst_TrackEntry::conversionErrorsChangeNothing()
{
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, error);
    FormFixture f;
    // A track is stored first so the test can show that a failed conversion leaves ListBox2,
    // ListBox1 and the FlatComboBox1 chooser untouched. That first track is stored as "00:01:00".
    f.enterTrack("1", "00");
    // Pasted text is not filtered, so the fields can hold any two characters
    Form1->Memo1->SetText(minutes);
    Form1->Memo2->SetText(seconds);
    Form1->Memo2->SetFocus();

    FormFixture::press(Form1->Memo2, Qt::Key_Return);

    QCOMPARE(f.dialogs.events, QStringList {"error: " + error});
    QCOMPARE(FormFixture::items(Form1->ListBox2->Items), QStringList {"00:01:00"});
    QCOMPARE(Form1->ListBox1->Items->Count(), 1);
    QCOMPARE(Form1->FlatComboBox1->Items->Count(), 1);
    QCOMPARE(Form1->Memo1->Text(), minutes);
    QCOMPARE(Form1->Memo2->Text(), seconds);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo2);
}

// Seventeen tracks are entered, with minutes 0 to 16 and 1 second each. An 18th track is refused
// with a beep and a message. Unlike a range refusal, the fields are still emptied and the focus
// goes back to Memo1.
void tst_TrackEntry::seventeenTrackLimit()
{
    FormFixture f;
    for (int t = 0; t < MaxTracks; ++t)
        f.enterTrack(QString::number(t), "1");
    const QStringList tracks = FormFixture::items(Form1->ListBox2->Items);
    QCOMPARE(tracks.size(), 17);
    QVERIFY(f.dialogs.events.isEmpty());

    f.enterTrack("30", "30");

    QCOMPARE(f.dialogs.events, (QStringList {"beep", "message: 入力できる曲数は17までです"}));
    QCOMPARE(FormFixture::items(Form1->ListBox2->Items), tracks);
    QCOMPARE(Form1->ListBox1->Items->Count(), 17);
    QCOMPARE(Form1->Memo1->Text(), QString());
    QCOMPARE(Form1->Memo2->Text(), QString());
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
}

// With the 17th row selected, entering a time replaces that track rather than adding one, so the
// limit does not apply. The check on row 15 ("00:15:01") shows that the neighbouring track is
// unchanged.
void tst_TrackEntry::replacingIsAllowedAtTheLimit()
{
    FormFixture f;
    for (int t = 0; t < MaxTracks; ++t)
        f.enterTrack(QString::number(t), "1");

    FormFixture::clickRow(Form1->ListBox1, 16);
    f.enterTrack("30", "30");

    QVERIFY(f.dialogs.events.isEmpty());
    QCOMPARE(Form1->ListBox2->Items->Count(), 17);
    QCOMPARE(Form1->ListBox2->Items->Strings(16), QStringLiteral("00:30:30"));
    QCOMPARE(Form1->ListBox2->Items->Strings(15), QStringLiteral("00:15:01"));
}

// "77" is out of range, so the first Enter is refused. The keypad Enter in the empty seconds field
// is refused as well. Neither key puts a line break into a field, and each refusal beeps once.
void tst_TrackEntry::enterNeverReachesTheText()
{
    FormFixture f;
    // Refused Enters are not consumed by the handlers; the fields drop them
    FormFixture::type(Form1->Memo1, "77");
    FormFixture::press(Form1->Memo1, Qt::Key_Return);
    Form1->Memo2->SetFocus();
    FormFixture::press(Form1->Memo2, Qt::Key_Enter);

    QCOMPARE(Form1->Memo1->Text(), QStringLiteral("77"));
    QCOMPARE(Form1->Memo2->Text(), QString());
    QCOMPARE(f.dialogs.events.count("beep"), 2);
}

// Keys other than Enter and Delete reach the field's own editing, so Backspace removes the last
// digit with no dialog.
void tst_TrackEntry::otherKeysPassThrough()
{
    FormFixture f;
    FormFixture::type(Form1->Memo1, "45");
    FormFixture::press(Form1->Memo1, Qt::Key_Backspace);
    QCOMPARE(Form1->Memo1->Text(), QStringLiteral("4"));
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QVERIFY(f.dialogs.events.isEmpty());
}

// Text pasted with a leading blank is still read as 5, so the track is stored as "00:05:09".
void tst_TrackEntry::pastedBlankBeforeMinutes()
{
    FormFixture f;
    Form1->Memo1->SetText(" 5");
    FormFixture::press(Form1->Memo1, Qt::Key_Return);
    FormFixture::type(Form1->Memo2, "9");
    FormFixture::press(Form1->Memo2, Qt::Key_Return);
    QCOMPARE(FormFixture::items(Form1->ListBox2->Items), QStringList {"00:05:09"});
}

namespace {

// What a Japanese input method sends a field: the keys composed, then committed.
void compose(TMemo* field, const QString& text)
{
    // The input method first sends the text as uncommitted composition, with no attributes, and
    // then commits the same text in a second event.
    QInputMethodEvent composing(text, {});
    QCoreApplication::sendEvent(field, &composing);
    QInputMethodEvent committing;
    committing.setCommitString(text);
    QCoreApplication::sendEvent(field, &committing);
}

} // namespace

// The rows in the track list read as the number right-aligned to two places, then " _ ", then
// mm:ss. Full-width digits count as digits and letters are dropped: "2b0" gives 20. Only the first
// two digits are kept: "205" also gives 20, and full-width "039" gives 03.
void tst_TrackEntry::inputMethodTextEntersATrack_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("row");
    QTest::newRow("full-width digits") << QStringLiteral("\uff13") << QStringLiteral("\uff12\uff10") << " 1 _ 03:20";
    QTest::newRow("a letter among them") << "3a" << "2b0" << " 1 _ 03:20";
    QTest::newRow("three digits") << QStringLiteral("\uff10\uff13\uff19") << "205" << " 1 _ 03:20";
    QTest::newRow("committed Enter") << QStringLiteral("\uff13\n") << QStringLiteral("\uff12\uff10\n") << " 1 _ 03:20";
}

// Whatever an input method commits into the fields is entered as typed keys
// are: the track is the one the digits give, with no message.
void tst_TrackEntry::inputMethodTextEntersATrack()
{
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, row);
    FormFixture f;

    compose(Form1->Memo1, minutes);
    // A commit that ends in a line break already acts as Enter. Pressing Return as well would send
    // a second Enter.
    if (!minutes.endsWith(u'\n'))
        FormFixture::press(Form1->Memo1, Qt::Key_Return);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo2);
    compose(Form1->Memo2, seconds);
    if (!seconds.endsWith(u'\n'))
        FormFixture::press(Form1->Memo2, Qt::Key_Return);

    QCOMPARE(FormFixture::items(Form1->ListBox1->Items), QStringList {row});
    QCOMPARE(Form1->Memo1->Text(), QString());
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QVERIFY(f.dialogs.events.isEmpty());
}

QTEST_MAIN(tst_TrackEntry)
#include "tst_trackentry.moc"
