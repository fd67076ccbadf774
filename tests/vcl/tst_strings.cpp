/*
 * Exercises TStrings as a plain list and as the rows of a shown TListBox. It covers adding,
 * inserting, deleting, reading and clearing texts, the sorted mode, AddWritten, and batches opened
 * by BeginUpdate/EndUpdate or by a TStringsUpdate guard. The helpers texts and fill convert
 * between a TStrings and a QStringList, so most checks compare against a plain list of QStrings.
 * Tests that watch painting build a ShownList, show it, and count viewport paints with
 * PaintCounter after settle has let pending events run. initTestCase must call
 * Application->Initialize before any form is built.
 */
#include "support/PaintCounter.h"
#include "support/TestForm.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/ListBox.h"
#include "vcl/text/Classes.h"
#include "vcl/text/StringsStorage.h"
#include "vcl/text/SysUtils.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <optional>
#include <random>

namespace {

// Copies each row in index order through Strings, so a whole list can be checked with one QCOMPARE
// against a QStringList.
QStringList texts(const TStrings& strings)
{
    QStringList out;
    for (int i = 0; i < strings.Count(); ++i)
        out << strings.Strings(i);
    return out;
}

// Appends in the given order with Add; on a sorted list the rows land in sorted order instead,
// which the sorted tests rely on.
void fill(TStrings& strings, const QStringList& values)
{
    for (const QString& value : values)
        strings.Add(value);
}

// Texts of every width the list keeps apart: one byte a character, two, and
// characters of two code units; odd and even lengths; empty.
const QStringList mixedTexts {
    "", "a", "ab", "  00:06:19   1,3", "caf\u00e9", "\u00ff\u00fe\u00fd", "\u884c\u3092\u633f\u5165",
    "1 \u20ac", "\U0001F600", "x\U0001F600y", "\uFF21\uFF22\uFF23",
};

// A shown form with an empty list whose view is the owner of its TStrings.
struct ShownList {
    TestForm form;
    TListBox* list = new TListBox(form.Client());

    bool show()
    {
        // Gives the list a fixed size before the form is shown, so rows are laid out in a known
        // area and the visualRect checks have a fixed viewport to fall in.
        list->SetBounds(8, 8, 200, 204);
        // Returns whether the form was shown; every caller checks this with QVERIFY before
        // counting paints or reading rows.
        return form.showAndWait();
    }
};

} // namespace

class tst_Strings : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; the forms and lists built later need the Application initialised
    // first.
    void initTestCase() { Application->Initialize(); }

    void addAppendsAndCounts();
    void insert_data();
    void insert();
    void insertOutsideTheListRaises_data();
    void insertOutsideTheListRaises();
    void deleteRow_data();
    void deleteRow();
    void readOutsideTheListRaises_data();
    void readOutsideTheListRaises();
    void clear();
    void nestedBatchRepaintsOnceAtOutermostEnd();
    void batchLeftByAnErrorStillEnds();
    void sortedPlacesEveryTextInOrder_data();
    void sortedPlacesEveryTextInOrder();
    void sortedKeepsEqualTextsInInsertionOrder();
    void sortedOrdersAsQStringDoes();
    void addWritten_data();
    void addWritten();
    void writtenTextTooLongChangesNothing();
    void mixedTextsSurviveEveryChange_data();
    void mixedTextsSurviveEveryChange();
    void manyTextsOfNoOrOneCharacter();
    void utf8TextsAreDecoded();
    void viewOfTheSameListCanBeAdded();
};

// Add returns the new row's index, which is Count before the call: 0, 1, 2. The second "b" is kept
// as a separate row, since the list is not sorted.
void tst_Strings::addAppendsAndCounts()
{
    TStrings strings;
    QCOMPARE(strings.Count(), 0);
    QCOMPARE(strings.Add(QStringLiteral("b")), 0);
    QCOMPARE(strings.Add(QStringLiteral("a")), 1);
    QCOMPARE(strings.Add(QStringLiteral("b")), 2);
    QCOMPARE(strings.Count(), 3);
    QCOMPARE(texts(strings), (QStringList{"b", "a", "b"}));
}

