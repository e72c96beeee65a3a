// The interface language follows the user's interface languages, with Russian for the C locale,
// and the translators installed for it make Qt's buttons and our texts speak that language.
#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QXmlStreamReader>

#include "app/language.h"

using namespace velmora;

namespace {

// Checks how the language is chosen from given lists, and what installing the translators does to
// a running application. The first part is a table of cases run against ChooseLanguage() and needs
// no particular system settings. The second reads finished messages from the .ts file and looks
// each one up through Qt, so that file is the reference for the texts that must come out. Its
// order matters: the button is checked once before InstallTranslations() and again after it, to
// show that the call made the difference.
struct TranslatedText {
    QString context;
    QString source;
    QString translation;
};

// The finished translations of the English .ts file (ordinary messages; plural forms aside).
QList<TranslatedText> FinishedTranslations(const QString& path) {
    QFile file(path);
    // A file that can't be opened gives an empty list, which the caller reports as a failure
    // instead of looping over nothing and passing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<TranslatedText> texts;
    QXmlStreamReader xml(&file);
    QString context;
    TranslatedText text;
    bool finished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"context") {
                context.clear();
            } else if (xml.name() == u"name") {
                // The name precedes the messages of its context, so this value is copied into each
                // message that follows until the next context begins.
                context = xml.readElementText();
            } else if (xml.name() == u"message") {
                text = {context, {}, {}};
                finished = xml.attributes().value(QLatin1String("numerus")) != u"yes";
            } else if (xml.name() == u"source") {
                text.source = xml.readElementText();
            } else if (xml.name() == u"translation") {
                // A type attribute, such as "unfinished", clears the flag. The && keeps a false
                // set at the message's start from turning true again.
                finished = finished && xml.attributes().value(QLatin1String("type")).isEmpty();
                text.translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == u"message" && finished &&
                   !text.translation.isEmpty()) {
            // Added only at the message's end tag, when both its source and its translation have
            // been read.
            texts.append(text);
        }
    }
    return texts;
}

QString YesButtonText() {
    // A new box is built on each call, so its labels come from the translators installed at that
    // moment. It is never shown.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void chooseLanguage_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("messagesLocale");
        QTest::addColumn<Language>("expected");
        const auto ru = Language::Russian;
        const auto en = Language::English;
        // The lists are what Qt reports for the locale variables named.
        QTest::newRow("LANG=C") << QStringList{"C"} << "C" << ru;
        QTest::newRow("LANG=POSIX") << QStringList{"C"} << "POSIX" << ru;
        QTest::newRow("nothing set") << QStringList{"C"} << "" << ru;
        // The C messages locale outranks the list: English stands first in it, yet Russian is
        // expected.
        QTest::newRow("LANG=C LANGUAGE=en") << QStringList{"en", "en-Latn-US", "en-US"} << "C" << ru;
        QTest::newRow("LANG=C.UTF-8 LANGUAGE=de:en")
            << QStringList{"de", "de-Latn-DE", "de-DE", "en"} << "C.UTF-8" << ru;
        QTest::newRow("LC_ALL=POSIX LANG=en_US.UTF-8") << QStringList{"C"} << "POSIX" << ru;
        QTest::newRow("LANG=ru_RU.UTF-8") << QStringList{"ru-RU", "ru-Cyrl-RU", "ru"} << "ru_RU.UTF-8" << ru;
        QTest::newRow("ru alone") << QStringList{"ru"} << "ru" << ru;
        QTest::newRow("LANG=en_US.UTF-8") << QStringList{"en-US", "en-Latn-US", "en"} << "en_US.UTF-8" << en;
        QTest::newRow("en-GB") << QStringList{"en-GB"} << "en_GB.UTF-8" << en;
        QTest::newRow("de-DE: neither, English")
            << QStringList{"de-DE", "de-Latn-DE", "de"} << "de_DE.UTF-8" << en;
        QTest::newRow("de-DE,ru-RU: Russian comes first")
            << QStringList{"de-DE", "ru-RU"} << "de_DE.UTF-8" << ru;
        QTest::newRow("de,en,ru: English comes first")
            << QStringList{"de", "en", "ru"} << "de_DE.UTF-8" << en;
        // Outside the C locale the list decides, not the locale: ru_RU with English first gives
        // English, and the next row is the reverse.
        QTest::newRow("LANG=ru_RU LANGUAGE=en:ru") << QStringList{"en", "ru"} << "ru_RU.UTF-8" << en;
        QTest::newRow("LANG=en_US LANGUAGE=uk:ru") << QStringList{"uk", "ru"} << "en_US.UTF-8" << ru;
        QTest::newRow("POSIX-style names in the list")
            << QStringList{"fr_FR", "ru_RU"} << "fr_FR.UTF-8" << ru;
        // A "C" in the list counts as Russian even when the messages locale is French.
        QTest::newRow("C inside LANGUAGE") << QStringList{"fr", "C"} << "fr_FR.UTF-8" << ru;
        QTest::newRow("a modifier") << QStringList{"sr-RS", "en"} << "sr_RS@latin" << en;
        // With no language to go by and a locale other than C, the fallback is English.
        QTest::newRow("empty list") << QStringList{} << "ja_JP.UTF-8" << en;
    }
    void chooseLanguage() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, messagesLocale);
        QFETCH(Language, expected);
        QCOMPARE(ChooseLanguage(uiLanguages, messagesLocale), expected);
    }

    // Run by CTest under several LANG/LANGUAGE settings, each with the language it must give
    // (VELMORA_EXPECT_LANGUAGE, "ru" or "en"): the real system locale, the translators installed
    // for it, Qt's buttons and our texts.
    void installsTranslationsOfSystemLanguage() {
        const QByteArray expected = qgetenv("VELMORA_EXPECT_LANGUAGE");
        if (expected.isEmpty())
            QSKIP("run by CTest with VELMORA_EXPECT_LANGUAGE set");
        const QList<TranslatedText> texts = FinishedTranslations(QStringLiteral(VELMORA_TS_FILE));
        QVERIFY2(!texts.isEmpty(), "no finished translation in " VELMORA_TS_FILE);
        // The starting point: without translators Qt's own text is English, so a Russian label
        // later can only come from the installation.
        QCOMPARE(YesButtonText(), QStringLiteral("&Yes"));

        InstallTranslations();
        if (expected == "ru") {
            QCOMPARE(SystemLanguage(), Language::Russian);
            QCOMPARE(YesButtonText(), QStringLiteral("&Да"));
            // Russian is the source language of our texts, and translate() returns the source when
            // no translator has the text. Getting it back unchanged shows that no English
            // translation has replaced it.
            for (const TranslatedText& text : texts)
                QCOMPARE(QCoreApplication::translate(qPrintable(text.context), qPrintable(text.source)),
                         text.source);
        } else {
            QCOMPARE(SystemLanguage(), Language::English);
            QCOMPARE(YesButtonText(), QStringLiteral("&Yes"));
            // Every finished text of the .ts is in the built-in .qm.
            for (const TranslatedText& text : texts)
                QCOMPARE(QCoreApplication::translate(qPrintable(text.context), qPrintable(text.source)),
                         text.translation);
        }
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
