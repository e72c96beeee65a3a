// The exports on the full league (every game played). Each writer formats figures computed
// beforehand (LeagueFigures) and is held against one copy of its own output bytes measured in
// the same run: the floor for anything that produces those bytes. The whole export (figures and
// writing, as the command line runs it) is held against the figures alone, so that neither part
// hides in the other.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <fstream>
#include <string>

#include "app/export_formats.h"
#include "app/league_pictures.h"
#include "app/pdf_export.h"
#include "app/pdf_layout.h"
#include "bench/full_league.h"
#ifdef VELMORA_LIBHARU
#include "bench/libharu_pdf.h"
#endif
#include "bench/ratios.h"
#include "files/chat_tables.h"
#include "files/csv_export.h"
#include "files/html5_export.h"
#include "files/json_export.h"

namespace {

using namespace velmora;

const League& Full() {
    static const League league = bench::FullLeague();
    return league;
}

const LeagueFigures& Figures() {
    static const LeagueFigures figures = ComputeLeagueFigures(Full());
    return figures;
}

using Writer = std::string (*)(const League&, const LeagueFigures&);

std::string Html5(const League& l, const LeagueFigures& f) {
    return WriteHtml5Page(l, f);
}
std::string Json(const League& l, const LeagueFigures& f) {
    return WriteJson(l, f);
}
std::string StandingsCsv(const League& l, const LeagueFigures& f) {
    return WriteStandingsCsv(l, f);
}
std::string GamesCsv(const League& l, const LeagueFigures&) {
    return WriteGamesCsv(l);
}
std::string Pdf(const League& l, const LeagueFigures& f) {
    return WritePdf(l, f);
}
#ifdef VELMORA_LIBHARU
// The same pages laid out by the program and written by libharu; the layout is part of the work.
std::string Libharu(const League& l, const LeagueFigures& f) {
    QByteArray sink;
    QBuffer buffer(&sink);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter metrics(&buffer);
    metrics.setResolution(72);
    return bench::WritePdfWithLibharu(l, f, LayOutPdf(l, f, &metrics));
}
#endif
std::string Markdown(const League& l, const LeagueFigures& f) {
    return WriteMarkdownTable(l, f);
}
std::string Chat(const League& l, const LeagueFigures& f) {
    return WriteChatTable(l, f);
}
std::string Bbcode(const League& l, const LeagueFigures& f) {
    return WriteBbcodeTable(l, f);
}
// The standings' three pictures, painted and made PNG.
std::string StandingsPng(const League& l, const LeagueFigures& f) {
    return PicturesPng(LeaguePictures(PictureKind::Standings, l, f));
}

template <Writer W>
const std::string& Output() {
    static const std::string bytes = W(Full(), Figures());
    return bytes;
}

template <Writer W>
void Copy(benchmark::State& state) {
    const std::string& bytes = Output<W>();
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The writer alone, from the figures.
template <Writer W>
void Write(benchmark::State& state) {
    const LeagueFigures& figures = Figures();
    for (auto _ : state) {
        std::string bytes = W(Full(), figures);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Output<W>().size()));
}

// The whole export of one format: the figures it shows, then the writer.
template <Writer W, ExportFormat F>
void Export(benchmark::State& state) {
    for (auto _ : state) {
        std::string bytes = W(Full(), ComputeLeagueFigures(Full(), {}, ExportFigureParts(F)));
        benchmark::DoNotOptimize(bytes.data());
    }
}

// The figures a format shows, alone.
template <ExportFormat F>
void ComputeFigures(benchmark::State& state) {
    for (auto _ : state) {
        LeagueFigures figures = ComputeLeagueFigures(Full(), {}, ExportFigureParts(F));
        benchmark::DoNotOptimize(figures.standings.data());
    }
}

void BM_CopyHtml5Bytes(benchmark::State& s) {
    Copy<Html5>(s);
}
void BM_WriteHtml5Page(benchmark::State& s) {
    Write<Html5>(s);
}
void BM_ExportHtml5Page(benchmark::State& s) {
    Export<Html5, ExportFormat::Html>(s);
}
void BM_Html5Figures(benchmark::State& s) {
    ComputeFigures<ExportFormat::Html>(s);
}
void BM_CopyJsonBytes(benchmark::State& s) {
    Copy<Json>(s);
}
void BM_WriteJson(benchmark::State& s) {
    Write<Json>(s);
}
void BM_ExportJson(benchmark::State& s) {
    Export<Json, ExportFormat::Json>(s);
}
// Every figure: what the JSON shows.
void BM_AllFigures(benchmark::State& s) {
    ComputeFigures<ExportFormat::Json>(s);
}
void BM_CopyStandingsCsvBytes(benchmark::State& s) {
    Copy<StandingsCsv>(s);
}
void BM_WriteStandingsCsv(benchmark::State& s) {
    Write<StandingsCsv>(s);
}
void BM_ExportStandingsCsv(benchmark::State& s) {
    Export<StandingsCsv, ExportFormat::Csv>(s);
}
void BM_StandingsFigures(benchmark::State& s) {
    ComputeFigures<ExportFormat::Csv>(s);
}
void BM_CopyGamesCsvBytes(benchmark::State& s) {
    Copy<GamesCsv>(s);
}
// The games CSV reads the game list only: its writer is its whole export.
void BM_WriteGamesCsv(benchmark::State& s) {
    Write<GamesCsv>(s);
}
void BM_CopyPdfBytes(benchmark::State& s) {
    Copy<Pdf>(s);
}
void BM_WritePdf(benchmark::State& s) {
    Write<Pdf>(s);
}
void BM_ExportPdf(benchmark::State& s) {
    Export<Pdf, ExportFormat::Pdf>(s);
}
#ifdef VELMORA_LIBHARU
void BM_WritePdfLibharu(benchmark::State& s) {
    Write<Libharu>(s);
}
BENCHMARK(BM_WritePdfLibharu)->Unit(benchmark::kMillisecond);
#endif
void BM_PdfFigures(benchmark::State& s) {
    ComputeFigures<ExportFormat::Pdf>(s);
}

void BM_CopyMarkdownBytes(benchmark::State& s) {
    Copy<Markdown>(s);
}
void BM_WriteMarkdown(benchmark::State& s) {
    Write<Markdown>(s);
}
void BM_CopyChatBytes(benchmark::State& s) {
    Copy<Chat>(s);
}
void BM_WriteChat(benchmark::State& s) {
    Write<Chat>(s);
}
void BM_CopyBbcodeBytes(benchmark::State& s) {
    Copy<Bbcode>(s);
}
void BM_WriteBbcode(benchmark::State& s) {
    Write<Bbcode>(s);
}
// The same pictures painted beforehand, made PNG alone: the encoder's share of the writer.
void BM_EncodeStandingsPng(benchmark::State& state) {
    const std::vector<QImage> pictures = LeaguePictures(PictureKind::Standings, Full(), Figures());
    for (auto _ : state) {
        std::string bytes = PicturesPng(pictures);
        benchmark::DoNotOptimize(bytes.data());
    }
}
void BM_CopyStandingsPngBytes(benchmark::State& s) {
    Copy<StandingsPng>(s);
}
void BM_WriteStandingsPng(benchmark::State& s) {
    Write<StandingsPng>(s);
}

BENCHMARK(BM_CopyHtml5Bytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteHtml5Page)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Html5Figures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportHtml5Page)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyJsonBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyStandingsCsvBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteStandingsCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandingsFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportStandingsCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyGamesCsvBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteGamesCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyPdfBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyMarkdownBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteMarkdown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyChatBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteChat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyBbcodeBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteBbcode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyStandingsPngBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeStandingsPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteStandingsPng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The PDF writer draws text, which needs Qt's GUI module; offscreen is enough.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // --write-pdfs DIR: the two PDF writers' files of the full league, to look at side by side.
    if (argc == 3 && std::string(argv[1]) == "--write-pdfs") {
        const std::string dir = argv[2];
        std::ofstream(dir + "/velmora.pdf", std::ios::binary) << Pdf(Full(), Figures());
#ifdef VELMORA_LIBHARU
        std::ofstream(dir + "/libharu.pdf", std::ios::binary) << Libharu(Full(), Figures());
#endif
        return 0;
    }
    return bench::RunBenchmarks(argc, argv,
                                {{"BM_WriteHtml5Page", "BM_CopyHtml5Bytes", 5},
                                 {"BM_WriteJson", "BM_CopyJsonBytes", 5},
                                 {"BM_WriteStandingsCsv", "BM_CopyStandingsCsvBytes", 5},
                                 {"BM_WriteGamesCsv", "BM_CopyGamesCsvBytes", 5},
                                 {"BM_WritePdf", "BM_CopyPdfBytes", 5},
                                 {"BM_WritePdf", "BM_WritePdfLibharu", 1},
                                 {"BM_WriteMarkdown", "BM_CopyMarkdownBytes", 5},
                                 {"BM_WriteChat", "BM_CopyChatBytes", 5},
                                 {"BM_WriteBbcode", "BM_CopyBbcodeBytes", 5},
                                 {"BM_WriteStandingsPng", "BM_CopyStandingsPngBytes", 5},
                                 {"BM_WriteStandingsPng", "BM_EncodeStandingsPng", 1.5},
                                 {"BM_ExportHtml5Page", "BM_Html5Figures", 1.5},
                                 {"BM_ExportJson", "BM_AllFigures", 1.5},
                                 {"BM_ExportStandingsCsv", "BM_StandingsFigures", 1.5}});
}
