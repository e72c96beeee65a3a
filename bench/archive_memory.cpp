// Resident memory with the archive window open: the program started as RunApplication starts it
// (translations, the four forms, the main window shown and painted), its VmRSS taken; then the
// archive of the folder given opened in the archive window, every page of it shown and painted,
// VmRSS taken again. Prints "<main window kB> <with the archive kB> <season files' bytes>" on one
// line; standard error shows the memory after each stage.
#include <dirent.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/language.h"
#include "bench/resident_memory.h"
#include "ui/application.h"
#include "ui/archive/archive_window.h"
#include "ui/main_window.h"
#include "ui/object_names.h"

namespace {

long long SeasonBytes(const std::string& folder) {
    long long bytes = 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::size_t n = std::strlen(entry->d_name);
            struct stat st;
            if (n > 4 && std::strcmp(entry->d_name + n - 4, ".vlm") == 0 &&
                ::stat((folder + "/" + entry->d_name).c_str(), &st) == 0)
                bytes += st.st_size;
        }
        ::closedir(dir);
    }
    return bytes;
}

void Paint(QWidget* window) {
    window->repaint();
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velmora::PrepareApplication();
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: velmora_archive_memory FOLDER\n");
        return 2;
    }
    velmora::InstallTranslations();
    velmora::CreateForms();
    velmora::Form1->show();
    int failed = 0;
    long main = 0, archive = 0;
    QTimer::singleShot(0, &application, [&] {
        Paint(velmora::Form1);
        main = velmora::bench::ResidentKilobytes();
        velmora::bench::ReportStage("main window shown");
        velmora::ArchiveWindow* window = velmora::ShowArchiveWindow(arguments.at(1));
        const QDeadlineTimer deadline(60000);
        while ((!window->archive()->snapshot() || window->archive()->busy()) && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        failed = window->archive()->snapshot() ? 0 : 1;
        velmora::bench::ReportStage("archive read");
        auto* pages = window->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kArchivePages));
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            Paint(window);
            velmora::bench::ReportStage(qPrintable(QStringLiteral("page ") + pages->tabText(i)));
        }
        archive = velmora::bench::ResidentKilobytes();
        QApplication::exit(failed);
    });
    const int status = application.exec();
    std::printf("%ld %ld %lld\n", main, archive, SeasonBytes(arguments.at(1).toStdString()));
    velmora::DestroyForms();
    return status;
}
