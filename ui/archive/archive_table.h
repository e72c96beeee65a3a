// The archive window's tables: a model whose columns are given as functions of the row, and a
// table view sorted by any column on the numbers behind its texts.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QSortFilterProxyModel>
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
    QString hint = {};  // the header's tool tip, for a header cut short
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

    // The rows anew, `rows` of them. What the columns read may change only between BeginReset
    // and EndReset: a view asks for the old rows until the reset begins. A second BeginReset
    // before EndReset joins the first.
    void Reset(int rows);
    void BeginReset();
    void EndReset(int rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ArchiveColumn> columns_;
    int rows_ = 0;
    bool resetting_ = false;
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
