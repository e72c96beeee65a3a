// The forms in the language the locale asks for, run by CTest under several locales
// (VELMORA_EXPECT_LANGUAGE "ru" or "en"). In Russian every caption, hint and message is the
// program's own text; in English no Russian is left in any caption, hint, menu, tab, header or
// list item of the four forms (an empty league, as at start), and Qt's buttons speak the same
// language. The results table's column headers are the same in both. The league's own texts (the
// clan name, the period with its literal "по") are data and are not looked at.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "app/language.h"
#include "app/league_document.h"
#include "ui/about_dialog.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/player_games_dialog.h"
#include "ui/score_dialog.h"

using namespace velmora;

namespace {

bool Russian() {
    return qgetenv("VELMORA_EXPECT_LANGUAGE") == "ru";
}

bool HasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// The control of that name in the window `form` (the dialogs reuse names such as glBitBtn1).
QWidget* Named(QWidget* form, const QString& name) {
    if (form->objectName() == name)
        return form;
    for (QWidget* widget : form->findChildren<QWidget*>(name)) {
        if (widget->window() == form)
            return widget;
    }
    return nullptr;
}

// Every text the forms show, each with where it is, for the search for Russian left in English.
class Texts {
public:
    void Add(const QObject* owner, const char* what, const QString& text) {
        if (HasCyrillic(text))
            russian_ << QStringLiteral("%1 (%2) %3: %4")
                            .arg(owner->objectName(), QString::fromLatin1(owner->metaObject()->className()),
                                 QString::fromLatin1(what), text);
        ++seen_;
    }
    void AddActions(const QWidget* widget) {
        for (const QAction* action : widget->actions()) {
            Add(widget, "action text", action->text());
            Add(widget, "action tool tip", action->toolTip());
            Add(widget, "action status tip", action->statusTip());
            if (action->menu() != nullptr)
                Add(action->menu(), "menu title", action->menu()->title());
        }
    }
    void AddModel(const QAbstractItemView* view) {
        const QAbstractItemModel* model = view->model();
        if (model == nullptr)
            return;
        for (const int role : {Qt::DisplayRole, Qt::ToolTipRole}) {
            for (int column = 0; column < model->columnCount(); ++column)
                Add(view, "column header", model->headerData(column, Qt::Horizontal, role).toString());
            for (int row = 0; row < model->rowCount(); ++row) {
                Add(view, "row header", model->headerData(row, Qt::Vertical, role).toString());
                for (int column = 0; column < model->columnCount(); ++column)
                    Add(view, "item", model->index(row, column).data(role).toString());
            }
        }
    }
    void AddWidget(const QWidget* widget) {
        if (widget->isWindow())
            Add(widget, "window title", widget->windowTitle());
        Add(widget, "tool tip", widget->toolTip());
        Add(widget, "status tip", widget->statusTip());
        Add(widget, "what's this", widget->whatsThis());
        AddActions(widget);
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            Add(widget, "caption", button->text());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            Add(widget, "caption", label->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            Add(widget, "caption", group->title());
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                Add(widget, "tab", tabs->tabText(i));
                Add(widget, "tab tool tip", tabs->tabToolTip(i));
            }
        }
        if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                Add(widget, "item", combo->itemText(i));
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            Add(widget, "placeholder", edit->placeholderText());
        // A header view shows its table's model, already looked at with the table.
        const auto* view = qobject_cast<const QAbstractItemView*>(widget);
        if (view != nullptr && qobject_cast<const QHeaderView*>(widget) == nullptr)
            AddModel(view);
    }
    void AddForm(const QWidget* form) {
        AddWidget(form);
        for (const QWidget* widget : form->findChildren<QWidget*>())
            AddWidget(widget);
    }

    const QStringList& russian() const { return russian_; }
    int seen() const { return seen_; }

private:
    QStringList russian_;
    int seen_ = 0;
};