// Each row inserts "new" into {"a","b","c"}. Index 3 equals Count and appends at the end, the
// highest index Insert accepts.
void tst_Strings::insert_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first") << 0 << QStringList{"new", "a", "b", "c"};
    QTest::newRow("middle") << 2 << QStringList{"a", "b", "new", "c"};
    QTest::newRow("after the last") << 3 << QStringList{"a", "b", "c", "new"};
}

void tst_Strings::insert()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    TStrings strings;
    fill(strings, {"a", "b", "c"});
    strings.Insert(index, QStringLiteral("new"));
    QCOMPARE(texts(strings), expected);
}

// Indexes just outside 0..Count, where Count is 3, so 4 is Count + 1, and one far beyond.
void tst_Strings::insertOutsideTheListRaises_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("Count + 1") << 4;
    QTest::newRow("far out") << 1000;
}

// Insert must raise EOutOfResources with this exact message. Afterwards the list still holds its
// three texts, so a failed Insert changes nothing.
void tst_Strings::insertOutsideTheListRaises()
{
    QFETCH(int, index);
    TStrings strings;
    fill(strings, {"a", "b", "c"});
    try {
        strings.Insert(index, QStringLiteral("new"));
        QFAIL("no error raised");
    } catch (const EOutOfResources& error) {
        QCOMPARE(error.Message(), QStringLiteral("行を挿入できません"));
    }
    QCOMPARE(texts(strings), (QStringList{"a", "b", "c"}));
}

// Unlike Insert and the readers, Delete treats -1 and Count as no-ops rather than errors, and the
// list is left as it was.
void tst_Strings::deleteRow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first") << 0 << QStringList{"b", "c"};
    QTest::newRow("middle") << 1 << QStringList{"a", "c"};
    QTest::newRow("last") << 2 << QStringList{"a", "b"};
    QTest::newRow("-1 deletes nothing") << -1 << QStringList{"a", "b", "c"};
    QTest::newRow("Count deletes nothing") << 3 << QStringList{"a", "b", "c"};
}

// Any exception from Delete fails the row, including for the out-of-range indexes.
void tst_Strings::deleteRow()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    TStrings strings;
    fill(strings, {"a", "b", "c"});
    try {
        strings.Delete(index);
    } catch (...) {
        QFAIL("Delete raised an error");
    }
    QCOMPARE(texts(strings), expected);
}

// With two rows the valid indexes are 0 and 1, so -1 and 2 (Count) are the nearest bad ones on
// each side.
void tst_Strings::readOutsideTheListRaises_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("Count") << 2;
}

void tst_Strings::readOutsideTheListRaises()
{
    QFETCH(int, index);
    TStrings strings;
    fill(strings, {"a", "b"});
    // Both readers check the index: Strings, which returns a QString, and View, which returns a
    // view into the list.
    QVERIFY_THROWS_EXCEPTION(EStringListError, strings.Strings(index));
    QVERIFY_THROWS_EXCEPTION(EStringListError, strings.View(index));
}

// After Clear, index 0 is out of range again, and the next Add starts over at row 0.
void tst_Strings::clear()
{
    TStrings strings;
    fill(strings, {"a", "b"});
    strings.Clear();
    QCOMPARE(strings.Count(), 0);
    QVERIFY_THROWS_EXCEPTION(EStringListError, strings.Strings(0));
    strings.Add(QStringLiteral("c"));
    QCOMPARE(texts(strings), QStringList{"c"});
}

// Two nested BeginUpdate calls hold back painting. Neither Repaint, a direct viewport repaint, nor
// the inner EndUpdate produces a paint. Only the outer EndUpdate paints, and only once, after
// which the model reports all three rows and row 2 has a valid rectangle.
void tst_Strings::nestedBatchRepaintsOnceAtOutermostEnd()
{
    ShownList shown;
    QVERIFY(shown.show());
    TStrings& items = *shown.list->Items;
    PaintCounter paints(shown.list->viewport());

    items.BeginUpdate();
    items.BeginUpdate();
    fill(items, {"a", "b", "c"});
    shown.list->Repaint();
    shown.list->viewport()->repaint();
    // Lets queued events run, so any paint that had been scheduled would be counted before the
    // check.
    settle();
    items.EndUpdate();
    shown.list->Repaint();
    settle();
    QCOMPARE(paints.count, 0);

    items.EndUpdate();
    settle();
    QCOMPARE(paints.count, 1);
    QCOMPARE(shown.list->model()->rowCount(), 3);
    QVERIFY(shown.list->visualRect(items.index(2)).isValid());
}

