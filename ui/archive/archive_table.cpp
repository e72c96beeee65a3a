/*
 * Turns column functions into a sortable read-only table. The model holds no cells, only a row
 * count, and calls a column's function whenever the view asks for a cell, so the data behind the
 * functions has to match the count given to EndReset. Between model and view sits a sort proxy, so
 * a row number seen in the view need not be the model's row; SourceRow and CurrentSourceRow
 * translate it back.
 */
#include "ui/archive/archive_table.h"

#include <QHeaderView>
#include <QPalette>

namespace velmora {

ArchiveTableModel::ArchiveTableModel(std::vector<ArchiveColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void ArchiveTableModel::Reset(int rows) {
    BeginReset();
    EndReset(rows);
}

void ArchiveTableModel::BeginReset() {
    if (resetting_)
        return;
    resetting_ = true;
    beginResetModel();
    // With no rows left, data() answers a cell asked for during the reset without calling a
    // column, whose source may be half changed.
    rows_ = 0;
}

void ArchiveTableModel::EndReset(int rows) {
    // A lone EndReset opens the reset itself, as beginResetModel and endResetModel have to come in
    // pairs.
    if (!resetting_)
        BeginReset();
    rows_ = rows;
    resetting_ = false;
    endResetModel();
}

int ArchiveTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : rows_;
}

int ArchiveTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ArchiveTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= static_cast<int>(columns_.size()))
        return {};
    const ArchiveColumn& column = columns_[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole: return column.text(index.row());
    // Sorting reads the value behind the text, so 9 comes before 10 where the key is a number.
    case kSortRole: return column.key ? column.key(index.row()) : column.text(index.row());
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment);
    case Qt::ForegroundRole:
        if (muted && muted(index.row()))
            return QPalette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::ToolTipRole: return toolTip ? QVariant(toolTip(index.row())) : QVariant();
    default: return {};
    }
}

QVariant ArchiveTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size()))
        return {};
    const ArchiveColumn& column = columns_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return column.header;
    if (role == Qt::ToolTipRole && !column.hint.isEmpty())
        return column.hint;
    return {};
}

ArchiveTable::ArchiveTable(ArchiveTableModel* model, const char* name, QWidget* parent, bool sortable)
    : QTableView(parent), model_(model), proxy_(new QSortFilterProxyModel(this)) {
    setObjectName(QString::fromLatin1(name));
    proxy_->setSourceModel(model);
    proxy_->setSortRole(ArchiveTableModel::kSortRole);
    proxy_->setSortLocaleAware(true);
    setModel(proxy_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setHighlightSections(false);
    if (sortable) {
        // Enabling sorting sorts at once by what the header indicates, so the first column
        // ascending is asked for afterwards. Without sorting the proxy keeps the model's order.
        setSortingEnabled(true);
        sortByColumn(0, Qt::AscendingOrder);
    }
}

int ArchiveTable::SourceRow(int viewRow) const {
    if (viewRow < 0 || viewRow >= proxy_->rowCount())
        return -1;
    return proxy_->mapToSource(proxy_->index(viewRow, 0)).row();
}

int ArchiveTable::CurrentSourceRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? proxy_->mapToSource(current).row() : -1;
}

QString ArchiveTable::Text(int viewRow, int column) const {
    return proxy_->index(viewRow, column).data(Qt::DisplayRole).toString();
}

}  // namespace velmora
