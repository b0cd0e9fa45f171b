#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with g++, then builds everything again with
# clang 14 under AddressSanitizer and UndefinedBehaviorSanitizer (with the fuzzers' coverage) and runs
# every test again, the fuzzers over their seeds for a bounded number of runs, and the soak.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
started=$SECONDS
step() { echo "test.sh: $1 ($((SECONDS - started)) s)"; }

step "g++ build"
# No debug information: it costs about 40 % of the compile time and a failing test names its line anyway.
# Unity batches: a third of the compile time again, and CI always builds from scratch.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DSKEW_UNITY_BUILD=ON -DSKEW_WERROR=ON
cmake --build build/test -j "$jobs"
step "g++ tests"
# Window tests need a display: a private virtual one.
xvfb-run -a -s "-screen 0 1280x800x24" ctest --test-dir build/test --output-on-failure -j "$jobs"

# The one clang build is also the sanitizer build and the fuzzer build.
step "clang build with the sanitizers"
# Line tables only: the sanitizers' reports still name file and line, at a fifth less compile time.
CXX=clang++-14 cmake -S . -B build/clang-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DSKEW_SANITIZE=ON -DSKEW_FUZZ=ON -DSKEW_BENCH=OFF -DSKEW_UNITY_BUILD=ON -DSKEW_WERROR=ON
cmake --build build/clang-sanitize -j "$jobs"
step "tests under the sanitizers"
# Dummy drivers: under a real X server the sanitizer reports leaks inside Mesa and D-Bus.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/clang-sanitize --output-on-failure -j "$jobs"
step "fuzzers, bounded"
bash scripts/fuzz.sh build/clang-sanitize
step "soak under the sanitizers"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy UBSAN_OPTIONS=print_stacktrace=1 \
  build/clang-sanitize/skewsoak --frames "${SKEW_SOAK_FRAMES:-60}" --seed 1

# The web version played in a headless browser (SKEW_WEB_TEST=0 skips it).
step "web version in a headless browser"
bash tests/web/run.sh
step "all passed"
