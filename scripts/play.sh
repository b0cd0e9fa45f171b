#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKEW_BENCH=OFF >/dev/null
cmake --build build/release --target skewpoise
exec build/release/skewpoise "$@"
