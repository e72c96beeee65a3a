#include "ui/controls.h"

#include "ui/application.h"
#include "ui/program_style.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QIconEngine>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "app/cp1251.h"

namespace velmora {

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    tabBar()->setDrawBase(false);
    tabBar()->setProperty(ProgramStyle::kFlatTabs, true);  // drawn by the program's style
    tabBar()->installEventFilter(this);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (turningBack_)
            return;
        if (shown_ >= 0 && index >= 0 && index != shown_ && CanShowPage && !CanShowPage(index)) {
            turningBack_ = true;
            setCurrentIndex(shown_);
            turningBack_ = false;
            return;
        }
        shown_ = index;
        emit pageShown(index);
    });
}

bool PageTabs::eventFilter(QObject* watched, QEvent* event) {
    // A refused click never reaches the tab bar, so nothing moves at all.
    if (watched == tabBar() && CanShowPage) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const int index = tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index >= 0 && index != currentIndex() && !CanShowPage(index))
                return true;
        } else if (event->type() == QEvent::Wheel && !CanShowPage(-1)) {
            return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

namespace {

// The roster's rows: at least 16 pixels high, the row under the mouse in navy on pale blue, selected
// or not, while the list is enabled. Drawn by a delegate rather than a style sheet, which would run the list
// and its scroll bars through style-sheet matching.
class RosterRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), kLeastHeight));
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!option->state.testFlag(QStyle::State_MouseOver) ||
            !option->state.testFlag(QStyle::State_Enabled))
            return;
        const QColor ink(0x00, 0x00, 0x80);
        const QColor paper(0xdd, 0xe4, 0xf4);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            option->palette.setColor(group, QPalette::Text, ink);
            option->palette.setColor(group, QPalette::HighlightedText, ink);
            option->palette.setColor(group, QPalette::Highlight, paper);
        }
        option->backgroundBrush = paper;
    }

private:
    static constexpr int kLeastHeight = 16;
};

}  // namespace

RosterList::RosterList(QWidget* parent) : QListWidget(parent) {
    setWordWrap(true);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new RosterRowDelegate(this));
    // The row under the mouse is known from hover events.
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
}

PlainLabel::PlainLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

namespace {

// The button's tick, drawn when first shown at the size asked for: the style's standard icons are
// PNG files decoded at several sizes as soon as they are asked for, in every dialog at start-up.
class TickEngine : public QIconEngine {
public:
    explicit TickEngine(QColor ink) : ink_(ink) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        const QColor ink = mode == QIcon::Disabled ? QColor(0x9a, 0x9a, 0x9a) : ink_;
        painter->setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        painter->restore();
    }

    // Drawn once for each size and look: the button asks again on every repaint.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        for (const auto& [drawnFor, drawn] : drawn_)
            if (drawnFor.first == size && drawnFor.second == mode)
                return drawn;
        QPixmap drawn(size);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        drawn_.emplace_back(std::pair(size, mode), drawn);
        return drawn;
    }

    QIconEngine* clone() const override { return new TickEngine(ink_); }
    QString key() const override { return QStringLiteral("velmora-button-tick"); }

private:
    QColor ink_;
    std::vector<std::pair<std::pair<QSize, QIcon::Mode>, QPixmap>> drawn_;
};

}  // namespace

GlyphButton::GlyphButton(Kind kind, const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setIcon(QIcon(new TickEngine(kind == Kind::Yes ? QColor(0x20, 0x90, 0x30) : QColor(0x10, 0x70, 0x20))));
}

ToolBarButton::ToolBarButton(const QIcon& glyph, const QString& hint, QWidget* parent) : QToolButton(parent) {
    setIcon(glyph);
    setToolTip(hint);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(23, 22);
    setIconSize(QSize(16, 16));
}

void ExplainRefusedCharacter(QWidget* field, const QString& refused) {
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                       QCoreApplication::translate("Controls",
                                                   "Знак «%1» не записать в файл лиги: в кодировке "
                                                   "Windows-1251 его нет, поэтому он не принят.")
                           .arg(refused),
                       field);
}

QString Unholdable(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!Cp1251CanHold(character))
            out += character;
        i += length - 1;
    }
    return out;
}

LineValidator::LineValidator(QLineEdit* edit, std::optional<int> maxTyped)
    : QValidator(edit), edit_(edit), maxTyped_(maxTyped), lengthBefore_(edit->text().size()) {
    // Validation runs before a change lands; every change that lands, typed or set, passes here.
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { lengthBefore_ = text.size(); });
}

