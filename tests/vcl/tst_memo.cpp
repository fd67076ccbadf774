/*
 * Tests TMemo's editing rules and key events: MaxLength limits typed and pasted text, Enter breaks
 * the line only with WantReturns, and ES_NUMBER makes the field refuse typed non-digits but not
 * pasted text and turn the input method off. Text an input method commits anyway must go through
 * OnKeyDown, OnKeyPress, the digit filter and the length limit like typed keys. Further tests
 * cover the order of key events, zeroing a key to consume it, an exception thrown from a handler,
 * the Japanese context menu and the offsets a screen reader passes through the accessibility
 * interface. MemoForm builds the shown field; its helpers type, paste in four ways and preset text
 * and selection, and traceKeys records both handlers in one list.
 */
#include "support/DialogRecorder.h"
#include "support/MenuTexts.h"
#include "support/TestForm.h"
#include "vcl/accessibility/Accessibility.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Memo.h"
#include "vcl/text/SysUtils.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace {

// Sends a key as a desktop delivers it, with the text the platform puts in
// the event (QTest leaves it empty for Delete and puts the letter for Ctrl+V).
void desktopKey(QWidget* widget, Qt::Key key, QChar text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Press and release carry the same text, so the field gets a key as a desktop sends it rather
    // than as QTest::keyClick builds it.
    QTest::sendKeyEvent(QTest::Press, widget, key, QString(text), modifiers);
    QTest::sendKeyEvent(QTest::Release, widget, key, QString(text), modifiers);
}

// Ctrl+V with the control character 0x16 as its text, as a desktop sends it;
// Ctrl+V with "v" as its text, as QTest sends it; paste() called directly; or
// the Paste entry of the field's context menu.
enum class Paste { DesktopShortcut, QTestShortcut, Call, ContextMenu };
// pasteNames must follow pasteWays in order, since rows look a name up by int(via).
const Paste pasteWays[] = {Paste::DesktopShortcut, Paste::QTestShortcut, Paste::Call, Paste::ContextMenu};
const char* const pasteNames[] = {"Ctrl+V", "Ctrl+V with text v", "paste()", "context menu"};

// A shown form with one field; the key handlers it installs note what they see.
struct MemoForm {
    TestForm form;
    TMemo* memo = new TMemo(form.Client());
    QStringList trace;

    MemoForm() { memo->SetBounds(10, 10, 60, 40); }
    void setNumbersOnly()
    {
        // Adds ES_NUMBER to the window style; the QVERIFY checks that NumbersOnly follows it, and
        // a failure there returns only from this helper.
        memo->SetWindowStyle(memo->WindowStyle() | ES_NUMBER);
        QVERIFY(memo->NumbersOnly());
    }
    bool show() { return form.showAndWait(); }
    void traceKeys()
    {
        // Each key-down entry holds the key code; each key-press entry holds the character's code
        // as a number.
        memo->OnKeyDown = [this](TObject*, Word& key, TShiftState) { trace << QStringLiteral("down %1").arg(key); };
        // The code as a number: Qt 6.11's arg() writes a char16_t as its character.
        memo->OnKeyPress = [this](TObject*, QChar& key) { trace << QStringLiteral("press %1").arg(int(key.unicode())); };
    }
    void type(const QString& keys)
    {
        // toLatin1() gives 0 for characters outside Latin-1, so only Latin-1 text can be typed
        // this way.
        for (const QChar c : keys)
            QTest::keyClick(memo, c.toLatin1());
    }
    void paste(Paste via)
    {
        if (via == Paste::DesktopShortcut)
            desktopKey(memo, Qt::Key_V, QChar(0x16), Qt::ControlModifier);
        else if (via == Paste::QTestShortcut)
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        else if (via == Paste::Call)
            memo->paste();
        else {
            // The menu is deleted when paste() returns; its Paste action is looked up by object
            // name.
            const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
            menu->findChild<QAction*>(QStringLiteral("edit-paste"))->trigger();
        }
    }
    // Puts the text in the field and selects from `from` to `to`.
    void setText(const QString& text, int from, int to)
    {
        memo->SetText(text);
        // The anchor goes to from and the cursor to to, so 1 to 2 on "12" selects "2".
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    }
};

