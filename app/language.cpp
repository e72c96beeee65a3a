#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velmora {

namespace {

// The C locale by any of its names: C, POSIX, C.UTF-8.
bool IsCLocale(const QString& name) {
    const QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return base == QLatin1String("C") || base == QLatin1String("POSIX");
}

// The locale that messages follow, as the C library picks it.
QString MessagesLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

}  // namespace

Language ChooseLanguage(const QStringList& uiLanguages, const QString& messagesLocale) {
    // Qt reads LANGUAGE even under C.UTF-8; the C locale, however spelled, means our own texts.
    if (messagesLocale.isEmpty() || IsCLocale(messagesLocale))
        return Language::Russian;
    for (const QString& name : uiLanguages) {
        // An entry "C" or "POSIX" in LANGUAGE also asks for the untranslated texts.
        if (IsCLocale(name))
            return Language::Russian;
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Russian)
            return Language::Russian;
        if (language == QLocale::English)
            return Language::English;
    }
    return Language::English;
}

Language SystemLanguage() {
    return ChooseLanguage(QLocale::system().uiLanguages(), MessagesLocale());
}

namespace {

// Set once the translators are installed; until then the system's language stands in.
std::optional<Language> installed;

}  // namespace

Language InterfaceLanguage() {
    return installed.value_or(SystemLanguage());
}

std::optional<Language> LanguageByCode(const QString& code) {
    if (code == QLatin1String("ru"))
        return Language::Russian;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

void InstallTranslations() {
    InstallTranslations(SystemLanguage());
}

void InstallTranslations(Language language) {
    installed = language;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Qt's English is built in and our source texts are Russian, so each language needs one file.
    const bool loaded = language == Language::Russian
                            ? translator->load(QStringLiteral("qtbase_ru"),
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                            : translator->load(QStringLiteral(":/i18n/velmora_en.qm"));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;  // without the file the texts stay in their source language
}

}  // namespace velmora
