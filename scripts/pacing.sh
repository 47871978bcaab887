#!/usr/bin/env bash
# How the game paces: the player bot plays a whole month from a first start, headless and
# deterministic, and its report is drawn as charts.
#
#   bash scripts/pacing.sh                      # the default player, 30 days, seed 1
#   bash scripts/pacing.sh casual 240           # another profile, for 240 hours
#   bash scripts/pacing.sh default 720 --seed 7 --taps 6 --sessions 08:00+30,20:00+60
#
# Writes build/pacing/PROFILE/: report.json (the bot's run), summary.json (milestones,
# retirements, where the time went, the ending extrapolated when the run did not reach
# it), pacing.png (four charts on one sheet) and one PNG per chart.
set -euo pipefail
cd "$(dirname "$0")/.."
profile=${1:-default}
hours=${2:-720}
shift $(($# < 2 ? $# : 2))
bash scripts/install-deps.sh
if ! /usr/bin/python3 -c "import matplotlib" 2>/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends python3-matplotlib
fi
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target sim
out=build/pacing/$profile
mkdir -p "$out"
start=$(date +%s.%N)
build/dev/tools/sim/sim --bot "$profile" "$hours" --report "$out/report.json" "$@" >"$out/run.json" 2>"$out/run.log"
echo "pacing: $hours simulated hours in $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s"
/usr/bin/python3 tools/pacing/charts.py "$out/report.json" "$out" >/dev/null
echo "pacing: $out/pacing.png, $out/summary.json"