// TStringsUpdate guards end their batch when destroyed, so an exception leaving the block unwinds
// both guards in reverse order. The outermost end then paints once, with both rows in place.
void tst_Strings::batchLeftByAnErrorStillEnds()
{
    ShownList shown;
    QVERIFY(shown.show());
    TStrings& items = *shown.list->Items;
    PaintCounter paints(shown.list->viewport());

    try {
        TStringsUpdate outer(items);
        items.Add(QStringLiteral("a"));
        TStringsUpdate inner(items);
        items.Add(QStringLiteral("b"));
        throw EConvertError(QStringLiteral("broken off"));
    } catch (const EConvertError&) {
    }
    settle();
    QCOMPARE(paints.count, 1);
    QCOMPARE(shown.list->model()->rowCount(), 2);

    // The batch is over: the next change is painted on its own.
    items.Add(QStringLiteral("c"));
    // "c" is added outside any batch, so it brings the second paint by itself.
    settle();
    QCOMPARE(paints.count, 2);
    QCOMPARE(shown.list->model()->rowCount(), 3);
}

void tst_Strings::sortedPlacesEveryTextInOrder_data()
{
    QTest::addColumn<bool>("inBatch");
    QTest::newRow("one by one") << false;
    QTest::newRow("inside a batch update") << true;
}

// After each Add, checks that the returned index holds the text and that the whole list is in
// order. This runs both one add at a time and with every add inside one batch. The view's model is
// read only after the batch has ended and must show the same order. The repeated "01:05" checks
// that equal texts are both kept.
void tst_Strings::sortedPlacesEveryTextInOrder()
{
    QFETCH(bool, inBatch);
    ShownList shown;
    QVERIFY(shown.show());
    TStrings& items = *shown.list->Items;
    items.SetSorted(true);

    const QStringList added{"03:20", "01:05", "10:00", "02:59", "00:07", "09:59", "01:05"};
    QStringList inOrder;
    {
        // Holds a guard only in the batched case; leaving the enclosing block destroys it and ends
        // the batch before settle runs.
        std::optional<TStringsUpdate> batch;
        if (inBatch)
            batch.emplace(items);
        for (const QString& text : added) {
            inOrder << text;
            // Re-sorting the expected list after each text gives the order TStrings must hold
            // after the same adds; std::sort uses QString's operator<.
            std::sort(inOrder.begin(), inOrder.end());
            const int index = items.Add(text);
            QCOMPARE(items.Strings(index), text);
            QCOMPARE(texts(items), inOrder);
        }
    }
    settle();
    QStringList shownRows;
    for (int row = 0; row < shown.list->model()->rowCount(); ++row)
        shownRows << shown.list->model()->index(row, 0).data().toString();
    QCOMPARE(shownRows, inOrder);
}

// Adding "b","a","c" in sorted mode gives a,b,c. A new "b" returns 2, after the existing one at 1,
// and the next goes to 3. Then "c" returns 5, after the "c" now at 4.
void tst_Strings::sortedKeepsEqualTextsInInsertionOrder()
{
    TStrings strings;
    strings.SetSorted(true);
    fill(strings, {"b", "a", "c"});
    // A text equal to one in the list goes after it, not before.
    QCOMPARE(strings.Add(QStringLiteral("b")), 2);
    QCOMPARE(strings.Add(QStringLiteral("b")), 3);
    QCOMPARE(strings.Add(QStringLiteral("c")), 5);
    QCOMPARE(texts(strings), (QStringList{"a", "b", "b", "b", "c", "c"}));
}

