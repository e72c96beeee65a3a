// The exports on the full league (every game played), each against one copy of its own output
// bytes measured in the same run: the floor for anything that produces those bytes.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "bench/full_league.h"
#include "bench/ratios.h"
#include "files/exports.h"
#include "league/crosstable.h"
#include "league/forecast.h"
#include "league/matchups.h"
#include "league/standings.h"
#include "ui/pdf_export.h"

namespace {

using namespace velmora;

const League& Full() {
    static const League league = bench::FullLeague();
    return league;
}

template <std::string (*Writer)(const League&)>
const std::string& Output() {
    static const std::string bytes = Writer(Full());
    return bytes;
}

template <std::string (*Writer)(const League&)>
void Copy(benchmark::State& state) {
    const std::string& bytes = Output<Writer>();
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

template <std::string (*Writer)(const League&)>
void Write(benchmark::State& state) {
    for (auto _ : state) {
        std::string bytes = Writer(Full());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Output<Writer>().size()));
}

void BM_CopyHtml5Bytes(benchmark::State& s) {
    Copy<WriteHtml5Page>(s);
}
void BM_WriteHtml5Page(benchmark::State& s) {
    Write<WriteHtml5Page>(s);
}
void BM_CopyJsonBytes(benchmark::State& s) {
    Copy<WriteJson>(s);
}
void BM_WriteJson(benchmark::State& s) {
    Write<WriteJson>(s);
}
void BM_CopyStandingsCsvBytes(benchmark::State& s) {
    Copy<WriteStandingsCsv>(s);
}
void BM_WriteStandingsCsv(benchmark::State& s) {
    Write<WriteStandingsCsv>(s);
}
void BM_CopyGamesCsvBytes(benchmark::State& s) {
    Copy<WriteGamesCsv>(s);
}
void BM_WriteGamesCsv(benchmark::State& s) {
    Write<WriteGamesCsv>(s);
}
void BM_CopyPdfBytes(benchmark::State& s) {
    Copy<WritePdf>(s);
}
void BM_WritePdf(benchmark::State& s) {
    Write<WritePdf>(s);
}

// What the page and JSON compute before writing a byte: the standings, the crosstable, the
// matchups and the forecast (10,000 seasons), so that the writers' own share shows.
void BM_ExportFigures(benchmark::State& state) {
    for (auto _ : state) {
        StatsArray stats;
        benchmark::DoNotOptimize(CalcResults(Full(), stats).data());
        benchmark::DoNotOptimize(BuildCrosstable(Full()).cells.data());
        benchmark::DoNotOptimize(CountMatchups(Full()).data());
        benchmark::DoNotOptimize(ComputeForecast(Full()).rows.data());
    }
}

BENCHMARK(BM_ExportFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyHtml5Bytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteHtml5Page)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyJsonBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyStandingsCsvBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteStandingsCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyGamesCsvBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteGamesCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyPdfBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The PDF writer draws text, which needs Qt's GUI module; offscreen is enough.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return bench::RunBenchmarks(argc, argv,
                                {{"BM_WriteHtml5Page", "BM_CopyHtml5Bytes", 5},
                                 {"BM_WriteHtml5Page", "BM_ExportFigures", 1.5},
                                 {"BM_WriteJson", "BM_ExportFigures", 1.5},
                                 {"BM_WriteJson", "BM_CopyJsonBytes", 5},
                                 {"BM_WriteStandingsCsv", "BM_CopyStandingsCsvBytes", 5},
                                 {"BM_WriteGamesCsv", "BM_CopyGamesCsvBytes", 5},
                                 {"BM_WritePdf", "BM_CopyPdfBytes", 5}});
}
