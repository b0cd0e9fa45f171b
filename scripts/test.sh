#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then runs them again built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j "$jobs"
# Window tests need a display: a private virtual one.
xvfb-run -a -s "-screen 0 1280x800x24" ctest --test-dir build/test --output-on-failure -j "$jobs"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSKEW_SANITIZE=ON -DSKEW_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
# Dummy drivers: under a real X server the sanitizer reports leaks inside Mesa and D-Bus.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# The web version played in a headless browser (SKEW_WEB_TEST=0 skips it).
bash tests/web/run.sh
