// The window's side of the post to the clan's channel: Параметры, where the keeper pastes the
// webhook URL once (shown masked from then on), and Файл → Опубликовать в канал, which posts the
// standings' pictures and summary while a progress box can cancel it, then says how it went.
#pragma once

#include <QDialog>

#include "league/league.h"

class QLabel;
class QLineEdit;

namespace velmora {

class ChannelSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChannelSettingsDialog(QWidget* parent);
    // Keeps the URL typed, or refuses it with a message and stays open.
    void accept() override;

private:
    void ShowStored();

    QLabel* stored_;
    QLineEdit* url_;
};

// Posts the league's standings to the channel the settings name; every outcome is said in a
// message box. Nothing in the league changes.
void PostStandingsToChannel(const League& league, QWidget* parent);

}  // namespace velmora
