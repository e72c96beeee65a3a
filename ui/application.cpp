#include "ui/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "league/errors.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/app_icon.h"
#include "ui/command_line.h"
#include "ui/cp1251.h"
#include "ui/language.h"

namespace velmora {

QString ErrorMessage(const std::exception& error) {
    if (const auto* limit = dynamic_cast<const LeagueLimitError*>(&error)) {
        const QString count = QString::number(limit->count());
        return limit->kind() == LeagueLimitError::Kind::TooManyPlayers
                   ? QCoreApplication::translate("ErrorMessage",
                                                 "Файл лиги обещает %1 игроков, а в лиге их может быть "
                                                 "не больше %2: файл повреждён.")
                         .arg(count)
                         .arg(kMaxPlayers)
                   : QCoreApplication::translate("ErrorMessage",
                                                 "Файл лиги обещает %1 игр, а в лиге их может быть "
                                                 "не больше %2: файл повреждён.")
                         .arg(count)
                         .arg(kMaxGames);
    }
    const std::string message = WithFullStop(error.what());
    // Score texts come from the league and are Windows-1251; every other message is ours, with
    // file paths as the system spells them.
    if (dynamic_cast<const ConvertError*>(&error) != nullptr)
        return FromCp1251(message);
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return QStringLiteral("Out of memory.");
    return QString::fromUtf8(message);
}

void HandleException(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorMessage(error), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorMessage"));
    box.exec();
}

void PrepareApplication() {
    // Nothing yet: the file dialogs are the desktop's own where it has them (Qt's own where it
    // has none), and the window follows the desktop's font and scale.
}

void CreateForms() {
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setWindowIcon(AppIcon());  // every window's, the dialogs' too
    qApp->setStyleSheet(QStringLiteral(
        "QToolTip { color: navy; background-color: #ffffe1; border: 1px solid navy; padding: 2px; }"
        "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px;"
        " padding: 0 2px; }"));
    Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    Form3 = new TForm3(Form1);
    Form4 = new TForm4(Form1);
}

void DestroyForms() {
    delete Form1;  // owns the dialogs
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
}

namespace {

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

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        StartupMessages(type, context, message);
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help, version, usage errors and exports: no window, no display. Pictures and PDF need Qt's GUI
// module, which then runs on the offscreen platform.
int RunWithoutWindow(const CommandLine& command, int argc, char** argv) {
    // A scheduled job reads standard error as our one line of failure; Qt's warnings about the
    // session (no XDG_RUNTIME_DIR under cron, the offscreen platform) are left out of it.
    QtMessageHandler previous = qInstallMessageHandler(QuietMessages);
    std::unique_ptr<QCoreApplication> application;
    if (NeedsGuiApplication(command)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    InstallTranslations();
    const int status = RunCommandLine(command);
    qInstallMessageHandler(previous);
    return status;
}

}  // namespace

int RunApplication(int argc, char** argv) {
    const CommandLine command = ParseCommandLine(ArgumentsOf(argc, argv));
    if (command.action != CommandLine::Action::Window)
        return RunWithoutWindow(command, argc, argv);

    PrepareApplication();
    QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    InstallTranslations();

    CreateForms();
    Form1->show();
    if (!command.league.isEmpty()) {
        const QString path = command.league;
        // Once the window is up, as Open does: a file that cannot be read is reported over it
        // and leaves the empty league.
        QMetaObject::invokeMethod(
            Form1, [path] { Form1->OpenFromCommandLine(path); }, Qt::QueuedConnection);
    }
    // After the league named on the command line, so that a league taken back replaces it
    // rather than being dropped by it.
    QMetaObject::invokeMethod(
        Form1, [] { Form1->OfferRecovery(); }, Qt::QueuedConnection);
    const int result = application.exec();
    DestroyForms();
    return result;
}

}  // namespace velmora
