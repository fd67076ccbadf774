// The lists reached without a mouse: F6 and Shift+F6 go round the time
// fields, the track list and the result list; Tab keeps to the time fields.
#include "support/FormFixture.h"
#include "vcl/controls/Application.h"

#include <QApplication>
#include <QTest>

class tst_KeyboardReach : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application->Initialize(); }
    void init();
    void cleanup() { f.reset(); }
    void f6GoesRound_data();
    void f6GoesRound();
    void tabInAListReturnsToTheFields_data();
    void tabInAListReturnsToTheFields();
    void trackListKeysSelectAndLoad_data();
    void trackListKeysSelectAndLoad();

private:
    // Presses keys where the focus is, as the keyboard does.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, key, modifiers);
    }
    static QWidget* control(const QString& name) { return Form1->findChild<QWidget*>(name); }

    std::unique_ptr<FormFixture> f;
    int chooserEntered = 0;
};

void tst_KeyboardReach::init()
{
    f = std::make_unique<FormFixture>();
    f->enterTrack("3", "20");
    f->enterTrack("4", "5");
    f->enterTrack("2", "59");
    FormFixture::pressChooser();
    FormFixture::clickItem(1);
    // Names, so that the tables can say where the focus is.
    for (auto [widget, name] : {std::pair<QWidget*, const char*> {Form1->Memo1, "Memo1"}, {Form1->Memo2, "Memo2"},
                                {Form1->ListBox1, "ListBox1"}, {Form1->ListBox4, "ListBox4"}})
        widget->setObjectName(QString::fromLatin1(name));
    chooserEntered = 0;
    const TNotifyEvent enter = Form1->FlatComboBox1->OnEnter;
    Form1->FlatComboBox1->OnEnter = [this, enter](TObject* sender) {
        ++chooserEntered;
        enter(sender);
    };
}

void tst_KeyboardReach::f6GoesRound_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("reached");
    const int shift = Qt::ShiftModifier;
    QTest::newRow("F6 from the minutes field")
        << "Memo1" << 0 << QStringList {"ListBox1", "ListBox4", "Memo1", "ListBox1"};
    QTest::newRow("F6 from the seconds field") << "Memo2" << 0 << QStringList {"ListBox1", "ListBox4", "Memo1"};
    QTest::newRow("Shift+F6 from the minutes field")
        << "Memo1" << shift << QStringList {"ListBox4", "ListBox1", "Memo1", "ListBox4"};
    QTest::newRow("Shift+F6 from the seconds field") << "Memo2" << shift << QStringList {"ListBox4", "ListBox1", "Memo1"};
}

void tst_KeyboardReach::f6GoesRound()
{
    QFETCH(QString, from);
    QFETCH(int, modifiers);
    QFETCH(QStringList, reached);
    static_cast<TWinControl*>(static_cast<TMemo*>(control(from)))->SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), "12");
    for (const QString& name : reached) {
        key(Qt::Key_F6, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), control(name));
        QCOMPARE(Form1->ActiveControl(), dynamic_cast<TWinControl*>(control(name)));
    }
    // The minutes field was entered as ever (its text selected), the chooser
    // never (it would have emptied the fields)
    QCOMPARE(Form1->Memo1->textCursor().selectedText(), Form1->Memo1->Text());
    QCOMPARE(Form1->Memo1->Text() + Form1->Memo2->Text(), QStringLiteral("12"));
    QCOMPARE(chooserEntered, 0);
    // Nothing selected on the way
    QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
    QCOMPARE(Form1->ListBox4->ItemIndex(), -1);
}

void tst_KeyboardReach::tabInAListReturnsToTheFields_data()
{
    QTest::addColumn<int>("f6Presses");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("reached");
    QTest::newRow("Tab in the track list") << 1 << 0 << "Memo1";
    QTest::newRow("Shift+Tab in the track list") << 1 << int(Qt::ShiftModifier) << "Memo2";
    QTest::newRow("Tab in the result list") << 2 << 0 << "Memo1";
    QTest::newRow("Shift+Tab in the result list") << 2 << int(Qt::ShiftModifier) << "Memo2";
}

void tst_KeyboardReach::tabInAListReturnsToTheFields()
{
    QFETCH(int, f6Presses);
    QFETCH(int, modifiers);
    QFETCH(QString, reached);
    for (int i = 0; i < f6Presses; ++i)
        key(Qt::Key_F6);
    key(modifiers ? Qt::Key_Backtab : Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), control(reached));
    QCOMPARE(Form1->ActiveControl(), dynamic_cast<TWinControl*>(control(reached)));
    QCOMPARE(chooserEntered, 0);
}

void tst_KeyboardReach::trackListKeysSelectAndLoad_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("track");
    // With no track selected, the first key selects: an arrow the track the
    // list stands on, which F6 read; the others where they go.
    const QList<std::pair<const char*, int>> firstKeys {{"Down", Qt::Key_Down},   {"Up", Qt::Key_Up},
                                                        {"Home", Qt::Key_Home},   {"End", Qt::Key_End},
                                                        {"Page Up", Qt::Key_PageUp}, {"Page Down", Qt::Key_PageDown},
                                                        {"Space", Qt::Key_Space}};
    for (const auto& [name, key] : firstKeys) {
        const bool toTheLast = key == Qt::Key_End || key == Qt::Key_PageDown;
        QTest::addRow("%s first, three tracks", name) << 3 << QList<int> {key} << (toTheLast ? 2 : 0);
        QTest::addRow("%s first, one track", name) << 1 << QList<int> {key} << 0;
    }
    // Once a track is selected, the arrows move on from it.
    QTest::newRow("Down after Down, one F6 each") << 3 << QList<int> {Qt::Key_Down, Qt::Key_F6, Qt::Key_Down} << 1;
    QTest::newRow("Home after End, one F6 each") << 3 << QList<int> {Qt::Key_End, Qt::Key_F6, Qt::Key_Home} << 0;
}

// Each selection runs ListBox1Click: the track's time in the fields, the
// focus in the minutes field, the result list without a selection.
void tst_KeyboardReach::trackListKeysSelectAndLoad()
{
    QFETCH(int, tracks);
    QFETCH(QList<int>, keys);
    QFETCH(int, track);
    const QStringList times {"0320", "0405", "0259"};
    if (tracks == 1) {
        f.reset();
        f = std::make_unique<FormFixture>();
        f->enterTrack("3", "20");
        FormFixture::pressChooser();
        FormFixture::clickItem(0);
    }
    // A result row clicked keeps the focus in the result list, the pane
    // after the track list.
    FormFixture::clickRow(Form1->ListBox4, tracks - 1);
    QCOMPARE(QApplication::focusWidget(), Form1->ListBox4);
    key(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Form1->ListBox1);
    QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
    for (const int k : keys)
        key(Qt::Key(k));
    QCOMPARE(Form1->ListBox1->ItemIndex(), track);
    QCOMPARE(Form1->Memo1->Text() + Form1->Memo2->Text(), times[track]);
    QCOMPARE(QApplication::focusWidget(), Form1->Memo1);
    QCOMPARE(Form1->Memo1->textCursor().selectedText(), times[track].left(2));
    QCOMPARE(Form1->ListBox4->ItemIndex(), -1);
}

QTEST_MAIN(tst_KeyboardReach)
#include "tst_keyboardreach.moc"
