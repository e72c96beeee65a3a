// Page "Прогноз": ForecastTable, ranked by the chance of first place, with the bounds' statements.
// The simulation runs on a worker thread on a copy of the league; a result that arrives after the
// league has changed again is dropped. Refreshed by the main window whenever it is shown.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "league/forecast.h"
#include "league/league.h"
#include "ui/pages/analysis_role.h"

class QLabel;
class QTableView;
class QTimer;

namespace velmora {

class LeagueDocument;

class ForecastTableModel;

class ForecastPage : public QWidget {
    Q_OBJECT
public:
    explicit ForecastPage(QWidget* parent = nullptr);
    // A page that shows `document` and follows it while shown.
    explicit ForecastPage(const LeagueDocument* document, QWidget* parent = nullptr);
    ~ForecastPage() override;
    void Refresh(const League& league);
    QTableView* ForecastTable;
    // "Расчёт…" while a computation runs, then what the figures rest on.
    QLabel* ForecastStatus;

    using Computation = std::function<Forecast(const League&)>;
    // The computation run on the worker (ComputeForecast with its default options unless replaced,
    // which tests do to hold a run back).
    void SetComputation(Computation compute);
    // Whether a computation is running or waiting to run.
    bool busy() const { return running_ || pending_.has_value(); }

signals:
    // The table now shows the forecast of the league last given to Refresh.
    void forecastShown();

private:
    QLabel* rule_ = nullptr;  // the tie-break rule the seasons are ranked by
    struct Job;
    void Start(League league);
    void Finished();
    void ShowBusyCursor();

    ForecastTableModel* model_;
    QTimer* busyTimer_;
    Computation compute_;
    // Counts the leagues given; a result is shown only if it belongs to the latest one.
    quint64 generation_ = 0;
    // The latest request's league (Fingerprint), to skip an unchanged one.
    std::optional<std::uint64_t> latest_;
    std::optional<League> pending_;  // waits until the running job has ended
    bool running_ = false;
    std::shared_ptr<Job> job_;
    std::thread worker_;
};

}  // namespace velmora