QValidator::State LineValidator::validate(QString& input, int& pos) const {
    // Pasted line ends are dropped rather than refusing the whole paste.
    if (input.contains(QLatin1Char('\r')) || input.contains(QLatin1Char('\n'))) {
        const qsizetype before =
            input.left(pos).count(QLatin1Char('\r')) + input.left(pos).count(QLatin1Char('\n'));
        input.remove(QLatin1Char('\r'));
        input.remove(QLatin1Char('\n'));
        pos -= static_cast<int>(before);
    }
    if (maxTyped_ && input.size() > *maxTyped_ && input.size() > lengthBefore_)
        return Invalid;
    // Taken as '?', a second such name would be refused as a duplicate of the first.
    if (!Cp1251CanHold(input)) {
        ExplainRefusedCharacter(edit_, Unholdable(input));
        return Invalid;
    }
    return Acceptable;
}

TextField::TextField(QWidget* parent, std::optional<int> maxTyped) : QLineEdit(parent) {
    setValidator(new LineValidator(this, maxTyped));
}

namespace {
const QString kPeriodMask = QStringLiteral(u"00.00.99  по  00.00.99;_");
const QString kPeriodLayout = QStringLiteral(u"__.__.__  по  __.__.__");
constexpr QChar kBlank = u'_';
}  // namespace

PeriodField::PeriodField(QWidget* parent) : QLineEdit(parent) {
    setInputMask(kPeriodMask);
}

QString PeriodField::maskedText() const {
    QString text = displayText();
    text.replace(kBlank, QLatin1Char(' '));
    return text;
}

void PeriodField::setMaskedText(const QString& text) {
    QString fitted = text;
    // A text in the field's own layout, spaces for empty places, goes in place by place.
    if (text.size() == kPeriodLayout.size()) {
        bool sameLayout = true;
        for (qsizetype i = 0; i < text.size() && sameLayout; ++i)
            if (kPeriodLayout[i] != kBlank)
                sameLayout = text[i] == kPeriodLayout[i];
            else if (text[i] == QLatin1Char(' '))
                fitted[i] = kBlank;
        if (!sameLayout)
            fitted = text;
    }
    setText(fitted);
}

bool PeriodField::incomplete() const {
    return isModified() && !hasAcceptableInput();
}

void PeriodField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (!incomplete() || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    complain();
}

namespace {

// Whether the typed text holds a character no league file can hold; if so the field says so.
bool RefuseUnholdable(QWidget* field, const QString& text) {
    const QString refused = Unholdable(text);
    if (refused.isEmpty())
        return false;
    ExplainRefusedCharacter(field, refused);
    return true;
}

}  // namespace

