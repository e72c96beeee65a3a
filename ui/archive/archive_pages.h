// The archive window's tables of the whole archive: Сезоны (every season file, its champion or
// why it has no figures), Общая таблица (every player over all seasons) and Рейтинг (the
// ratings, provisional ones below the rest). Each shows the snapshot it is given.
#pragma once

#include <QWidget>
#include <memory>

#include "files/archive_folder.h"
#include "ui/archive/archive_table.h"

class QLabel;

namespace velmora {

// A player's name as the widgets show it.
QString PlayerText(const Archive& archive, std::uint32_t player);
// A season as the widgets name it: its period, or its file's name when the period is empty.
QString SeasonText(const SeasonData& season);
// A rating as shown: rounded; the change signed.
QString RatingText(double rating);
QString ChangeText(double change);

class SeasonsPage : public QWidget {
    Q_OBJECT
public:
    explicit SeasonsPage(QWidget* parent);
    void Show(std::shared_ptr<const ArchiveSnapshot> snapshot);
    ArchiveTable* table() const { return table_; }
    QLabel* problems() const { return problems_; }

signals:
    // A season's file chosen (double click or Enter) to open in the main window.
    void openSeason(const QString& path);

private:
    std::shared_ptr<const ArchiveSnapshot> snapshot_;
    ArchiveTable* table_;
    QLabel* problems_;
};

class AllTimePage : public QWidget {
    Q_OBJECT
public:
    explicit AllTimePage(QWidget* parent);
    void Show(std::shared_ptr<const ArchiveSnapshot> snapshot);
    ArchiveTable* table() const { return table_; }

signals:
    void showPlayer(std::uint32_t player);

private:
    std::shared_ptr<const ArchiveSnapshot> snapshot_;
    std::vector<std::uint32_t> order_;
    ArchiveTable* table_;
};

class RatingsPage : public QWidget {
    Q_OBJECT
public:
    explicit RatingsPage(QWidget* parent);
    void Show(std::shared_ptr<const ArchiveSnapshot> snapshot);
    ArchiveTable* table() const { return table_; }

signals:
    void showPlayer(std::uint32_t player);

private:
    std::shared_ptr<const ArchiveSnapshot> snapshot_;
    ArchiveTable* table_;
};

}  // namespace velmora
