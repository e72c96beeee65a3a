// Start-up, the four forms and the standard error handler.
#pragma once

#include <QString>
#include <exception>

namespace velmora {

// The program's title: the main window's caption and the title of its messages.
inline QString ApplicationTitle() {
    return QStringLiteral("Velmora");
}

// The text the standard error handler shows for an error, full stop included.
QString ErrorMessage(const std::exception& error);
// The standard error handler: every error that ends an operation arrives here and is shown in a
// message box titled "Velmora" with the error icon and one OK button.
void HandleException(const std::exception& error);

// Runs an event handler; an error that ends it goes to the standard error handler.
template <class Handler>
void RunHandler(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

// Application-wide settings that must precede the application object.
void PrepareApplication();
// Title, hint style and the four forms, created in the order Form1, Form2, Form3, Form4.
void CreateForms();
void DestroyForms();

// The program: start-up, the event loop until the main window closes.
int RunApplication(int argc, char** argv);

}  // namespace velmora
