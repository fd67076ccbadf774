// The main window as it starts: controls, places, fonts, focus and tab order.
#include "support/FormFixture.h"
#include "vcl/controls/Application.h"

#include <QFontInfo>
#include <QScrollBar>
#include <QTest>

class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once for the whole run, while init and cleanup run around every test
    // function and, for the data-driven ones, around every data row, so each check starts from a
    // freshly made FormFixture.
    void initTestCase() { Application->Initialize(); }
    void init() { f = std::make_unique<FormFixture>(); }
    void cleanup() { f.reset(); }
    void window();
    void controlBounds_data();
    void controlBounds();
    void fonts_data();
    void fonts();
    void headerSections();
    void startState();
    void tabMovesBetweenTheFieldsOnly();
    void storesNeverShow();
    void seventeenRowsFit_data();
    void seventeenRowsFit();
    void textsFit();

private:
    // The fixture of the test in progress: made in init, destroyed in cleanup, and null outside
    // them.
    std::unique_ptr<FormFixture> f;
};

namespace {

// Maps a name used in the data tables to the Form1 member of that name. The hash is rebuilt on
// each call, so it reads Form1's members at call time rather than keeping pointers from an earlier
// call.
QWidget* control(const QString& name)
{
    const QHash<QString, QWidget*> controls {
        {"GroupBox1", Form1->GroupBox1}, {"Memo1", Form1->Memo1}, {"Label1", Form1->Label1},
        {"Memo2", Form1->Memo2}, {"HeaderControl1", Form1->HeaderControl1}, {"ListBox1", Form1->ListBox1},
        {"GroupBox2", Form1->GroupBox2}, {"Label2", Form1->Label2}, {"FlatComboBox1", Form1->FlatComboBox1},
        {"ListBox2", Form1->ListBox2}, {"ListBox3", Form1->ListBox3}, {"HeaderControl2", Form1->HeaderControl2},
        {"ListBox4", Form1->ListBox4},
    };
    // QHash::value gives nullptr for a name that is not in the table, which controlBounds catches
    // with its QVERIFY.
    return controls.value(name);
}

} // namespace

void tst_MainWindow::window()
{
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Tunepack"));
    // The client area sits inside the frame with 4 pixels on the left, right and bottom and 23 on
    // top: 4 + 465 + 4 = 473 and 23 + 313 + 4 = 340.
    QCOMPARE(Form1->frameGeometry().size(), QSize(473, 340));
    QCOMPARE(Form1->Client()->geometry(), QRect(4, 23, 465, 313));
    // Centred on the screen
    QCOMPARE(Form1->frameGeometry().center(), Form1->screen()->availableGeometry().center());
    // The application's title is expected to differ from the window's title checked above.
    QCOMPARE(Application->Title(), QStringLiteral("tst_mainwindow"));
}

// Bounds are relative to the parent widget, and an empty parent means the form's client area.
// HeaderControl1 ends at y = 46 + 18 - 1 = 63, and ListBox1 starts at 63, so the header and the
// list share one pixel row; the same holds for HeaderControl2 and ListBox4.
void tst_MainWindow::controlBounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("GroupBox1") << "GroupBox1" << "" << QRect(15, 13, 99, 286);
    QTest::newRow("Memo1") << "Memo1" << "GroupBox1" << QRect(17, 25, 24, 15);
    QTest::newRow("Label1") << "Label1" << "GroupBox1" << QRect(48, 26, 6, 12);
    QTest::newRow("Memo2") << "Memo2" << "GroupBox1" << QRect(59, 25, 24, 15);
    QTest::newRow("HeaderControl1") << "HeaderControl1" << "GroupBox1" << QRect(17, 46, 66, 18);
    QTest::newRow("ListBox1") << "ListBox1" << "GroupBox1" << QRect(17, 63, 66, 204);
    QTest::newRow("GroupBox2") << "GroupBox2" << "" << QRect(121, 13, 329, 286);
    QTest::newRow("Label2") << "Label2" << "GroupBox2" << QRect(22, 26, 46, 12);
    QTest::newRow("FlatComboBox1") << "FlatComboBox1" << "GroupBox2" << QRect(71, 22, 43, 19);
    QTest::newRow("ListBox2") << "ListBox2" << "GroupBox2" << QRect(114, 16, 75, 25);
    QTest::newRow("ListBox3") << "ListBox3" << "GroupBox2" << QRect(192, 16, 120, 25);
    QTest::newRow("HeaderControl2") << "HeaderControl2" << "GroupBox2" << QRect(15, 46, 298, 18);
    QTest::newRow("ListBox4") << "ListBox4" << "GroupBox2" << QRect(15, 63, 298, 204);
}

