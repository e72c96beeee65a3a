#!/usr/bin/env bash
# Builds the program (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# What the build and the program need, no more: lrelease (qt6-l10n-tools) compiles the English
# translation; GLPK decides the forecast's places; libical writes the rounds' calendar; Qt's own
# Russian (qt6-translations-l10n) and a Cyrillic font for the PDF export are for the running
# program. The test tools (qt6-tools-dev and the rest) are scripts/test.sh's.
scripts/deps.sh cmake g++ make qt6-base-dev qt6-l10n-tools qt6-translations-l10n libglpk-dev libical-dev fonts-dejavu-core
echo "run: configuring build/release"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF >/dev/null
echo "run: building"
cmake --build build/release --parallel "$(nproc)"
echo "run: starting build/release/ui/velmora"
exec build/release/ui/velmora "$@"
