// Page "Личные встречи": two players chosen, every game between them season by season, from the
// first one's side, and the totals.
#pragma once

#include <QWidget>
#include <memory>

#include "files/archive_folder.h"
#include "ui/archive/archive_table.h"

class QComboBox;
class QLabel;

namespace velmora {

class MeetingsPage : public QWidget {
    Q_OBJECT
public:
    explicit MeetingsPage(QWidget* parent);
    // Keeps both players chosen by name while the archive changes.
    void Show(std::shared_ptr<const ArchiveSnapshot> snapshot);
    void ShowPair(std::uint32_t first, std::uint32_t second);

    QComboBox* first() const { return first_; }
    QComboBox* second() const { return second_; }
    ArchiveTable* table() const { return table_; }
    QLabel* totals() const { return totals_; }

private:
    void Fill();
    std::uint32_t Chosen(const QComboBox* box) const;

    std::shared_ptr<const ArchiveSnapshot> snapshot_;
    std::vector<std::uint32_t> byName_;
    std::vector<Meeting> meetings_;
    QComboBox* first_;
    QComboBox* second_;
    ArchiveTable* table_;
    QLabel* totals_;
};

}  // namespace velmora
