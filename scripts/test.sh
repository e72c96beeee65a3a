#!/usr/bin/env bash
# Builds and runs every test, in stages, and stops at the first failure (non-zero exit):
#   1. deps      the Debian packages the stages need (scripts/deps.sh)
#      format    every tracked C++ file as .clang-format has it (clang-format --dry-run)
#   2. build     RelWithDebInfo build with GCC in build/test, benchmarks compiled too, and the whole
#                CTest suite: core, UI (offscreen) and the real-window smoke test (label "window")
#      tidy      clang-tidy with .clang-tidy's checks over the program's own sources (league/,
#                files/, app/, ui/), from build/test's compile commands less its precompiled
#                headers; any finding fails it. It needs only build/test's compile commands and
#                generated files, so after the build it runs in the background at idle priority
#                (chrt --idle), taking only the CPU the tests leave, while the build's suite, the
#                asan build and its suite run; its findings are reported before the fuzz stage
#                (which it must not slow, the fuzzers running for a fixed time)
#   3. asan      the same suite built with clang's AddressSanitizer and UndefinedBehaviorSanitizer
#                in build/asan (Debug); any finding fails it
#   4. fuzz      clang libFuzzer targets in build/fuzz, each run for FUZZ_SECONDS (default 60) from
#                a copy of its seed corpus, all at once (wall time: on two cores each target gets
#                about 2/5 of a core); a crash, leak, sanitizer report or an input slower than one
#                second fails it
#   5. package   cmake --install into a staging folder, a .deb from CPack, its contents and
#                dependencies checked, and the packaged program started on the offscreen platform
# STAGES="build fuzz" runs only the stages named (deps always runs).
# Every build here is made with Ninja, linked with lld, with line tables only (-g1: the file and
# line of each frame in a sanitizer's or a crash's stack, not the variables) and precompiled
# headers (cmake/precompiled_headers.cmake). Each stage's line says the CPU seconds spent so far.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
stages=${STAGES:-format build tidy asan fuzz package}
started=$SECONDS

# The CPU seconds (user + system) of the finished child processes, read from the shell's own times
# (never in a subshell, which starts from zero): what the stages so far cost.
times_file=$(mktemp)
# clang-tidy's process group while it runs in the background (the tidy stage); an early exit ends
# it with the script.
tidy_pid=""
stop_tidy() {
  if [ -n "$tidy_pid" ]; then
    kill -- -"$tidy_pid" 2>/dev/null || true
  fi
}
trap 'stop_tidy; rm -f "$times_file"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
stage() {
  times >"$times_file"
  printf '\n=== test: %s (at %d s, %s CPU s)\n' "$*" $((SECONDS - started)) "$(awk 'NR == 2 {
    t = 0; for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] } printf "%d", t }' "$times_file")"
}
run() { echo "+ $*" >&2; "$@"; }
wanted() { [[ " $stages " == *" $1 "* ]]; }
passed=0
# Adds the tests of a passing ctest run ("100% tests passed, 0 tests failed out of N") to the total.
count_passed() {
  local n
  n=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$1")
  passed=$((passed + ${n:-0}))
}

stage "deps"
# scripts/run.sh's packages, then what only the tests need: qt6-tools-dev for lupdate's CMake
# package (the translations test and update_translations), and the tools of each stage (Ninja and
# lld for every build here).
scripts/deps.sh cmake g++ make qt6-base-dev qt6-l10n-tools qt6-translations-l10n libglpk-dev libical-dev fonts-dejavu-core \
  qt6-tools-dev \
  ninja-build lld libbenchmark-dev clang libclang-rt-14-dev \
  python3 python3-html5lib python3-jsonschema python3-icalendar poppler-utils qpdf cmark-gfm libparse-bbcode-perl shared-mime-info xdg-utils libfile-mimeinfo-perl \
  xvfb openbox xdotool x11-utils imagemagick chromium \
  dpkg-dev file desktop-file-utils clang-format clang-tidy

if wanted format; then
  stage "format: clang-format --dry-run over the tracked C++ files"
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
  echo "format: every file as .clang-format has it"
fi

# The benchmarks build whenever bench/ has its build file.
bench=OFF
[ -f bench/CMakeLists.txt ] && bench=ON

# Configures a build folder: Ninja, lld, the compiler given. A folder an earlier run configured
# with another generator or compiler is made afresh, as CMake cannot switch either in place.
configure() {
  local dir=$1 compiler=$2
  shift 2
  local made="generator Ninja, compiler $compiler"
  if [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$dir/velmora-configured" 2>/dev/null)" != "$made" ]; then
    echo "test: $dir was configured otherwise; configuring it afresh ($made)"
    rm -rf "$dir"
  fi
  run cmake -G Ninja -S . -B "$dir" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
    "$@" >/dev/null
  echo "$made" >"$dir/velmora-configured"
}
# build/test: GCC, as scripts/run.sh builds the program, with the compile commands clang-tidy reads.
configure_test() {
  configure build/test g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DVELMORA_BENCH=$bench -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
}

