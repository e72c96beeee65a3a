// The small layer that gives the forms the controls they are written against (page control,
// list box, labels, bit buttons, masked edit, list views, speed buttons, file dialogs) on top of
// Qt widgets, with the pack's look imitated modestly.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QValidator>
#include <functional>
#include <optional>
#include <vector>

namespace velmora {

// Gives a new widget its object name, parent geometry and optional text in one place.
template <class W>
W* Place(W* widget, const char* name, int left, int top, int width = -1, int height = -1) {
    widget->setObjectName(QString::fromLatin1(name));
    if (width >= 0)
        widget->setGeometry(left, top, width, height);
    else
        widget->move(left, top);
    return widget;
}

// Flat tabs with all four borders, captions centred; takes no keyboard focus.
class PageTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit PageTabs(QWidget* parent);
    // Asked before another page is shown; false keeps the page that is shown. A change by the
    // program or the keyboard that slips past it is turned back before anything is painted.
    std::function<bool(int index)> CanShowPage;

signals:
    // A page was shown and kept (currentChanged also reports changes that are turned back).
    void pageShown(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int shown_ = -1;
    bool turningBack_ = false;
};

// Roster list: items 16 pixels high, word-wrapped, the item under the mouse drawn in navy.
class RosterList : public QListWidget {
    Q_OBJECT
public:
    explicit RosterList(QWidget* parent);
};

class PlainLabel : public QLabel {
    Q_OBJECT
public:
    PlainLabel(const QString& caption, QWidget* parent);
};

// A push button with the glyph of its kind: Yes (a tick) or OK.
class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    enum class Kind { Yes, Ok };
    GlyphButton(Kind kind, const QString& caption, QWidget* parent);
};

// A tool-bar button with a glyph and a hint; takes no focus, as the old speed buttons did not.
class ToolBarButton : public QToolButton {
    Q_OBJECT
public:
    ToolBarButton(const QIcon& glyph, const QString& hint, QWidget* parent);
};

// Keeps CR and LF out of a line edit (each would split a line of the league file) and, when
// maxTyped is set, stops typing at that many characters while a longer text set by the program
// is kept whole.
// A character that Windows-1251 cannot hold is refused too, with a tool tip that says why.
class LineValidator : public QValidator {
    Q_OBJECT
public:
    LineValidator(QLineEdit* edit, std::optional<int> maxTyped);
    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* edit_;
    std::optional<int> maxTyped_;
    // The field's length before the change being validated.
    qsizetype lengthBefore_ = 0;
};

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent, std::optional<int> maxTyped = std::nullopt);
};

// The league period: two dates of two-digit parts, "  по  " between them, 22 places, underscores
// for empty places while editing. The first two parts of each date may stay empty, the year may
// not: leaving the field after a change with a year digit missing keeps the focus and says so.
class PeriodField : public QLineEdit {
    Q_OBJECT
public:
    explicit PeriodField(QWidget* parent);
    // The text with its literals, an empty place as a space: always 22 characters.
    QString maskedText() const;
    // Sets a text given with spaces for empty places, as maskedText() gives it, or any other
    // text, which the field fits to its layout.
    void setMaskedText(const QString& text);
    // Changed by the user with a year digit still missing.
    bool incomplete() const;
    // Takes the focus back and says what is missing (once, however often it is asked).
    void complain();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool complaining_ = false;
};

// Tells the user, next to `field`, that a character Windows-1251 cannot hold was not taken.
void ExplainRefusedCharacter(QWidget* field, const QString& refused);
// The characters of `text` that Windows-1251 cannot hold, in order.
QString Unholdable(const QString& text);

// Report-style list view over a table model: caption column plus sub-item columns, whole-row
// selection, one row at a time.
class ReportView : public QTreeView {
    Q_OBJECT
public:
    ReportView(QWidget* parent, const std::vector<int>& widths, bool headers);
    // Sets the model and the column widths given at construction.
    void setModel(QAbstractItemModel* model) override;
    // The row that is selected, or -1.
    int selectedRow() const;
    // The focused row, or -1.
    int currentRow() const;
    // An editor is open on one of the cells.
    bool editing() const { return state() == EditingState; }

signals:
    // A double click anywhere in the list, on a row or not.
    void doubleClickedAnywhere();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<int> widths_;
};

// Rows of plain text drawn directly: one line, left aligned, selection in the highlight colour,
// other rows in the colour the model gives them, if any.
// The style's item painting lays every cell's text out as a paragraph, which is most of the
// cost of showing a list of thousands of games.
class PlainRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// The in-place editor of a game caption: one line, nothing Windows-1251 cannot hold.
class CaptionDelegate : public PlainRowDelegate {
    Q_OBJECT
public:
    using PlainRowDelegate::PlainRowDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

// A file dialog with the old filter text ("Velmora Files|*.vlm"), default extension, the folder it
// starts in and the name it offers (ui/file_offers.h sets them for each use).
class LeagueFileDialog {
public:
    enum class Mode { Open, Save };
    LeagueFileDialog(QWidget* owner, Mode mode, const char* objectName);
    QString filter;
    QString defaultExtension;
    // Where the dialog starts when `fileName` names no folder of its own; empty: Qt's choice.
    QString folder;
    // The name offered; after Run() confirmed, the name chosen.
    QString fileName;
    // Runs the dialog modally; true when the user confirmed a name, which is then in fileName.
    // Saving over an existing file asks first; the name offered takes the filter's extension.
    bool Run();

private:
    QWidget* owner_;
    Mode mode_;
    QString objectName_;
};

// Qt's "Files (*.ext)" filter for one of the old "Description|*.ext" filters.
QString QtFilter(const QString& filter);
// `fileName` with its extension replaced by the one filter's ("Text Files|*.txt" makes
// wolves.vlm wolves.txt); unchanged when the filter names no single extension.
QString WithFilterExtension(const QString& fileName, const QString& filter);

}  // namespace velmora
