// Qt's model tester over the models the tests drive, so that the rows and signals a model gives
// are checked wherever a test changes it.
#pragma once

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QWidget>

namespace velmora::testing {

// Qt's model tester on the program's own models under `root` (a window with its dialogs, or a
// page): the game list and the results (ListView1, ListView2), the player's games (the dialog's
// ListView1) and the pages' tables. Every insertion, removal, reset and change a model signals is
// checked from here on, and a fault fails the test. Each tester ends with its model. (Qt's own item
// widgets are left out: their models signal a reset while they are being destroyed.)
// The models of the program's own views under `root`, each once.
inline QList<QAbstractItemModel*> WatchedModels(QWidget* root) {
    QList<QAbstractItemModel*> models;
    for (const char* name : {"ListView1", "ListView2", "CrossTable", "MatchupTable", "ForecastTable"})
        for (auto* view : root->findChildren<QAbstractItemView*>(QString::fromLatin1(name)))
            if (view->model() != nullptr && !models.contains(view->model()))
                models.append(view->model());
    return models;
}

inline void WatchModels(QWidget* root) {
    for (QAbstractItemModel* model : WatchedModels(root))
        if (model->findChild<QAbstractItemModelTester*>({}, Qt::FindDirectChildrenOnly) == nullptr)
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                         model);
}

// Takes the testers away again, for a test that times the models: a tester walks the whole model
// after every change. (The game list's model is the document's, not the window's child.)
inline void StopWatchingModels(QWidget* window) {
    for (QAbstractItemModel* model : WatchedModels(window))
        qDeleteAll(model->findChildren<QAbstractItemModelTester*>(QString(), Qt::FindDirectChildrenOnly));
}

}  // namespace velmora::testing