QString press(char c)
{
    // Formats the entry traceKeys records when c is pressed, e.g. press('a') gives "press 97".
    return QStringLiteral("press %1").arg(int(c));
}

} // namespace

class tst_Memo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Application->Initialize();
        // Needed by screenReaderOffsetsHeldToTheText, which reads the field through QAccessible.
        InstallAccessibility();
    }

    void maxLengthLimitsTyping_data();
    void maxLengthLimitsTyping();
    void maxLengthTruncatesPaste_data();
    void maxLengthTruncatesPaste();
    void enterNeverBreaksTheLineWithoutWantReturns_data();
    void enterNeverBreaksTheLineWithoutWantReturns();
    void numbersOnlyRefusesTypedNonDigits_data();
    void numbersOnlyRefusesTypedNonDigits();
    void numbersOnlyDoesNotFilterPaste_data();
    void numbersOnlyDoesNotFilterPaste();
    void numbersOnlyTakesNoInputMethod_data();
    void numbersOnlyTakesNoInputMethod();
    void committedTextIsTypedKeys_data();
    void committedTextIsTypedKeys();
    void committedEnterIsEnterAndTheRestFollowsTheFocus();
    void contextMenuIsJapanese();
    void keyDownComesBeforeKeyPress();
    void deleteRaisesOnlyKeyDown();
    void zeroKeyConsumesTheKey_data();
    void zeroKeyConsumesTheKey();
    void handlerErrorIsShownAndTheKeyDropped_data();
    void handlerErrorIsShownAndTheKeyDropped();
    void screenReaderOffsetsHeldToTheText_data();
    void screenReaderOffsetsHeldToTheText();
};

void tst_Memo::maxLengthLimitsTyping_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectTo");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::newRow("third character refused") << "" << 0 << 0 << "123" << "12";
    QTest::newRow("full field refuses") << "12" << 2 << 2 << "3" << "12";
    // "3" replaces the selected "12", which leaves room for "4": the result is "34".
    QTest::newRow("selected text is room") << "12" << 0 << 2 << "34" << "34";
    // With MaxLength 2, "3" replaces the selected "2", giving "13", and "4" is then refused
    // because the field is full.
    QTest::newRow("partly selected") << "12" << 1 << 2 << "34" << "13";
}

void tst_Memo::maxLengthLimitsTyping()
{
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(int, selectTo);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    MemoForm f;
    f.memo->MaxLength = 2;
    QVERIFY(f.show());
    f.setText(before, selectFrom, selectTo);
    f.type(keys);
    QCOMPARE(f.memo->Text(), after);
}

void tst_Memo::maxLengthTruncatesPaste_data()
{
    QTest::addColumn<int>("via");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectTo");
    QTest::addColumn<QString>("after");
    for (const Paste via : pasteWays) {
        const QByteArray name = pasteNames[int(via)];
        // The clipboard holds "abcdef"; the field takes only as much as MaxLength leaves, counting
        // the selection as room.
        QTest::newRow("empty field, " + name) << int(via) << 2 << "" << 0 << 0 << "ab";
        QTest::newRow("room for one, " + name) << int(via) << 2 << "1" << 1 << 1 << "1a";
        QTest::newRow("full field, " + name) << int(via) << 2 << "12" << 2 << 2 << "12";
        QTest::newRow("selection is room, " + name) << int(via) << 2 << "12" << 0 << 2 << "ab";
        // Room for one: "a" replaces the selected "1", giving "a2"; the last row's MaxLength 0
        // cuts nothing.
        QTest::newRow("part selected, " + name) << int(via) << 2 << "12" << 0 << 1 << "a2";
        QTest::newRow("no limit, " + name) << int(via) << 0 << "1" << 1 << 1 << "1abcdef";
    }
}

