// The yardstick for start-up and memory: a bare Qt main window, empty, of the program's window
// size, ending as soon as it is shown. With --rss it is painted first and prints its resident
// memory in kB on a line of its own.
// Two fairer floors, beside the ones the aims use: --text gives it one line of text, so that it
// loads a font as any window with words in it must; --rows fills it with a QTreeWidget of the
// full league's 5050 rows (caption and score), what any list of this league must hold.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "bench/full_league.h"
#include "bench/resident_memory.h"

namespace {

QTreeWidget* GameRows() {
    auto* tree = new QTreeWidget;
    tree->setColumnCount(2);
    QList<QTreeWidgetItem*> items;
    for (const velmora::Game& game : velmora::bench::FullLeague().games)
        items.append(
            new QTreeWidgetItem({QString::fromLatin1(game.caption), QString::fromLatin1(game.score)}));
    tree->addTopLevelItems(items);
    return tree;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const bool rss = arguments.contains(QStringLiteral("--rss"));
    QMainWindow window;
    window.resize(479, 531);
    if (arguments.contains(QStringLiteral("--rows")))
        window.setCentralWidget(GameRows());
    else if (arguments.contains(QStringLiteral("--text")))
        window.setCentralWidget(new QLabel(QStringLiteral("Velmora")));
    window.show();
    // exit() ends the loop at once; nothing here needs asking before it closes.
    QTimer::singleShot(0, &application, [&] {
        if (rss) {
            QApplication::processEvents();
            window.repaint();
            QApplication::processEvents();
            velmora::bench::ReportStage("bare window shown");
            std::printf("%ld\n", velmora::bench::ResidentKilobytes());
        }
        QApplication::exit(0);
    });
    return application.exec();
}
