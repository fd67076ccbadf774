#pragma once
// The application object: it sets the toolkit up, owns the main form, runs
// the event loop, and runs every event handler so that an error reaches the
// error box rather than Qt's event loop.
#include <QString>

#include <exception>
#include <memory>
#include <utility>

class TForm;

class TApplication {
public:
    ~TApplication();
    // Sets up the toolkit once the QApplication exists: style and fonts.
    void Initialize();

    // The executable's file name without its folder, cut before the first
    // ".", every letter after the first in lower case.
    QString Title() const;
    static QString TitleFromPath(const QString& executablePath);

    // The error box for an error that no handler caught.
    void ShowException(const std::exception& error);

    // Runs an event handler for the toolkit. An error ends the handler and
    // is shown in the error box; it never reaches Qt's event loop. Returns
    // whether the handler ran to its end.
    template <class Handler>
    bool Dispatch(Handler&& handler)
    {
        try {
            std::forward<Handler>(handler)();
            return true;
        } catch (const std::exception& error) {
            ShowException(error);
            return false;
        }
    }

    // Creates the main form, stores it in `reference` and runs its OnCreate.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        Dispatch([&] { reference->DoCreate(); });
        m_mainForm = std::move(form);
        destroyWithQApplication();
    }
    void DestroyMainForm();

    // Shows the main form and runs the event loop until it is closed.
    int Run();

private:
    // A main form still alive when the QApplication goes is destroyed then,
    // not later with this object, when Qt's own globals are gone.
    void destroyWithQApplication();

    std::unique_ptr<TForm> m_mainForm;
};

extern TApplication* Application;
