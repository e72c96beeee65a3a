#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <exception>
#include <string>

#include "app/error_message.h"
#include "app/export_file.h"
#include "app/language.h"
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
const char* const kQtFlagOptions[] = {"reverse", "nograb", "dograb", "sync"};

// The names of the formats a row is chosen by, as a list: "a, b и c" or "a, b или c" as
// `conjunction` ("%1 и %2", "%1 или %2", translated) joins its last two.
QString Listed(bool (*chosen)(const ExportFormatRow&), const QString& conjunction) {
    QStringList names;
    for (const ExportFormatRow& row : ExportFormats())
        if (chosen(row))
            names << QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return conjunction.arg(names.join(QStringLiteral(", ")), last);
}

QString AnyFormat() {
    return Listed([](const ExportFormatRow&) { return true; },
                  QCoreApplication::translate("CommandLine", "%1 или %2"));
}

struct Options {
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")}};
    QCommandLineOption exportFormat{QStringLiteral("export")};
    QCommandLineOption output{QStringList{QStringLiteral("o"), QStringLiteral("output")}};
    QCommandLineOption allowShort{QStringLiteral("allow-short")};
    QCommandLineOption language{QStringLiteral("lang")};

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
        language.setValueName(QStringLiteral("LANG"));
        language.setDescription(QCoreApplication::translate(
            "CommandLine",
            "Язык сообщений, окна и выгрузок для людей (html, pdf, заголовки csv): ru или en. Без него — "
            "язык системы."));
    }
};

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
    parser.addOption(options.language);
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
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QCoreApplication::translate("CommandLine",
                                    "Файл лиги (.vlm): открыть его при запуске, а с --export выгрузить."),
        QStringLiteral("[FILE]"));
}

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

QString HelpText() {
    QCommandLineParser parser;
    const Options options;
    Configure(parser, options);
    return parser.helpText();
}

CommandLine Usage(const QString& error) {
    CommandLine command;
    command.action = CommandLine::Action::UsageError;
    command.error = error;
    return command;
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// One line on standard error: the program's name and the message the window would show.
void Complain(const QString& message) {
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Print(stderr, QStringLiteral("velmora: ") + line + QLatin1Char('\n'));
}

int RunExport(const CommandLine& command) {
    LeagueReadReport read;
    try {
        read = ReadLeagueFileReport(ReadWholeFile(LocalPath(command.league)));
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
    const League& league = read.league;
    const Language language = command.language.value_or(InterfaceLanguage());
    try {
        if (command.output.isEmpty()) {
            const std::string bytes = ExportBytes(command.format, league, language);
            const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
            if (written != bytes.size() || std::fflush(stdout) != 0 || std::ferror(stdout)) {
                Complain(QCoreApplication::translate("CommandLine", "стандартный вывод: запись не удалась"));
                return kExitOutputUnwritable;
            }
        } else {
            WriteExport(command.format, league, LocalPath(command.output), language);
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
        Complain(command.output + QStringLiteral(": ") + ErrorMessage(error));
        return kExitOutputUnwritable;
    }
    return kExitOk;
}

}  // namespace

QString VersionText() {
    return QStringLiteral("velmora " VELMORA_VERSION);
}

namespace {

CommandLine Parse(const QStringList& arguments, std::optional<Language>& language) {
    QCommandLineParser parser;
    const Options options;
    Configure(parser, options);
    const bool parsed = parser.parse(arguments);
    // The parser reads on past an unknown option, so the language of its message is known too;
    // "--lang" without its value is the parser's own error.
    const QString code = parser.value(options.language);
    if (parser.isSet(options.language) && (parsed || !code.isEmpty())) {
        language = LanguageByCode(code);
        if (!language)
            return Usage(QCoreApplication::translate("CommandLine", "неизвестный язык «%1»: нужен ru или en")
                             .arg(code));
    }
    if (!parsed)
        return Usage(parser.errorText());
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
    if (files.size() > 1)
        return Usage(QCoreApplication::translate("CommandLine", "лишние аргументы: %1")
                         .arg(files.mid(1).join(QLatin1Char(' '))));

    CommandLine command;
    command.league = files.value(0);
    command.output = parser.value(options.output);
    command.allowShort = parser.isSet(options.allowShort);
    if (!parser.isSet(options.exportFormat)) {
        if (parser.isSet(options.output))
            return Usage(
                QCoreApplication::translate("CommandLine", "--output нужен только вместе с --export"));
        if (command.allowShort)
            return Usage(
                QCoreApplication::translate("CommandLine", "--allow-short нужен только вместе с --export"));
        return command;
    }
    const QString name = parser.value(options.exportFormat);
    const std::optional<ExportFormat> format = ExportFormatByName(name.toStdString());
    if (!format)
        return Usage(QCoreApplication::translate("CommandLine", "неизвестный формат выгрузки «%1»: нужен %2")
                         .arg(name, AnyFormat()));
    if (command.league.isEmpty())
        return Usage(QCoreApplication::translate("CommandLine", "--export: не указан файл лиги"));
    if (parser.isSet(options.output) && command.output.isEmpty())
        return Usage(QCoreApplication::translate("CommandLine", "--output: пустое имя файла"));
    if (command.output.isEmpty() && !ExportFormatOf(*format).to_stdout)
        return Usage(QCoreApplication::translate("CommandLine",
                                                 "формат %1 пишется только в файл: укажите --output FILE")
                         .arg(name));
    command.action = CommandLine::Action::Export;
    command.format = *format;
    return command;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    std::optional<Language> language;
    CommandLine command = Parse(arguments, language);
    command.language = language;
    return command;
}

bool NeedsGuiApplication(const CommandLine& command) {
    return command.action == CommandLine::Action::Export && ExportFormatOf(command.format).needs_gui;
}

int RunCommandLine(const CommandLine& command) {
    switch (command.action) {
    case CommandLine::Action::Help: Print(stdout, HelpText()); return kExitOk;
    case CommandLine::Action::Version: Print(stdout, VersionText() + QLatin1Char('\n')); return kExitOk;
    case CommandLine::Action::UsageError:
        Print(stderr, QStringLiteral("velmora: ") + command.error + QLatin1Char('\n'));
        Print(stderr, HelpText());
        return kExitUsage;
    case CommandLine::Action::Export: return RunExport(command);
    case CommandLine::Action::Window: break;
    }
    return kExitUsage;
}

}  // namespace velmora
