// Start-up before any window: the arguments read, Qt's messages while the display is reached, and
// the runs that need no window at all.
#pragma once

#include <QString>
#include <QStringList>

#include "app/command_line.h"
#include "app/language.h"

namespace velmora {

// The program's arguments as Qt strings, the program's name first.
QStringList ArgumentsOf(int argc, char** argv);

// While the window system is being reached, Qt's complaints about a missing display become one
// line of ours; install it around the application object's construction.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The language a run speaks: --lang, or the system's.
Language LanguageOf(const CommandLine& command);

// Help, version, usage errors and exports: no window, no display. Pictures and PDF need Qt's GUI
// module, which then runs on the offscreen platform. `command` (read before any translator) says
// which application object and language the run needs; the arguments are read again once the
// translators are installed, so that every message is in that language.
int RunWithoutWindow(const CommandLine& command, int argc, char** argv);

}  // namespace velmora
