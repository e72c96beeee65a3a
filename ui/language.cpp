#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velmora {

Language ChooseLanguage(const QStringList& uiLanguages, QLocale::Language systemLanguage) {
    if (systemLanguage == QLocale::C)
        return Language::Russian;
    for (const QString& name : uiLanguages) {
        const QLocale::Language language = QLocale(name).language();
        // An entry "C" or "POSIX" in LANGUAGE also asks for the untranslated texts.
        if (language == QLocale::Russian || language == QLocale::C)
            return Language::Russian;
        if (language == QLocale::English)
            return Language::English;
    }
    return Language::English;
}

Language SystemLanguage() {
    const QLocale system = QLocale::system();
    return ChooseLanguage(system.uiLanguages(), system.language());
}

void InstallTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Qt's English is built in and our source texts are Russian, so each language needs one file.
    const bool loaded = SystemLanguage() == Language::Russian
                            ? translator->load(QStringLiteral("qtbase_ru"),
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                            : translator->load(QStringLiteral(":/i18n/velmora_en.qm"));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;  // without the file the texts stay in their source language
}

}  // namespace velmora