void tst_Strings::sortedOrdersAsQStringDoes()
{
    // By UTF-16 code units: a character beyond U+FFFF (a surrogate pair)
    // sorts before U+FF21, whatever the widths the texts are kept in.
    // Each width is added after each other width, as a QString and, where
    // it fits, as Latin-1.
    QStringList added = mixedTexts;
    std::reverse(added.begin(), added.end());
    added << mixedTexts;
    TStrings strings;
    strings.SetSorted(true);
    QStringList inOrder;
    for (const QString& text : added) {
        strings.Add(text);
        inOrder << text;
        const QByteArray latin1 = text.toLatin1();
        // Only texts whose every character survives a round trip through Latin-1 are added a
        // second time as a QLatin1StringView. They are also listed twice in the expected list.
        if (QString::fromLatin1(latin1) == text) {
            strings.Add(QLatin1StringView(latin1));
            inOrder << text;
        }
    }
    const QStringList sorted = texts(strings);
    // The emoji's first UTF-16 code unit is a high surrogate, which compares below U+FF21 even
    // though its code point is higher.
    QVERIFY(sorted.indexOf("\U0001F600") < sorted.indexOf("\uFF21\uFF22\uFF23"));
    // QString's operator< compares UTF-16 code units, the order the list must reproduce whatever
    // width each text is stored in.
    std::sort(inOrder.begin(), inOrder.end());
    QCOMPARE(sorted, inOrder);
}

// The list starts from "c","a", which stays c,a when unsorted and becomes a,c when sorted. Each
// row gives the written text, the index AddWritten must return, and the list afterwards, with and
// without a batch.
void tst_Strings::addWritten_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("inBatch");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("after");
    for (const bool inBatch : {false, true}) {
        const char* batch = inBatch ? ", in a batch" : "";
        QTest::addRow("appended%s", batch) << false << inBatch << "b" << 2 << QStringList {"c", "a", "b"};
        QTest::addRow("sorted, in order%s", batch) << true << inBatch << "d" << 2 << QStringList {"a", "c", "d"};
        QTest::addRow("sorted, out of order%s", batch) << true << inBatch << "b" << 1 << QStringList {"a", "b", "c"};
        QTest::addRow("sorted, equal to the last%s", batch) << true << inBatch << "c" << 2
                                                            << QStringList {"a", "c", "c"};
    }
}

// AddWritten takes a maximum length and a callback that writes the text through a TTextWriter, and
// it returns the new row's index like Add. The spy connects to QAbstractItemModel::rowsInserted on
// the TStrings itself, so row notifications are seen directly.
void tst_Strings::addWritten()
{
    QFETCH(bool, sorted);
    QFETCH(bool, inBatch);
    QFETCH(QString, written);
    QFETCH(int, index);
    QFETCH(QStringList, after);
    TStrings strings;
    strings.SetSorted(sorted);
    fill(strings, {"c", "a"});
    QSignalSpy inserted(&strings, &QAbstractItemModel::rowsInserted);
    {
        std::optional<TStringsUpdate> batch;
        if (inBatch)
            batch.emplace(strings);
        QCOMPARE(strings.AddWritten(written.size(), [&](TTextWriter& text) { text << TStringView(QStringView(written)); }),
                 index);
        QCOMPARE(texts(strings), after);
    }
    // Outside a batch the view hears of the one row; inside, of nothing.
    QCOMPARE(inserted.count(), inBatch ? 0 : 1);
    if (!inBatch)
        QCOMPARE(inserted.front().mid(1), (QVariantList {index, index}));
}

// The writer gets room for 2 characters but three are written, so AddWritten raises
// std::length_error and the list keeps its two rows. With room for 3, the same callback is added
// as row 2.
void tst_Strings::writtenTextTooLongChangesNothing()
{
    TStrings strings;
    fill(strings, {"a", "b"});
    const auto writeAbc = [](TTextWriter& text) { text << TShortText(QStringLiteral("abc")); };
    QVERIFY_THROWS_EXCEPTION(std::length_error, strings.AddWritten(2, writeAbc));
    QCOMPARE(texts(strings), (QStringList {"a", "b"}));
    QCOMPARE(strings.AddWritten(3, writeAbc), 2);
    QCOMPARE(texts(strings), (QStringList {"a", "b", "abc"}));
}