void tst_Memo::maxLengthTruncatesPaste()
{
    QFETCH(int, via);
    QFETCH(int, maxLength);
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(int, selectTo);
    QFETCH(QString, after);
    MemoForm f;
    f.memo->MaxLength = maxLength;
    QVERIFY(f.show());
    f.setText(before, selectFrom, selectTo);
    QGuiApplication::clipboard()->setText(QStringLiteral("abcdef"));
    // Checks that the clipboard took the text, since every row depends on it.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abcdef"));

    f.paste(Paste(via));
    QCOMPARE(f.memo->Text(), after);
}

void tst_Memo::enterNeverBreaksTheLineWithoutWantReturns_data()
{
    QTest::addColumn<bool>("wantReturns");
    QTest::addColumn<bool>("consume");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("breaks");
    const int none = int(Qt::NoModifier);
    QTest::newRow("Return") << false << false << int(Qt::Key_Return) << none << false;
    QTest::newRow("Return consumed by OnKeyPress") << false << true << int(Qt::Key_Return) << none << false;
    QTest::newRow("keypad Enter") << false << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
    QTest::newRow("Shift+Return") << false << false << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("WantReturns on") << true << false << int(Qt::Key_Return) << none << true;
}

void tst_Memo::enterNeverBreaksTheLineWithoutWantReturns()
{
    QFETCH(bool, wantReturns);
    QFETCH(bool, consume);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, breaks);
    MemoForm f;
    f.memo->WantReturns = wantReturns;
    QVERIFY(f.show());
    f.setText(QStringLiteral("12"), 1, 1);
    QStringList pressed;
    f.memo->OnKeyPress = [&](TObject*, QChar& c) {
        pressed << QString::number(c.unicode());
        // Zeroing the character consumes Enter; the row expects no break either way.
        if (consume)
            c = QChar(0);
    };

    QTest::keyClick(f.memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Enter still reaches OnKeyPress, so the program can act on it.
    QCOMPARE(pressed.size(), 1);
    const QString text = f.memo->Text();
    // A break can show up as a newline, a line separator or a paragraph separator in Text(), or as
    // a second block of the document, so any one of these counts.
    QCOMPARE(text.contains(u'\n') || text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator)
                 || f.memo->document()->blockCount() > 1,
             breaks);
}

void tst_Memo::numbersOnlyRefusesTypedNonDigits_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::newRow("digits") << "0123456789" << "0123456789";
    QTest::newRow("letters") << "aZ" << "";
    QTest::newRow("blank") << " " << "";
    QTest::newRow("signs") << "-+" << "";
    // Only the digits of "1a2 -3" get in, giving "123".
    QTest::newRow("mixed") << "1a2 -3" << "123";
}

void tst_Memo::numbersOnlyRefusesTypedNonDigits()
{
    QFETCH(QString, keys);
    QFETCH(QString, after);
    MemoForm f;
    f.setNumbersOnly();
    QVERIFY(f.show());
    f.type(keys);
    QCOMPARE(f.memo->Text(), after);
}

void tst_Memo::numbersOnlyDoesNotFilterPaste_data()
{
    QTest::addColumn<int>("via");
    for (const Paste via : pasteWays)
        QTest::newRow(pasteNames[int(via)]) << int(via);
}

void tst_Memo::numbersOnlyDoesNotFilterPaste()
{
    QFETCH(int, via);
    MemoForm f;
    f.setNumbersOnly();
    QVERIFY(f.show());
    QGuiApplication::clipboard()->setText(QStringLiteral("a -1"));
    f.paste(Paste(via));
    // Letters, blanks and signs stay when pasted, whichever way the text was pasted.
    QCOMPARE(f.memo->Text(), QStringLiteral("a -1"));
}

void tst_Memo::numbersOnlyTakesNoInputMethod_data()
{
    QTest::addColumn<bool>("numbersOnly");
    QTest::newRow("numbers only") << true;
    QTest::newRow("any text") << false;
}

