// The race pictures: 31 x 29 icons, BMP files of 8 bits per pixel that show the same pixels, and
// the four files written beside a page in the order z, t, p, r.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <stdexcept>

#include "app/race_pictures.h"
#include "files/html_report.h"

using namespace velmora;

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file. The comparisons still
// catch a missing picture, because the expected bytes are those of a picture that picture() finds
// longer than 54 bytes.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Encodes the name as Qt does for file system calls, so the standard string names the same file as
// the QString.
std::string Native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

// The slots that write each use a temporary folder of their own, removed when the slot ends, so
// none depends on files left by another.
class RacePicturesTest : public QObject {
    Q_OBJECT
private slots:
    void picture_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("Zerg") << 0;
        QTest::newRow("Terran") << 1;
        QTest::newRow("Protoss") << 2;
        QTest::newRow("Random") << 3;
    }

    void picture() {
        QFETCH(int, index);
        const QPixmap icon = RaceIcon(index);
        QCOMPARE(icon.size(), QSize(31, 29));

        const QByteArray bmp = QByteArray::fromStdString(RacePictureBmp(index));
        // The two headers take 14 + 40 = 54 bytes. This check also keeps the reads below inside
        // the data: the furthest, at offset 46, ends at byte 49.
        QVERIFY(bmp.size() > 54);
        // The file and info headers as a browser or another program reads them.
        const auto* data = reinterpret_cast<const uchar*>(bmp.constData());
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        QCOMPARE(qFromLittleEndian<quint32>(data + 2), quint32(bmp.size()));
        QCOMPARE(qFromLittleEndian<qint32>(data + 18), 31);
        // The height is signed in the format; a positive one means the rows are stored from the
        // bottom up.
        QCOMPARE(qFromLittleEndian<qint32>(data + 22), 29);
        QCOMPARE(qFromLittleEndian<quint16>(data + 28), quint16(8));
        QCOMPARE(qFromLittleEndian<quint32>(data + 30), quint32(0));  // not compressed
        // A count of 0 stands for the full table, 2^8 = 256 colours at this depth.
        const quint32 colours = qFromLittleEndian<quint32>(data + 46);
        QVERIFY2(colours == 0 || colours > 16, qPrintable(QString::number(colours)));

        QBuffer buffer;
        // The buffer is not opened here; QImageReader opens a closed device itself.
        buffer.setData(bmp);
        QImageReader reader(&buffer, "bmp");
        QCOMPARE(reader.size(), QSize(31, 29));
        const QImage read = reader.read();
        QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(read.depth(), 8);
        // The file shows exactly the picture of the results table.
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
                 icon.toImage().convertToFormat(QImage::Format_RGB32));
        // Our own pictures, with a few colours each.
        QSet<QRgb> used;
        for (int y = 0; y < read.height(); ++y)
            for (int x = 0; x < read.width(); ++x)
                used.insert(read.pixel(x, y));
        // Counts the colours that pixels really show, not the entries of the colour table.
        QVERIFY2(used.size() >= 4, qPrintable(QString::number(used.size())));
    }

    // Compares all six pairs. picture() would not notice one picture given for two indexes, as it
    // only sets an icon against the BMP of the same index.
    void picturesDifferFromEachOther() {
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                QVERIFY(RacePictureBmp(i) != RacePictureBmp(j));
    }

    // The two values lie just outside the valid range 0 to 3.
    void indexWithoutARaceHasNoPicture_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("no race letter") << -1;
        QTest::newRow("one past the last race") << 4;
    }

    void indexWithoutARaceHasNoPicture() {
        QFETCH(int, index);
        QVERIFY(RaceIcon(index).isNull());
        QVERIFY(RacePictureBmp(index).empty());
    }

    void writesTheFourFilesBesideThePage() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Earlier pictures of the same names are replaced.
        for (const std::string_view name : kRacePictureNames) {
            QFile old(dir.filePath(QString::fromLatin1(name.data(), name.size())));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Only the folder of the page's path matters: page.htm itself is not created, as the count
        // of four files below shows.
        WriteRacePictures(Native(dir.filePath("page.htm")));
        for (int index = 0; index < 4; ++index) {
            const std::string_view name = kRacePictureNames[index];
            QCOMPARE(FileBytes(dir.filePath(QString::fromLatin1(name.data(), name.size()))),
                     QByteArray::fromStdString(RacePictureBmp(index)));
        }
        // Hidden files are counted too, so a leftover temporary with a dot name would show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    void folderThatDoesNotExist() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string page = Native(dir.filePath("missing/page.htm"));
        try {
            WriteRacePictures(page);
            QFAIL("no error for a folder that does not exist");
        } catch (const std::runtime_error& e) {
            // The error names z.bmp because it is the first picture tried.
            QCOMPARE(QString::fromStdString(e.what()), "Cannot create file " + dir.filePath("missing/z.bmp"));
        }
        // The missing folder is not created on the way.
        QVERIFY(!QDir(dir.filePath("missing")).exists());
    }

    // A folder where t.bmp should go stops the pictures there: z.bmp is written, p and r are not.
    void stopsAtTheFirstPictureThatCannotBeWritten() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A folder in the file's place blocks the write even for root, which file permissions
        // would not.
        QVERIFY(QDir(dir.path()).mkdir("t.bmp"));
        try {
            WriteRacePictures(Native(dir.filePath("page.htm")));
            QFAIL("no error for a picture that cannot be written");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromStdString(e.what()), "Cannot create file " + dir.filePath("t.bmp"));
        }
        // Pictures written before the error stay, unlike with the all-or-nothing WriteFilesSafely.
        QCOMPARE(FileBytes(dir.filePath("z.bmp")), QByteArray::fromStdString(RacePictureBmp(0)));
        QVERIFY(!QFile::exists(dir.filePath("p.bmp")));
        QVERIFY(!QFile::exists(dir.filePath("r.bmp")));
    }
};

// RaceIcon gives a QPixmap, which needs the GUI application object this macro creates.
QTEST_MAIN(RacePicturesTest)
#include "race_pictures_test.moc"
