// One player's record against each race, for under the player's games list: a small widget.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "league/league.h"

class QLabel;

namespace velmora {

class RaceRecordView : public QWidget {
    Q_OBJECT
public:
    explicit RaceRecordView(QWidget* parent = nullptr);
    void Show(const League& league, const std::string& entry);

    // The text shown for race 0 to 3 ("3–1–1, карты 8:5"), for tests and screen readers alike.
    QString recordText(int race) const;

private:
    std::array<QLabel*, 4> records_{};
};

}  // namespace velmora
