/*
 * Builds the real main window for each test, waits until it is exposed, and destroys it again
 * afterwards, so every test starts from a new window. The helpers act on that window only through
 * QTest's synthetic key and mouse events, as a user would. Clicks on the chooser and its pop-up go
 * to the window handles rather than the widgets, so Qt's window-level routing picks the receiving
 * widget. items() copies a TStrings into a QStringList so tests can compare it directly.
 */
#include "support/FormFixture.h"
#include "vcl/controls/Application.h"

#include <QListView>
#include <QTest>
#include <QWindow>

FormFixture::FormFixture()
{
    // Each fixture is a fresh start of the program.
    RolledUp = 0;
    SavedClientHeight = 0;
    Application->CreateForm(Form1);
    Form1->show();
    // qFatal ends the whole test run, since no test can act on a window that never appeared.
    if (!QTest::qWaitForWindowExposed(Form1))
        qFatal("the main window was never shown");
}

FormFixture::~FormFixture()
{
    Application->DestroyMainForm();
    // Form1 is cleared after the form is destroyed, so the pointer does not outlive the window it
    // named.
    Form1 = nullptr;
}

void FormFixture::type(TMemo* field, const QString& text)
{
    // Each character goes out as its own key click, so the field reacts to it as it would to
    // typing.
    for (const QChar c : text)
        QTest::keyClick(field, c.toLatin1());
}

void FormFixture::press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
}

void FormFixture::enterTrack(const QString& minutes, const QString& seconds)
{
    type(Form1->Memo1, minutes);
    press(Form1->Memo1, Qt::Key_Return);
    type(Form1->Memo2, seconds);
    press(Form1->Memo2, Qt::Key_Return);
}

void FormFixture::clickRow(TListBox* list, int row)
{
    // visualRect is in viewport coordinates, which is why the click below goes to the viewport and
    // not to the list widget.
    const QRect rect = list->visualRect(list->Items->index(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void FormFixture::pressChooser()
{
    // The point inside the chooser is mapped to form coordinates, because the press and release go
    // to the form's window handle.
    const QPoint face = Form1->FlatComboBox1->mapTo(Form1, QPoint(10, 9));
    QTest::mousePress(Form1->windowHandle(), Qt::LeftButton, {}, face);
    QTest::mouseRelease(Form1->windowHandle(), Qt::LeftButton, {}, face);
}

QListView* FormFixture::dropDownView()
{
    return Form1->FlatComboBox1->DropDownWindow()->findChild<QListView*>();
}

void FormFixture::clickItem(int row)
{
    QListView* view = dropDownView();
    const QModelIndex index = view->model()->index(row, 0);
    // The row is scrolled into view first; a row outside the viewport has no visible rectangle to
    // click.
    view->scrollTo(index);
    QWidget* popup = Form1->FlatComboBox1->DropDownWindow();
    // The row's centre is mapped from viewport to pop-up coordinates, because the click goes to
    // the pop-up's window handle.
    const QPoint inPopup = view->viewport()->mapTo(popup, view->visualRect(index).center());
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, inPopup);
}

QStringList FormFixture::items(const TStrings* strings)
{
    QStringList out;
    for (int i = 0; i < strings->Count(); ++i)
        out << strings->Strings(i);
    return out;
}
