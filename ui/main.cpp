// The program: the window, or a run without one (help, version, exports) that needs no display.
#include "app/command_line.h"
#include "app/start_up.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    // Read before the application object exists, for which one to make and in which language: its
    // messages wait for the translators (RunWithoutWindow reads the arguments again).
    const velmora::CommandLine command = velmora::ParseCommandLine(velmora::ArgumentsOf(argc, argv));
    if (command.action != velmora::CommandLine::Action::Window)
        return velmora::RunWithoutWindow(command, argc, argv);
    return velmora::RunApplication(command, argc, argv);
}
