#!/usr/bin/env bash
# Builds a release build with the benchmarks and runs every one of them on the full league: the
# core, the main window on the offscreen platform, start-up and resident memory against a bare Qt
# main window; then the clan archive of 120 full seasons: computing it, its site, its window
# following a saved season, its memory. Each figure is printed next to its baseline from the same run (bench/README.md).
#   VELMORA_BENCH_BUILD  build folder (default build/bench)
#   VELMORA_BENCH_REPS   repetitions of each Google Benchmark figure, medians compared (default 10)
#   VELMORA_BENCH_RUNS   runs of each whole process for start-up, in 5 rounds (default 30)
#   VELMORA_CAL_LEAGUES, VELMORA_CAL_SEASONS, VELMORA_CAL_TRUE_SEASONS  the calibration's size
#                        (defaults 2000, 10000, 10000; bench/calibration_bench.cpp)
#   VELMORA_HUGE_MB      the size of the league files of megabyte names (default 50)
#   VELMORA_HUGE_ROUNDS  rounds of each of their steps, medians shown (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh cmake g++ make qt6-base-dev qt6-l10n-tools qt6-translations-l10n libbenchmark-dev libglpk-dev libical-dev libhpdf-dev hyperfine fonts-dejavu-core

build="${VELMORA_BENCH_BUILD:-build/bench}"
reps="${VELMORA_BENCH_REPS:-10}"
runs="${VELMORA_BENCH_RUNS:-30}"
memory_runs=7
echo "bench: configuring $build (Release)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON -DVELMORA_TESTS=OFF >/dev/null
echo "bench: building"
cmake --build "$build" --parallel "$(nproc)" --target velmora_core_bench velmora_rules_bench velmora_calibration_bench velmora_exports_bench velmora_window_bench \
  velmora_startup_velmora velmora_startup_bare velmora_write_full_league \
  velmora_archive_bench velmora_archive_window_bench velmora_archive_memory velmora_write_archive \
  velmora_huge_names_bench
bin="$build/bench"

export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The window's settings (its last geometry, recent files) and recovery files of a folder of their
# own: nothing of the user's changes what is measured, and nothing measured reaches the user's.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
# Qt wants a runtime folder of its own; without one it says so on every start.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

echo "bench: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
gbench=(--benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true
        --benchmark_enable_random_interleaving=true)

echo; echo "== Core on the full league"
"$bin/velmora_core_bench" "${gbench[@]}"

echo; echo "== Tie-break rules and rounds: each rule against the default rule, the rounds against finding every game's players"
"$bin/velmora_rules_bench" "${gbench[@]}"

echo; echo "== Forecast calibration on synthetic leagues (not a timing)"
"$bin/velmora_calibration_bench"

echo; echo "== Exports on the full league: each writer from ready figures against a copy of its bytes, each whole export against its figures"
"$bin/velmora_exports_bench" "${gbench[@]}"

echo; echo "== Main window, offscreen"
"$bin/velmora_window_bench" "${gbench[@]}"

echo; echo "== Leagues of megabyte names: each step's time and peak memory, beside the same league with ordinary names"
"$bin/velmora_huge_names_bench" --megabytes "${VELMORA_HUGE_MB:-50}" --rounds "${VELMORA_HUGE_ROUNDS:-3}"

echo; echo "== Start-up to the shown main window (whole processes, offscreen)"
# hyperfine runs each command's runs back to back, so the machine may drift between them: several
# short rounds, and the median of the rounds' ratios.
rounds=5
per_round=$(( (runs + rounds - 1) / rounds ))
for round in $(seq "$rounds"); do
  hyperfine -N --warmup 2 --runs "$per_round" --style basic --export-csv "$work/startup-$round.csv" \
    -n bare "$bin/velmora_startup_bare" \
    -n bare-text "$bin/velmora_startup_bare --text" \
    -n velmora "$bin/velmora_startup_velmora" >"$work/startup-$round.txt"
done
cat "$work/startup-1.txt"
# Columns: command,mean,stddev,median,user,system,min,max (seconds).
for round in $(seq "$rounds"); do
  awk -F, 'NR > 1 { m[$1] = $4 } END { printf "%.6f %.6f %.6f %.4f %.4f\n", m["velmora"], m["bare"], m["bare-text"],
           m["velmora"] / m["bare"], m["velmora"] / m["bare-text"] }' "$work/startup-$round.csv"
