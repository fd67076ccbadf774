// What assistive technology reads of the texts the controls show themselves,
// the chooser's face and a time field: every kind of item at every offset a
// client may name, each answered at once.
#include "support/TestForm.h"
#include "vcl/accessibility/Accessibility.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/FlatComboBox.h"
#include "vcl/controls/Memo.h"

#include <QAccessible>
#include <QTest>

#include <climits>

namespace {

enum class Control { Chooser, Memo };

// A text item as the interface gives it: its text, where it begins and
// where it ends; "none" where there is none.
QString item(const QString& text, int start, int end)
{
    return QStringLiteral("'%1' %2-%3").arg(text).arg(start).arg(end);
}
const QString none = QStringLiteral("none");

using Read = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;

QString read(const QAccessibleTextInterface* text, Read what, int offset, QAccessible::TextBoundaryType boundary)
{
    int start = -3, end = -3;
    const QString found = (text->*what)(offset, boundary, &start, &end);
    if (start == -1 && end == -1 && found.isEmpty())
        return none;
    return item(found, start, end);
}

// The offsets a client may name, with the offset each stands for in a text
// of `count` characters whose cursor is at `cursor`.
struct Offset {
    const char* name;
    int offset;
    int heldTo;
};
QList<Offset> offsetsFor(int count, int cursor)
{
    return {{"-1, the end", -1, count},
            {"-2, the cursor", -2, cursor},
            {"0", 0, 0},
            {"inside", 1, std::min(1, count)},
            {"the end", count, count},
            {"past the end", count + 1, count},
            {"very large", INT_MAX, count},
            {"very small", INT_MIN, 0}};
}

const QList<std::pair<const char*, QAccessible::TextBoundaryType>> wholeTextBoundaries {
    {"word", QAccessible::WordBoundary},
    {"sentence", QAccessible::SentenceBoundary},
    {"paragraph", QAccessible::ParagraphBoundary},
    {"line", QAccessible::LineBoundary},
    {"no boundary", QAccessible::NoBoundary}};

} // namespace

Q_DECLARE_METATYPE(Control)

class tst_AccessibleText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void itemsAtEveryOffset_data();
    void itemsAtEveryOffset();
    void ranges_data();
    void ranges();

private:
    // Shows `shown` in the control, the cursor of a time field at `cursor`,
    // and gives the control's text interface.
    QAccessibleTextInterface* showing(Control control, const QString& shown, int cursor = 0);

    std::unique_ptr<TestForm> form;
    TFlatComboBox* chooser = nullptr;
    TMemo* memo = nullptr;
};

void tst_AccessibleText::initTestCase()
{
    Application->Initialize();
    InstallAccessibility();
}

void tst_AccessibleText::init()
{
    form = std::make_unique<TestForm>();
    chooser = new TFlatComboBox(form->Client());
    chooser->SetBounds(10, 10, 43, 19);
    memo = new TMemo(form->Client());
    memo->SetBounds(10, 40, 60, 20);
    QVERIFY(form->showAndWait(true));
}

void tst_AccessibleText::cleanup()
{
    form.reset();
}

QAccessibleTextInterface* tst_AccessibleText::showing(Control control, const QString& shown, int cursor)
{
    if (control == Control::Memo) {
        memo->SetText(shown);
        QTextCursor at = memo->textCursor();
        at.setPosition(cursor);
        memo->setTextCursor(at);
        return QAccessible::queryAccessibleInterface(memo)->textInterface();
    }
    // The face shows what was picked last: the one item, picked from the
    // keyboard, whose keys Qt gives the open list.
    chooser->Items->Clear();
    chooser->Items->Add(shown);
    chooser->DropDownFromKeyboard();
    QTest::keyClick(form->windowHandle(), Qt::Key_Down);
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    return chooser->Text() == shown ? QAccessible::queryAccessibleInterface(chooser)->textInterface() : nullptr;
}

