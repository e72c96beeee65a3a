// The program's command line: a league to open in the window, --help, --version, and exports
// that run without a display.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "app/export_formats.h"
#include "files/export_language.h"

namespace velmora {

// Exit statuses of a run without the window.
inline constexpr int kExitOk = 0;
inline constexpr int kExitLeagueUnreadable = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutputUnwritable = 3;
// --post: the post to the channel failed (no URL, a refused one, or the service's failure).
inline constexpr int kExitPostFailed = 3;
// --post takes the webhook URL from this variable before the settings.
inline constexpr char kWebhookVariable[] = "VELMORA_WEBHOOK_URL";

struct CommandLine {
    enum class Action { Window, Help, Version, Export, Post, UsageError };
    Action action = Action::Window;
    // Window: the file to open at start (may be empty); Export, Post: the league to export or post
    // (for an archive format: the archive's folder)
    QString league;
    QString archive;  // Window: the clan archive's folder to open at start (may be empty)
    ExportFormat format = ExportFormat::Text;
    QString output;           // Export: empty for standard output
    bool allowShort = false;  // Export: a league file that ends early is exported as read
    int scale = 1;            // Export of a picture: --scale
    bool dark = false;        // Export of a picture: --theme dark
    QString error;            // UsageError: one line saying what is wrong
    // --lang ru|en: the language of the messages, the window and the exports; without it the
    // system's (SystemLanguage()). Read even when the arguments hold a usage error, so that the
    // error is said in it.
    std::optional<Language> language;
};

// Reads the arguments, the program's name first. Qt's own window options (-platform, -style and
// the like) are accepted and left to the application object. The messages are in the language of
// the translators installed, so the program reads its arguments twice: once to learn which
// application object and language it needs, and again, with the translators in place, for what
// it says.
CommandLine ParseCommandLine(const QStringList& arguments);

// The program's name and version, "velmora 1.0.0".
QString VersionText();

// Carries out every action but Window and gives the exit status. Needs a QCoreApplication;
// the pdf and page exports need a QGuiApplication (the offscreen platform serves).
int RunCommandLine(const CommandLine& command);

// Whether an action needs Qt's GUI module (pictures, PDF) though no window is shown.
bool NeedsGuiApplication(const CommandLine& command);

}  // namespace velmora