void PeriodField::keyPressEvent(QKeyEvent* event) {
    // The mask takes digits only; anything else it drops silently, which is fine for a letter it
    // could hold, but a character no league file can hold is said so.
    if (RefuseUnholdable(this, event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PeriodField::inputMethodEvent(QInputMethodEvent* event) {
    if (RefuseUnholdable(this, event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void PeriodField::complain() {
    if (complaining_)
        return;
    complaining_ = true;
    // After the focus change has finished, so that taking the focus back sticks.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                        tr("Дата проведения лиги введена не полностью: "
                           "год обеих дат должен быть указан."),
                        QMessageBox::Ok, window());
        box.setObjectName(QStringLiteral("PeriodIncompleteMessage"));
        box.exec();
        setFocus(Qt::OtherFocusReason);
        complaining_ = false;
    });
}

ReportView::ReportView(QWidget* parent, const std::vector<int>& widths, bool headers)
    : QTreeView(parent), widths_(widths) {
    setHeaderHidden(!headers);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ReportView::setModel(QAbstractItemModel* model) {
    QTreeView::setModel(model);
    for (std::size_t i = 0; i < widths_.size(); ++i)
        setColumnWidth(static_cast<int>(i), widths_[i]);
}

int ReportView::selectedRow() const {
    if (selectionModel() == nullptr)
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

int ReportView::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ReportView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    emit doubleClickedAnywhere();
}

namespace {

struct LaidText {
    std::shared_ptr<QTextLayout> layout;
    qreal height;  // the line's ascent and descent
};

// The cells' texts laid out in one line, kept from one paint to the next: shaping a text is most
// of what drawing a cell costs, and a list paints the same rows again on every change of focus,
// selection or scrolling. A few hundred at most, so that the whole list is never held.
class LaidTexts : public QObject {
public:
    using QObject::QObject;

    const LaidText& Laid(const QString& text, const QFont& font) {
        if (font != font_ || laid_.size() >= 256) {
            laid_.clear();
            font_ = font;
        }
        auto found = laid_.constFind(text);
        if (found != laid_.constEnd())
            return *found;
        auto layout = std::make_shared<QTextLayout>(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);  // one line however narrow the column
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLineWidth(std::numeric_limits<int>::max());
        layout->endLayout();
        const qreal height = line.ascent() + line.descent();
        return *laid_.insert(text, LaidText{std::move(layout), height});
    }

private:
    QFont font_;
    QHash<QString, LaidText> laid_;
};

LaidTexts* LaidTextsOf(const QStyledItemDelegate* delegate) {
    auto* owner = const_cast<QStyledItemDelegate*>(delegate);
    for (QObject* child : owner->children())
        if (auto* laid = dynamic_cast<LaidTexts*>(child))
            return laid;
    return new LaidTexts(owner);
}

}  // namespace

void PlainRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group = !option.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                       : option.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                                     : QPalette::Inactive;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    painter->save();
    QColor ink = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // A row's own colour (the games page mutes the unplayed ones), except where it is selected.
    if (!selected) {
        const QVariant foreground = index.data(Qt::ForegroundRole);
        if (foreground.typeId() == QMetaType::QColor)
            ink = foreground.value<QColor>();
        else if (foreground.typeId() == QMetaType::QBrush)
            ink = foreground.value<QBrush>().color();
    }
    painter->setPen(ink);
    painter->setFont(option.font);
    const int margin =
        option.widget != nullptr
            ? option.widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1
            : 3;
    const QRect text = option.rect.adjusted(margin, 0, -margin, 0);
    painter->setClipRect(text);
    QString shown = index.data().toString();
    // Left aligned and clipped: what lies past the cell is never seen, and laying it out (and
    // keeping the layout) costs in the text's whole length. Twice the cell's width in characters
    // is more than any face fits into it.
    const qsizetype fits = 2 * static_cast<qsizetype>(std::max(text.width(), 0)) + 16;
    if (shown.size() > fits)
        shown.truncate(shown[fits - 1].isHighSurrogate() ? fits - 1 : fits);
    if (std::any_of(shown.cbegin(), shown.cend(), [](QChar c) {
            return c.unicode() < 0x20 || c.unicode() == 0x9c || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator;
        })) {
        // Tabs, line breaks and drawText's own marks are drawText's to handle.
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    } else {
        // Placed as drawText places one line: centred by its ascent and descent, unrounded.
        const LaidText& laid = LaidTextsOf(this)->Laid(shown, QFont(option.font, painter->device()));
        laid.layout->lineAt(0).draw(painter, QPointF(text.x(), text.y() + (text.height() - laid.height) / 2));
    }
    painter->restore();
}

QWidget* CaptionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // A file dropped on the list is the window's to open, not text for the caption.
    editor->setAcceptDrops(false);
    editor->setValidator(new LineValidator(editor, std::nullopt));
    return editor;
}

namespace {

// The one extension of an old "Description|*.ext" filter, or empty.
QString FilterExtension(const QString& filter) {
    static const QRegularExpression singlePattern(QStringLiteral(R"(\|\*\.(\w+)$)"));
    const QRegularExpressionMatch pattern = singlePattern.match(filter);
    return pattern.hasMatch() ? pattern.captured(1) : QString();
}

}  // namespace

QString WithFilterExtension(const QString& fileName, const QString& filter) {
    const QString extension = FilterExtension(filter);
    if (extension.isEmpty() || fileName.isEmpty())
        return fileName;
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return fileName + QLatin1Char('.') + extension;
    return fileName.left(fileName.size() - suffix.size()) + extension;
}

QString QtFilter(const QString& filter) {
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return filter;
    return filter.left(bar) + QStringLiteral(" (") +
           filter.mid(bar + 1).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
}

LeagueFileDialog::LeagueFileDialog(QWidget* owner, Mode mode, const char* objectName)
    : owner_(owner), mode_(mode), objectName_(QString::fromLatin1(objectName)) {}

bool LeagueFileDialog::Run() {
    QFileDialog dialog(owner_);
    dialog.setObjectName(objectName_);
    dialog.setNameFilter(QtFilter(filter));
    // A name typed without an extension gets the current filter's, as the old dialog did.
    const QString extension = FilterExtension(filter);
    dialog.setDefaultSuffix(!extension.isEmpty() ? extension : defaultExtension);
    if (mode_ == Mode::Save) {
        // Qt's own question comes before an existing file is replaced.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        // A name that does not exist is accepted; opening it then reports the missing file.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // A save dialog's name takes this use's extension, so that Enter never puts a report over the
    // league.
    if (!fileName.isEmpty())
        dialog.selectFile(mode_ == Mode::Save ? WithFilterExtension(fileName, filter) : fileName);
    // The name confirmed is the one the dialog accepted (and asked about before replacing it);
    // asking again after exec could give another, should a late folder listing change the selection.
    QStringList confirmed;
    QObject::connect(&dialog, &QFileDialog::filesSelected, &dialog,
                     [&confirmed](const QStringList& files) { confirmed = files; });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (confirmed.isEmpty())
        confirmed = dialog.selectedFiles();
    if (confirmed.isEmpty())
        return false;
    fileName = confirmed.constFirst();
    return true;
}

}  // namespace velmora
