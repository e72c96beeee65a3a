// The exports other tools read: the HTML5 page, JSON, the standings and games CSV, and the
// Windows-1251 to UTF-8 conversion under them. Qt's converter and JSON parser are the oracles.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>
#include <algorithm>
#include <functional>

#include "files/csv_export.h"
#include "files/escaping.h"
#include "files/html5_export.h"
#include "files/json_export.h"
#include "files/utf8.h"
#include "league/errors.h"
#include "tests/exports_fixture.h"

using namespace velmora;

Q_DECLARE_METATYPE(std::string)

namespace {

QString Decoded(std::string_view cp1251) {
    return QStringDecoder("windows-1251")(QByteArray(cp1251.data(), static_cast<qsizetype>(cp1251.size())));
}

QString Utf8(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QJsonObject ParseJson(const std::string& bytes) {
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("JSON does not parse at %d: %s", error.offset, qPrintable(error.errorString()));
    return document.object();
}

// HTML escaping done independently of the writer: what a name must look like in the page.
QString Escaped(const QString& text) {
    QString out = text.toHtmlEscaped();
    return out.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// RFC 4180 records: fields split at commas outside quotes, "" inside quotes is one quote. Checks
// that every record ends with CR LF.
std::vector<QStringList> ParseCsv(const QString& text) {
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                qFatal("CR without LF at %lld", static_cast<long long>(i));
            record << field;
            field.clear();
            records.push_back(record);
            record.clear();
            ++i;
        } else if (c == u'\n') {
            qFatal("LF without CR at %lld", static_cast<long long>(i));
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !record.isEmpty())
        qFatal("the last record has no CR LF");
    return records;
}

// A text as a CSV field shows it: an apostrophe before a first character that would start a
// formula (= + - @, tab, carriage return).
QString CsvShown(const QString& text) {
    return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()) ? QLatin1Char('\'') + text
                                                                                : text;
}

QString WithoutBom(const std::string& bytes) {
    if (!bytes.starts_with("\xEF\xBB\xBF"))
        qFatal("no byte-order mark");
    return Utf8(bytes.substr(3));
}

// The part of the page between one heading and the next.
QString Section(const QString& page, const QString& heading) {
    const qsizetype start = page.indexOf(QStringLiteral("<h2>") + heading + QStringLiteral("</h2>"));
    if (start < 0)
        return {};
    const qsizetype end = page.indexOf(QStringLiteral("</section>"), start);
    return page.mid(start, end - start);
}

}  // namespace

