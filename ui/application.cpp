#include "ui/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app_icon.h"
#include "app/command_line.h"
#include "app/cp1251.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/start_up.h"
#include "league/errors.h"
#include "ui/about_dialog.h"
#include "ui/archive/archive_window.h"
#include "ui/dialog_frames.h"
#include "ui/main_window.h"
#include "ui/player_games_dialog.h"
#include "ui/program_style.h"
#include "ui/score_dialog.h"

namespace velmora {

void HandleException(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorMessage(error), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorMessage"));
    box.exec();
}

void PrepareApplication() {
    // The file dialogs are the desktop's own where it has them (Qt's own where it has none), and
    // the window follows the desktop's font and scale.
#ifdef __GLIBC__
    // Blocks of a megabyte or more come from the system and go back to it when freed. Otherwise
    // glibc raises that bar with every large block freed, and a large block freed under it stays
    // with the heap it came from (a worker thread's is never trimmed): a league of megabyte names,
    // once closed, would leave the window tens of megabytes larger.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

void CreateForms() {
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setWindowIcon(AppIcon());  // every window's, the dialogs' too
    // Group boxes and tool tips drawn by a style rather than an application-wide style sheet.
    UseProgramStyle();
    KeepFixedDialogsFixed(qApp);
    // The dialogs are the main window's, made when first used.
    Form1 = new MainWindow;
}

void DestroyForms() {
    delete Form1;  // owns the dialogs
    Form1 = nullptr;
    Settings::Flush();  // nothing the window changed is lost at exit
}

int RunApplication(const CommandLine& command, int argc, char** argv) {
    PrepareApplication();
    QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    InstallTranslations(LanguageOf(command));

    CreateForms();
    Form1->show();
    if (!command.league.isEmpty()) {
        const QString path = command.league;
        // Once the window is up, as Open does: a file that cannot be read is reported over it
        // and leaves the empty league.
        QMetaObject::invokeMethod(
            Form1, [path] { Form1->OpenFromCommandLine(path); }, Qt::QueuedConnection);
    }
    if (!command.archive.isEmpty()) {
        const QString folder = command.archive;
        QMetaObject::invokeMethod(
            Form1, [folder] { ShowArchiveWindow(folder); }, Qt::QueuedConnection);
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
