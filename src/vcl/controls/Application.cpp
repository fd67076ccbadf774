#include "vcl/controls/Application.h"
#include "vcl/controls/Dialogs.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Graphics.h"
#include "vcl/text/SysUtils.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace {

TApplication applicationInstance;

// The texts Qt shows itself (a field's context menu) in the program's
// language, whatever the user's locale: Qt's own Japanese catalogue.
void installQtTranslation()
{
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        qWarning("Qt's Japanese catalogue (qtbase_ja.qm, Debian's qt6-translations-l10n) is missing");
}

} // namespace

TApplication* Application = &applicationInstance;

void TApplication::Initialize()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installQtTranslation();
    InstallFontSubstitutes();
    QApplication::setFont(MakeFont(QStringLiteral("ＭＳ Ｐゴシック"), -12));
}

QString TApplication::TitleFromPath(const QString& executablePath)
{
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
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    DialogPresenter().ShowError(text);
}

TApplication::~TApplication()
{
    // Ended by exit() while the event loop runs (Qt does so when the X server
    // goes away): the QApplication is never destroyed, and taking the window
    // down under it would crash. The process is ending anyway.
    if (QCoreApplication::instance())
        (void)m_mainForm.release();
}

void TApplication::destroyWithQApplication()
{
    static bool added = false;
    if (!std::exchange(added, true))
        qAddPostRoutine([] { Application->DestroyMainForm(); });
}

void TApplication::DestroyMainForm()
{
    m_mainForm.reset();
}

int TApplication::Run()
{
    if (!m_mainForm)
        return 0;
    m_mainForm->show();
    const int result = QApplication::exec();
    m_mainForm.reset();
    return result;
}
