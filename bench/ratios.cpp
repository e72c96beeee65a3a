/*
 * Wraps the console reporter so that the times it prints are also kept, then judges each figure
 * against its baseline from them. RunBenchmarks parses the flags, runs the benchmarks through
 * RecordingReporter and hands the filled recorder to PrintTable, which looks times up by function
 * name. Times are held in seconds from the moment they are recorded, so benchmarks reported in
 * different units can be divided by each other. The table can only be printed after the run, since
 * until then the recorder is empty.
 */
#include "bench/ratios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>

namespace velmora::bench {

namespace {

struct Seconds {
    double real = 0;
    double cpu = 0;
};

// Takes a copy because sorting reorders it. The list must not be empty: an even count reads the
// two middle values, so {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Passes everything to the reporter the flags chose and keeps each benchmark's times.
class RecordingReporter : public benchmark::BenchmarkReporter {
public:
    explicit RecordingReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A failed run leaves no time behind, so a benchmark that only failed shows as "not
            // run" in the table; the display still receives it below.
            if (run.error_occurred)
                continue;
            // Adjusted times come in the benchmark's own unit; dividing by the units per second
            // undoes that, so 2.5 ms becomes 2.5 / 1000 = 0.0025.
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Seconds time{run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
            // The function name leaves out arguments, so runs of one function with different
            // arguments share an entry.
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median" && run.aggregate_unit == benchmark::kTime)
                    medians_[name] = time;
            } else {
                real_[name].push_back(time.real);
                cpu_[name].push_back(time.cpu);
            }
        }
        display_->ReportRuns(runs);
    }

    void Finalize() override { display_->Finalize(); }

    // The median the library computed, else the median of the repetitions seen.
    bool Find(const std::string& name, Seconds& out) const {
        if (const auto m = medians_.find(name); m != medians_.end()) {
            out = m->second;
            return true;
        }
        const auto r = real_.find(name);
        if (r == real_.end() || r->second.empty())
            return false;
        // cpu_ has an entry wherever real_ has one, as both are filled together, so at() does not
        // throw here.
        out = {Median(r->second), Median(cpu_.at(name))};
        return true;
    }

private:
    benchmark::BenchmarkReporter* display_;
    std::map<std::string, Seconds> medians_;
    std::map<std::string, std::vector<double>> real_, cpu_;
};

std::string Duration(double seconds) {
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3g ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.3g us", seconds * 1e6);
    return text;
}

void PrintTable(std::ostream& out, const RecordingReporter& recorded,
                const std::vector<Comparison>& comparisons) {
    char line[256];
    out << "\nEach figure against its baseline, medians from this run: CPU time per iteration, their\n"
           "ratio, and the ratio of real times beside it; the aim holds the ratio marked * (CPU\n"
           "time unless the real time's is marked)\n";
    std::snprintf(line, sizeof line, "%-26s %9s  %-24s %9s %9s %9s %5s  %s\n", "figure", "cpu", "baseline",
                  "cpu", "ratio", "real", "aim", "verdict");
    out << line;
    for (const Comparison& c : comparisons) {
        Seconds figure, baseline;
        if (!recorded.Find(c.figure, figure) || !recorded.Find(c.baseline, baseline)) {
            std::snprintf(line, sizeof line, "%-26s %9s  %-24s %9s %9s %9s %4gx  %s\n", c.figure.c_str(), "-",
                          c.baseline.c_str(), "-", "-", "-", c.aim, "not run");
            out << line;
            continue;
        }
        const double ratio = figure.cpu / baseline.cpu;
        const double realRatio = figure.real / baseline.real;
        const bool real = c.judged == Judged::RealTime;
        // The verdict uses the unrounded ratio, and a ratio equal to the aim is met. With an aim
        // of 2, 3 ms against 2 ms prints 1.50x and is met, while 2.004 prints 2.00x yet is MISSED.
        const double judged = real ? realRatio : ratio;
        std::snprintf(line, sizeof line, "%-26s %9s  %-24s %9s %6.2fx%c %6.2fx%c %4gx  %s\n",
                      c.figure.c_str(), Duration(figure.cpu).c_str(), c.baseline.c_str(),
                      Duration(baseline.cpu).c_str(), ratio, real ? ' ' : '*', realRatio, real ? '*' : ' ',
                      c.aim, judged <= c.aim ? "met" : "MISSED");
        out << line;
    }
    out.flush();
}

}  // namespace

int RunBenchmarks(int argc, char** argv, const std::vector<Comparison>& comparisons) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Created after Initialize, since the flags choose its format, and declared before the
    // recorder, which keeps a plain pointer to it.
    const std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    RecordingReporter recorder(display.get());
    benchmark::RunSpecifiedBenchmarks(&recorder);
    PrintTable(display->GetOutputStream(), recorder, comparisons);
    benchmark::Shutdown();
    // A missed aim shows only in the table; it does not change the exit code.
    return 0;
}

}  // namespace velmora::bench
