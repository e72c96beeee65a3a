// The archive window's tables: a model whose columns are given as functions of the row, and a
// table view sorted by any column on the numbers behind its texts.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QHeaderView>
#include <QTableView>
#include <functional>
#include <vector>

namespace velmora {

struct ArchiveColumn {
    QString header;
    std::function<QVariant(int row)> text;
    // What the column sorts by; the text when null.
    std::function<QVariant(int row)> key = nullptr;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
};

class ArchiveTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;

    ArchiveTableModel(std::vector<ArchiveColumn> columns, QObject* parent);
    // A row drawn in the muted colour (a provisional rating, a season without figures), and a
    // row's tool tip; both optional.
    std::function<bool(int row)> muted;
    std::function<QString(int row)> toolTip;

    // The rows anew, `rows` of them.
    void Reset(int rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ArchiveColumn> columns_;
    int rows_ = 0;
};

// A read-only table of whole rows over a model, sorted by a click on a column's header.
class ArchiveTable : public QTableView {
    Q_OBJECT
public:
    ArchiveTable(ArchiveTableModel* model, const char* name, QWidget* parent, bool sortable = true);
    ArchiveTableModel* source() const { return model_; }
    // The model's row of a view row, and the view row of the current index; -1 for none.
    int SourceRow(int viewRow) const;
    int CurrentSourceRow() const;
    // The text shown at a view row and column, as a test reads it.
    QString Text(int viewRow, int column) const;

private:
    ArchiveTableModel* model_;
    QSortFilterProxyModel* proxy_;
};

}  // namespace velmora
