// Helpers for tests that drive the real forms: start-up as the program does it, controls found
// by name, and modal dialogs answered from a timer while their exec() runs.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "tests/ui/model_tester.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/object_names.h"

namespace velmora::testing {

template <class W = QWidget>
W* Find(QObject* root, const char* name) {
    W* widget = root->findChild<W*>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no control named %s", name);
    return widget;
}

// Owns the waits for modal widgets that have not come yet.
inline QObject& PendingModals() {
    static QObject pending;
    return pending;
}

// Drops the waits a test left behind, so that they cannot answer the next test's dialogs.
inline void CancelPendingModals() {
    qDeleteAll(PendingModals().children());
}

// Ends what a test started, the waits for dialogs that never came included.
inline void StopForms() {
    CancelPendingModals();
    DestroyForms();
}

// Starts the forms as the program does and shows the main window, with every page and dialog
// built so that tests can find their controls; false if it never showed.
inline bool StartForms() {
    CreateForms();
    Form1->BuildPagesAndDialogs();
    Form1->show();
    return QTest::qWaitForWindowExposed(Form1);
}

// Runs `act` on the next modal widget shown that is not `except`; gives up after thirty seconds.
inline void OnNextModal(std::function<void(QWidget*)> act, QWidget* except = nullptr) {
    auto* timer = new QTimer(&PendingModals());
    const QDeadlineTimer deadline(30000);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, act, except] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != except && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// What a message box said, and the button pressed on it.
struct Answered {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString objectName;
    bool seen = false;
};

inline void AnswerNextMessage(Answered& answered, QMessageBox::StandardButton button,
                              QWidget* except = nullptr) {
    OnNextModal(
        [&answered, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr)
                return;
            answered.seen = true;
            answered.title = box->windowTitle();
            answered.text = box->text();
            answered.icon = box->icon();
            answered.objectName = box->objectName();
            box->button(button)->click();
        },
        except);
}

// Answers the next message box and only then arms `then` (the waits for what comes after it), so
// that no wait meant for a later dialog takes this box for its own.
inline void AnswerNextMessageThen(Answered& answered, QMessageBox::StandardButton button,
                                  std::function<void()> then) {
    OnNextModal([&answered, button, then](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr)
            return;
        answered.seen = true;
        answered.title = box->windowTitle();
        answered.text = box->text();
        answered.icon = box->icon();
        answered.objectName = box->objectName();
        then();
        box->button(button)->click();
    });
}

struct DialogSeen {
    bool seen = false;
    QString name;
    QString filter;
    QString offered;
};

// Answers the next file dialog: types `fileName` and confirms, or cancels when it is empty.
inline void AnswerFileDialog(DialogSeen& seen, const QString& fileName) {
    OnNextModal([&seen, fileName](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr)
            return;
        seen.seen = true;
        seen.name = dialog->objectName();
        seen.filter = dialog->selectedNameFilter();
        seen.offered = dialog->selectedFiles().value(0);
        if (fileName.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed and confirmed in one go: the dialog lists its folder in the background, and a listing
        // that lands in between would select the name it offered again, which wins over a typed one.
        for (const char* view : {"listView", "treeView"})
            Find<QAbstractItemView>(dialog, view)->clearSelection();
        Find<QLineEdit>(dialog, "fileNameEdit")->setText(fileName);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
}

// A file's bytes, empty when it cannot be read.
inline QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline int RowCount(const QAbstractItemView* view) {
    return view->model()->rowCount();
}

// The text a list view shows in one cell.
inline QString Cell(const QAbstractItemView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

// The rows of a list view as shown, each as its columns joined by '|'.
inline QStringList Rows(const QAbstractItemView* view) {
    QStringList out;
    const QAbstractItemModel* model = view->model();
    for (int i = 0; i < model->rowCount(); ++i) {
        QStringList columns;
        for (int c = 0; c < model->columnCount(); ++c)
            columns << Cell(view, i, c);
        out << columns.join(QLatin1Char('|'));
    }
    return out;
}

inline void DoubleClickRow(QAbstractItemView* view, int row) {
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// Adds players through the name field and the race selector, as a user does.
inline void AddPlayers(MainWindow* form, const QList<QPair<QString, int>>& players) {
    auto* name = Find<QLineEdit>(form, names::kPlayerNameField);
    auto* race = Find<QComboBox>(form, "ComboBox1");
    for (const auto& [player, raceIndex] : players) {
        race->setCurrentIndex(raceIndex);
        name->clear();
        QTest::keyClicks(name, player);
        QTest::keyClick(name, Qt::Key_Return);
    }
}

}  // namespace velmora::testing

// Start-up as the program does it: the settings that precede the application object, then the
// application, then the test object. The program's data and settings folders are fresh ones, so
// that the recovery files, the geometry and the recent files never reach the user's own.
#define VELMORA_UI_TEST_MAIN(TestObject)                              \
    int main(int argc, char** argv) {                                 \
        QTemporaryDir data;                                           \
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));     \
        QTemporaryDir config;                                         \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path())); \
        velmora::PrepareApplication();                                \
        QApplication app(argc, argv);                                 \
        TestObject test;                                              \
        return QTest::qExec(&test, argc, argv);                       \
    }