void tst_AccessibleText::itemsAtEveryOffset_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The texts these controls show hold one word. A character is there at
    // every offset but the end; every other item is the whole text, also at
    // the end, where the cursor stands after typing.
    const struct {
        const char* name;
        Control control;
        QString shown;
        int cursor;
    } cases[] = {{"chooser '2'", Control::Chooser, "2", 0},
                 {"chooser '17'", Control::Chooser, "17", 0},
                 {"time field '05'", Control::Memo, "05", 2},
                 {"empty time field", Control::Memo, "", 0}};
    for (const auto& c : cases) {
        const int count = int(c.shown.size());
        const auto character = [&](int at) { return at >= 0 && at < count ? item(c.shown.mid(at, 1), at, at + 1) : none; };
        for (const Offset& o : offsetsFor(count, c.cursor)) {
            QTest::addRow("%s, character at %s", c.name, o.name)
                << c.control << c.shown << c.cursor << o.offset << int(QAccessible::CharBoundary)
                << character(o.heldTo) << character(o.heldTo - 1) << character(o.heldTo + 1);
            for (const auto& [boundaryName, boundary] : wholeTextBoundaries)
                QTest::addRow("%s, %s at %s", c.name, boundaryName, o.name)
                    << c.control << c.shown << c.cursor << o.offset << int(boundary)
                    << (count > 0 ? item(c.shown, 0, count) : none) << none << none;
        }
    }

    // Words and what lies between them, as a client may find them in any text.
    QTest::newRow("two words, the first") << Control::Memo << "1 2" << 0 << 0 << int(QAccessible::WordBoundary)
                                          << item("1", 0, 1) << none << item(" ", 1, 2);
    QTest::newRow("two words, between") << Control::Memo << "1 2" << 0 << 1 << int(QAccessible::WordBoundary)
                                        << item(" ", 1, 2) << item("1", 0, 1) << item("2", 2, 3);
    QTest::newRow("two words, at the end") << Control::Memo << "1 2" << 0 << 3 << int(QAccessible::WordBoundary)
                                           << item("2", 2, 3) << item(" ", 1, 2) << none;
    QTest::newRow("two lines, the second") << Control::Memo << "1\n2" << 0 << 2 << int(QAccessible::LineBoundary)
                                           << item("2", 2, 3) << item("1\n", 0, 2) << none;
}

// Among them the call that froze the program: Qt's own walk for the word at
// the end of the chooser's one-character face never returned.
void tst_AccessibleText::itemsAtEveryOffset()
{
    QFETCH(Control, control);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, at);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QAccessibleTextInterface* text = showing(control, shown, cursor);
    QVERIFY(text);
    QCOMPARE(text->characterCount(), shown.size());
    const auto type = QAccessible::TextBoundaryType(boundary);
    QCOMPARE(read(text, &QAccessibleTextInterface::textAtOffset, offset, type), at);
    QCOMPARE(read(text, &QAccessibleTextInterface::textBeforeOffset, offset, type), before);
    QCOMPARE(read(text, &QAccessibleTextInterface::textAfterOffset, offset, type), after);
}

void tst_AccessibleText::ranges_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("read");
    for (const auto& [name, control] : {std::pair {"chooser", Control::Chooser}, std::pair {"time field", Control::Memo}}) {
        QTest::addRow("%s, all of it", name) << control << 0 << 2 << "17";
        QTest::addRow("%s, to -1, the end", name) << control << 0 << -1 << "17";
        QTest::addRow("%s, a character", name) << control << 1 << 2 << "7";
        QTest::addRow("%s, past the end", name) << control << 1 << 9 << "7";
        QTest::addRow("%s, the widest", name) << control << INT_MIN << INT_MAX << "17";
        QTest::addRow("%s, backwards", name) << control << 2 << 0 << "";
        QTest::addRow("%s, at the end", name) << control << 2 << INT_MAX << "";
    }
}

void tst_AccessibleText::ranges()
{
    QFETCH(Control, control);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, read);
    const QAccessibleTextInterface* text = showing(control, QStringLiteral("17"));
    QVERIFY(text);
    QCOMPARE(text->text(start, end), read);
}

QTEST_MAIN(tst_AccessibleText)
#include "tst_accessibletext.moc"
