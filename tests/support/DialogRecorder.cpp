/*
 * Registers itself as the presenter for its lifetime; messages and errors are recorded before
 * whileOpen runs, beeps without it.
 */
#include "support/DialogRecorder.h"

DialogRecorder::DialogRecorder()
{
    SetDialogPresenter(this);
}

DialogRecorder::~DialogRecorder()
{
    SetDialogPresenter(nullptr);
}

void DialogRecorder::Beep()
{
    events << QStringLiteral("beep");
}

void DialogRecorder::ShowMessage(const QString& text)
{
    events << QStringLiteral("message: ") + text;
    if (whileOpen)
        whileOpen();
}

void DialogRecorder::ShowError(const QString& text)
{
    events << QStringLiteral("error: ") + text;
    if (whileOpen)
        whileOpen();
}
