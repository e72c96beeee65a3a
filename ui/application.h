// Start-up of the window, the four forms and the standard error handler.
#pragma once

#include <QString>
#include <exception>

#include "app/command_line.h"
#include "app/error_message.h"

namespace velmora {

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
// Title, hint style and the main window; its dialogs are made when first used.
void CreateForms();
void DestroyForms();

// The program with its window: start-up, the event loop until the main window closes.
int RunApplication(const CommandLine& command, int argc, char** argv);

}  // namespace velmora
