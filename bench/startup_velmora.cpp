// The program's start-up, as RunApplication makes it (translations installed, the four forms
// created, the main window shown), ending at the first turn of the event loop, once the window
// has been painted. Given a league file instead, it opens it, visits every page (the crosstable,
// the matchups and the forecast too, the forecast until its figures are shown), and prints its
// resident memory in kB on a line of its own; standard error shows the memory after each stage.
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "app/language.h"
#include "bench/resident_memory.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/object_names.h"
#include "ui/pages/forecast_page.h"

namespace {

using velmora::bench::ReportStage;

void Paint() {
    velmora::Form1->repaint();
    QApplication::processEvents();
}

// The full league shown on every page, each painted, back to the first page.
void VisitEveryPage(const QString& path) {
    using velmora::Form1;
    QApplication::processEvents();
    ReportStage("main window shown");
    Form1->OpenLeague(path);
    Paint();
    ReportStage("league open");
    Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages))->setCurrentIndex(1);
    Paint();
    ReportStage("games page");
    Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages))->setCurrentIndex(2);
    Paint();
    ReportStage("results page");
    Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages))->setCurrentIndex(3);
    Paint();
    ReportStage("crosstable page");
    Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages))->setCurrentIndex(4);
    Paint();
    ReportStage("matchups page");
    Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages))->setCurrentIndex(5);
    // The forecast is computed on a worker; its figures are part of the page.
    const QDeadlineTimer deadline(30000);
    while (Form1->findChild<velmora::ForecastPage*>()->busy() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    Paint();
    ReportStage("forecast page");
    Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages))->setCurrentIndex(0);
    Paint();
    ReportStage("back on the first page");
}

}  // namespace

int main(int argc, char** argv) {
    velmora::PrepareApplication();
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();  // Qt's own options taken out
    const bool visit = arguments.size() > 1;
    if (visit)
        ReportStage("application");
    velmora::InstallTranslations();
    velmora::CreateForms();
    if (visit)
        ReportStage("forms created");
    velmora::Form1->show();
    int failed = 0;
    // exit() rather than quit(): quit() asks the window to close, and closing asks the user first.
    if (visit) {
        QTimer::singleShot(0, &application, [&] {
            try {
                VisitEveryPage(arguments.at(1));
                std::printf("%ld\n", velmora::bench::ResidentKilobytes());
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(arguments.at(1)), error.what());
                failed = 1;
            }
            QApplication::exit(failed);
        });
    } else {
        QTimer::singleShot(0, &application, [] { QApplication::exit(0); });
    }
    const int result = application.exec();
    velmora::DestroyForms();
    return failed != 0 ? failed : result;
}