done >"$work/startup"
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "start-up, $rounds rounds of $per_round runs each (median of each round; ratios per round):"
awk '{ printf "  velmora %.1f ms, bare window %.1f ms, bare window with text %.1f ms: %.2fx, %.2fx\n",
       $1 * 1000, $2 * 1000, $3 * 1000, $4, $5 }' "$work/startup"
ratio=$(cut -d' ' -f4 "$work/startup" | median)
text_ratio=$(cut -d' ' -f5 "$work/startup" | median)
awk -v r="$ratio" -v t="$text_ratio" 'BEGIN {
  printf "velmora / bare window with one line of text: %.2fx, median of the rounds (aim 1.4x: %s); / empty bare window: %.2fx\n",
         t, t <= 1.4 ? "met" : "MISSED", r }'

echo; echo "== Resident memory, full league open and every page visited, the three new ones too (median of $memory_runs)"
league="$work/full.vlm"
"$bin/velmora_write_full_league" "$league"
echo "stages of one run of the program:"
"$bin/velmora_startup_velmora" "$league" >/dev/null
: >"$work/rss"
for _ in $(seq "$memory_runs"); do
  # The two in turn, so that a change on the machine touches both alike.
  printf '%s %s %s %s\n' "$("$bin/velmora_startup_velmora" "$league" 2>/dev/null)" \
    "$("$bin/velmora_startup_bare" --rss 2>/dev/null)" \
    "$("$bin/velmora_startup_bare" --rss --text 2>/dev/null)" \
    "$("$bin/velmora_startup_bare" --rss --rows 2>/dev/null)" >>"$work/rss"
done
velmora=$(cut -d' ' -f1 "$work/rss" | median)
bare=$(cut -d' ' -f2 "$work/rss" | median)
text=$(cut -d' ' -f3 "$work/rss" | median)
rows=$(cut -d' ' -f4 "$work/rss" | median)
awk -v v="$velmora" -v b="$bare" -v t="$text" -v r="$rows" 'BEGIN {
  printf "VmRSS: velmora %d kB, bare window %d kB, bare window with text %d kB, bare window with the 5050 rows %d kB\n", v, b, t, r
  printf "velmora / bare window with one line of text: %.2fx (aim 1.25x: %s); / empty bare window: %.2fx; / with the 5050 rows: %.2fx\n",
         v / t, v / t <= 1.25 ? "met" : "MISSED", v / b, v / r
}'

echo; echo "== The clan archive: 120 seasons of 101 players, everything computed against only reading the files; the site; growth"
"$bin/velmora_archive_bench" "${gbench[@]}"

echo; echo "== The archive window, offscreen: every view after one season file is saved"
"$bin/velmora_archive_window_bench"

echo; echo "== Resident memory with the archive window open on 120 seasons, every page shown (median of $memory_runs)"
archive="$work/archive"
mkdir -p "$archive"
"$bin/velmora_write_archive" "$archive" 120
echo "stages of one run:"
"$bin/velmora_archive_memory" "$archive" >/dev/null
: >"$work/archive-rss"
for _ in $(seq "$memory_runs"); do
  "$bin/velmora_archive_memory" "$archive" 2>/dev/null >>"$work/archive-rss"
done
main_rss=$(cut -d' ' -f1 "$work/archive-rss" | median)
archive_rss=$(cut -d' ' -f2 "$work/archive-rss" | median)
season_bytes=$(head -n1 "$work/archive-rss" | cut -d' ' -f3)
awk -v m="$main_rss" -v a="$archive_rss" -v b="$season_bytes" 'BEGIN {
  limit = m + 3 * b / 1024
  printf "VmRSS: the main window %d kB; with the archive window open %d kB; the season files %.1f MB\n", m, a, b / 1048576
  printf "with the archive / (main window + 3x the files): %d kB of %d kB, %.2fx (aim at most 1x: %s); the archive added %.2fx the files'"'"' bytes\n",
         a, limit, a / limit, a <= limit ? "met" : "MISSED", (a - m) * 1024 / b
}'