// What the platform asks before it hands keys to an input method: a field
// for numbers must say no, or a Japanese input method composes the digits.
void tst_Memo::numbersOnlyTakesNoInputMethod()
{
    QFETCH(bool, numbersOnly);
    MemoForm f;
    if (numbersOnly)
        f.setNumbersOnly();
    QVERIFY(f.form.showAndWait(true));
    f.memo->SetFocus();
    // The query goes to whatever holds the input focus, so the test first waits until that is the
    // field.
    QVERIFY(QTest::qWaitFor([&] { return QGuiApplication::focusObject() == f.memo; }));

    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &query);
    // ImEnabled must be false for a numbers-only field and true for the other row.
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), !numbersOnly);
}

void tst_Memo::committedTextIsTypedKeys_data()
{
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("trace");
    const QString d3 = QStringLiteral("down 51"), p3 = QStringLiteral("press 51");
    // A preedit alone commits nothing, so neither handler runs and the text stays empty.
    QTest::newRow("a composition shows nothing") << QStringLiteral("\uff13") << "" << "" << QStringList {};
    QTest::newRow("full-width digit") << "" << QStringLiteral("\uff13") << "3" << QStringList {d3, p3};
    QTest::newRow("half-width digit") << "" << "3" << "3" << QStringList {d3, p3};
    QTest::newRow("two full-width digits") << "" << QStringLiteral("\uff12\uff10") << "20"
                                           << QStringList {"down 50", "press 50", "down 48", "press 48"};
    // Each committed character gets a key-down and a key-press entry; the letter reaches both
    // handlers, but the digit filter drops it.
    QTest::newRow("a letter is dropped") << "" << "3a" << "3" << QStringList {d3, p3, "down 65", "press 97"};
    // These characters come to OnKeyDown with key code 0, and the filter drops both.
    QTest::newRow("full-width signs are dropped")
        << "" << QStringLiteral("\uff0d\uff1a") << "" << QStringList {"down 0", "press 65293", "down 0", "press 65306"};
    // All three digits reach both handlers, but MaxLength 2 keeps only the first two.
    QTest::newRow("two characters at most") << "" << QStringLiteral("\uff11\uff12\uff13") << "12"
                                            << QStringList {"down 49", "press 49", "down 50", "press 50", "down 51", "press 51"};
}

// What an input method commits to a field for numbers anyway goes the way of
// typed keys: through both handlers, the digit filter and the length limit.
void tst_Memo::committedTextIsTypedKeys()
{
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(QString, after);
    QFETCH(QStringList, trace);
    MemoForm f;
    f.memo->MaxLength = 2;
    f.memo->WantReturns = false;
    f.setNumbersOnly();
    QVERIFY(f.show());
    f.traceKeys();

    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QCoreApplication::sendEvent(f.memo, &event);
    QCOMPARE(f.memo->Text(), after);
    QCOMPARE(f.trace, trace);
    // No committed character may break the line, since WantReturns is off.
    QCOMPARE(f.memo->document()->blockCount(), 1);
}

// Enter committed by an input method is Enter to the handlers; when they move
// the focus on, the characters after it go where keys would go.
void tst_Memo::committedEnterIsEnterAndTheRestFollowsTheFocus()
{
    MemoForm f;
    f.memo->WantReturns = false;
    f.setNumbersOnly();
    TMemo* next = new TMemo(f.form.Client());
    next->SetBounds(10, 60, 60, 40);
    next->SetWindowStyle(next->WindowStyle() | ES_NUMBER);
    QVERIFY(f.show());
    f.memo->SetFocus();
    QStringList pressed;
    f.memo->OnKeyDown = [&](TObject*, Word& key, TShiftState) { pressed << QStringLiteral("down %1").arg(key); };
    f.memo->OnKeyPress = [&](TObject*, QChar& key) {
        pressed << QStringLiteral("press %1").arg(key.unicode());
        // The committed newline reaches the handlers as Enter, code 13; moving the focus and
        // zeroing the key sends the rest of the commit to next.
        if (key == u'\r') {
            next->SetFocus();
            key = QChar(0);
        }
    };

    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("\uff14\n\uff15"));
    QCoreApplication::sendEvent(f.memo, &event);
    // The last character goes to next, which has no handlers, so pressed ends with the Enter
    // entries.
    QCOMPARE(pressed, (QStringList {"down 52", "press 52", "down 13", "press 13"}));
    QCOMPARE(f.memo->Text(), QStringLiteral("4"));
    QCOMPARE(next->Text(), QStringLiteral("5"));
}

