#include "ui/controls.h"

#include "ui/application.h"

#include <QApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

namespace velmora {

TglPageControl::TglPageControl(QWidget* parent) : QTabWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    tabBar()->setDrawBase(false);
    setStyleSheet(QStringLiteral(
        "QTabBar::tab { border: 1px solid palette(shadow); background: palette(dark); color: palette(light);"
        " font-family: Arial; font-size: 11px; padding: 3px 12px; margin-right: 1px; }"
        "QTabBar::tab:selected { background: palette(button); color: palette(button-text); }"));
}

TglListBox::TglListBox(QWidget* parent) : QListWidget(parent) {
    setWordWrap(true);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setStyleSheet(
        QStringLiteral("QListWidget::item { min-height: 16px; }"
                       "QListWidget::item:hover { color: navy; background: #dde4f4; }"));
}

TglLabel::TglLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

TglBitBtn::TglBitBtn(Kind kind, const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setIcon(
        style()->standardIcon(kind == Kind::Yes ? QStyle::SP_DialogYesButton : QStyle::SP_DialogOkButton));
}

TSpeedButton::TSpeedButton(const QIcon& glyph, const QString& hint, QWidget* parent) : QToolButton(parent) {
    setIcon(glyph);
    setToolTip(hint);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(23, 22);
    setIconSize(QSize(16, 16));
}

LineValidator::LineValidator(QLineEdit* edit, std::optional<int> maxTyped)
    : QValidator(edit), maxTyped_(maxTyped), lengthBefore_(edit->text().size()) {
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
    return Acceptable;
}

TEdit::TEdit(QWidget* parent, std::optional<int> maxTyped) : QLineEdit(parent) {
    setValidator(new LineValidator(this, maxTyped));
}

namespace {
const QString kPeriodMask = QStringLiteral(u"00.00.99  по  00.00.99;_");
const QString kPeriodLayout = QStringLiteral(u"__.__.__  по  __.__.__");
constexpr QChar kBlank = u'_';
}  // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(kPeriodMask);
}

QString TMaskEdit::maskedText() const {
    QString text = displayText();
    text.replace(kBlank, QLatin1Char(' '));
    return text;
}

void TMaskEdit::setMaskedText(const QString& text) {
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

void TMaskEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (complaining_ || !isModified() || hasAcceptableInput() || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason)
        return;
    complaining_ = true;
    // After the focus change has finished, so that taking the focus back sticks.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                        QStringLiteral(u"Дата проведения лиги введена не полностью: "
                                       u"год обеих дат должен быть указан."),
                        QMessageBox::Ok, window());
        box.setObjectName(QStringLiteral("PeriodIncompleteMessage"));
        box.exec();
        setFocus(Qt::OtherFocusReason);
        complaining_ = false;
    });
}

TListView::TListView(QWidget* parent, const QStringList& columns, const std::vector<int>& widths,
                     bool headers)
    : QTreeWidget(parent) {
    setColumnCount(static_cast<int>(columns.size()));
    setHeaderLabels(columns);
    setHeaderHidden(!headers);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    for (std::size_t i = 0; i < widths.size(); ++i)
        setColumnWidth(static_cast<int>(i), widths[i]);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QTreeWidgetItem* TListView::selectedItem() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

void TListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    emit DblClick();
}

QString QtFilter(const QString& filter) {
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return filter;
    return filter.left(bar) + QStringLiteral(" (") +
           filter.mid(bar + 1).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
}

TFileDialog::TFileDialog(QWidget* owner, Mode mode, const char* objectName)
    : owner_(owner), mode_(mode), objectName_(QString::fromLatin1(objectName)) {}

bool TFileDialog::Execute() {
    QFileDialog dialog(owner_);
    dialog.setObjectName(objectName_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QtFilter(Filter));
    // A name typed without an extension gets the current filter's, as the old dialog did.
    static const QRegularExpression singlePattern(QStringLiteral(R"(\|\*\.(\w+)$)"));
    const QRegularExpressionMatch pattern = singlePattern.match(Filter);
    dialog.setDefaultSuffix(pattern.hasMatch() ? pattern.captured(1) : DefaultExt);
    if (mode_ == Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        // A name that does not exist is accepted; opening it then reports the missing file.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

}  // namespace velmora
