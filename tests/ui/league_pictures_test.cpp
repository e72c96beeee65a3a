// The league's pictures: twice the pixels at scale 2, dark colours on a dark ground, a long
// table split into parts of at most 40 rows, each kind drawn from only the figures it names, and
// the PNG files of an export parted and named FILE-1.png ...
#include <QBuffer>
#include <QTest>
#include <stdexcept>

#include "app/league_pictures.h"
#include "league/roster.h"
#include "tests/exports_fixture.h"

using namespace velmora;

namespace {

League Players(std::size_t count) {
    League league;
    NewLeague(league);
    league.clan = "Wolves";
    const char races[] = {'Z', 'T', 'P', 'R'};
    for (std::size_t i = 0; i < count; ++i)
        AddPlayer(league, "P" + std::to_string(i), races[i % 4]);
    const char* scores[] = {"2:1", "0:2", "1:1", "0:0"};
    for (std::size_t g = 0; g < league.games.size(); ++g)
        league.games[g].score = scores[g % 4];
    return league;
}

const PictureOptions kFixed{.stamp = QDateTime(QDate(2025, 3, 1), QTime(12, 30))};

std::vector<QImage> Pictures(PictureKind kind, const League& league, PictureOptions options = kFixed) {
    const ForecastOptions quick{.seasons = 200};
    return LeaguePictures(kind, league, ComputeLeagueFigures(league, quick, PictureFigures(kind)), options);
}

QImage Png(const std::string& bytes) {
    return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "PNG");
}

const char* const kKinds[] = {"standings", "crosstable", "races", "forecast"};

}  // namespace

class LeaguePicturesTest : public QObject {
    Q_OBJECT

    static void kinds() {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < 4; ++kind)
            QTest::newRow(kKinds[kind]) << kind;
    }