class ExportsTest : public QObject {
    Q_OBJECT

private slots:
    // Every byte, alone and in a run, against Qt's converter.
    void utf8AgreesWithQtForEveryByte() {
        std::string all;
        for (int b = 0; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            QCOMPARE(Utf8(Cp1251ToUtf8(one)), Decoded(one));
            all += one;
        }
        QCOMPARE(Utf8(Cp1251ToUtf8(all)), Decoded(all));
        QCOMPARE(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), std::string("Привет"));
    }

    void wolvesJson() {
        const QJsonObject json = ParseJson(WriteJson(test::WolvesLeague()));
        QCOMPARE(json.value("format").toString(), QStringLiteral("velmora-league"));
        QCOMPARE(json.value("version").toInt(), 1);
        QCOMPARE(json.value("clan").toString(), QStringLiteral("Wolves"));
        QCOMPARE(json.value("period").toString(), QStringLiteral("01.09.05  по  30.09.05"));

        const QJsonArray players = json.value("players").toArray();
        QCOMPARE(players.size(), 3);
        QCOMPARE(players[1].toObject(),
                 QJsonObject({{"entry", "Bob(T)"}, {"name", "Bob"}, {"race", "Terran"}}));

        const QJsonArray games = json.value("games").toArray();
        QCOMPARE(games.size(), 3);
        QCOMPARE(games[0].toObject(), QJsonObject({{"caption", "Ann(Z)  VS  Bob(T)"},
                                                   {"a", "Ann(Z)"},
                                                   {"b", "Bob(T)"},
                                                   {"score", "2:1"},
                                                   {"played", true},
                                                   {"maps", QJsonArray{2, 1}}}));
        QCOMPARE(games[1].toObject().value("played").toBool(), false);
        QCOMPARE(games[1].toObject().value("maps").toArray(), (QJsonArray{0, 0}));

        // Bob and Ann have 3 points each; Bob ranks first by the better map difference.
        const QJsonArray standings = json.value("standings").toArray();
        QCOMPARE(standings.size(), 3);
        QCOMPARE(standings[0].toObject(), QJsonObject({{"rank", 1},
                                                       {"entry", "Bob(T)"},
                                                       {"name", "Bob"},
                                                       {"race", "Terran"},
                                                       {"games", 2},
                                                       {"wins", 1},
                                                       {"draws", 0},
                                                       {"losses", 1},
                                                       {"points", 3},
                                                       {"maps_won", 4},
                                                       {"maps_lost", 2}}));
        QCOMPARE(standings[1].toObject().value("entry").toString(), QStringLiteral("Ann(Z)"));
        QCOMPARE(standings[1].toObject().value("maps_won").toInt(), 2);
        QCOMPARE(standings[2].toObject().value("entry").toString(), QStringLiteral("Cid(P)"));
        QCOMPARE(standings[2].toObject().value("maps_lost").toInt(), 3);

        const QJsonObject races = json.value("races").toObject();
        QCOMPARE(races.value("Zerg").toObject(), QJsonObject({{"won", 2}, {"lost", 1}}));
        QCOMPARE(races.value("Terran").toObject(), QJsonObject({{"won", 4}, {"lost", 2}}));
        QCOMPARE(races.value("Protoss").toObject(), QJsonObject({{"won", 0}, {"lost", 3}}));
        QCOMPARE(races.value("Random").toObject(), QJsonObject({{"won", 0}, {"lost", 0}}));

        const QJsonArray cross = json.value("crosstable").toArray();
        QCOMPARE(cross, (QJsonArray{QJsonArray{QJsonValue::Null, "2:1", ""},
                                    QJsonArray{"1:2", QJsonValue::Null, "3:0"},
                                    QJsonArray{"", "0:3", QJsonValue::Null}}));

        const QJsonObject matchups = json.value("matchups").toObject();
        QCOMPARE(matchups.size(), 10);
        QCOMPARE(matchups.value("ZvT").toObject(), QJsonObject({{"series", 1},
                                                                {"wins", 1},
                                                                {"draws", 0},
                                                                {"losses", 0},
                                                                {"maps_won", 2},
                                                                {"maps_lost", 1}}));
        QCOMPARE(matchups.value("TvP").toObject().value("maps_won").toInt(), 3);
        QCOMPARE(matchups.value("ZvZ").toObject().value("series").toInt(), 0);

        const QJsonArray forecast = json.value("forecast").toArray();
        QCOMPARE(forecast.size(), 3);
        QCOMPARE(forecast[0].toObject().value("entry").toString(), QStringLiteral("Ann(Z)"));
        QCOMPARE(forecast[0].toObject().value("max_points").toInt(), 6);
        QCOMPARE(forecast[1].toObject().value("max_points").toInt(), 3);
        // Cid can draw level with Bob on 3 points by beating Ann, but never on map difference
        // (at best 0 against Bob's +2): out of the race by the tie rule.
        QCOMPARE(forecast[0].toObject().value("can_finish_first").toBool(), true);
        QCOMPARE(forecast[2].toObject().value("can_finish_first").toBool(), false);
        // The proofs beside the shares: one game left, so each is decided by trying its scores.
        const QJsonObject cid = forecast[2].toObject().value("proofs").toObject();
        QCOMPARE(cid, QJsonObject({{"can_finish_first", "no"},
                                   {"clinched_first", "no"},
                                   {"can_top3", "yes"},
                                   {"clinched_top3", "yes"}}));
        QCOMPARE(forecast[0].toObject().value("proofs").toObject().value("can_finish_first").toString(),
                 QStringLiteral("yes"));
        for (const QJsonValue& row : forecast) {
            const double p = row.toObject().value("p_first").toDouble(-1);
            QVERIFY2(p >= 0 && p <= 1, qPrintable(QString::number(p)));
        }
    }

    void wolvesCsv() {
        const std::string expected =
            "\xEF\xBB\xBFrank,entry,name,race,games,wins,draws,losses,points,maps_won,maps_lost\r\n"
            "1,Bob(T),Bob,Terran,2,1,0,1,3,4,2\r\n"
            "2,Ann(Z),Ann,Zerg,1,1,0,0,3,2,1\r\n"
            "3,Cid(P),Cid,Protoss,1,0,0,1,0,0,3\r\n";
        QCOMPARE(WriteStandingsCsv(test::WolvesLeague()), expected);
    }

    void wolvesGamesCsv() {
        const std::string expected =
            "\xEF\xBB\xBF"
            "caption,a,b,score,played,maps_a,maps_b\r\n"
            "Ann(Z)  VS  Bob(T),Ann(Z),Bob(T),2:1,true,2,1\r\n"
            "Ann(Z)  VS  Cid(P),Ann(Z),Cid(P),0:0,false,0,0\r\n"
            "Bob(T)  VS  Cid(P),Bob(T),Cid(P),3:0,true,3,0\r\n";
        QCOMPARE(WriteGamesCsv(test::WolvesLeague()), expected);
    }

    void wolvesHtml() {
        const QString page = Utf8(WriteHtml5Page(test::WolvesLeague()));
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\">")));
        QVERIFY(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QVERIFY(page.contains(QStringLiteral("<meta name=\"viewport\" content=\"width=device-width")));
        QCOMPARE(page.count(QStringLiteral("<style")), 1);
        QVERIFY(page.contains(QStringLiteral("prefers-color-scheme:dark")));
        QVERIFY(!page.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        QVERIFY(page.contains(
            QStringLiteral("<h1>Wolves<span class=\"period\">01.09.05  по  30.09.05</span></h1>")));
        // The date of the figures under the heading.
        static const QRegularExpression updated(QStringLiteral(
            "</h1>\n<p class=\"updated\">Обновлено: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d</p>\n"));
        QVERIFY(updated.match(page).hasMatch());
        LeagueFigures undated = ComputeLeagueFigures(test::WolvesLeague());
        undated.computed = 0;
        QVERIFY(!Utf8(WriteHtml5Page(test::WolvesLeague(), undated)).contains(QStringLiteral("Обновлено")));
        // Pictures inline, nothing fetched from elsewhere.
        QVERIFY(!page.contains(QStringLiteral("src=\"http")));
        QCOMPARE(page.count(QStringLiteral("<img src=\"data:image/svg+xml;base64,")), 3);

        const QString standings = Section(page, QStringLiteral("Турнирная таблица"));
        const qsizetype bob = standings.indexOf(QStringLiteral(">Bob<"));
        const qsizetype ann = standings.indexOf(QStringLiteral(">Ann<"));
        const qsizetype cid = standings.indexOf(QStringLiteral(">Cid<"));
        QVERIFY(bob > 0 && bob < ann && ann < cid);
        // Bob: rank, picture, name, games 2, won 1, drawn 0, lost 1, 3 points, maps 4-2, +2; what a
        // phone leaves out marked minor.
        QVERIFY(standings.contains(QStringLiteral(
            "<td class=\"name\">Bob</td><td>2</td><td class=\"minor\">1</td><td class=\"minor\">0</td>"
            "<td class=\"minor\">1</td><td class=\"points\">3</td><td class=\"minor\">4-2</td>"
            "<td class=\"minor\">+2</td>")));
        QVERIFY(
            standings.contains(QStringLiteral("<td class=\"minor\">0-3</td><td class=\"minor\">-3</td>")));

        const QString cross = Section(page, QStringLiteral("Перекрёстная таблица"));
        QVERIFY(cross.contains(QStringLiteral("<td class=\"won\">2:1</td>")));
        QVERIFY(cross.contains(QStringLiteral("<td class=\"lost\">0:3</td>")));
        QCOMPARE(cross.count(QStringLiteral("<td class=\"self\">")), 3);
        QVERIFY(!Section(page, QStringLiteral("Расы друг против друга")).isEmpty());
        QCOMPARE(Section(page, QStringLiteral("Прогноз")).count(QStringLiteral("<td class=\"name\">")), 3);
        const QString games = Section(page, QStringLiteral("Игры"));
        QCOMPARE(games.count(QStringLiteral("<tr><td class=\"name\">")), 3);
        QVERIFY(games.contains(QStringLiteral("<td class=\"score\">3:0</td>")));
    }

    // The forecast says only what is proved: Cid can draw level with Bob on points but loses on
    // maps, so he is out at 0 %; once the last game is played the table is final and its winner
    // is clinched at 100 %, with nothing simulated.
    void htmlForecastSaysWhatIsProved() {
        League league = test::WolvesLeague();
        QString forecast = Section(Utf8(WriteHtml5Page(league)), QStringLiteral("Прогноз"));
        QVERIFY(forecast.contains(QStringLiteral("Шансы по 10000 ")));
        // Cid's row: his expected points with a decimal comma, then what is proved of him.
        const qsizetype cid =
            forecast.indexOf(QStringLiteral("<td class=\"name\">Cid</td><td>0</td><td>3</td><td>0,"));
        QVERIFY(cid > 0);
        const QString cidRow = forecast.mid(cid, forecast.indexOf(QStringLiteral("</tr>"), cid) - cid);
        QVERIFY(cidRow.endsWith(QStringLiteral(
            "<td>0\u00A0%</td><td>100\u00A0%</td><td>первым не станет, тройка обеспечена</td>")));
        QCOMPARE(forecast.count(QStringLiteral("может стать первым")), 2);
        QVERIFY(!forecast.contains(QStringLiteral("обеспечено")));

        league.games[1].score = "2:0";
        forecast = Section(Utf8(WriteHtml5Page(league)), QStringLiteral("Прогноз"));
        QVERIFY(forecast.contains(QStringLiteral("Все игры сыграны: таблица окончательная.")));
        QVERIFY(!forecast.contains(QStringLiteral("Шансы по")));
        QVERIFY(forecast.contains(
            QStringLiteral("<td>100\u00A0%</td><td>100\u00A0%</td><td>первое место обеспечено</td>")));
        QCOMPARE(forecast.count(QStringLiteral("первое место обеспечено")), 1);
        QVERIFY(!forecast.contains(QStringLiteral("не определено")));
    }

    // The page in English: the same tables, cell for cell, in English words and lang="en"; the
    // league's own texts and the race names as in the Russian one.
    void wolvesHtmlInEnglish() {
        const League league = test::WolvesLeague();
        // One set of figures, one "Обновлено" minute for all three.
        const LeagueFigures figures = ComputeLeagueFigures(league, {}, kHtml5PageFigures);
        const QString ru = Utf8(WriteHtml5Page(league, figures, Language::Russian));
        const QString en = Utf8(WriteHtml5Page(league, figures, Language::English));
        QCOMPARE(ru, Utf8(WriteHtml5Page(league, figures)));
        QVERIFY(en.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">")));
        for (const QString& tag : {QStringLiteral("<tr>"), QStringLiteral("<td"), QStringLiteral("<th"),
                                   QStringLiteral("<section>"), QStringLiteral("<img ")})
            QCOMPARE(en.count(tag), ru.count(tag));
        for (const char* heading :
             {"Standings", "Crosstable", "Races against each other", "Forecast", "Games"})
            QVERIFY2(!Section(en, QString::fromLatin1(heading)).isEmpty(), heading);
        QVERIFY(
            Section(en, QStringLiteral("Standings"))
                .contains(QStringLiteral("<td class=\"name\">Bob</td><td>2</td><td class=\"minor\">1</td>")));
        QVERIFY(en.contains(QStringLiteral("<td>not played</td>")));
        QVERIFY(en.contains(QStringLiteral("Zerg – Terran")));
        QString words = en;
        words.remove(QStringLiteral("01.09.05  по  30.09.05"));
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        QVERIFY2(!words.contains(cyrillic), qPrintable(words.mid(words.indexOf(cyrillic) - 60, 120)));
    }

    // Under the standings' heading the page names the rule that ranked players level on points,
    // in its language: the default one, and a chosen one in the chosen order.
    void htmlNamesTheTieBreakRule() {
        League league = test::WolvesLeague();
        const auto note = [](const QString& page) {
            const QString standings = Section(page, page.contains(QStringLiteral("lang=\"en\""))
                                                        ? QStringLiteral("Standings")
                                                        : QStringLiteral("Турнирная таблица"));
            const qsizetype at = standings.indexOf(QStringLiteral("<p class=\"note\">"));
            return at < 0 ? QString()
                          : standings.mid(at, standings.indexOf(QStringLiteral("</p>"), at) + 4 - at);
        };
        QCOMPARE(note(Utf8(WriteHtml5Page(league))),
                 QStringLiteral("<p class=\"note\">При равенстве очков: разница карт.</p>"));
        league.rules.tiebreak = {TieBreak::HeadToHead, TieBreak::SonnebornBerger, TieBreak::MapsWon};
        QCOMPARE(note(Utf8(WriteHtml5Page(league))),
                 QStringLiteral("<p class=\"note\">При равенстве очков: личные встречи, коэффициент Бергера, "
                                "выиграно карт.</p>"));
        QCOMPARE(note(Utf8(WriteHtml5Page(league, Language::English))),
                 QStringLiteral(
                     "<p class=\"note\">Level on points: head-to-head, Sonneborn–Berger, maps won.</p>"));
    }

    // The CSV headers in each language; the rows are the same, and without a language the header
    // is the fields' names it always had.
    void csvHeadersInEachLanguage() {
        const League league = test::WolvesLeague();
        const LeagueFigures figures = ComputeLeagueFigures(league, {}, kStandingsCsvFigures);
        const std::string ru = WriteStandingsCsv(league, figures, Language::Russian);
        const std::string en = WriteStandingsCsv(league, figures, Language::English);
        QCOMPARE(en, WriteStandingsCsv(league));
        QCOMPARE(WithoutBom(ru).section("\r\n", 0, 0),
                 QStringLiteral("Место,Запись,Игрок,Раса,Игры,Победы,Ничьи,Поражения,Очки,Карт выиграно,"
                                "Карт проиграно"));
        QCOMPARE(ru.substr(ru.find("\r\n")), en.substr(en.find("\r\n")));
        const std::string games = WriteGamesCsv(league, Language::Russian);
        QCOMPARE(WithoutBom(games).section("\r\n", 0, 0),
                 QStringLiteral("Игра,Игрок 1,Игрок 2,Счёт,Сыграна,Карты 1,Карты 2"));
        QCOMPARE(WriteGamesCsv(league, Language::English), WriteGamesCsv(league));
        QCOMPARE(games.substr(games.find("\r\n")),
                 WriteGamesCsv(league).substr(WriteGamesCsv(league).find("\r\n")));
        // Each header names as many fields as its rows hold.
        QCOMPARE(ParseCsv(WithoutBom(ru)).front().size(), 11);
        QCOMPARE(ParseCsv(WithoutBom(games)).front().size(), 7);
    }

    // Every hostile name shows as typed: escaped in the page, whole in JSON, guarded and quoted
    // in CSV; every letter of the code page comes out as Qt's converter reads it.
    void hostileNames() {
        const League league = test::HostileLeague();
        const QString page = Utf8(WriteHtml5Page(league));
        const QJsonObject json = ParseJson(WriteJson(league));
        const std::vector<QStringList> csv = ParseCsv(WithoutBom(WriteStandingsCsv(league)));
        const std::vector<QStringList> gamesCsv = ParseCsv(WithoutBom(WriteGamesCsv(league)));

        QVERIFY(page.contains(QStringLiteral("<h1>&lt;Clan &amp; &quot;Co&quot;&gt;")));
        QVERIFY(page.contains(QStringLiteral("&#39;05 &lt;/title&gt;")));
        QCOMPARE(page.count(QStringLiteral("</title>")), 1);
        QCOMPARE(json.value("clan").toString(), Decoded(league.clan));
        QCOMPARE(json.value("period").toString(), Decoded(league.period));

        QStringList csvNames;
        for (std::size_t r = 1; r < csv.size(); ++r)
            csvNames << csv[r].value(2);
        QStringList jsonNames;
        for (const QJsonValue& player : json.value("players").toArray())
            jsonNames << player.toObject().value("name").toString();

        for (const std::string& name : test::HostileNames()) {
            const QString decoded = Decoded(name);
            QVERIFY2(page.contains(QStringLiteral("<td class=\"name\">") + Escaped(decoded) +
                                   QStringLiteral("</td>")),
                     qPrintable(decoded));
            if (decoded != Escaped(decoded))
                QVERIFY2(!page.contains(decoded), qPrintable(decoded));
            QVERIFY2(jsonNames.contains(decoded), qPrintable(decoded));
            const bool formula = QStringLiteral("=+-@").contains(decoded.front());
            QVERIFY2(csvNames.contains(formula ? QLatin1Char('\'') + decoded : decoded), qPrintable(decoded));
        }
        // Every record has the header's eleven fields; the game rows their seven.
        QCOMPARE(csv.size(), test::HostileNames().size() + 1);
        for (const QStringList& record : csv)
            QCOMPARE(record.size(), 11);
        QCOMPARE(gamesCsv.size(), league.games.size() + 1);
        for (const QStringList& record : gamesCsv)
            QCOMPARE(record.size(), 7);
        // A caption starting with a formula character is guarded too.
        const auto guarded = std::find_if(gamesCsv.begin(), gamesCsv.end(), [](const QStringList& r) {
            return r[0].startsWith(QStringLiteral("'=SUM"));
        });
        QVERIFY(guarded != gamesCsv.end());
        QCOMPARE((*guarded)[1], QStringLiteral("'=SUM(A1)(P)"));
    }

    // A text that a spreadsheet would read as a formula, as both CSV files write it: the
    // apostrophe goes first, inside the quotes when the field has them.
    void csvFormulaGuard_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("field");
        QTest::newRow("equals") << std::string("=1+2") << std::string("'=1+2");
        QTest::newRow("plus") << std::string("+1") << std::string("'+1");
        QTest::newRow("minus") << std::string("-2") << std::string("'-2");
        QTest::newRow("at") << std::string("@SUM(A1)") << std::string("'@SUM(A1)");
        QTest::newRow("tab") << std::string("\t=1") << std::string("'\t=1");
        QTest::newRow("carriage return") << std::string("\r=1") << std::string("\"'\r=1\"");
        QTest::newRow("quoted for a comma") << std::string("=a,b") << std::string("\"'=a,b\"");
        QTest::newRow("formula character later") << std::string("a=1\t") << std::string("a=1\t");
    }
    void csvFormulaGuard() {
        QFETCH(std::string, text);
        QFETCH(std::string, field);
        League games;
        games.games = {{text, "1:0"}};
        const std::string header =
            "\xEF\xBB\xBF"
            "caption,a,b,score,played,maps_a,maps_b\r\n";
        QCOMPARE(WriteGamesCsv(games), header + field + ",,,1:0,true,1,0\r\n");
        League players;
        players.roster = {text + "(Z)"};
        const std::string standings = WriteStandingsCsv(players);
        QVERIFY2(standings.find("," + field + ",Zerg,0,0,0,0,0,0,0\r\n") != std::string::npos,
                 standings.c_str());
    }

    // A counted game with a damaged score stops the exports that need the standings, as it stops
    // the window's; the games list alone still writes it.
    void damagedScore() {
        League league = test::WolvesLeague();
        league.games[2].score = "x:0";
        QVERIFY_THROWS_EXCEPTION(ConvertError, WriteHtml5Page(league));
        QVERIFY_THROWS_EXCEPTION(ConvertError, WriteJson(league));
        QVERIFY_THROWS_EXCEPTION(ConvertError, WriteStandingsCsv(league));
        const std::vector<QStringList> games = ParseCsv(WithoutBom(WriteGamesCsv(league)));
        QCOMPARE(games[3], (QStringList{"Bob(T)  VS  Cid(P)", "Bob(T)", "Cid(P)", "x:0", "true", "", ""}));
    }

    // Texts a league file can carry but a page or JSON cannot hold raw: control bytes.
    void controlCharacters() {
        League league;
        league.clan =
            "a\x01"
            "b\x7F"
            "c\x98";
        league.period = "\t";
        const std::string page = WriteHtml5Page(league);
        QVERIFY(page.find("<h1>a\xEF\xBF\xBD"
                          "b\xEF\xBF\xBD"
                          "c\xEF\xBF\xBD<span") != std::string::npos);
        const QJsonObject json = ParseJson(WriteJson(league));
        QCOMPARE(json.value("clan").toString(), Decoded(league.clan));
        QCOMPARE(json.value("period").toString(), QStringLiteral("\t"));
        QCOMPARE(json.value("players").toArray().size(), 0);
        QCOMPARE(json.value("crosstable").toArray().size(), 0);
    }

    // The figures computed once, with only the parts a format shows, give the same bytes as
    // the writer that computes its own: no writer reads a part it was not given.
    void figuresPartsSuffice_data() {
        QTest::addColumn<int>("league");
        QTest::newRow("Wolves") << 0;
        QTest::newRow("hostile") << 1;
    }
    void figuresPartsSuffice() {
        QFETCH(int, league);
        const League l = league == 0 ? test::WolvesLeague() : test::HostileLeague();
        // The page's date is its figures': one date for all, so that a minute's turn between two
        // computations is no difference.
        auto parts = [&](unsigned figures) {
            LeagueFigures part = ComputeLeagueFigures(l, {}, figures);
            part.computed = 1;
            return part;
        };
        auto page = [&](const League& league) {
            LeagueFigures whole = ComputeLeagueFigures(league, {}, kHtml5PageFigures);
            whole.computed = 1;
            return WriteHtml5Page(league, whole);
        };
        QCOMPARE(WriteHtml5Page(l, parts(kHtml5PageFigures)), page(l));
        QCOMPARE(WriteJson(l, parts(kJsonFigures)), WriteJson(l));
        QCOMPARE(WriteStandingsCsv(l, parts(kStandingsCsvFigures)), WriteStandingsCsv(l));
        LeagueFigures all = ComputeLeagueFigures(l);
        all.computed = 1;
        QCOMPARE(WriteHtml5Page(l, all), page(l));
        QCOMPARE(WriteJson(l, all), WriteJson(l));
        QCOMPARE(WriteStandingsCsv(l, all), WriteStandingsCsv(l));
    }

    // A damaged score in a game of no ranked player passes the standings but stops the games
    // page's race counters: only the JSON, which shows them, refuses; the figures keep the error.
    void damagedScoreOnlyTheRacesCount() {
        League league = test::WolvesLeague();
        league.games.push_back({"Dan(Z)  VS  Eve(T)", "a:b"});
        const LeagueFigures figures = ComputeLeagueFigures(league);
        QVERIFY(figures.races_error);
        QVERIFY_THROWS_EXCEPTION(ConvertError, WriteJson(league, figures));
        QVERIFY_THROWS_EXCEPTION(ConvertError, WriteJson(league));
        QVERIFY(
            Utf8(WriteHtml5Page(league, figures)).contains(QStringLiteral("<td class=\"name\">Dan</td>")));
        QCOMPARE(ParseCsv(WithoutBom(WriteStandingsCsv(league))).size(), std::size_t{4});
    }

    // Texts of every length around the eight-byte words the writers copy whole, with one
    // character to escape or convert at every place: each format reads back the text, both CSV
    // files guarding a formula's first character.
    void escapingAtEveryPlace() {
        const char specials[] = {'<',    '>',    '&',    '"',    '\'', ',', '\\', '\n', '\r',
                                 '\x01', '\xC0', '\x98', '\x7F', '=',  '+', '-',  '@',  '\t'};
        for (std::size_t length = 1; length <= 17; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                for (const char special : specials) {
                    std::string text(length, 'a');
                    text[at] = special;
                    League league;
                    league.clan = text;
                    league.roster = {text + "(Z)"};
                    // One season: the forecast is not what is read here, and the test stays quick.
                    const LeagueFigures figures = ComputeLeagueFigures(league, {.seasons = 1});
                    const QString decoded = Decoded(text);
                    QString shown = decoded;  // what the page shows: control characters replaced
                    for (QChar& c : shown)
                        if ((c < u'\x20' && c != u'\t' && c != u'\n') || (c >= u'\x7F' && c < u'\xA0'))
                            c = QChar(0xFFFD);
                    const QString page = Utf8(WriteHtml5Page(league, figures));
                    if (!page.contains(QStringLiteral("<h1>") + Escaped(shown) + QStringLiteral("<span")))
                        QFAIL(qPrintable(QStringLiteral("page: length %1, %2 at %3")
                                             .arg(length)
                                             .arg(int(special))
                                             .arg(at)));
                    QCOMPARE(ParseJson(WriteJson(league, figures)).value("clan").toString(), decoded);
                    const std::vector<QStringList> csv =
                        ParseCsv(WithoutBom(WriteStandingsCsv(league, figures)));
                    QCOMPARE(csv.size(), std::size_t{2});
                    QCOMPARE(csv[1][1], CsvShown(Decoded(league.roster[0])));
                    QCOMPARE(csv[1][2], CsvShown(decoded));
                    League games;
                    games.games = {{text, text}};
                    const std::vector<QStringList> gamesCsv = ParseCsv(WithoutBom(WriteGamesCsv(games)));
                    QCOMPARE(gamesCsv.size(), std::size_t{2});
                    QCOMPARE(gamesCsv[1][0], CsvShown(decoded));
                    QCOMPARE(gamesCsv[1][3], CsvShown(decoded));
                }
            }
        }
    }

    // Texts longer than the pieces a writer escapes at a time, with a character to escape on
    // each side of every boundary between pieces and a formula's first character: each format
    // reads them back whole, a row of a long caption as a row of a short one, and the bytes handed
    // on piece by piece are the bytes made at once.
    void longTextsInPieces_data() {
        QTest::addColumn<std::size_t>("length");
        constexpr std::size_t piece = escaping::kTextPiece;
        QTest::newRow("one short of a piece") << piece - 1;
        QTest::newRow("a piece") << piece;
        QTest::newRow("one over") << piece + 1;
        QTest::newRow("two pieces and some") << 2 * piece + 7;
        QTest::newRow("a megabyte") << (std::size_t{1} << 20);
    }

    void longTextsInPieces() {
        QFETCH(std::size_t, length);
        constexpr std::size_t piece = escaping::kTextPiece;
        std::string text(length, 'a');
        const char filler[] = {'b', '\xC0', 'c'};
        for (std::size_t i = 0; i < length; ++i)
            text[i] = filler[i % std::size(filler)];
        const char specials[] = {'"', ',', '<', '&', '\'', '\n', '\xC0', '\x01'};
        std::size_t next = 0;
        for (std::size_t boundary = piece; boundary <= length + 1; boundary += piece)
            for (const std::size_t at : {boundary - 2, boundary - 1, boundary})
                if (at < length)
                    text[at] = specials[next++ % std::size(specials)];
        text[0] = '=';
        League league;
        league.clan = text;
        league.roster = {text + "(Z)", "Bob(T)"};
        league.games = {{text + "(Z)" + std::string(kVsSeparator) + "Bob(T)", "2:1"}};
        const LeagueFigures figures = ComputeLeagueFigures(league, {.seasons = 1});
        const QString decoded = Decoded(text);
        const QString entry = Decoded(league.roster[0]);

        const std::string json = WriteJson(league, figures);
        const QJsonObject parsed = ParseJson(json);
        QCOMPARE(parsed.value("clan").toString(), decoded);
        QCOMPARE(parsed.value("players").toArray()[0].toObject().value("name").toString(), decoded);
        const QJsonObject game = parsed.value("games").toArray()[0].toObject();
        QCOMPARE(game.value("caption").toString(), Decoded(league.games[0].caption));
        QCOMPARE(game.value("a").toString(), entry);
        QCOMPARE(game.value("b").toString(), QStringLiteral("Bob(T)"));
        QCOMPARE(game.value("maps").toArray(), QJsonArray({2, 1}));

        const std::string page = WriteHtml5Page(league, figures);
        QString shown = decoded;
        for (QChar& c : shown)
            if (c < u'\x20' && c != u'\t' && c != u'\n')
                c = QChar(0xFFFD);
        const QString games = Section(Utf8(page), QStringLiteral("Игры"));
        QVERIFY(Utf8(page).contains(QStringLiteral("<h1>") + Escaped(shown) + QStringLiteral("<span")));
        QVERIFY(games.contains(
            QStringLiteral("<tr><td class=\"name\">") + Escaped(shown) +
            QStringLiteral("</td><td class=\"score\">2:1</td><td class=\"name\">Bob</td></tr>")));

        const std::string standings = WriteStandingsCsv(league, figures);
        const std::vector<QStringList> csv = ParseCsv(WithoutBom(standings));
        QCOMPARE(csv[1][1], CsvShown(entry));
        QCOMPARE(csv[1][2], CsvShown(decoded));
        // The quote opens the field and the guard stands inside it, as in a short field.
        QVERIFY(WithoutBom(standings).contains(QStringLiteral("\r\n1,\"'=")));
        const std::string gamesCsv = WriteGamesCsv(league);
        const std::vector<QStringList> rows = ParseCsv(WithoutBom(gamesCsv));
        QVERIFY(WithoutBom(gamesCsv).contains(QStringLiteral("\r\n\"'=")));
        QCOMPARE(rows[1], (QStringList{CsvShown(Decoded(league.games[0].caption)), CsvShown(entry),
                                       QStringLiteral("Bob(T)"), QStringLiteral("2:1"),
                                       QStringLiteral("true"), QStringLiteral("2"), QStringLiteral("1")}));

        // Piece by piece, the pieces of about a megabyte each.
        auto pieces = [](const std::function<void(const std::function<void(std::string_view)>&)>& write) {
            std::string joined;
            std::size_t largest = 0;
            write([&](std::string_view bytes) {
                joined += bytes;
                largest = std::max(largest, bytes.size());
            });
            if (largest > 2 * escaping::Sink::kDrainBytes)
                qFatal("a piece of %zu bytes", largest);
            return joined;
        };
        QCOMPARE(pieces([&](const auto& write) { WriteJson(league, figures, write); }), json);
        QCOMPARE(
            pieces([&](const auto& write) { WriteHtml5Page(league, figures, Language::Russian, write); }),
            page);
        QCOMPARE(
            pieces([&](const auto& write) { WriteStandingsCsv(league, figures, Language::English, write); }),
            standings);
        QCOMPARE(pieces([&](const auto& write) { WriteGamesCsv(league, Language::English, write); }),
                 gamesCsv);
    }

    // A caption without the separator: no sides in JSON, empty ones in CSV.
    void captionWithoutSeparator() {
        League league = test::WolvesLeague();
        league.games.push_back({"loose caption", "1:0"});
        const QJsonArray games = ParseJson(WriteJson(league)).value("games").toArray();
        QCOMPARE(games[3].toObject().value("a").type(), QJsonValue::Null);
        QCOMPARE(games[3].toObject().value("b").type(), QJsonValue::Null);
        const std::vector<QStringList> csv = ParseCsv(WithoutBom(WriteGamesCsv(league)));
        QCOMPARE(csv[4], (QStringList{"loose caption", "", "", "1:0", "true", "1", "0"}));
    }
};

QTEST_APPLESS_MAIN(ExportsTest)
#include "exports_test.moc"