void tst_Memo::contextMenuIsJapanese()
{
    // Qt's own texts, whatever the locale of the user
    const auto restore = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
    // The default locale is English until the guard restores it on leaving, and the menu's texts
    // must not follow it.
    QLocale::setDefault(QLocale(QLocale::English));
    MemoForm f;
    QVERIFY(f.show());
    f.setText(QStringLiteral("12"), 0, 1);
    const std::unique_ptr<QMenu> menu(f.memo->createStandardContextMenu());
    // The expected entries in order, as menuTexts lists them.
    QCOMPARE(menuTexts(*menu), (QStringList {"元に戻す(&U)", "やり直す(&R)", "-", "切り取り(&T)", "コピー(&C)",
                                             "貼り付け(&P)", "削除", "-", "すべてを選択"}));
}

void tst_Memo::keyDownComesBeforeKeyPress()
{
    MemoForm f;
    f.traceKeys();
    QVERIFY(f.show());
    f.type(QStringLiteral("a7"));
    // Typing "a" gives key code 65 to OnKeyDown and character 97 to OnKeyPress; each key-down
    // comes just before its key-press.
    QCOMPARE(f.trace, (QStringList{"down 65", press('a'), "down 55", press('7')}));
    QCOMPARE(f.memo->Text(), QStringLiteral("a7"));
}

void tst_Memo::deleteRaisesOnlyKeyDown()
{
    MemoForm f;
    f.traceKeys();
    QVERIFY(f.show());
    f.setText(QStringLiteral("12"), 0, 0);
    // Delete goes with the text a desktop gives it, yet must raise only OnKeyDown.
    desktopKey(f.memo, Qt::Key_Delete, QChar(0x7f));
    QCOMPARE(f.trace, QStringList{"down 46"});
    // With the cursor at 0, Delete removes the "1".
    QCOMPARE(f.memo->Text(), QStringLiteral("2"));
}

void tst_Memo::zeroKeyConsumesTheKey_data()
{
    QTest::addColumn<bool>("inKeyDown");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("character in OnKeyPress") << false << int(Qt::Key_X) << "12";
    QTest::newRow("character in OnKeyDown") << true << int(Qt::Key_X) << "12";
    QTest::newRow("Delete in OnKeyDown") << true << int(Qt::Key_Delete) << "12";
}

void tst_Memo::zeroKeyConsumesTheKey()
{
    QFETCH(bool, inKeyDown);
    QFETCH(int, key);
    QFETCH(QString, after);
    MemoForm f;
    QVERIFY(f.show());
    f.setText(QStringLiteral("12"), 1, 1);
    int pressed = 0;
    if (inKeyDown) {
        // Zeroing the key in OnKeyDown must keep OnKeyPress from running, which pressed counts.
        f.memo->OnKeyDown = [](TObject*, Word& k, TShiftState) { k = 0; };
        f.memo->OnKeyPress = [&](TObject*, QChar&) { ++pressed; };
    } else {
        f.memo->OnKeyPress = [&](TObject*, QChar& c) {
            ++pressed;
            c = QChar(0);
        };
    }
    // Delete goes through desktopKey, so its event carries the text a desktop gives it.
    if (key == Qt::Key_Delete)
        desktopKey(f.memo, Qt::Key_Delete, QChar(0x7f));
    else
        QTest::keyClick(f.memo, Qt::Key(key));
    QCOMPARE(f.memo->Text(), after);
    QCOMPARE(pressed, inKeyDown ? 0 : 1);

    // Other keys still type.
    f.memo->OnKeyDown = nullptr;
    f.memo->OnKeyPress = nullptr;
    f.type(QStringLiteral("x"));
    // The consumed key left the cursor at 1, so "x" lands between the digits.
    QCOMPARE(f.memo->Text(), QStringLiteral("1x2"));
}

