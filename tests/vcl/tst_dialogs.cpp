/*
 * Tests how errors and messages reach the user. A DialogRecorder captures each box as an "error:
 * ..." event string, which shows the period ShowException adds according to the message's last
 * character. Dispatch runs a handler, reports any throw as an error box and returns whether the
 * handler finished. The application title is derived from the executable's path. The last tests
 * remove the presenter and close real modal boxes to check their text, icon, button and the window
 * that is active afterwards.
 */
#include "support/DialogRecorder.h"
#include "support/ModalBox.h"
#include "support/TestForm.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Dialogs.h"
#include "vcl/text/SysUtils.h"

#include <QTest>

#include <stdexcept>

class tst_Dialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application->Initialize(); }

    void errorBoxText_data();
    void errorBoxText();
    void errorBoxTextOfOtherErrors();
    void dispatchShowsTheErrorAndEndsTheHandler();
    void titleFromPath_data();
    void titleFromPath();
    void titleIsTheExecutableName();
    void realBox_data();
    void realBox();
    void windowActiveAgainAfterABox();
};

void tst_Dialogs::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // The rows pin the rule: a period is added when the last character's code lies above '.', as
    // with '/', letters, digits and Japanese text. It is not added after '.' itself, '-', '!' or a
    // blank, and empty text stays empty.
    QTest::newRow("letter") << "Invalid value" << "Invalid value.";
    QTest::newRow("digit") << "row 5" << "row 5.";
    QTest::newRow("slash, just above '.'") << "a/" << "a/.";
    QTest::newRow("Japanese") << "'x' は整数ではありません" << "'x' は整数ではありません.";
    QTest::newRow("ends with '.'") << "Done." << "Done.";
    QTest::newRow("minus, just below '.'") << "a-" << "a-";
    QTest::newRow("exclamation mark") << "Stop!" << "Stop!";
    QTest::newRow("blank") << "a " << "a ";
    QTest::newRow("empty") << "" << "";
}

void tst_Dialogs::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    DialogRecorder dialogs;
    Application->ShowException(EConvertError(message));
    QCOMPARE(dialogs.events, QStringList{QStringLiteral("error: ") + shown});
}

void tst_Dialogs::errorBoxTextOfOtherErrors()
{
    DialogRecorder dialogs;
    // Standard exceptions take the same rule, with their what() text, including the non-ASCII
    // letter.
    Application->ShowException(std::runtime_error("ungültig"));
    Application->ShowException(std::runtime_error("fine."));
    QCOMPARE(dialogs.events, (QStringList{QStringLiteral("error: ungültig."), QStringLiteral("error: fine.")}));
}

void tst_Dialogs::dispatchShowsTheErrorAndEndsTheHandler()
{
    DialogRecorder dialogs;
    QStringList trace;
    QVERIFY(Application->Dispatch([&] { trace << QStringLiteral("ran"); }));
    // Returns false when the handler throws; the statement after the throw never runs.
    QVERIFY(!Application->Dispatch([&] {
        trace << QStringLiteral("before");
        throw EStringListError(QStringLiteral("out of range"));
        trace << QStringLiteral("after");
    }));
    QCOMPARE(trace, (QStringList{"ran", "before"}));
    QCOMPARE(dialogs.events, QStringList{QStringLiteral("error: out of range.")});
}

void tst_Dialogs::titleFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/bin/Tunepack" << "Tunepack";
    // An all-capital name such as TUNEPACK becomes Tunepack. Everything from the first dot on is
    // dropped.
    QTest::newRow("upper case with extension") << "C:/x/TUNEPACK.EXE" << "Tunepack";
    QTest::newRow("several dots") << "/opt/Tune.Pack.bin" << "Tune";
    QTest::newRow("lower case, no folder") << "tune.pack.bin" << "tune";
}

void tst_Dialogs::titleFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromPath(path), title);
}

void tst_Dialogs::titleIsTheExecutableName()
{
    const QString title = Application->Title();
    // The test binary is tst_dialogs. The case of its first letter is left open, and the rest must
    // match exactly.
    QCOMPARE(title.toLower(), QStringLiteral("tst_dialogs"));
    QCOMPARE(title.mid(1), QStringLiteral("st_dialogs"));
}

void tst_Dialogs::realBox_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("ShowMessage") << "message" << "17 tracks" << int(QMessageBox::NoIcon);
    QTest::newRow("ShowError") << "error" << "Out of range." << int(QMessageBox::Critical);
    QTest::newRow("ShowException") << "exception" << "Out of range." << int(QMessageBox::Critical);
}

void tst_Dialogs::realBox()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, icon);
    // With no presenter, real message boxes are shown instead of being recorded.
    SetDialogPresenter(nullptr);
    SeenBox seen;
    // Armed before the box opens, because the modal box blocks until closed. The helper records
    // what it sees, then clicks OK.
    closeNextModalBox(seen);

    if (kind == QLatin1String("message"))
        ShowMessage(text);
    else if (kind == QLatin1String("error"))
        DialogPresenter().ShowError(text);
    else
        Application->ShowException(EConvertError(QStringLiteral("Out of range")));

    QVERIFY(seen.found);
    QVERIFY(seen.isMessageBox);
    QCOMPARE(seen.title, Application->Title());
    QCOMPARE(seen.text, text);
    // Read by a screen reader, whichever of the box's parts it reads
    QCOMPARE(seen.accessibleName, text);
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QCOMPARE(int(seen.icon), icon);
    QVERIFY(seen.clickedOk);
    // No modal widget may remain once OK is clicked.
    QVERIFY(!QApplication::activeModalWidget());
}

// The keyboard, and a screen reader with it, goes back to the window the box
// came from: a window manager may leave no window active once the box goes.
void tst_Dialogs::windowActiveAgainAfterABox()
{
    SetDialogPresenter(nullptr);
    TestForm form;
    QVERIFY(form.showAndWait(true));
    QVERIFY(form.isActiveWindow());
    // Three boxes in a row, so reactivation must hold each time, not just once.
    for (int box = 0; box < 3; ++box) {
        SeenBox seen;
        closeNextModalBox(seen);
        ShowMessage(QStringLiteral("17 tracks"));
        QVERIFY(seen.clickedOk);
        QVERIFY(QTest::qWaitFor([&] { return form.isActiveWindow(); }));
    }
}

QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