# clang-tidy reads build/test's compile commands less the precompiled header GCC made there (clang
# cannot read it): each source with its own includes alone, so that one which forgot an include
# fails here although the builds compile it.
start_tidy() {
  mkdir -p build/test/tidy
  python3 - build/test/compile_commands.json build/test/tidy/compile_commands.json <<'PY'
import json, shlex, sys

entries = json.load(open(sys.argv[1]))
for entry in entries:
    args = entry.pop("arguments", None) or shlex.split(entry.pop("command"))
    kept = []
    while args:
        arg = args.pop(0)
        if arg == "-include" and args and args[0].endswith("/cmake_pch.hxx"):
            args.pop(0)
        elif arg != "-Winvalid-pch":
            kept.append(arg)
    entry["arguments"] = kept
json.dump(entries, open(sys.argv[2], "w"), indent=1)
PY
  # Idle priority: the tests and builds running meanwhile always come first.
  local idle=(chrt --idle 0)
  "${idle[@]}" true 2>/dev/null || idle=(nice -n 19)
  echo "+ ${idle[*]} run-clang-tidy -p build/test/tidy -quiet -j $jobs $root/(league|files|app|ui)/ >build/test/tidy.log (in the background)" >&2
  # A process group of its own (job control, only while it starts), ended as one by stop_tidy; the
  # same session, as the scheduler shares the CPU between sessions first and idle priority counts
  # only within one.
  set -m
  "${idle[@]}" run-clang-tidy -p build/test/tidy -quiet -j "$jobs" "$root/(league|files|app|ui)/" \
    </dev/null >build/test/tidy.log 2>&1 &
  tidy_pid=$!
  set +m
  tidy_started=$((SECONDS - started))
}
finish_tidy() {
  local status=0
  wait "$tidy_pid" || status=$?
  tidy_pid=""
  if [ "$status" -ne 0 ]; then
    sed 's/\x1b\[[0-9;]*m//g' build/test/tidy.log | grep -E '(warning|error):' | sort -u
    echo "tidy: findings above (exit $status; build/test/tidy.log)" >&2
    exit 1
  fi
  echo "tidy: no findings"
}
if wanted build; then
  stage "build: RelWithDebInfo with GCC in build/test (benchmarks $bench)"
  configure_test
  run cmake --build build/test --parallel "$jobs"
fi

if wanted tidy; then
  stage "tidy: clang-tidy over league/, files/, app/ and ui/, in the background at idle priority"
  # The compile commands and the generated files of a configured and built build/test.
  [ -f build/test/compile_commands.json ] && [ -x build/test/ui/velmora ] || {
    configure_test
    run cmake --build build/test --parallel "$jobs"
  }
  start_tidy
fi

if wanted build; then
  stage "build: ctest (core, ui, window)"
  run ctest --test-dir build/test --output-on-failure --parallel "$jobs" --timeout 600 | tee build/test/ctest.log
  count_passed build/test/ctest.log
fi

if wanted asan; then
  stage "asan: AddressSanitizer and UndefinedBehaviorSanitizer build with clang in build/asan"
  # Clang: it compiles this unoptimised, instrumented build in under half GCC's time.
  configure build/asan clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVELMORA_SANITIZE=ON \
    -DVELMORA_BENCH=OFF
  run cmake --build build/asan --parallel "$jobs"
  stage "asan: ctest (core, ui, window)"
  # Leaks are suppressed only inside system libraries (scripts/lsan.supp), never in our code.
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  echo "ASAN_OPTIONS=$ASAN_OPTIONS"
  echo "UBSAN_OPTIONS=$UBSAN_OPTIONS"
  echo "LSAN_OPTIONS=$LSAN_OPTIONS"
  run ctest --test-dir build/asan --output-on-failure --parallel "$jobs" --timeout 900 | tee build/asan/ctest.log
  count_passed build/asan/ctest.log
  unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
fi

if [ -n "$tidy_pid" ]; then
  stage "tidy: the findings of clang-tidy (started at $tidy_started s)"
  finish_tidy
fi

if wanted fuzz; then
  stage "fuzz: libFuzzer targets with clang in build/fuzz"
  configure build/fuzz clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DVELMORA_FUZZ=ON -DVELMORA_UI=OFF -DVELMORA_TESTS=OFF
  run cmake --build build/fuzz --parallel "$jobs"
  stage "fuzz: each target for $fuzz_seconds s"
  targets=(league_file roster exports recovery_note archive)
  pids=()
  for target in "${targets[@]}"; do
    dir=build/fuzz/run/$target
    rm -rf "$dir"
    mkdir -p "$dir"
    cp -r "fuzz/corpus/$target" "$dir/corpus"
    echo "+ build/fuzz/fuzz/fuzz_$target $dir/corpus -max_total_time=$fuzz_seconds -timeout=1 -rss_limit_mb=2048"
    # All run at once: the fuzzers are single-threaded.
    build/fuzz/fuzz/fuzz_$target "$dir/corpus" -max_total_time="$fuzz_seconds" -timeout=1 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/" >"$dir/log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for i in "${!targets[@]}"; do
    target=${targets[$i]}
    dir=build/fuzz/run/$target
    status=0
    wait "${pids[$i]}" || status=$?
    grep -E '^(#[0-9]+[[:space:]]+DONE|Done [0-9]+ runs|stat::(number_of_executed_units|average_exec_per_sec|slowest_unit_time_sec|peak_rss_mb))' \
      "$dir/log" | sed "s/^/fuzz_$target: /" || true
    if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|^SUMMARY: ' "$dir/log"; then
      echo "fuzz_$target: FAILED (exit $status); the input that failed is in $dir/, the log ends:"
      tail -n 60 "$dir/log"
      failed=1
    else
      echo "fuzz_$target: no finding"
      passed=$((passed + 1))
    fi
  done
  [ "$failed" -eq 0 ] || exit 1
