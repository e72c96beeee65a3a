/*
 * Turns the program's arguments into a CommandLine value and carries out the actions that need no
 * window. ParseCommandLine declares the options, checks how they combine and returns either a
 * complete command or a usage error; RunCommandLine then dispatches on its action and returns the
 * exit status. The help text and the parser share one set of option declarations, and the lists of
 * format names come from ExportFormats(), so what is described and what is accepted stay together.
 * Exports and posts read the league file first and write or send only after it has passed their
 * checks. Results go to standard output, complaints to standard error.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <exception>
#include <string>

#include "app/archive_export.h"
#include "app/channel_post.h"
#include "app/error_message.h"
#include "app/export_file.h"
#include "app/language.h"
#include "app/league_document.h"
#include "app/league_pictures.h"
#include "app/rules_text.h"
#include "app/settings.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "league/errors.h"

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace velmora {

namespace {

// Options that Qt's application object takes for itself; they pass through to it.
const char* const kQtValueOptions[] = {
    "platform",   "platformpluginpath", "platformtheme", "display",     "style",
    "stylesheet", "qwindowgeometry",    "qwindowtitle",  "qwindowicon", "session"};
// These take no value, unlike the names above. A name put in the wrong table shifts the arguments:
// a flag listed with the value options would swallow the league file that follows it.
const char* const kQtFlagOptions[] = {"reverse", "nograb", "dograb", "sync"};

// The names of the formats a row is chosen by, as a list: "a, b и c" or "a, b или c" as
// `conjunction` ("%1 и %2", "%1 или %2", translated) joins its last two.
QString Listed(bool (*chosen)(const ExportFormatRow&), const QString& conjunction) {
    // The names keep the order of ExportFormats(), so the lists in the help and in the error
    // messages follow the table without being edited here.
    QStringList names;
    for (const ExportFormatRow& row : ExportFormats())
        if (chosen(row))
            names << QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
    // With one name there is nothing to join, and the join returns it alone; with none it returns
    // an empty string.
    if (names.size() < 2)
        return names.join(QString());
    // takeLast() also removes the name, so the comma join covers only those before it: a, b, c
    // with "%1 или %2" gives "a, b" and "c", hence "a, b или c".
    const QString last = names.takeLast();
    return conjunction.arg(names.join(QStringLiteral(", ")), last);
}

// Both the help of --export and the error for an unknown format take their list from here, so the
// two name the same formats.
QString AnyFormat() {
    return Listed([](const ExportFormatRow&) { return true; },
                  QCoreApplication::translate("CommandLine", "%1 или %2"));
}

// The option objects serve twice: Configure registers them with a parser, and Parse asks that
// parser about the same objects, so an option's name is spelled in one place.
struct Options {
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")}};
    QCommandLineOption exportFormat{QStringLiteral("export")};
    QCommandLineOption output{QStringList{QStringLiteral("o"), QStringLiteral("output")}};
    QCommandLineOption allowShort{QStringLiteral("allow-short")};
    QCommandLineOption archive{QStringLiteral("archive")};
    QCommandLineOption scale{QStringLiteral("scale")};
    QCommandLineOption theme{QStringLiteral("theme")};
    QCommandLineOption post{QStringLiteral("post")};
    QCommandLineOption language{QStringLiteral("lang")};

    // The descriptions are translated as the object is built, with the translators installed at
    // that moment. That is why the callers make a new Options each time: a static one would keep
    // the language of its first use.
    Options() {
        help.setDescription(QCoreApplication::translate("CommandLine", "Показать эту справку и выйти."));
        version.setDescription(
            QCoreApplication::translate("CommandLine", "Показать версию программы и выйти."));
        exportFormat.setValueName(QStringLiteral("FORMAT"));
        exportFormat.setDescription(
            QCoreApplication::translate("CommandLine", "Выгрузить лигу без окна в формате FORMAT: %1.")
                .arg(AnyFormat()));
        output.setValueName(QStringLiteral("FILE"));
        const QString both = QCoreApplication::translate("CommandLine", "%1 и %2");
        // The two lists split the table by to_stdout, so each format falls into exactly one of
        // them. Parse refuses a missing --output by the same flag.
        output.setDescription(
            QCoreApplication::translate("CommandLine",
                                        "Записать выгрузку в FILE. Без него %1 идут на стандартный вывод; "
                                        "%2 требуют его.")
                .arg(Listed([](const ExportFormatRow& row) { return row.to_stdout; }, both),
                     Listed([](const ExportFormatRow& row) { return !row.to_stdout; }, both)));
        allowShort.setDescription(QCoreApplication::translate(
            "CommandLine",
            "С --export: выгрузить и лигу, файл которой кончается раньше, чем должен, такой, "
            "какой она прочитана. Без него такой файл — ошибка с кодом 1."));
        archive.setValueName(QStringLiteral("DIR"));
        archive.setDescription(QCoreApplication::translate(
            "CommandLine", "Открыть при запуске архив клана: папку DIR с файлами сезонов (.vlm)."));
        scale.setValueName(QStringLiteral("N"));
        // The limit shown is the constant that Parse checks the value against, so raising it
        // changes the help and the check together.
        scale.setDescription(
            QCoreApplication::translate(
                "CommandLine",
                "С картинкой (png-...): N точек на пиксель, от 1 до %1 (2 — для экранов телефонов).")
                .arg(kMaxPictureScale));
        post.setDescription(
            QCoreApplication::translate(
                "CommandLine",
                "Опубликовать турнирную таблицу лиги FILE в канал клана (картинка и строка итогов) без окна. "
                "Адрес вебхука — из переменной %1 или из параметров программы. Код 3 — публикация не "
                "удалась.")
                .arg(QString::fromLatin1(kWebhookVariable)));
        theme.setValueName(QStringLiteral("THEME"));
        theme.setDescription(QCoreApplication::translate(
            "CommandLine", "С картинкой (png-...): цвета light (светлые) или dark (тёмные)."));
        language.setValueName(QStringLiteral("LANG"));
        language.setDescription(
            QCoreApplication::translate("CommandLine",
                                        "Язык сообщений, окна и выгрузок для людей (html, pdf, заголовки "
                                        "csv, таблицы markdown, chat и bbcode): ru или en. Без него — "
                                        "язык системы."));
    }
};

// Declares every option the program accepts; it must run before parse(), which reports undeclared
// options as unknown. The order of the calls is the order in the help.
void Configure(QCommandLineParser& parser, const Options& options) {
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Таблица кругового турнира клана."));
    // "-platform offscreen" as Qt spells its options: one dash, a whole word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(options.help);
    parser.addOption(options.version);
    parser.addOption(options.exportFormat);
    parser.addOption(options.output);
    parser.addOption(options.allowShort);
    parser.addOption(options.archive);
    parser.addOption(options.scale);
    parser.addOption(options.theme);
    parser.addOption(options.post);
    parser.addOption(options.language);
    // Declaring a value name makes the parser take the next argument as the value. Without it,
    // "-platform offscreen" would leave "offscreen" behind as the league file. The values are not
    // read here, and the help leaves these options out.
    for (const char* name : kQtValueOptions) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setValueName(QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    // This only describes the argument for the help; the parser does not limit how many are given.
    // Parse counts them itself.
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QCoreApplication::translate("CommandLine",
                                    "Файл лиги (.vlm): открыть его при запуске, а с --export выгрузить. "
                                    "С --export site или archive-json — папка архива клана."),
        QStringLiteral("[FILE]"));
}

// The text is converted to the locale's encoding and written by length, so a percent sign in a
// file name is not taken for a format. The flush sends it out before anything that follows.
void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// The parser here reads no arguments: the declarations alone make the text. So the help can also
// be printed after arguments that failed to parse.
QString HelpText() {
    QCommandLineParser parser;
    const Options options;
    Configure(parser, options);
    return parser.helpText();
}

// Starts from a fresh CommandLine, so nothing read before the error travels with it. The language
// is not lost: ParseCommandLine adds it afterwards.
CommandLine Usage(const QString& error) {
    CommandLine command;
    command.action = CommandLine::Action::UsageError;
    command.error = error;
    return command;
}

// The file functions take paths as bytes in the file system's encoding. RunExport uses the
// reverse, decodeName, to show the path of a failed write.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// One line on standard error: the program's name and the message the window would show.
void Complain(const QString& message) {
    // Scripts and logs read one message per line, so line breaks inside the message become spaces:
    // "a", a line break and "b" come out as "velmora: a b".
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Print(stderr, QStringLiteral("velmora: ") + line + QLatin1Char('\n'));
}

// Expects a command that Parse has accepted: a league path, a format that is not an archive one,
// and an output path unless the format can go to standard output. The checks run before the first
// byte is written, so a league that is unreadable, cut short or about to be overwritten leaves the
// output as it was.
int RunExport(const CommandLine& command) {
    LeagueReadReport read;
    FileStamp stamp;
    try {
        read = ReadLeagueFileReport(ReadWholeFile(LocalPath(command.league), stamp));
    } catch (const std::exception& error) {
        Complain(command.league + QStringLiteral(": ") + ErrorMessage(error));
        return kExitLeagueUnreadable;
    }
    // An export over its own league would lose the league; nothing is written.
    if (!command.output.isEmpty()) {
        const QString clash =
            ExportOutputClash(command.format, LocalPath(command.output), LocalPath(command.league));
        if (!clash.isEmpty()) {
            Complain(clash);
            return kExitUsage;
        }
    }
    // A scheduled job must not publish a half-copied league as success; the window warns too.
    if (!read.complete && !command.allowShort) {
        Complain(command.league + QStringLiteral(": ") + ShortLeagueFileMessage(read));
        return kExitLeagueUnreadable;
    }
    // A damaged rules block is said once; the export goes on under the default rule.
    if (read.rulesDamage.kind != RulesDamage::Kind::None)
        Complain(command.league + QStringLiteral(": ") + RulesDamageMessage(read.rulesDamage));
    // The same document as the window's holds the league the export is made from.
    LeagueDocument document;
    // The league is moved out of the report here, so everything else the report is asked for comes
    // before this line. The reference below points into the document, which has to live until the
    // export ends.
    document.Adopt(std::move(read.league), command.league, stamp);
    const League& league = document.league();
    // An explicit --lang wins; without it the interface language is used.
    const Language language = command.language.value_or(InterfaceLanguage());
    try {
        if (command.output.isEmpty()) {
            // Piece by piece as it is made: an export of megabyte names may be hundreds of megabytes.
            bool written = true;
            // Once a piece fails, the flag stays false and the && skips further writes, though the
            // pieces keep coming: if the second of three is cut short, the third is not written
            // after the gap.
            ExportPieces(command.format, league, language, [&written](std::string_view piece) {
                written = written && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
            });
            // Standard output is buffered, so a full disk may show only when the buffer is
            // flushed. Without the flush in this test, a truncated export could end with kExitOk.
            if (!written || std::fflush(stdout) != 0 || std::ferror(stdout)) {
                Complain(QCoreApplication::translate("CommandLine", "стандартный вывод: запись не удалась"));
                return kExitOutputUnwritable;
            }
        } else {
            // Scale and theme are passed whatever the format. For one without a picture they are
            // still the defaults, 1 and false, because Parse refuses both options there.
            WriteExport(command.format, league, LocalPath(command.output),
                        PictureOptions{.scale = command.scale, .dark = command.dark, .stamp = {}}, language);
        }
    } catch (const ConvertError& error) {
        // A damaged score in a league that opens: the window refuses the export with this message.
        Complain(command.league + QStringLiteral(": ") + ErrorMessage(error));
        return kExitLeagueUnreadable;
    } catch (const FileWriteError& error) {
        // One of the page's files: the picture that failed, not the page, is named.
        Complain(QFile::decodeName(error.path().c_str()) + QStringLiteral(": ") + ErrorMessage(error));
        return kExitOutputUnwritable;
    } catch (const std::exception& error) {
        // Handlers are tried in order and the first match runs, so this general one has to stay
        // last; placed higher, it would take the cases that need another status or another file
        // name.
        Complain(command.output + QStringLiteral(": ") + ErrorMessage(error));
        return kExitOutputUnwritable;
    }
    return kExitOk;
}

// The league's standings to the channel: its pictures at twice the pixels, for phones, and the
// summary. The URL is never printed: a failure names the channel.
int RunPost(const CommandLine& command) {
    LeagueReadReport read;
    try {
        read = ReadLeagueFileReport(ReadWholeFile(LocalPath(command.league)));
    } catch (const std::exception& error) {
        Complain(command.league + QStringLiteral(": ") + ErrorMessage(error));
        return kExitLeagueUnreadable;
    }
    // The same rule as for an export: a league that ends early is not published unless
    // --allow-short was given. It is checked before any picture is drawn or request sent.
    if (!read.complete && !command.allowShort) {
        Complain(command.league + QStringLiteral(": ") + ShortLeagueFileMessage(read));
        return kExitLeagueUnreadable;
    }
    const League& league = read.league;
    LeagueFigures figures;
    std::vector<QByteArray> pngs;
    try {
        // One set of figures serves both the pictures and the summary line, so the two cannot
        // disagree. A damaged score surfaces in this block as ConvertError, before anything is
        // posted.
        figures = ComputeLeagueFigures(league, {}, PictureFigures(PictureKind::Standings));
        for (const QImage& picture : LeaguePictures(PictureKind::Standings, league, figures, ForPhones())) {
            // Each picture is encoded as a PNG of its own by passing a list of one, so the post
            // carries one file per picture.
            const std::string bytes = PicturesPng({picture});
            // The size is given explicitly because PNG data contains zero bytes, at which a plain
            // C string would end. QByteArray copies the bytes, so they outlive the local string.
            pngs.emplace_back(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
    } catch (const ConvertError& error) {
        Complain(command.league + QStringLiteral(": ") + ErrorMessage(error));
        return kExitLeagueUnreadable;
    }
    const QString variable = qEnvironmentVariable(kWebhookVariable);
    // The environment variable comes before the saved setting, but one that is unset, empty or
    // only spaces counts as absent. The trimming is for this test alone; the value is passed on as
    // it was given.
    const QString url = variable.trimmed().isEmpty() ? Settings::WebhookUrl() : variable;
    // Blocks until the post has ended. A refused URL comes back as an outcome with ok false too,
    // so the one test below covers it along with network and service failures.
    const PostOutcome outcome = PostAndWait(url, PostSummary(league, figures), std::move(pngs));
    if (!outcome.ok) {
        Complain(QCoreApplication::translate("CommandLine", "публикация в канал не удалась: %1")
                     .arg(outcome.message));
        return kExitPostFailed;
    }
    return kExitOk;
}

}  // namespace

QString VersionText() {
    // The two literals are joined at compile time, so VELMORA_VERSION has to be defined as a
    // quoted string.
    return QStringLiteral("velmora " VELMORA_VERSION);
}

namespace {

// The checks run in a fixed order and the first problem found is the one reported. The language
// goes out through its own parameter because many of the returns build a new CommandLine, which
// would drop it.
CommandLine Parse(const QStringList& arguments, std::optional<Language>& language) {
    QCommandLineParser parser;
    const Options options;
    Configure(parser, options);
    // parse() only records a problem, whereas process() would print its own message and exit,
    // leaving no chance to choose the language or the exit status.
    const bool parsed = parser.parse(arguments);
    // The parser reads on past an unknown option, so the language of its message is known too;
    // "--lang" without its value is the parser's own error.
    const QString code = parser.value(options.language);
    // "--lang=" parses with an empty value and is refused here as an unknown language. "--lang" as
    // the last argument fails to parse with an empty code, so it passes on to the parser's error
    // below.
    if (parser.isSet(options.language) && (parsed || !code.isEmpty())) {
        language = LanguageByCode(code);
        if (!language)
            return Usage(QCoreApplication::translate("CommandLine", "неизвестный язык «%1»: нужен ru или en")
                             .arg(code));
    }
    // Stands before the help check, so --help beside an unknown option is a usage error, with
    // status 2 and not 0.
    if (!parsed)
        return Usage(parser.errorText());
    // Help and version return before the combinations are checked, so they work beside options
    // that would otherwise clash; with both given, help wins.
    if (parser.isSet(options.help)) {
        CommandLine command;
        command.action = CommandLine::Action::Help;
        return command;
    }
    if (parser.isSet(options.version)) {
        CommandLine command;
        command.action = CommandLine::Action::Version;
        return command;
    }
    const QStringList files = parser.positionalArguments();
    // Only the extra arguments are named: for a.vlm b.vlm c.vlm the message lists "b.vlm c.vlm".
    if (files.size() > 1)
        return Usage(QCoreApplication::translate("CommandLine", "лишние аргументы: %1")
                         .arg(files.mid(1).join(QLatin1Char(' '))));

    CommandLine command;
    // value(0) gives an empty string when the list is empty, where indexing would be out of range.
    // An empty league therefore means that no file was given.
    command.league = files.value(0);
    command.output = parser.value(options.output);
    command.allowShort = parser.isSet(options.allowShort);
    command.archive = parser.value(options.archive);
    // An option that was not given also reads as an empty string, so isSet() is needed to tell a
    // missing --archive from one with an empty folder.
    if (parser.isSet(options.archive)) {
        if (command.archive.isEmpty())
            return Usage(QCoreApplication::translate("CommandLine", "--archive: не указана папка архива"));
        if (parser.isSet(options.exportFormat))
            return Usage(QCoreApplication::translate(
                "CommandLine",
                "--archive открывает архив в окне; выгрузке архива папка даётся последним аргументом"));
    }
    // A post is settled here and returns, so the export checks below do not apply to it. Scale and
    // theme are refused because RunPost takes its picture options from ForPhones(); --allow-short
    // stays valid and is already in the command.
    if (parser.isSet(options.post)) {
        if (parser.isSet(options.exportFormat) || parser.isSet(options.output))
            return Usage(
                QCoreApplication::translate("CommandLine", "--post не сочетается с --export и --output"));
        if (parser.isSet(options.scale) || parser.isSet(options.theme))
            return Usage(QCoreApplication::translate(
                "CommandLine", "--scale и --theme нужны только с картинкой: --export png-..."));
        if (command.league.isEmpty())
            return Usage(QCoreApplication::translate("CommandLine", "--post: не указан файл лиги"));
        command.action = CommandLine::Action::Post;
        return command;
    }
    // Without --export the action stays at its default, Window, and the league may be empty.
    // Options that would have no effect there are refused rather than silently ignored.
    if (!parser.isSet(options.exportFormat)) {
        if (parser.isSet(options.output))
            return Usage(
                QCoreApplication::translate("CommandLine", "--output нужен только вместе с --export"));
        if (command.allowShort)
            return Usage(QCoreApplication::translate(
                "CommandLine", "--allow-short нужен только вместе с --export или --post"));
        if (parser.isSet(options.scale) || parser.isSet(options.theme))
            return Usage(QCoreApplication::translate(
                "CommandLine", "--scale и --theme нужны только с картинкой: --export png-..."));
        return command;
    }
    const QString name = parser.value(options.exportFormat);
    const std::optional<ExportFormat> format = ExportFormatByName(name.toStdString());
    if (!format)
        return Usage(QCoreApplication::translate("CommandLine", "неизвестный формат выгрузки «%1»: нужен %2")
                         .arg(name, AnyFormat()));
    // For an archive format the positional argument is a folder, not a league file, so the
    // messages below differ.
    const bool archiveFormat = ExportFormatOf(*format).archive;
    if (command.league.isEmpty())
        return Usage(
            archiveFormat
                ? QCoreApplication::translate("CommandLine", "--export %1: не указана папка архива").arg(name)
                : QCoreApplication::translate("CommandLine", "--export: не указан файл лиги"));
    // An empty output means standard output to RunExport, so "--output=" has to be caught here or
    // the export would go there unasked.
    if (parser.isSet(options.output) && command.output.isEmpty())
        return Usage(QCoreApplication::translate("CommandLine", "--output: пустое имя файла"));
    // The archive case is tested first because the next condition matches it as well and would ask
    // for a file where a folder is needed.
    if (command.output.isEmpty() && !ExportFormatOf(*format).to_stdout && archiveFormat)
        return Usage(QCoreApplication::translate("CommandLine",
                                                 "формат %1 пишется только в папку: укажите --output DIR")
                         .arg(name));
    if (command.output.isEmpty() && !ExportFormatOf(*format).to_stdout)
        return Usage(QCoreApplication::translate("CommandLine",
                                                 "формат %1 пишется только в файл: укажите --output FILE")
                         .arg(name));
    // A format counts as a picture when its table row has a write_picture function, so a new
    // picture format needs no change here.
    const bool picture = ExportFormatOf(*format).write_picture != nullptr;
    if ((parser.isSet(options.scale) || parser.isSet(options.theme)) && !picture)
        return Usage(QCoreApplication::translate(
            "CommandLine", "--scale и --theme нужны только с картинкой: --export png-..."));
    if (parser.isSet(options.scale)) {
        // toInt() clears the flag for text such as "2x" and for numbers too large for an int. The
        // range test then turns away 0 and negatives, while 1 and kMaxPictureScale themselves are
        // accepted.
        bool number = false;
        const int scale = parser.value(options.scale).toInt(&number);
        if (!number || scale < 1 || scale > kMaxPictureScale)
            return Usage(
                QCoreApplication::translate("CommandLine", "--scale: нужно целое число от 1 до %1, а не «%2»")
                    .arg(kMaxPictureScale)
                    .arg(parser.value(options.scale)));
        command.scale = scale;
    }
    if (parser.isSet(options.theme)) {
        const QString theme = parser.value(options.theme);
        // The comparison is exact, so "Dark" is refused. After it only two values remain, and
        // "light" gives false, the same as leaving the option out.
        if (theme != QLatin1String("light") && theme != QLatin1String("dark"))
            return Usage(
                QCoreApplication::translate("CommandLine", "--theme: нужно light или dark, а не «%1»")
                    .arg(theme));
        command.dark = theme == QLatin1String("dark");
    }
    // The action is set only after every check has passed, so an Export command has a league and,
    // unless its format can go to standard output, an output path.
    command.action = CommandLine::Action::Export;
    command.format = *format;
    return command;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    std::optional<Language> language;
    CommandLine command = Parse(arguments, language);
    // Set on whatever Parse returned, usage errors included, so the caller can install the right
    // translators before the message is shown. An unknown code leaves it empty.
    command.language = language;
    return command;
}

// The format is looked up only for an export, since in other commands it is just the default. A
// post always draws pictures, whatever the format field says.
bool NeedsGuiApplication(const CommandLine& command) {
    return command.action == CommandLine::Action::Post ||
           (command.action == CommandLine::Action::Export && ExportFormatOf(command.format).needs_gui);
}

int RunCommandLine(const CommandLine& command) {
    switch (command.action) {
    case CommandLine::Action::Help: Print(stdout, HelpText()); return kExitOk;
    case CommandLine::Action::Version: Print(stdout, VersionText() + QLatin1Char('\n')); return kExitOk;
    // The error and the help both go to standard error, so a script reading the export from
    // standard output gets no stray text. Help that was asked for goes to standard output with
    // status 0.
    case CommandLine::Action::UsageError:
        Print(stderr, QStringLiteral("velmora: ") + command.error + QLatin1Char('\n'));
        Print(stderr, HelpText());
        return kExitUsage;
    case CommandLine::Action::Export:
        // The archive flag decides how the positional path is read: RunArchiveExport gets a folder
        // of seasons, RunExport a single league file.
        return ExportFormatOf(command.format).archive ? RunArchiveExport(command) : RunExport(command);
    case CommandLine::Action::Post: return RunPost(command);
    case CommandLine::Action::Window: break;
    }
    // Reached only for Window, which the caller has to handle itself. The switch has no default,
    // so a compiler can warn when a new action is left out.
    return kExitUsage;
}

}  // namespace velmora
