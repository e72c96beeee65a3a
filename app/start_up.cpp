#include "app/start_up.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/language.h"

namespace velmora {

// While the window system is being reached, Qt's complaints about a missing display become
// one line of ours; afterwards messages go their usual way.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(
            "velmora: no display available: start the program inside a graphical session "
            "(DISPLAY or WAYLAND_DISPLAY must name a running display)\n",
            stderr);
        std::_Exit(1);
    }
    if (context.category != nullptr && QByteArrayView(context.category).startsWith("qt.qpa"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

static void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        StartupMessages(type, context, message);
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

Language LanguageOf(const CommandLine& command) {
    return command.language.value_or(SystemLanguage());
}

int RunWithoutWindow(const CommandLine& command, int argc, char** argv) {
    // Taken before the application object, which takes its own options out of argv.
    const QStringList arguments = ArgumentsOf(argc, argv);
    // A scheduled job reads standard error as our one line of failure; Qt's warnings about the
    // session (no XDG_RUNTIME_DIR under cron, the offscreen platform) are left out of it.
    QtMessageHandler previous = qInstallMessageHandler(QuietMessages);
    // A reader that stops early (`| head`) must fail the write, reported as status 3, rather
    // than end the program silently with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<QCoreApplication> application;
    if (NeedsGuiApplication(command)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    InstallTranslations(LanguageOf(command));
    // Read again with the translators in place: the first reading, before there was an
    // application object to install them in, could only say what is wrong in Russian.
    const int status = RunCommandLine(ParseCommandLine(arguments));
    qInstallMessageHandler(previous);
    return status;
}

}  // namespace velmora
