#pragma once
// What the fuzzers that drive the real main window share: Qt offscreen, the
// main window created and shown with its message boxes recorded, and the
// window gone again before Qt's own objects at the end.
#include "support/DialogRecorder.h"
#include "units/Unit1.h"
#include "vcl/controls/Application.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>

// Call from LLVMFuzzerInitialize. `beforeTheEnd` runs at exit, before the
// window goes. Returns the recorder of the message boxes.
inline DialogRecorder* StartFuzzedForm(char** argv, void (*beforeTheEnd)() = nullptr)
{
    // Qt takes the options it knows out of the argument list, so it gets a
    // list of its own with only the program name; libFuzzer's options stay.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* const app = new QApplication(qtArgc, qtArgv);
    (void)app;

    Application->Initialize();
    static DialogRecorder* recorder = new DialogRecorder;
    Application->CreateForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) {
        std::fprintf(stderr, "the main window was never shown\n");
        std::abort();
    }
    // libFuzzer ends with exit(). The form must go while Qt is still whole:
    // left to the application object's own static destructor it would be
    // destroyed after Qt's global objects (accessibility among them) and crash.
    // Registered after QApplication made those, so it runs before them. The
    // QApplication itself stays: some of Qt's global objects are made later,
    // by the first key event, and are gone by then.
    static void (*const last)() = beforeTheEnd;
    std::atexit([] {
        if (last)
            last();
        Application->DestroyMainForm();
        Form1 = nullptr;
        delete recorder;
        recorder = nullptr;
    });
    return recorder;
}
