// A league of names of megabytes in the real window: every page, dialog, tool tip, export and the
// recovery file within seconds (laid out whole, each took from seconds to minutes at this size),
// what the window shows of the names, and the files that hold them whole.
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUndoStack>
#include <functional>

#include "app/cp1251.h"
#include "app/export_file.h"
#include "app/league_models.h"
#include "app/recovery.h"
#include "app/shown_text.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "files/recovery_note.h"
#include "tests/ui/form_driver.h"
#include "ui/pages/crosstable_page.h"
#include "ui/pages/forecast_page.h"
#include "ui/pages/race_drawing.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Generous for a loaded two-core machine and a sanitizer build: each step takes tens of
// milliseconds in a release build, and from ten seconds up when a name is laid out whole.
#if defined(__SANITIZE_ADDRESS__)
// The sanitizers slow the hash and the write of the saved 5 MB file many times over on a loaded
// machine; there the bound only catches work that went quadratic.
constexpr qint64 kStepBoundMs = 20000;
#else
constexpr qint64 kStepBoundMs = 5000;
#endif

constexpr std::size_t kNameBytes = 5 * 1024 * 1024;

// Words with what each format escapes (quotes, comma, ampersand, angle brackets, an apostrophe)
// and Cyrillic, so that escapes fall on every boundary of the pieces the writers work in; a
// leading '=' that the CSV files guard.
std::string HugeName() {
    static const char* const kWords[] = {"\xc2\xee\xeb\xea", "\"Storm\"", "a,b", "R&D", "<x>", "it's"};
    std::string name = "=";
    for (std::size_t i = 0; name.size() < kNameBytes; ++i) {
        name += kWords[i % std::size(kWords)];
        name += ' ';
    }
    name.resize(kNameBytes);
    return name;
}

const std::string& Huge() {
    static const std::string entry = HugeName() + "(Z)";
    return entry;
}

std::string Caption(const std::string& a, const std::string& b) {
    return a + std::string(kVsSeparator) + b;
}

// The huge player, Bob and Cid, every game played: two captions of five megabytes.
League HugeLeague() {
    League league;
    league.clan = "Wolves";
    league.period = "01.09.24  \xEF\xEE  30.11.24";
    league.roster = {Huge(), "Bob(T)", "Cid(P)"};
    league.games = {{Caption(Huge(), "Bob(T)"), "2:1"},
                    {Caption(Huge(), "Cid(P)"), "0:2"},
                    {Caption("Bob(T)", "Cid(P)"), "1:1"}};
    return league;
}

QString Utf8Name() {
    return FromCp1251(EntryName(Huge()));
}

// A tool tip asked for where the mouse would rest over `viewport`, shown, then hidden.
QString ShowToolTip(QWidget* viewport, QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    QApplication::processEvents();
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

void ShowPage(int index) {
    Find<QTabWidget>(Form1, names::kPages)->setCurrentIndex(index);
    Form1->repaint();
    QApplication::processEvents();
}

}  // namespace

class HugeNamesTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(StartForms());
        WatchModels(Form1);
        QVERIFY(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("huge.vlm"));
        fileBytes_ = WriteLeagueFile(HugeLeague());
        WriteFileSafely(QFile::encodeName(path_).toStdString(), fileBytes_);
    }

    void cleanup() { StopForms(); }

    // Each step a user takes with the league, timed; what it shows is checked as it goes.
    void everyStepWithinBounds() {
        QStringList slow;
        auto step = [&slow](const char* name, const std::function<void()>& run) {
            QElapsedTimer timer;
            timer.start();
            run();
            const qint64 ms = timer.elapsed();
            qInfo("%-28s %5lld ms", name, ms);
            if (ms > kStepBoundMs)
                slow << QStringLiteral("%1: %2 ms").arg(QString::fromLatin1(name)).arg(ms);
        };

        step("open, roster shown", [this] {
            Form1->OpenLeague(path_);
            Form1->repaint();
            QApplication::processEvents();
        });
        const QStringList roster = Items(Find<QListWidget>(Form1, names::kRoster));
        QCOMPARE(roster.size(), 3);
        QCOMPARE(roster[0], ShownText(Huge()));
        QCOMPARE(roster[1], QStringLiteral("Bob(T)"));

        step("games page", [] { ShowPage(1); });
        auto* games = Find<ReportView>(Form1, names::kGameList);
        const QModelIndex hugeGame = games->model()->index(0, 0);
        QCOMPARE(hugeGame.data().toString(), ShownText(Caption(Huge(), "Bob(T)")));
        // The editor would get it whole, but the caption is too long to be edited in place.
        QCOMPARE(hugeGame.data(Qt::EditRole).toString(), FromCp1251(Caption(Huge(), "Bob(T)")));
        QVERIFY(!hugeGame.flags().testFlag(Qt::ItemIsEditable));
        QVERIFY(games->model()->index(2, 0).flags().testFlag(Qt::ItemIsEditable));

        step("score dialog", [games] {
            QString label;
            QString tip;
            OnNextModal([&label, &tip](QWidget* modal) {
                auto* caption = Find<QLabel>(modal, names::kScoredGameLabel);
                label = caption->text();
                tip = caption->toolTip();
                modal->close();
            });
            DoubleClickRow(games, 0);
            // Cut in the middle to the screen: both players' ends show.
            QVERIFY2(label.size() < 1000, qPrintable(QString::number(label.size())));
            QVERIFY(label.endsWith(QStringLiteral("Bob(T)")));
            QVERIFY(label.startsWith(QLatin1Char('=')));
            QCOMPARE(tip, ShownText(Caption(Huge(), "Bob(T)")));
        });

        step("results page", [] { ShowPage(2); });
        auto* results = Find<ReportView>(Form1, names::kResultsTable);
        int hugeRow = -1;
        for (int row = 0; row < results->model()->rowCount(); ++row)
            if (results->model()->index(row, 1).data().toString() == ShownText(EntryName(Huge())))
                hugeRow = row;
        QVERIFY(hugeRow >= 0);

        step("player's games dialog", [results, hugeRow] {
            QString title;
            int rows = -1;
            OnNextModal([&title, &rows](QWidget* modal) {
                title = modal->windowTitle();
                rows = RowCount(Find<QTreeView>(modal, names::kPlayerGameList));
                modal->close();
            });
            DoubleClickRow(results, hugeRow);
            QVERIFY(title.endsWith(ShownText(EntryName(Huge()))));
            QVERIFY(title.size() <= kShownTextLimit + 64);
            QCOMPARE(rows, 2);
        });

        step("crosstable page", [] { ShowPage(3); });
        QTableView* cross = Form1->findChild<CrossTablePage*>()->CrossTable;
        QCOMPARE(cross->model()->headerData(0, Qt::Vertical).toString(), ShownText(EntryName(Huge())));
        step("crosstable header tool tip", [cross] {
            QHeaderView* header = cross->verticalHeader();
            const QString tip =
                ShowToolTip(header->viewport(), QPoint(header->width() / 2, header->sectionSize(0) / 2));
            QCOMPARE(tip, ShownText(Huge()));
        });
        step("crosstable cell tool tip", [cross] {
            const QString tip = cross->model()->index(0, 1).data(Qt::ToolTipRole).toString();
            QVERIFY(tip.size() <= kShownTextLimit + 64);
            QVERIFY(tip.contains(QStringLiteral("Bob(T)")));
        });

        step("matchups page", [] { ShowPage(4); });
        step("forecast page, computed", [] {
            ShowPage(5);
            const QDeadlineTimer deadline(60000);
            while (Form1->findChild<ForecastPage*>()->busy() && !deadline.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            QVERIFY(!Form1->findChild<ForecastPage*>()->busy());
            Form1->repaint();
            QApplication::processEvents();
        });
        QTableView* forecast = Form1->findChild<ForecastPage*>()->ForecastTable;
        bool hugeShown = false;
        for (int row = 0; row < forecast->model()->rowCount(); ++row) {
            const QModelIndex player = forecast->model()->index(row, 1);
            if (player.data().toString() != ShownText(EntryName(Huge())))
                continue;
            hugeShown = true;
            QCOMPARE(player.data(Qt::ToolTipRole).toString(), ShownText(Huge()));
            QCOMPARE(player.data(Qt::UserRole).toByteArray(),
                     QByteArray::fromStdString(ToCp1251(ShownText(Huge()))));
            step("forecast player tool tip", [forecast, player] {
                ShowToolTip(forecast->viewport(), forecast->visualRect(player).center());
            });
        }
        QVERIFY(hugeShown);
        // No name widens a table beyond the room its column gives names.
        const int average = forecast->fontMetrics().averageCharWidth();
        QVERIFY2(forecast->columnWidth(1) <= 32 * average + 40,
                 qPrintable(QString::number(forecast->columnWidth(1))));
        QVERIFY2(cross->verticalHeader()->width() <= 18 * average + 40,
                 qPrintable(QString::number(cross->verticalHeader()->width())));
        step("back to the roster", [] { ShowPage(0); });

        step("the player deleted and back", [] {
            Form1->DeletePlayer(Huge());
            const QString undo = Form1->document().undoStack()->undoText();
            QVERIFY(undo.size() <= kShownTextLimit + 64);
            QVERIFY(undo.contains(ShownText(Huge())));
            Form1->document().undoStack()->undo();
            QCOMPARE(Form1->document().league(), HugeLeague());
        });
        QVERIFY2(slow.isEmpty(), qPrintable(slow.join(QStringLiteral("; "))));
    }

    // Every export holds the names whole, made within the bound, and a file written piece by piece
    // holds the same bytes as the export made at once.
    void exportsHoldTheWholeName_data() {
        QTest::addColumn<int>("format");
        // Every export of one league; an archive's exports read a folder of seasons instead.
        for (const ExportFormatRow& row : ExportFormats())
            if (!row.archive)
                QTest::newRow(row.name.data()) << static_cast<int>(row.format);
    }

    void exportsHoldTheWholeName() {
        QFETCH(int, format);
        const auto which = static_cast<ExportFormat>(format);
        const ExportFormatRow& row = ExportFormatOf(which);
        Form1->OpenLeague(path_);
        const std::string out = QFile::encodeName(folder_.filePath(QStringLiteral("export.") +
                                                                   QString::fromLatin1(row.extension.data())))
                                    .toStdString();
        QElapsedTimer timer;
        timer.start();
        WriteExport(which, Form1->document().league(), out);
        const qint64 ms = timer.elapsed();
        QVERIFY2(ms < kStepBoundMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        const QByteArray written = Read(QFile::decodeName(out.c_str()));
        if (row.stream != nullptr) {
            // The page's "Обновлено" line names the minute each export was made in, which a slow
            // run can cross between them.
            const auto undated = [](QByteArray bytes) {
                const qsizetype at = bytes.indexOf("<p class=\"updated\">");
                if (at >= 0)
                    bytes.remove(at, bytes.indexOf("</p>\n", at) + 5 - at);
                return bytes;
            };
            QCOMPARE(undated(written),
                     undated(QByteArray::fromStdString(ExportBytes(which, Form1->document().league()))));
            std::string pieces;
            ExportPieces(which, Form1->document().league(),
                         [&pieces](std::string_view piece) { pieces += piece; });
            QCOMPARE(undated(QByteArray::fromStdString(pieces)), undated(written));
        }

        const QByteArray name = Utf8Name().toUtf8();
        switch (which) {
        case ExportFormat::Json: {
            QJsonParseError error{};
            const QJsonDocument json = QJsonDocument::fromJson(written, &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            const QJsonObject first = json.object()[QStringLiteral("players")].toArray()[0].toObject();
            QCOMPARE(first[QStringLiteral("name")].toString(), Utf8Name());
            QCOMPARE(first[QStringLiteral("entry")].toString(), FromCp1251(Huge()));
            const QJsonObject game = json.object()[QStringLiteral("games")].toArray()[0].toObject();
            QCOMPARE(game[QStringLiteral("caption")].toString(), FromCp1251(Caption(Huge(), "Bob(T)")));
            QCOMPARE(game[QStringLiteral("a")].toString(), FromCp1251(Huge()));
            break;
        }
        case ExportFormat::Html:
        case ExportFormat::Page: {
            // The HTML5 page in UTF-8, the old one in the league's own code page.
            QByteArray escaped = which == ExportFormat::Html
                                     ? name
                                     : QByteArray::fromStdString(std::string(EntryName(Huge())));
            escaped.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;");
            if (which == ExportFormat::Html)
                escaped.replace("'", "&#39;");
            QVERIFY(written.contains(escaped));
            break;
        }
        case ExportFormat::Csv:
        case ExportFormat::GamesCsv: {
            // Quoted (it holds quotes and commas), its quotes doubled, the formula guarded: the
            // name in the standings, the whole entry as a game's side.
            QByteArray field = which == ExportFormat::Csv ? name : FromCp1251(Huge()).toUtf8();
            field.replace("\"", "\"\"");
            field = "\"'" + field + "\"";
            QVERIFY(written.contains(field));
            break;
        }
        default:
            // The text report writes the first 20 characters of a name, the PDF, the tables for
            // chats and the pictures what fits.
            QVERIFY(!written.isEmpty());
            break;
        }
    }

    // The game list draws a caption cut to its cell exactly as the whole caption drawn by
    // drawText and clipped to the cell, whatever the cell's width and the face.
    void gameListDrawsWhatFits_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("caption");
        const QString words =
            QStringLiteral("Волк Storm Тень x86 Ёжик Night Сидоров iiii llll .... ").repeated(200) +
            QStringLiteral("  VS  Bob(T)");
        for (const int width : {40, 150, 260, 700})
            for (const int points : {8, 12}) {
                QTest::addRow("%d px, %d pt", width, points) << width << points << words;
                QTest::addRow("%d px, %d pt, narrow letters", width, points)
                    << width << points << QStringLiteral("il.").repeated(3000);
            }
        QTest::newRow("a short caption") << 260 << 9 << QStringLiteral("Ann(Z)  VS  Bob(T)");
    }

    void gameListDrawsWhatFits() {
        QFETCH(int, width);
        QFETCH(int, points);
        QFETCH(QString, caption);
        QStandardItemModel model(1, 1);
        model.setItem(0, 0, new QStandardItem(caption));
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, width, 20);
        option.font = QApplication::font();
        option.font.setPointSize(points);
        option.palette = QApplication::palette();
        option.state = QStyle::State_Enabled | QStyle::State_Active;
        QImage drawn(width, 20, QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        QImage expected = drawn;
        {
            QPainter painter(&drawn);
            PlainRowDelegate().paint(&painter, option, model.index(0, 0));
        }
        {
            // As the delegate places it: its margin without a widget, the whole text.
            QPainter painter(&expected);
            painter.setPen(option.palette.color(QPalette::Active, QPalette::Text));
            painter.setFont(option.font);
            const QRect text = option.rect.adjusted(3, 0, -3, 0);
            painter.setClipRect(text);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
        }
        QCOMPARE(drawn, expected);
    }

    // What a header lays out of a name elides and measures, up to the width asked, as the whole.
    void fittingTextStandsForTheWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("points");
        const QList<QPair<const char*, QString>> texts = {
            {"words", QStringLiteral("Волк Storm Тень x86 Ёжик Night ").repeated(300)},
            {"narrow letters", QStringLiteral("il.").repeated(2000)},
            {"wide letters", QStringLiteral("ШWМ").repeated(2000)},
            {"a short name", QStringLiteral("Ann")},
        };
        for (const auto& [name, text] : texts)
            for (const int width : {10, 60, 126, 400})
                for (const int points : {8, 12})
                    QTest::addRow("%s, %d px, %d pt", name, width, points) << text << width << points;
    }

    void fittingTextStandsForTheWhole() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, points);
        QFont font = QApplication::font();
        font.setPointSize(points);
        const QFontMetrics metrics(font);
        const QString fitting = pages::FittingText(text, width, metrics);
        QVERIFY(fitting.size() <= text.size());
        QCOMPARE(metrics.elidedText(fitting, Qt::ElideRight, width),
                 metrics.elidedText(text, Qt::ElideRight, width));
        QCOMPARE(std::min(metrics.horizontalAdvance(fitting), width),
                 std::min(metrics.horizontalAdvance(text), width));
    }

    // The league saved and the recovery file hold it byte for byte.
    void savedAndRecoveredWhole() {
        Form1->OpenLeague(path_);
        QElapsedTimer timer;
        timer.start();
        const QString copy = folder_.filePath(QStringLiteral("copy.vlm"));
        Form1->SaveLeague(copy);
        QCOMPARE(Read(copy), QByteArray::fromStdString(fileBytes_));

        Recovery recovery(&Form1->document(), nullptr, 1000000);
        Form1->document().SetClan("Wolves!");
        recovery.WriteNow();
        const QByteArray file = Read(recovery.FilePath());
        const auto parsed = ParseRecoveryFile(file.toStdString());
        QVERIFY(parsed.has_value());
        QCOMPARE(ReadLeagueFile(parsed->league), Form1->document().league());
        QCOMPARE(QByteArray::fromStdString(ComposeRecoveryFile(parsed->note, parsed->league)), file);
        recovery.Discard();
        const qint64 ms = timer.elapsed();
        QVERIFY2(ms < kStepBoundMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    }

private:
    QTemporaryDir folder_;
    QString path_;
    std::string fileBytes_;
};

VELMORA_UI_TEST_MAIN(HugeNamesTest)
#include "huge_names_test.moc"
