// An ordinary one-line text field that takes an input method, as any
// program's does: the input-method test types into it first, to see that the
// input method is really on and composes, before it types into Tunepack.
#include <QApplication>
#include <QLineEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("ime_probe"));
    field.setAccessibleName(QStringLiteral("probe"));
    field.resize(200, 30);
    field.show();
    return app.exec();
}
