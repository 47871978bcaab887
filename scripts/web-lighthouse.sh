#!/usr/bin/env bash
# Lighthouse (the version pinned in package.json) on the served page, in Debian's
# chromium, headless, on its emulated phone with its simulated slow network and processor;
# three runs, the median's report kept in build/web/lighthouse/ (report.report.html and
# .json) with every run's scores in scores.json. Fails when best practices or accessibility
# score under 90, or performance under 50; performance under 90 is reported.
# Run after scripts/web-build.sh (scripts/web-test.sh runs both).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/web/lighthouse
runs=${QRN_LIGHTHOUSE_RUNS:-3}
rm -rf "$out"
mkdir -p "$out"
log=$(mktemp)
node web/serve.js build/web/site 127.0.0.1 0 >"$log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "^QRN: " "$log" && break; sleep 0.1; done
url=$(sed -n 's/^QRN: //p' "$log" | head -1)
[ -n "$url" ] || { echo "web-lighthouse: the server did not start" >&2; exit 1; }
start=$(date +%s)
for i in $(seq "$runs"); do
  CHROME_PATH=/usr/bin/chromium node_modules/.bin/lighthouse "$url${QRN_LIGHTHOUSE_QUERY:-}" --quiet \
    --chrome-flags="--headless=new --no-sandbox" \
    --only-categories=performance,accessibility,best-practices \
    --output=json --output=html --output-path="$out/run$i"
done
node - "$PWD/$out" "$runs" "$(($(date +%s) - start))" <<'JS'
const fs = require("fs");
const [dir, runs, seconds] = process.argv.slice(2);
const reports = [];
for (let i = 1; i <= Number(runs); i++) reports.push({ i, r: JSON.parse(fs.readFileSync(`${dir}/run${i}.report.json`)) });
const score = (r, k) => Math.round(r.categories[k].score * 100);
const figures = ({ i, r }) => ({
  run: i, performance: score(r, "performance"), accessibility: score(r, "accessibility"),
  bestPractices: score(r, "best-practices"),
  ...Object.fromEntries(["first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
    "speed-index", "cumulative-layout-shift"].map(id => [id, r.audits[id].displayValue])) });
const all = reports.map(figures);
const byPerf = [...reports].sort((a, b) => score(a.r, "performance") - score(b.r, "performance"));
const median = byPerf[Math.floor(byPerf.length / 2)];
for (const ext of ["html", "json"]) fs.copyFileSync(`${dir}/run${median.i}.report.${ext}`, `${dir}/report.report.${ext}`);
const m = figures(median);
fs.writeFileSync(`${dir}/scores.json`, JSON.stringify({ median: m, runs: all, seconds: Number(seconds) }, null, 2) + "\n");
for (const f of all) console.log("lighthouse: " + JSON.stringify(f));
const short = Object.values(median.r.categories).flatMap(c => c.auditRefs).map(x => median.r.audits[x.id])
  .filter(x => x.score !== null && x.score < 1 && !["informative", "manual", "notApplicable"].includes(x.scoreDisplayMode))
  .map(x => x.id);
console.log(`lighthouse: median performance ${m.performance}, accessibility ${m.accessibility}, ` +
            `best practices ${m.bestPractices} (${seconds} s for ${runs} runs); short of full marks: ${short.join(", ")}`);
if (m.performance < 90) console.log("lighthouse: performance under 90 on this machine");
if (m.bestPractices < 90 || m.accessibility < 90 || m.performance < 50) {
  console.log("FAIL  lighthouse: best practices or accessibility under 90, or performance under 50");
  process.exit(1);
}
JS