// The text a control shows: a window's title, a tool button's hint, a tab's caption, a group's
// title, a button's or label's caption.
QString Shown(QWidget* control) {
    if (control->isWindow())
        return control->windowTitle();
    if (auto* tool = qobject_cast<QToolButton*>(control))
        return tool->toolTip();
    if (auto* pages = qobject_cast<QTabWidget*>(
            control->parentWidget() ? control->parentWidget()->parentWidget() : nullptr))
        return pages->tabText(pages->indexOf(control));
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return view->toolTip();
    return QStringLiteral("(no text: %1)").arg(QString::fromLatin1(control->metaObject()->className()));
}

}  // namespace

class FormsLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCOMPARE(SystemLanguage(), Russian() ? Language::Russian : Language::English);
        InstallTranslations();
        CreateForms();
        Form1->BuildPagesAndDialogs();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }
    void cleanupTestCase() { DestroyForms(); }

    void captions_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("russian");
        const auto row = [](const char* form, const char* control, const char* text) {
            QTest::addRow("%s.%s", form, control) << form << control << QString::fromUtf8(text);
        };
        row("Form1", "Form1", "Velmora");
        row("Form1", "SpeedButton1", "Новый");
        row("Form1", "SpeedButton2", "Открыть");
        row("Form1", "SpeedButton3", "Сохранить");
        row("Form1", "SpeedButton4", "Сохранить в текстовой файл");
        row("Form1", "SpeedButton5", "Сделать html страницу");
        row("Form1", "SpeedButton6", "О программе...");
        row("Form1", "SpeedButton7", "Выход");
        row("Form1", "TabSheet1", "Настройки игроков");
        row("Form1", "TabSheet2", "Счет игр");
        row("Form1", "TabSheet3", "Таблица результатов");
        row("Form1", "GroupBox1", "Настройки игрока");
        row("Form1", "glLabel1", "Введите имя игрока");
        row("Form1", "glLabel2", "Выберите расу");
        row("Form1", "glBitBtn1", "Добавить");
        row("Form1", "glLabel5", "Название клана");
        row("Form1", "glLabel4", "Дата проведения лиги");
        row("Form1", "GroupBox2", "Победы");
        row("Form1", "GroupBox3", "Проигрыши");
        row("Form1", "ListView2", "Нажми два раза");
        row("Form2", "Form2", "Счет");
        row("Form2", "glBitBtn1", "OK");
        row("Form4", "Form4", "About...");
        row("Form4", "glLabel1", "Сделана 13.04.2004");
        row("Form4", "glLabel2", "Специально для кланов");
    }
    // Russian: the program's text byte for byte. English: a text with no Russian in it, the same
    // where the Russian interface has English already.
    void captions() {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QString, russian);
        QWidget* root =
            form == QLatin1String("Form1") ? static_cast<QWidget*>(Form1) : Form1->findChild<QWidget*>(form);
        QVERIFY(root != nullptr);
        QWidget* widget = Named(root, control);
        QVERIFY2(widget != nullptr, qPrintable(control));
        const QString shown = Shown(widget);
        if (Russian()) {
            QCOMPARE(shown, russian);
        } else {
            QVERIFY2(!HasCyrillic(shown) && !shown.isEmpty(), qPrintable(shown));
            if (!HasCyrillic(russian))
                QCOMPARE(shown, russian);
        }
    }

    void menuItems() {
        QCOMPARE(Form1->findChild<QAction*>(QStringLiteral("N1"))->text(),
                 Russian() ? QStringLiteral("Удалить") : QStringLiteral("Delete"));
        QCOMPARE(Form1->findChild<QAction*>(QStringLiteral("N2"))->text(),
                 Russian() ? QStringLiteral("Изменить") : QStringLiteral("Edit"));
    }

    // The export menu, built from the formats' table, in the one language.
    void exportMenuItems_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::newRow("HTML5") << "ActionExportHtml"
                               << "Страница HTML5..."
                               << "HTML5 Page...";
        QTest::newRow("JSON") << "ActionExportJson"
                              << "JSON..."
                              << "JSON...";
        QTest::newRow("standings CSV") << "ActionExportCsv"
                                       << "CSV таблица..."
                                       << "Standings CSV...";
        QTest::newRow("games CSV") << "ActionExportGamesCsv"
                                   << "CSV игры..."
                                   << "Games CSV...";
        QTest::newRow("PDF") << "ActionExportPdf"
                             << "PDF..."
                             << "PDF...";
    }
    void exportMenuItems() {
        QFETCH(QString, action);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        const QAction* item = Form1->findChild<QAction*>(action);
        QVERIFY(item != nullptr);
        QCOMPARE(item->text(), Russian() ? russian : english);
    }

    // Data names, not words of the interface: the same in both languages.
    void resultsHeadersStay() {
        const QAbstractItemModel* model = Form1->findChild<QTreeView*>(QStringLiteral("ListView2"))->model();
        QStringList headers;
        for (int column = 1; column < model->columnCount(); ++column)
            headers << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Nick", "Games", "Win", "Draw", "Lose", "Score", "Diff"}));
    }

    // New asks about unsaved changes, and deleting a player who has played asks too: the questions
    // and their buttons (the save question's own, Qt's Yes and No) in the one language.
    void theQuestionsAndTheirButtons() {
        Form1->document().AddPlayer("Ann", 'Z');
        Form1->document().AddPlayer("Bob", 'T');
        Form1->document().SetScore(0, "2:1");
        struct Seen {
            bool seen = false;
            QString title, text;
            QStringList buttons;
        };
        // Answers the next question with `answer`, noting its buttons' texts in `order`.
        auto answer = [](Seen& seen, QMessageBox::StandardButton answer,
                         const QList<QMessageBox::StandardButton>& order) {
            auto* poll = new QTimer;
            poll->setInterval(10);
            connect(poll, &QTimer::timeout, [&seen, answer, order, poll] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr || !box->isVisible())
                    return;
                poll->stop();
                poll->deleteLater();
                seen.seen = true;
                seen.title = box->windowTitle();
                seen.text = box->text();
                for (QMessageBox::StandardButton button : order)
                    seen.buttons << (box->button(button) != nullptr ? box->button(button)->text()
                                                                    : QString());
                box->button(answer)->click();
            });
            poll->start();
        };
        Seen save;
        answer(save, QMessageBox::Cancel, {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel});
        QTest::mouseClick(Form1->findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(save.seen, 30000);
        Seen remove;
        answer(remove, QMessageBox::No, {QMessageBox::Yes, QMessageBox::No});
        auto* roster = Form1->findChild<QListWidget*>(QStringLiteral("glListBox1"));
        roster->setCurrentRow(0);
        Form1->findChild<QAction*>(QStringLiteral("N1"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(remove.seen, 30000);
        QCOMPARE(Form1->document().league().roster.size(), std::size_t{2});
        // The league empty again, as the other checks look at it.
        Form1->NewLeague();
        if (Russian()) {
            QCOMPARE(save.title, QStringLiteral("Velmora"));
            QCOMPARE(save.text, QStringLiteral("Сохранить изменения в лиге «без имени»?"));
            QCOMPARE(save.buttons, (QStringList{"Сохранить", "Не сохранять", "Отмена"}));
            QCOMPARE(remove.text, QStringLiteral("Удалить игрока Ann и его сыгранные игры (1)?"));
            QCOMPARE(remove.buttons, (QStringList{"&Да", "&Нет"}));
        } else {
            QVERIFY2(!HasCyrillic(save.title + save.text + remove.text),
                     qPrintable(save.text + QLatin1Char('|') + remove.text));
            QCOMPARE(save.text, QStringLiteral("Save the changes to the league “untitled”?"));
            QCOMPARE(save.buttons, (QStringList{"Save", "Don't Save", "Cancel"}));
            QCOMPARE(remove.buttons, (QStringList{"&Yes", "&No"}));
        }
    }

    void noRussianLeftInEnglish() {
        if (Russian())
            QSKIP("Russian is the language asked for");
        Texts texts;
        texts.AddForm(Form1);  // the dialogs are its children
        QVERIFY(texts.seen() > 0);
        QVERIFY2(texts.russian().isEmpty(),
                 qPrintable(QStringLiteral("Russian left in %1 texts:\n  %2")
                                .arg(texts.russian().size())
                                .arg(texts.russian().join(QStringLiteral("\n  ")))));
    }
};

// As the program starts, with a data folder of its own so that recovery files never reach the
// user's.
int main(int argc, char** argv) {
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    PrepareApplication();
    QApplication application(argc, argv);
    FormsLanguageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "forms_language.moc"
