/*
 * Turns tie-break criteria and damage found in a league file's rules block into translated text
 * for the user. Criterion values index two parallel tables of source strings, and the lookup in
 * the translator happens at each call, so the result follows the translators installed at that
 * moment. Nothing here keeps state between calls.
 */
#include "app/rules_text.h"

#include <QCoreApplication>
#include <QStringList>
#include <iterator>

#include "app/cp1251.h"

namespace velmora {

namespace {

// By TieBreak: the dialog's name, and the phrase within the sentence.
constexpr const char* kNames[] = {
    QT_TRANSLATE_NOOP("RulesText", "Личные встречи"),
    QT_TRANSLATE_NOOP("RulesText", "Разница карт в личных встречах"),
    QT_TRANSLATE_NOOP("RulesText", "Разница карт"),
    QT_TRANSLATE_NOOP("RulesText", "Выиграно карт"),
    QT_TRANSLATE_NOOP("RulesText", "Победы"),
    QT_TRANSLATE_NOOP("RulesText", "Коэффициент Бергера"),
};
// Must stay in the same order as kNames: one criterion value indexes both tables.
constexpr const char* kPhrases[] = {
    QT_TRANSLATE_NOOP("RulesText", "личные встречи"),
    QT_TRANSLATE_NOOP("RulesText", "разница карт в личных встречах"),
    QT_TRANSLATE_NOOP("RulesText", "разница карт"),
    QT_TRANSLATE_NOOP("RulesText", "выиграно карт"),
    QT_TRANSLATE_NOOP("RulesText", "победы"),
    QT_TRANSLATE_NOOP("RulesText", "коэффициент Бергера"),
};

QString Translate(const char* text) {
    return QCoreApplication::translate("RulesText", text);
}

// The array reference fixes the length at 6, so a table that gains or loses an entry stops
// compiling until this signature changes too.
QString ByCriterion(const char* const (&texts)[6], TieBreak criterion) {
    const auto i = static_cast<std::size_t>(criterion);
    // A value past the table gives an empty string instead of reading out of bounds.
    return i < std::size(texts) ? Translate(texts[i]) : QString();
}

}  // namespace

QString TieBreakName(TieBreak criterion) {
    return ByCriterion(kNames, criterion);
}

QString TieBreakSentence(const std::vector<TieBreak>& rule) {
    QStringList phrases;
    // Phrases keep the order of the rule, so the sentence lists the criteria as the vector does.
    for (TieBreak criterion : rule)
        phrases << ByCriterion(kPhrases, criterion);
    return QCoreApplication::translate("RulesText", "При равенстве очков: %1.")
        .arg(phrases.join(QStringLiteral(", ")));
}

QString RulesDamageMessage(const RulesDamage& damage) {
    QString why;
    switch (damage.kind) {
    case RulesDamage::Kind::None: return {};
    case RulesDamage::Kind::NotKeyValue:
        why = QCoreApplication::translate("RulesText", "строка не вида ключ=значение");
        break;
    case RulesDamage::Kind::BadTieBreak:
        why = QCoreApplication::translate("RulesText", "неизвестный или повторённый критерий");
        break;
    case RulesDamage::Kind::RepeatedKey:
        why = QCoreApplication::translate("RulesText", "ключ tiebreak задан дважды");
        break;
    }
    // The file's text and the reason go in through one two-argument arg call: a "%3" inside the
    // damaged line is then printed as it stands, where chained calls would replace it with the
    // reason.
    return QCoreApplication::translate(
               "RulesText",
               "Блок [velmora] в файле лиги повреждён (строка %1, «%2»: %3), лига открыта с "
               "правилом по умолчанию: при равенстве очков решает разница карт.")
        .arg(damage.line)
        .arg(FromCp1251(damage.text), why);
}

}  // namespace velmora