void tst_Strings::mixedTextsSurviveEveryChange_data()
{
    QTest::addColumn<bool>("inBatch");
    QTest::newRow("one change at a time") << false;
    QTest::newRow("inside a batch update") << true;
}

void tst_Strings::mixedTextsSurviveEveryChange()
{
    // Random changes, each checked against a plain list of QStrings.
    QFETCH(bool, inBatch);
    // A fixed seed makes the sequence of changes repeat identically from run to run.
    std::mt19937 random(20261212);
    // Returns a uniformly chosen integer from 0 to below - 1.
    const auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    TStrings strings;
    std::optional<TStringsUpdate> batch;
    if (inBatch)
        batch.emplace(strings);
    QStringList model;
    for (int step = 0; step < 3000; ++step) {
        const QString text = mixedTexts.at(pick(int(mixedTexts.size())));
        // Kinds 0-2 Add. Kinds 3-4 use AddWritten for a Latin-1 text and otherwise fall through to
        // Insert. Kinds 5-7 Insert, and 8-10 Delete when the list has rows. Everything left,
        // including kind 11 and Delete on an empty list, clears the list one time in twenty.
        const int kind = pick(12);
        if (kind < 3) {
            QCOMPARE(strings.Add(text), int(model.size()));
            model << text;
        } else if (kind < 5 && QString::fromLatin1(text.toLatin1()) == text) {
            const auto write = [&text](TTextWriter& written) { written << TStringView(QStringView(text)); };
            QCOMPARE(strings.AddWritten(text.size(), write), int(model.size()));
            model << text;
        } else if (kind < 8) {
            // Insert accepts Count, so the index ranges over 0..size inclusive.
            const int index = pick(int(model.size()) + 1);
            strings.Insert(index, text);
            model.insert(index, text);
        } else if (kind < 11 && !model.isEmpty()) {
            const int index = pick(int(model.size()));
            strings.Delete(index);
            model.removeAt(index);
        } else if (pick(20) == 0) {
            strings.Clear();
            model.clear();
        }
        // After every step, the count and each row are compared through both Strings and View.
        QCOMPARE(strings.Count(), int(model.size()));
        for (int i = 0; i < strings.Count(); ++i) {
            QCOMPARE(strings.Strings(i), model.at(i));
            QCOMPARE(strings.View(i).toString(), model.at(i));
        }
    }
}

void tst_Strings::manyTextsOfNoOrOneCharacter()
{
    // Far more texts than bytes: the table of where each ends fills first.
    TStrings strings;
    QStringList model;
    for (int i = 0; i < 1000; ++i) {
        // Rows 0, 3, …, 999 hold "x", 334 in all; the other 666 are empty, so the list holds far
        // more rows than characters.
        const QLatin1StringView text = i % 3 == 0 ? QLatin1StringView("x") : QLatin1StringView("");
        strings.Add(text);
        model << text;
    }
    QCOMPARE(texts(strings), model);
}

// Plain char-pointer arguments to Add and Insert are read as UTF-8, so these byte sequences must
// come back as the decoded characters.
void tst_Strings::utf8TextsAreDecoded()
{
    TStrings strings;
    strings.Add("plain");
    strings.Add("\xc3\xa4\xc3\x9f \xe6\x97\xa5\xe6\x9c\xac");
    strings.Insert(0, "\xe2\x82\xac");
    QCOMPARE(texts(strings), (QStringList {"\u20ac", "plain", "\u00e4\u00df \u65e5\u672c"}));
}

void tst_Strings::viewOfTheSameListCanBeAdded()
{
    // Each Add copies a text of the list into the list itself, which grows
    // its buffer under the text now and then.
    TStrings strings;
    fill(strings, {"first", "\u884c", "third"});
    QStringList model = texts(strings);
    for (int i = 0; i < 2000; ++i) {
        // i % 3 cycles through the first three rows, one of them outside Latin-1, so texts of both
        // widths are copied from inside the list.
        strings.Add(strings.View(i % 3));
        model << model.at(i % 3);
    }
    QCOMPARE(texts(strings), model);
}

QTEST_MAIN(tst_Strings)
#include "tst_strings.moc"