void tst_Memo::handlerErrorIsShownAndTheKeyDropped_data()
{
    QTest::addColumn<bool>("inKeyDown");
    QTest::newRow("OnKeyPress") << false;
    QTest::newRow("OnKeyDown") << true;
}

void tst_Memo::handlerErrorIsShownAndTheKeyDropped()
{
    QFETCH(bool, inKeyDown);
    // dialogs.events is compared below with the single error message expected.
    DialogRecorder dialogs;
    MemoForm f;
    QVERIFY(f.show());
    f.setText(QStringLiteral("1"), 1, 1);
    const QString message = QStringLiteral("'1x' は整数ではありません");
    QStringList seen;
    f.memo->OnKeyDown = [&](TObject*, Word&, TShiftState) {
        seen << QStringLiteral("down");
        if (inKeyDown)
            throw EConvertError(message);
    };
    f.memo->OnKeyPress = [&](TObject*, QChar&) {
        seen << QStringLiteral("press");
        throw EConvertError(message);
    };

    f.type(QStringLiteral("x"));
    // Thrown in OnKeyDown, the exception keeps OnKeyPress from running.
    QCOMPARE(seen, inKeyDown ? QStringList{"down"} : (QStringList{"down", "press"}));
    // Exactly one error dialog, with the exception's message and a full stop added.
    QCOMPARE(dialogs.events, QStringList{QStringLiteral("error: ") + message + u'.'});
    // The key whose handler threw is dropped, so the text is still "1".
    QCOMPARE(f.memo->Text(), QStringLiteral("1"));
}

void tst_Memo::screenReaderOffsetsHeldToTheText_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("held");
    QTest::newRow("inside") << 1 << 1;
    QTest::newRow("the end") << 2 << 2;
    // For the two-character text, offsets are held to 0 through 2, and -1 stands for the end.
    QTest::newRow("one past the end") << 3 << 2;
    QTest::newRow("far past the end") << 40 << 2;
    QTest::newRow("-1, the end") << -1 << 2;
    QTest::newRow("before the start") << -5 << 0;
}

// A screen reader asks with offsets it learnt before the text changed, and
// at the end of the text, which is where the cursor of a typed field stands
// (what it reads there: tst_accessibletext).
void tst_Memo::screenReaderOffsetsHeldToTheText()
{
    QFETCH(int, offset);
    QFETCH(int, held);
    // Any warning whose text matches QTextCursor fails the test, so none of these offsets may make
    // the field warn.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QTextCursor")));
    MemoForm f;
    QVERIFY(f.show());
    f.memo->SetText(QStringLiteral("20"));
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(f.memo);
    QAccessibleTextInterface* text = field->textInterface();
    QVERIFY(text);
    QCOMPARE(field->role(), QAccessible::EditableText);

    // Even for an offset outside the text, the character's rectangle must lie over the field on
    // screen.
    QVERIFY(text->characterRect(offset).intersects(QRect(f.memo->mapToGlobal(QPoint(0, 0)), f.memo->size())));
    text->setCursorPosition(offset);
    QCOMPARE(text->cursorPosition(), held);
    // Selection 0 runs from 0 to the offset; both its end and the field's own selected text must
    // follow the held offset, so offset 40 selects "20".
    text->setSelection(0, 0, offset);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(end, held > 0 ? held : 0);
    QCOMPARE(f.memo->textCursor().selectedText(), QStringLiteral("20").left(held));
}

QTEST_MAIN(tst_Memo)
#include "tst_memo.moc"
