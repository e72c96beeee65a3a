// Page "Игрок": one player's seasons (place, points, race, rating after it), the chart of his
// rating with its band and of his place, his record against each race and against every
// opponent over all seasons, and "Объединить с…", which adds a line to aliases.txt.
#pragma once

#include <QWidget>
#include <memory>

#include "files/archive_folder.h"
#include "ui/archive/archive_table.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace velmora {

class RatingChart;

class PlayerPage : public QWidget {
    Q_OBJECT
public:
    explicit PlayerPage(QWidget* parent);
    // Keeps the player shown by name while the archive changes under him.
    void Show(std::shared_ptr<const ArchiveSnapshot> snapshot);
    void ShowPlayer(std::uint32_t player);
    // The player shown, kNoPlayer for none.
    std::uint32_t player() const { return player_; }

    QComboBox* choice() const { return choice_; }
    ArchiveTable* career() const { return career_; }
    ArchiveTable* races() const { return races_; }
    ArchiveTable* opponents() const { return opponents_; }
    RatingChart* chart() const { return chart_; }
    QLabel* summary() const { return summary_; }

signals:
    // "Объединить с…" chose `into` for the player shown: aliases.txt gets "name = into".
    void merge(const QString& name, const QString& into);

private:
    void Fill();
    void AskMerge();

    std::shared_ptr<const ArchiveSnapshot> snapshot_;
    std::uint32_t player_ = 0xFFFFFFFFu;
    std::vector<std::uint32_t> byName_;  // the choice's items: player indexes in name order
    std::vector<const HeadToHead*> opponentRows_;
    QComboBox* choice_;
    QLabel* summary_;
    QPushButton* mergeButton_;
    ArchiveTable* career_;
    RatingChart* chart_;
    ArchiveTable* races_;
    ArchiveTable* opponents_;
};

}  // namespace velmora
