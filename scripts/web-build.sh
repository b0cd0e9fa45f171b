#!/usr/bin/env bash
# Builds the web version into build/web (index.html, .js, .wasm, .data) and the bundled endpoint server
# that serves it, installing what is missing first. Prints nothing but build output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
prefix=$(bash scripts/web-deps.sh | tail -1)
# Debian's emscripten finds its JavaScript parser (acorn) there.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKEW_WEB_PREFIX="$prefix" \
  -DSKEW_UNITY_BUILD=ON >/dev/null
cmake --build build/web
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKEW_BENCH=OFF >/dev/null
cmake --build build/release --target skewpoise-boot-endpoint
