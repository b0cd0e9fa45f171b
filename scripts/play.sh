#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game in a window, through its boot
# gate: the bundled boot endpoint runs on 127.0.0.1 while the game does, unless one already runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKEW_BENCH=OFF >/dev/null
cmake --build build/release --target skewpoise skewpoise-boot-endpoint
exec build/release/skewpoise-launch "$@"
