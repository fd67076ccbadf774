/*
 * Tracks which control of a form the program treats as active, and places and focuses a form the
 * first time the program shows it. FocusControl records the control, gives it Qt focus and runs
 * OnEnter only when the control changes; followQtFocus passes focus moves started by Qt to
 * FocusControl through Application->Dispatch. TApplication sets the style, fonts and
 * accessibility, runs the event loop around the main form and reports exceptions in a dialog.
 * TScreen holds at most one override cursor at a time.
 */
#include "vcl/Forms.h"
#include "vcl/Accessibility.h"
#include "vcl/Dialogs.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QScreen>
#include <QShowEvent>
#include <QStyleFactory>

void TForm::FocusControl(TWinControl* control)
{
    // Compared before the update, so focusing the active control again skips OnEnter.
    const bool entering = control != m_activeControl;
    m_activeControl = control;
    // A visible but inactive window is activated first, so the focus request can take effect.
    if (!isActiveWindow() && isVisible())
        activateWindow();
    control->Widget().setFocus(Qt::OtherFocusReason);
    if (entering && control->OnEnter)
        control->OnEnter(control);
}

void TForm::followQtFocus(QWidget* now)
{
    // Tab, a click or the window's activation moved Qt's focus. Only a move to
    // another control than the active one is a move for the program.
    if (!now || now->window() != this)
        return;
    TWinControl* control = TWinControl::FromWidget(now);
    if (control && control != m_activeControl)
        Application->Dispatch([&] { FocusControl(control); });
}

TWinControl* TForm::firstTabStop() const
{
    // Walks Qt's focus chain, which loops back to the form, and takes the first visible, enabled
    // widget that accepts Tab and is a TWinControl.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled())
            if (TWinControl* control = TWinControl::FromWidget(w))
                return control;
    }
    return nullptr;
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show made by the program, before any control is active, centres the form and focuses
    // it; shows coming from the window system are skipped.
    if (event->spontaneous() || m_activeControl)
        return;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        // Centres the frame, title bar included, in the screen's available area.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    if (TWinControl* first = firstTabStop())
        Application->Dispatch([&] { FocusControl(first); });
}

namespace {
TApplication applicationInstance;
TScreen screenInstance;
} // namespace

TApplication* Application = &applicationInstance;
TScreen* Screen = &screenInstance;

void TApplication::Initialize()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstallFontSubstitutes();
    InstallAccessibility();
    QApplication::setFont(MakeFont(QStringLiteral("ＭＳ Ｐゴシック"), -12));
}

QString TApplication::TitleFromPath(const QString& executablePath)
{
    // Keeps the file name up to its first dot and capitalises only the first letter: a path ending
    // in MYAPP.EXE gives Myapp.
    const QString name = QFileInfo(executablePath).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString TApplication::Title() const
{
    return TitleFromPath(QCoreApplication::applicationFilePath());
}

void TApplication::ShowException(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    QString text = own ? own->Message() : QString::fromUtf8(error.what());
    // Adds a full stop only when the last character's code is above that of '.', so "Failed"
    // becomes "Failed." while "Failed." and "Failed!" stay as they are.
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    DialogPresenter().ShowError(text);
}

void TApplication::destroyWithQApplication()
{
    // The static flag registers the post routine only once, however often this is called.
    static bool added = false;
    if (!std::exchange(added, true))
        qAddPostRoutine([] { Application->DestroyMainForm(); });
}

int TApplication::Run()
{
    if (!m_mainForm)
        return 0;
    m_mainForm->show();
    const int result = QApplication::exec();
    // Destroys the main form while QApplication still exists.
    m_mainForm.reset();
    return result;
}

void TScreen::SetCursor(int cursor)
{
    if (cursor == m_cursor)
        return;
    // Each cursor other than crDefault holds one override entry, popped before the next is pushed,
    // so this code keeps at most one on the stack.
    if (m_cursor != crDefault)
        QApplication::restoreOverrideCursor();
    m_cursor = cursor;
    if (m_cursor == crHourGlass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (m_cursor != crDefault)
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}
