// The HTML page and its four pictures as one all-or-nothing write: the files in order, and a
// disk that fills up midway leaving the earlier page and pictures exactly as they were.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/race_pictures.h"
#include "files/disk.h"
#include "files/html_report.h"
#include "league/errors.h"

namespace {

std::string Native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace

class PageFilesTest : public QObject {
    Q_OBJECT

private slots:
    void picturesFirstAndThePageLast() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string page = Native(dir.filePath("page.htm"));
        const auto files = velmora::PageWithPictureFiles(page, "<HTML>\r\n");
        QCOMPARE(files.size(), std::size_t(5));
        for (int index = 0; index < 4; ++index) {
            const std::string_view name = velmora::kRacePictureNames[index];
            QCOMPARE(files[index].first, Native(dir.filePath(QString::fromLatin1(name.data(), name.size()))));
            QCOMPARE(files[index].second, velmora::RacePictureBmp(index));
        }
        QCOMPARE(files[4].first, page);
        QCOMPARE(files[4].second, std::string("<HTML>\r\n"));

        velmora::WriteFilesSafely(files);
        for (const auto& [path, bytes] : files)
            QCOMPARE(FileBytes(QString::fromStdString(path)), QByteArray::fromStdString(bytes));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
    }

    // The page is the largest file and the last one; a size limit it alone passes stops it after
    // the four pictures are written to their temporary files, and none of them replaces the old.
    void aFullDiskKeepsTheEarlierPageAndPictures() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string page = Native(dir.filePath("page.htm"));
        velmora::WriteFilesSafely(velmora::PageWithPictureFiles(page, "<HTML>old</HTML>\r\n"));
        const QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // The old pictures are this program's too; mark them so that a replaced one shows.
        for (int index = 0; index < 4; ++index) {
            const std::string_view name = velmora::kRacePictureNames[index];
            QFile picture(dir.filePath(QString::fromLatin1(name.data(), name.size())));
            QVERIFY(picture.open(QIODevice::WriteOnly));
            picture.write("old picture");
        }

        // Built before the fork, so that the child runs no Qt code.
        const auto later = velmora::PageWithPictureFiles(page, std::string(64 * 1024, 'x'));
        const pid_t pid = ::fork();
        if (pid == 0) {
            const rlimit limit{16 * 1024, 16 * 1024};
            if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(1);
            try {
                velmora::WriteFilesSafely(later);
            } catch (const velmora::InOutError& error) {
                ::_exit(velmora::WithFullStop(error.what()) == "Disk full." ? 0 : 2);
            }
            ::_exit(3);
        }
        QVERIFY(pid > 0);
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);

        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), names);
        QCOMPARE(FileBytes(QString::fromStdString(page)), QByteArray("<HTML>old</HTML>\r\n"));
        for (int index = 0; index < 4; ++index) {
            const std::string_view name = velmora::kRacePictureNames[index];
            QCOMPARE(FileBytes(dir.filePath(QString::fromLatin1(name.data(), name.size()))),
                     QByteArray("old picture"));
        }
    }
};

QTEST_MAIN(PageFilesTest)
#include "page_files_test.moc"
