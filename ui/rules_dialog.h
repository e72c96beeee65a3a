// The league's rules dialog (Правка → Правила лиги…): which tie-break criteria rank players level
// on points, and in what order. Given the rules before exec(), asked for the chosen ones after.
#pragma once

#include <QDialog>

#include "league/rules.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class RulesDialog : public QDialog {
    Q_OBJECT
public:
    explicit RulesDialog(QWidget* parent = nullptr);
    // Shows `rules`: the chosen criteria first, in their order, then the others.
    void SetRules(const LeagueRules& rules);
    // What is chosen: the ticked criteria in list order, the other keys as they were given.
    LeagueRules rules() const;

private:
    void Move(int by);
    void Update();

    QListWidget* criteria_;
    QPushButton* up_;
    QPushButton* down_;
    QPushButton* ok_;
    QLabel* hint_;
    LeagueRules given_;
};

}  // namespace velmora