void tst_MainWindow::controlBounds()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    QWidget* widget = control(name);
    QVERIFY(widget);
    // Checks the parent as well as the rectangle, because the same rectangle inside the wrong
    // group box would land elsewhere on screen.
    QCOMPARE(widget->parentWidget(), parent.isEmpty() ? Form1->Client() : control(parent));
    QCOMPARE(widget->geometry(), bounds);
}

// The row named "window" reads GroupBox1's font. ListBox1 is the only row that expects a different
// family from the others.
void tst_MainWindow::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("window") << "GroupBox1" << "IPAPGothic" << 12 << false;
    QTest::newRow("Memo1") << "Memo1" << "IPAPGothic" << 13 << true;
    QTest::newRow("Memo2") << "Memo2" << "IPAPGothic" << 13 << true;
    QTest::newRow("ListBox1 fixed pitch") << "ListBox1" << "IPAGothic" << 12 << false;
    QTest::newRow("ListBox4") << "ListBox4" << "IPAPGothic" << 12 << false;
    QTest::newRow("HeaderControl1") << "HeaderControl1" << "IPAPGothic" << 12 << false;
    QTest::newRow("FlatComboBox1") << "FlatComboBox1" << "IPAPGothic" << 13 << true;
}

void tst_MainWindow::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    // QFontInfo reports the font actually matched on this system, not the one requested, so a
    // family that is not installed fails here.
    const QFontInfo info(control(name)->font());
    QCOMPARE(info.family(), family);
    QCOMPARE(info.pixelSize(), pixelSize);
    QCOMPARE(info.bold(), bold);
}

void tst_MainWindow::headerSections()
{
    // Formats each section as text/width/alignment. Any alignment that has the AlignHCenter bit
    // reads "centre"; everything else, AlignRight included, reads "left".
    const auto texts = [](const THeaderControl* header) {
        QStringList out;
        for (const THeaderSection& s : header->Sections)
            out << QStringLiteral("%1/%2/%3").arg(s.Text).arg(s.Width).arg(s.Alignment & Qt::AlignHCenter ? "centre" : "left");
        return out;
    };
    QCOMPARE(texts(Form1->HeaderControl1), (QStringList {"№/24/left", " ﾀｲﾑ/50/left"}));
    QCOMPARE(texts(Form1->HeaderControl2), (QStringList {"合計ﾀｲﾑ/57/left", "選曲№/195/centre"}));
    // Both headers are disabled, so they only label the columns and take no clicks.
    QVERIFY(!Form1->HeaderControl1->isEnabled());
    QVERIFY(!Form1->HeaderControl2->isEnabled());
}

void tst_MainWindow::startState()
{
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QVERIFY(Form1->Memo1->hasFocus());
    for (const TListBox* list : {Form1->ListBox1, Form1->ListBox2, Form1->ListBox3, Form1->ListBox4})
        QCOMPARE(list->Items->Count(), 0);
    QCOMPARE(Form1->FlatComboBox1->Items->Count(), 0);
    QCOMPARE(Form1->FlatComboBox1->Text(), QString());
    // Only ListBox3 sorts its items; ListBox2 and ListBox4 keep the order in which items were
    // added.
    QVERIFY(Form1->ListBox3->Items->Sorted());
    QVERIFY(!Form1->ListBox2->Items->Sorted());
    QVERIFY(!Form1->ListBox4->Items->Sorted());
}