fi

if wanted package; then
  stage "package: install, .deb, packaged program"
  [ -x build/test/ui/velmora ] || {
    configure_test
    run cmake --build build/test --parallel "$jobs"
  }
  staging=build/test/staging
  rm -rf "$staging"
  run cmake --install build/test --prefix "$root/$staging" >/dev/null
  # Every file the package must carry, as installed under the prefix.
  packaged=(bin/velmora share/applications/velmora.desktop share/mime/packages/velmora.xml
    share/icons/hicolor/scalable/apps/velmora.svg)
  for size in 16 32 48 64 128 256; do
    packaged+=("share/icons/hicolor/${size}x${size}/apps/velmora.png")
  done
  for file in "${packaged[@]}"; do
    [ -f "$staging/$file" ] || { echo "package: cmake --install did not put $file"; exit 1; }
    echo "package: installed $file"
  done
  for size in 16 32 48 64 128 256; do
    icon=$staging/share/icons/hicolor/${size}x${size}/apps/velmora.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || {
      echo "package: $icon is not a $size x $size PNG: $(file -b "$icon")"; exit 1; }
  done
  run desktop-file-validate "$staging/share/applications/velmora.desktop"
  # The file manager's view: the installed MIME type names .vlm files, with its Russian comment.
  data_dirs="$root/$staging/share:/usr/share"
  XDG_DATA_DIRS=$data_dirs run update-mime-database "$staging/share/mime"
  sample=build/test/staging-sample.vlm
  printf 'Wolves\r\n' >"$sample"
  filetype=$(XDG_DATA_DIRS=$data_dirs XDG_DATA_HOME=/nonexistent xdg-mime query filetype "$sample")
  echo "package: xdg-mime query filetype $sample: $filetype"
  [ "$filetype" = application/x-velmora-league ] || { echo "package: .vlm is not application/x-velmora-league"; exit 1; }
  grep -q '<comment xml:lang="ru">' "$staging/share/mime/application/x-velmora-league.xml" || {
    echo "package: the MIME type has no Russian comment"; exit 1; }
  # Installing the .deb updates the MIME database, menus and icon cache through the file triggers
  # of shared-mime-info, desktop-file-utils and hicolor-icon-theme on these folders.
  dpkg-query --control-show shared-mime-info triggers | grep -qx 'interest-noawait /usr/share/mime/packages' || {
    echo "package: shared-mime-info has no trigger on /usr/share/mime/packages"; exit 1; }
  rm -f build/test/velmora_*.deb
  (cd build/test && run cpack -G DEB >/dev/null)
  deb=$(ls build/test/velmora_*.deb)
  echo "package: $deb"
  dpkg-deb -c "$deb" | awk '{print "  " $6}'
  for file in "${packaged[@]}"; do
    dpkg-deb -c "$deb" | awk '{print $6}' | grep -qx "./usr/$file" || { echo "package: ./usr/$file missing in $deb"; exit 1; }
  done
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "package: Depends: $depends"
  echo "package: Recommends: $(dpkg-deb -f "$deb" Recommends)"
  [[ "$depends" == *libqt6widgets6* ]] || { echo "package: Depends lacks the Qt libraries"; exit 1; }
  # The dependencies must be satisfiable here; a simulation changes nothing.
  run apt-get install --simulate --no-install-recommends "$root/$deb" >/dev/null
  unpacked=build/test/unpacked
  rm -rf "$unpacked"
  run dpkg-deb -x "$deb" "$unpacked"
  # The packaged program must start and keep running until it is stopped.
  status=0
  QT_QPA_PLATFORM=offscreen timeout 2 "$unpacked/usr/bin/velmora" >build/test/unpacked.log 2>&1 || status=$?
  if [ "$status" -ne 124 ]; then
    echo "package: the packaged program ended by itself with status $status:"
    cat build/test/unpacked.log
    exit 1
  fi
  echo "package: the packaged program started and ran until stopped"
  passed=$((passed + 1))
fi

stage "all stages passed: $stages"
echo "test: all tests passed in $((SECONDS - started)) s (CTest tests of both builds, fuzz targets, package)"
echo "test: $passed passed, 0 failed"
