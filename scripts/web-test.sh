#!/usr/bin/env bash
# Builds the browser version and plays it in Debian's chromium, headless, on an emulated
# phone (web/test.js), then Lighthouse on it (scripts/web-lighthouse.sh). Screenshots and
# figures go to build/web/test/, Lighthouse's reports to build/web/lighthouse/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
# puppeteer-core drives the installed chromium and downloads no browser.
# Lighthouse runs on the same chromium. Both pinned in package-lock.json.
[ -d node_modules/puppeteer-core ] && [ -d node_modules/lighthouse ] ||
  npm ci --no-audit --no-fund --ignore-scripts --silent
rm -rf build/web/test
# The desktop build's headless runner makes a save with the whole crew, when it is built.
sim=build/dev/tools/sim/sim
[ -x "$sim" ] || sim=""
qrn=build/dev/game/qrn
[ -n "$sim" ] && [ -x "$qrn" ] || qrn=""
node web/test.js build/web/site build/web/test $sim $qrn
# Online play through a qrn-server of its own on loopback, when the desktop build has one.
server=build/dev/server/qrn-server
if [ -x "$server" ]; then node web/online-test.js build/web/site "$server" build/web/test; fi
# Lighthouse on the served page; its reports in build/web/lighthouse/.
bash scripts/web-lighthouse.sh
