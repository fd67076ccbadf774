#include "vcl/controls/Dialogs.h"
#include "vcl/controls/Application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

TDialogPresenter realPresenter;
TDialogPresenter* currentPresenter = &realPresenter;

void runBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box;
    box.setIcon(icon);
    box.setWindowTitle(Application->Title());
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    // The text as the box's name: Orca 48 reads of an alert its name and
    // only those labels that hold three words apart, which Japanese has not;
    // Orca 43 also reads the labels, but none that the name already says.
    box.setAccessibleName(text);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setWindowModality(Qt::ApplicationModal);
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    // The window the box came from gets the keyboard back: not every window
    // manager (nor Qt's platforms) activates it again once the box goes.
    const QPointer<QWidget> from = QApplication::activeWindow();
    box.exec();
    if (from && from->isVisible())
        from->activateWindow();
}

} // namespace

void TDialogPresenter::Beep()
{
    QApplication::beep();
}

void TDialogPresenter::ShowMessage(const QString& text)
{
    runBox(QMessageBox::NoIcon, text);
}

void TDialogPresenter::ShowError(const QString& text)
{
    runBox(QMessageBox::Critical, text);
}

void SetDialogPresenter(TDialogPresenter* presenter)
{
    currentPresenter = presenter ? presenter : &realPresenter;
}

TDialogPresenter& DialogPresenter()
{
    return *currentPresenter;
}

void MessageBeep(unsigned)
{
    DialogPresenter().Beep();
}

void ShowMessage(const QString& text)
{
    DialogPresenter().ShowMessage(text);
}
