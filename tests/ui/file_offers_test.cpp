// Where the window's file dialogs start and what they offer: the league's folder and each format's
// own name from the league's base name (never the name another format was saved under), the
// documents folder for a league without a file; and the status bar's word after an export, whose
// button opens the folder.
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include "tests/ui/form_driver.h"
#include "ui/export_notice.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// What a file dialog showed when it came: its folder and the name it offered.
struct Offer {
    bool seen = false;
    QString folder;
    QString offered;
    QString typed;  // what the name field held
    QString filter;
};

// Looks at the next file dialog, then types `fileName` into it and confirms, or cancels when empty.
// Open asks first whether to save the league's changes: answered Не сохранять.
void AnswerAndLook(Offer& offer, const QString& fileName) {
    OnNextModal([&offer, fileName](QWidget* modal) {
        if (auto* question = qobject_cast<QMessageBox*>(modal);
            question != nullptr && question->button(QMessageBox::Discard) != nullptr) {
            AnswerAndLook(offer, fileName);
            question->button(QMessageBox::Discard)->click();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr)
            return;
        offer.seen = true;
        offer.folder = dialog->directory().absolutePath();
        offer.offered = dialog->selectedFiles().value(0);
        offer.typed = Find<QLineEdit>(dialog, "fileNameEdit")->text();
        offer.filter = dialog->selectedNameFilter();
        if (fileName.isEmpty()) {
            dialog->reject();
            return;
        }
        for (const char* view : {"listView", "treeView"})
            Find<QAbstractItemView>(dialog, view)->clearSelection();
        Find<QLineEdit>(dialog, "fileNameEdit")->setText(fileName);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
}

// Takes the URLs the desktop would be asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

class FileOffersTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
    QTemporaryDir home;
    UrlCatcher catcher;

    // Runs the dialog of a tool button or an action by its object name.
    void Use(const QString& control) {
        if (auto* button = form->findChild<QToolButton*>(control))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            Find<QAction>(form, qPrintable(control))->trigger();
    }
    QString SavedWolves() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        const QString path = dir->filePath("wolves.vlm");
        form->SaveLeague(path);
        return path;
    }
    QString Documents() const { return home.filePath("Documents"); }

private slots:
    void initTestCase() {
        // A home of the test's own, so that the documents folder is never the user's.
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        QVERIFY(QDir(home.path()).mkpath("Documents"));
    }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(StartForms());
        form = Form1;
    }
    void cleanup() {
        StopForms();
        QDesktopServices::unsetUrlHandler("file");
    }

    // wolves.vlm offers each format its own name and extension, in the league's folder.
    void eachDialogOffersTheLeaguesNameWithItsFormatsOwn_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("filter");
        QTest::newRow("text report") << "SpeedButton4"
                                     << "wolves.txt"
                                     << "Text Files (*.txt)";
        QTest::newRow("old page") << "SpeedButton5"
                                  << "wolves.htm"
                                  << "HTML Files (*.htm)";
        QTest::newRow("HTML5") << "ActionExportHtml"
                               << "wolves.html"
                               << "HTML5 Files (*.html)";
        QTest::newRow("JSON") << "ActionExportJson"
                              << "wolves.json"
                              << "JSON Files (*.json)";
        QTest::newRow("standings CSV") << "ActionExportCsv"
                                       << "wolves.csv"
                                       << "CSV Files (*.csv)";
        QTest::newRow("games CSV") << "ActionExportGamesCsv"
                                   << "wolves-games.csv"
                                   << "CSV Files (*.csv)";
        QTest::newRow("PDF") << "ActionExportPdf"
                             << "wolves.pdf"
                             << "PDF Files (*.pdf)";
        // The formats that share an extension with another take their own name before it.
        QTest::newRow("rounds") << "ActionExportRounds"
                                << "wolves-rounds.txt"
                                << "Text Files (*.txt)";
        QTest::newRow("calendar") << "ActionExportIcs"
                                  << "wolves.ics"
                                  << "iCalendar Files (*.ics)";
        for (const char* picture : {"Standings", "Crosstable", "Races", "Forecast"})
            QTest::newRow(picture)
                << QStringLiteral("ActionExportPng") + QString::fromLatin1(picture)
                << QStringLiteral("wolves-%1.png").arg(QString::fromLatin1(picture).toLower())
                << "PNG Images (*.png)";
        QTest::newRow("save as") << "ActionSaveAs"
                                 << "wolves.vlm"
                                 << "Velmora Files (*.vlm)";
        QTest::newRow("open") << "ActionOpen"
                              << "wolves.vlm"
                              << "Velmora Files (*.vlm)";
    }
    void eachDialogOffersTheLeaguesNameWithItsFormatsOwn() {
        QFETCH(QString, control);
        QFETCH(QString, offered);
        QFETCH(QString, filter);
        SavedWolves();
        // Another format saved elsewhere under another name first: its name is never offered again.
        QTemporaryDir elsewhere;
        Offer first;
        AnswerAndLook(first, elsewhere.filePath("other-name.txt"));
        Use("SpeedButton4");
        QVERIFY(first.seen);
        QVERIFY(QFile::exists(elsewhere.filePath("other-name.txt")));

        Offer offer;
        AnswerAndLook(offer, QString());
        Use(control);
        QVERIFY(offer.seen);
        QCOMPARE(offer.folder, QDir(dir->path()).absolutePath());
        QCOMPARE(offer.offered, dir->filePath(offered));
        QCOMPARE(offer.typed, offered);
        QCOMPARE(offer.filter, filter);
    }

    // A league without a file: the documents folder, and no name made up for it; the home folder
    // when there is no documents folder.
    void aLeagueWithoutAFileStartsInTheDocumentsFolder_data() {
        QTest::addColumn<QString>("control");
        for (const char* control : {"SpeedButton4", "SpeedButton5", "ActionExportGamesCsv", "ActionExportPdf",
                                    "ActionSaveAs", "ActionOpen"})
            QTest::newRow(control) << control;
    }
    void aLeagueWithoutAFileStartsInTheDocumentsFolder() {
        QFETCH(QString, control);
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        Offer offer;
        AnswerAndLook(offer, QString());
        Use(control);
        QVERIFY(offer.seen);
        QCOMPARE(offer.folder, Documents());
        QCOMPARE(offer.typed, QString());

        QVERIFY(QDir(Documents()).removeRecursively());
        Offer noDocuments;
        AnswerAndLook(noDocuments, QString());
        Use(control);
        QVERIFY(QDir(home.path()).mkpath("Documents"));
        QVERIFY(noDocuments.seen);
        QCOMPARE(noDocuments.folder, QDir(home.path()).absolutePath());
    }

    // After an export the status bar names the file, and its button opens the folder it is in.
    void anExportIsNamedInTheStatusBarWhichOpensItsFolder_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("file");
        QTest::newRow("text report") << "SpeedButton4"
                                     << "report.txt";
        QTest::newRow("old page") << "SpeedButton5"
                                  << "site/index.htm";
        QTest::newRow("JSON") << "ActionExportJson"
                              << "data/wolves.json";
    }
    void anExportIsNamedInTheStatusBarWhichOpensItsFolder() {
        QFETCH(QString, control);
        QFETCH(QString, file);
        SavedWolves();
        auto* bar = form->statusBar();
        // Nothing to say yet: the pages keep the room.
        QVERIFY(!bar->isVisible());
        const QString path = dir->filePath(file);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        Offer offer;
        AnswerAndLook(offer, path);
        Use(control);
        QVERIFY(offer.seen);
        QVERIFY(QFile::exists(path));
        QVERIFY(bar->isVisible());
        auto* text = Find<QLabel>(bar, names::kExportNoticeText);
        QVERIFY(text->isVisible());
        QCOMPARE(text->text(), QString("Сохранено: ") + QDir::toNativeSeparators(path));

        catcher.opened.clear();
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        auto* button = Find<QToolButton>(bar, names::kOpenExportFolderButton);
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QString("Открыть папку"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(path).absolutePath())});
    }

    // A refused or cancelled export says nothing in the status bar; a later one replaces the word.
    void onlyAnExportWrittenIsNamed() {
        const QString league = SavedWolves();
        Offer cancelled;
        AnswerAndLook(cancelled, QString());
        Use("ActionExportCsv");
        QVERIFY(cancelled.seen);
        QVERIFY(!form->statusBar()->isVisible());
        // Over the league itself: Qt asks about replacing it, then the refusal says why; nothing named.
        Answered question, refusal;
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            for (const char* view : {"listView", "treeView"})
                Find<QAbstractItemView>(dialog, view)->clearSelection();
            Find<QLineEdit>(dialog, "fileNameEdit")->setText(league);
            AnswerNextMessage(question, QMessageBox::Yes, dialog);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            AnswerNextMessage(refusal, QMessageBox::Ok);
        });
        Use("SpeedButton4");
        QTRY_VERIFY(refusal.seen);
        QCOMPARE(refusal.objectName, QString("ExportClashMessage"));
        QVERIFY(!form->statusBar()->isVisible());

        Offer first, second;
        AnswerAndLook(first, dir->filePath("one.csv"));
        Use("ActionExportCsv");
        AnswerAndLook(second, dir->filePath("two.pdf"));
        Use("ActionExportPdf");
        QVERIFY(first.seen && second.seen);
        QCOMPARE(Find<QLabel>(form->statusBar(), names::kExportNoticeText)->text(),
                 QString("Сохранено: ") + QDir::toNativeSeparators(dir->filePath("two.pdf")));
    }
};

VELMORA_UI_TEST_MAIN(FileOffersTest)
#include "file_offers_test.moc"
