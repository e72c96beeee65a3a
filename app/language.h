// The interface language: Russian (the program's own) or English, chosen from the user's
// interface languages, with the translations that go with it.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

#include "files/export_language.h"

namespace velmora {

// The first of Russian or English among `uiLanguages` (most wanted first, as
// QLocale::uiLanguages() gives them) decides; neither there means English. When the messages
// locale `messagesLocale` (the POSIX name from LC_ALL, LC_MESSAGES or LANG, "C.UTF-8" say) is C or
// POSIX, or empty, Russian whatever LANGUAGE lists: the C locale asks for untranslated texts, and
// ours are Russian.
Language ChooseLanguage(const QStringList& uiLanguages, const QString& messagesLocale);

// The language for this process, from QLocale::system() and the locale variables.
Language SystemLanguage();

// Installs the translators for `language` into the application: with Russian, Qt's own Russian
// (message-box buttons, the file dialog); with English, our English texts. Call once, after the
// application object exists. Without a language, SystemLanguage().
void InstallTranslations(Language language);
void InstallTranslations();

// The language the interface speaks: the one installed, SystemLanguage() before that. The
// exports meant for people follow it.
Language InterfaceLanguage();

// The language a `--lang` value names: "ru" or "en", exactly; nullopt for anything else.
std::optional<Language> LanguageByCode(const QString& code);

}  // namespace velmora