private slots:
    // The same picture at twice the pixels, not a scaled-up copy of the first: 2x holds more
    // distinct detail.
    void scaleTwoDoublesThePixels_data() { kinds(); }
    void scaleTwoDoublesThePixels() {
        QFETCH(int, kind);
        const League league = test::HostileLeague();
        const std::vector<QImage> one = Pictures(static_cast<PictureKind>(kind), league);
        PictureOptions two = kFixed;
        two.scale = 2;
        const std::vector<QImage> both = Pictures(static_cast<PictureKind>(kind), league, two);
        QCOMPARE(one.size(), std::size_t{1});
        QCOMPARE(both.size(), std::size_t{1});
        QCOMPARE(both[0].size(), one[0].size() * 2);
        QCOMPARE(both[0].devicePixelRatio(), 2.0);
        QVERIFY(both[0] != one[0].scaled(one[0].size() * 2));
    }

    // Dark colours: a dark ground with light text, the same size as the light picture.
    void darkThemeOnADarkGround_data() { kinds(); }
    void darkThemeOnADarkGround() {
        QFETCH(int, kind);
        const League league = test::WolvesLeague();
        PictureOptions dark = kFixed;
        dark.dark = true;
        const QImage light = Pictures(static_cast<PictureKind>(kind), league)[0];
        const QImage night = Pictures(static_cast<PictureKind>(kind), league, dark)[0];
        QCOMPARE(night.size(), light.size());
        QVERIFY(qGray(light.pixel(1, 1)) > 240);
        QVERIFY(qGray(night.pixel(1, 1)) < 40);
        // Light text somewhere on the dark ground.
        int bright = 0;
        for (int y = 0; y < night.height(); y += 2)
            for (int x = 0; x < night.width(); x += 2)
                bright += qGray(night.pixel(x, y)) > 200;
        QVERIFY(bright > 50);
    }

    // At most 40 rows a picture, as even as they can be: 40 players one picture, 41 two, the
    // full league three; the crosstable parted in rows and columns alike.
    void longTablesAreSplit_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("pictures");
        QTest::newRow("standings of 40") << int(PictureKind::Standings) << 40 << 1;
        QTest::newRow("standings of 41") << int(PictureKind::Standings) << 41 << 2;
        QTest::newRow("standings of 101") << int(PictureKind::Standings) << 101 << 3;
        QTest::newRow("forecast of 101") << int(PictureKind::Forecast) << 101 << 3;
        QTest::newRow("crosstable of 41") << int(PictureKind::Crosstable) << 41 << 4;
        QTest::newRow("crosstable of 101") << int(PictureKind::Crosstable) << 101 << 9;
        QTest::newRow("races of 101") << int(PictureKind::Races) << 101 << 1;
        QTest::newRow("standings of none") << int(PictureKind::Standings) << 0 << 1;
    }
    void longTablesAreSplit() {
        QFETCH(int, kind);
        QFETCH(int, players);
        QFETCH(int, pictures);
        const std::vector<QImage> made = Pictures(static_cast<PictureKind>(kind), Players(players));
        QCOMPARE(made.size(), static_cast<std::size_t>(pictures));
        if (kind == int(PictureKind::Standings) && players > 40) {
            // Parts of 34, 34 and 33 rows (or 21 and 20): the parts' heights differ by a row at most.
            const QImage forty = Pictures(PictureKind::Standings, Players(40))[0];
            for (const QImage& picture : made)
                QVERIFY(picture.height() < forty.height());
            QVERIFY(made.front().height() - made.back().height() < 30);
        }
    }

    // Each kind drawn from only the figures it names is the picture drawn from all of them, a
    // damaged score in the races' counters included.
    void eachKindsFiguresSuffice_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("damaged");
        for (int kind = 0; kind < 4; ++kind)
            for (const bool damaged : {false, true})
                QTest::addRow("%s%s", kKinds[kind], damaged ? ", a damaged score" : "") << kind << damaged;
    }
    void eachKindsFiguresSuffice() {
        QFETCH(int, kind);
        QFETCH(bool, damaged);
        League league = test::HostileLeague();
        if (damaged)
            league.games.push_back({"Dan(Z)  VS  Eve(T)", "a:b"});
        const auto which = static_cast<PictureKind>(kind);
        const ForecastOptions quick{.seasons = 200};
        const std::string given = PicturesPng(LeaguePictures(
            which, league, ComputeLeagueFigures(league, quick, PictureFigures(which)), kFixed));
        const std::string all =
            PicturesPng(LeaguePictures(which, league, ComputeLeagueFigures(league, quick), kFixed));
        QVERIFY(given == all);
    }

    // The export's bytes are the pictures' PNG files one after another: one is written at the name
    // given, several before the extension numbered from 1; anything else is refused.
    void pictureFilesPartTheBytes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one") << "/site/table.png" << 1 << QStringList{"/site/table.png"};
        QTest::newRow("three") << "/site/table.png" << 3
                               << QStringList{"/site/table-1.png", "/site/table-2.png", "/site/table-3.png"};
        QTest::newRow("no extension") << "/site/table" << 2 << QStringList{"/site/table-1", "/site/table-2"};
        QTest::newRow("a dot in the folder")
            << "/a.b/table" << 2 << QStringList{"/a.b/table-1", "/a.b/table-2"};
        QTest::newRow("a hidden name") << "/site/.png" << 2 << QStringList{"/site/.png-1", "/site/.png-2"};
    }
    void pictureFilesPartTheBytes() {
        QFETCH(QString, path);
        QFETCH(int, count);
        QFETCH(QStringList, names);
        std::vector<QImage> images;
        for (int i = 0; i < count; ++i) {
            QImage image(10 + i, 7, QImage::Format_RGB32);
            image.fill(QColor(20 * i, 100, 200));
            images.push_back(image);
        }
        const auto files = PictureFiles(path.toStdString(), PicturesPng(images));
        QCOMPARE(files.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            QCOMPARE(QString::fromStdString(files[i].first), names[i]);
            QCOMPARE(Png(files[i].second), images[i]);
        }
        const std::vector<std::string> paths = PicturePaths(path.toStdString());
        for (const QString& name : names)
            QVERIFY(std::find(paths.begin(), paths.end(), name.toStdString()) != paths.end());
    }

    void pictureFilesRefuseOtherBytes() {
        const std::string png = PicturesPng({QImage(4, 4, QImage::Format_RGB32)});
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PictureFiles("x.png", "not a picture"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PictureFiles("x.png", png.substr(0, png.size() - 5)));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PictureFiles("x.png", png + "tail"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PictureFiles("x.png", ""));
    }
};

QTEST_MAIN(LeaguePicturesTest)
#include "league_pictures_test.moc"
