#!/usr/bin/env bash
# The browser test of the web version: builds it, then plays it in Debian's headless Chromium.
# SKEW_WEB_TEST=0 switches it off.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "${SKEW_WEB_TEST:-1}" = 0 ]; then
  echo "browser test SKIPPED: the web build is switched off (SKEW_WEB_TEST=0)"
  exit 0
fi
bash scripts/web-build.sh
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
for package in chromium nodejs npm; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" && ! command -v "$package" >/dev/null; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "$package"
  fi
done
cd tests/web
# Playwright's own browser download is never used: the test drives Debian's Chromium.
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node browser-test.js ../../build/web ../../build/release/skewpoise-boot-endpoint
