#!/usr/bin/env bash
# The game in a web browser: installs what is missing, builds the web version and serves it, together
# with the boot endpoint it asks, on 127.0.0.1 (port 8642, or the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8642}"
bash scripts/web-build.sh
echo
echo "The game is served at http://127.0.0.1:$port/ (Ctrl+C stops the server)."
exec build/release/skewpoise-boot-endpoint --port "$port" --serve build/web
