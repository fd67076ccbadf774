// A program ended by exit() while its event loop runs, as Qt ends it when the
// X server goes away, must end with that status and not crash: its window
// cannot be taken down under a QApplication that is never destroyed. Exit
// code 0 or a crash.
#include "units/Unit1.h"
#include "vcl/accessibility/Accessibility.h"
#include "vcl/controls/Application.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As with a screen reader running, which the crash needed.
    QAccessible::setActive(true);
    Application->Initialize();
    InstallAccessibility();
    Application->CreateForm(Form1);
    QTimer::singleShot(0, [] { std::exit(EXIT_SUCCESS); });
    return Application->Run();
}
