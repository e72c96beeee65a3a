// Under an English locale no Russian is left in the forms: every caption, hint, menu, tab,
// header and list item of the four forms (an empty league, as at start) and Qt's own buttons.
// The league's own texts (the clan name, the period with its literal "по") are data and are not
// looked at.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/application.h"
#include "ui/language.h"

using namespace velmora;

namespace {

// Walks the widget trees of the forms and records each text that holds a Cyrillic letter. AddForm
// hands every widget to AddWidget, which reads the texts common to all widgets and then, by casts,
// those of the widget's own kind; every text ends in Add, which counts it and filters it. The test
// class installs the translations, creates the forms once and destroys them at the end. The form
// check reads the collected list, while the button check builds a message box of its own.
class Texts {
public:
    // The owner and the kind of text go into the record, so a failure names the widget to look at.
    // One Cyrillic letter among Latin ones is enough to be recorded.
    void Add(const QObject* owner, const char* what, const QString& text) {
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        // The four values are filled in by one arg call, so a "%1" inside a form's text stays as
        // it is and is not taken for a placeholder.
        if (text.contains(cyrillic))
            russian_ << QStringLiteral("%1 (%2) %3: %4")
                            .arg(owner->objectName(), QString::fromLatin1(owner->metaObject()->className()),
                                 QString::fromLatin1(what), text);
        // Empty texts count too: the number tells that the walk reached something, not how many
        // captions there are.
        ++seen_;
    }
    // An action is not a widget, so findChildren<QWidget*> in AddForm does not bring it; it is
    // reached through the widgets that carry it.
    void AddActions(const QWidget* widget) {
        for (const QAction* action : widget->actions()) {
            Add(widget, "action text", action->text());
            Add(widget, "action tool tip", action->toolTip());
            Add(widget, "action status tip", action->statusTip());
            if (action->menu() != nullptr)
                Add(action->menu(), "menu title", action->menu()->title());
        }
    }
    // Reads the model and not the painted cells, so rows scrolled out of view are covered. Rows
    // are counted from the root, so children of a tree's rows are not visited.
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
    // The casts are separate ifs and not a chain, because a widget has common texts as well as
    // those of its kind.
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

}  // namespace

class EnglishFormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCOMPARE(SystemLanguage(), Language::English);
        // A translated text is looked up at the moment of the call, so the translators have to be
        // in place before the forms are built.
        InstallTranslations();
        CreateForms();
    }
    void cleanupTestCase() { DestroyForms(); }

    void noRussianInTheForms() {
        Texts texts;
        for (const QWidget* form : std::initializer_list<const QWidget*>{Form1, Form2, Form3, Form4})
            texts.AddForm(form);
        // Without this an empty walk would pass, since no texts also means no Russian ones.
        QVERIFY(texts.seen() > 0);
        QVERIFY2(texts.russian().isEmpty(),
                 qPrintable(QStringLiteral("Russian left in %1 texts:\n  %2")
                                .arg(texts.russian().size())
                                .arg(texts.russian().join(QStringLiteral("\n  ")))));
    }

    void qtButtonsAreEnglish() {
        QMessageBox box(QMessageBox::Question, ApplicationTitle(), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
        // The texts are compared with their mnemonic mark: "&Yes" has one and "OK" has none. The
        // box is not shown; its buttons exist from construction.
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&No"));
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(EnglishFormsTest)
#include "english_forms.moc"