void tst_MainWindow::tabMovesBetweenTheFieldsOnly()
{
    Form1->Memo1->SetText("12");
    Form1->Memo2->SetText("34");
    QWidget* window = Form1;

    // Keys go to the widget that holds the focus, not to the form, just as the system would
    // deliver them.
    FormFixture::press(window->focusWidget(), Qt::Key_Tab);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo2);
    // Tabbing into a field selects its whole text, so the next digit typed replaces it.
    QCOMPARE(Form1->Memo2->textCursor().selectedText(), QStringLiteral("34"));

    // A second Tab wraps from Memo2 back to Memo1, which shows that the tab chain holds only the
    // two fields and skips the lists and the combo box.
    FormFixture::press(window->focusWidget(), Qt::Key_Tab);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);

    FormFixture::press(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo2);
    FormFixture::press(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Form1->ActiveControl(), Form1->Memo1);
    QCOMPARE(Form1->Memo1->textCursor().selectedText(), QStringLiteral("12"));
}

void tst_MainWindow::storesNeverShow()
{
    for (int t = 0; t < 5; ++t)
        f->enterTrack(QString::number(t), "1");
    // ListBox3 is given an item directly, so that the check below is made with a list that has
    // content.
    Form1->ListBox3->Items->Add("00:00:0101011");
    // Hiding and showing again checks visibility after a fresh show, not just in the state left by
    // construction.
    Form1->hide();
    Form1->show();
    QVERIFY(!Form1->ListBox2->isVisible());
    QVERIFY(!Form1->ListBox3->isVisible());
    QVERIFY(Form1->ListBox1->isVisible());
    QVERIFY(Form1->ListBox4->isVisible());
}

void tst_MainWindow::seventeenRowsFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("track list") << "ListBox1";
    QTest::newRow("result list") << "ListBox4";
}

void tst_MainWindow::seventeenRowsFit()
{
    QFETCH(QString, name);
    auto* list = static_cast<TListBox*>(control(name));
    // Seventeen rows numbered 00 to 16.
    for (int row = 0; row < 17; ++row)
        list->Items->Add(QStringLiteral("  00:00:%1   1").arg(row, 2, 10, QChar(u'0')));
    // Lets the view lay out its rows and decide on the scroll bar before that is read.
    QCoreApplication::processEvents();
    QVERIFY(!list->verticalScrollBar()->isVisible());
    // With equal rows starting at 0, a bottom of 203 means the 17 rows take 204 pixels, for
    // example 17 × 12.
    QCOMPARE(list->visualRect(list->Items->index(16)).bottom(), 203);

    // An eighteenth row no longer fits, so the scroll bar must appear.
    list->Items->Add("  00:01:00   2");
    QCoreApplication::processEvents();
    QVERIFY(list->verticalScrollBar()->isVisible());
}

// Nothing is clipped, at any scale factor the tests run with.
void tst_MainWindow::textsFit()
{
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    // Confirms that the scale asked for through QT_SCALE_FACTOR (1 when unset) really reached the
    // window; otherwise the width checks below would measure at the wrong scale.
    QCOMPARE(Form1->devicePixelRatioF(), scale.toDouble());

    // Returns an empty string when the text fits, and otherwise a message giving the widths. The
    // empty results are removed before the report, so only the clipped texts are listed.
    const auto fits = [](const QWidget* w, const QString& text, int room) {
        const int needed = w->fontMetrics().horizontalAdvance(text);
        return needed <= room ? QString() : QStringLiteral("%1 needs %2 of %3").arg(text).arg(needed).arg(room);
    };
    QStringList clipped;
    clipped << fits(Form1->Label1, Form1->Label1->text(), Form1->Label1->width())
            << fits(Form1->Label2, Form1->Label2->text(), Form1->Label2->width())
            << fits(Form1->Memo1, "59", Form1->Memo1->width())
            << fits(Form1->FlatComboBox1, "17", Form1->FlatComboBox1->width() - 13)
            << fits(Form1->ListBox1, "17 _ 59:59", Form1->ListBox1->width() - 2);
    for (const THeaderControl* header : {Form1->HeaderControl1, Form1->HeaderControl2})
        for (const THeaderSection& s : header->Sections)
            clipped << fits(header, s.Text, s.Width);
    clipped.removeAll(QString());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    // tightBoundingRect measures the inked pixels, so this checks that the digits are not cut off
    // vertically in the field or in a list row.
    QVERIFY(Form1->Memo1->fontMetrics().tightBoundingRect("59").height() <= Form1->Memo1->height());
    QVERIFY(Form1->ListBox1->fontMetrics().tightBoundingRect("17 _ 59:59").height() <= Form1->ListBox1->ItemHeight());
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
