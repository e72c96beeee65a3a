// The table of export formats: the names the command line takes, and the figures each format's
// row asks for, which must be all its writer reads.
#include <QTest>
#include <optional>
#include <string>

#include "app/export_file.h"
#include "app/export_formats.h"
#include "league/errors.h"
#include "tests/exports_fixture.h"

using namespace velmora;

namespace {

// The bytes of a format, or nullopt when it refuses the league with a ConvertError.
std::optional<std::string> BytesOrRefusal(ExportFormat format, const League& league,
                                          const LeagueFigures& figures) {
    try {
        return ExportBytes(format, league, figures);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

}  // namespace

class ExportFormatsTest : public QObject {
    Q_OBJECT

private slots:
    void formatNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::newRow("text") << "text" << int(ExportFormat::Text);
        QTest::newRow("page") << "page" << int(ExportFormat::Page);
        QTest::newRow("html") << "html" << int(ExportFormat::Html);
        QTest::newRow("json") << "json" << int(ExportFormat::Json);
        QTest::newRow("csv") << "csv" << int(ExportFormat::Csv);
        QTest::newRow("games-csv") << "games-csv" << int(ExportFormat::GamesCsv);
        QTest::newRow("pdf") << "pdf" << int(ExportFormat::Pdf);
        QTest::newRow("markdown") << "markdown" << int(ExportFormat::Markdown);
        QTest::newRow("chat") << "chat" << int(ExportFormat::Chat);
        QTest::newRow("bbcode") << "bbcode" << int(ExportFormat::Bbcode);
        QTest::newRow("png-standings") << "png-standings" << int(ExportFormat::PngStandings);
        QTest::newRow("png-forecast") << "png-forecast" << int(ExportFormat::PngForecast);
        QTest::newRow("png without its kind") << "png" << -1;
        QTest::newRow("upper case") << "PDF" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("underscore") << "games_csv" << -1;
    }
    void formatNames() {
        QFETCH(QString, name);
        QFETCH(int, format);
        const auto found = ExportFormatByName(name.toStdString());
        if (format < 0) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(int(*found), format);
        QCOMPARE(QString::fromStdString(std::string(ExportFormatName(*found))), name);
    }

    // Each format from only the figures its row names gives what it gives from all of them, the
    // refusal of a damaged score included: a row that leaves out a part its writer reads fails.
    // The PDF is left out: its bytes differ from one run to the next (its date, its font order);
    // so are the pictures, dated to the minute (tests/ui/league_pictures_test.cpp holds theirs).
    void eachRowsFiguresSuffice_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("league");
        const char* leagues[] = {"Wolves", "hostile", "damaged score in the races"};
        for (const ExportFormatRow& row : ExportFormats())
            if (row.format != ExportFormat::Pdf && !row.archive && !row.write_picture)
                for (int league = 0; league < 3; ++league)
                    QTest::addRow("%s, %s", row.name.data(), leagues[league]) << int(row.format) << league;
    }
    void eachRowsFiguresSuffice() {
        QFETCH(int, format);
        QFETCH(int, league);
        League l = league == 1 ? test::HostileLeague() : test::WolvesLeague();
        if (league == 2)
            l.games.push_back({"Dan(Z)  VS  Eve(T)", "a:b"});  // no ranked player: the standings pass
        const auto which = static_cast<ExportFormat>(format);
        const ForecastOptions quick{.seasons = 50};
        // One date for both: the HTML5 page prints its figures'.
        auto figures = [&](unsigned parts) {
            LeagueFigures computed = ComputeLeagueFigures(l, quick, parts);
            computed.computed = 1;
            return computed;
        };
        const auto given = BytesOrRefusal(which, l, figures(ExportFigureParts(which)));
        const auto all = BytesOrRefusal(which, l, figures(kAllFigures));
        QCOMPARE(given.has_value(), all.has_value());
        if (given)
            QVERIFY(*given == *all);
    }
};

QTEST_APPLESS_MAIN(ExportFormatsTest)
#include "export_formats_test.moc"
