#!/usr/bin/env bash
# The service under load on loopback: 1,000 players, 10,000 requests mixing saves,
# downloads, boards and accounts, on the store named by $1 ("sqlite", or "postgresql"
# inside with-postgres.sh). Prints throughput and latencies; fails on any error or a
# save not kept.
set -u
store=$1 server=$2 load=$3 out=${4:-}
dir=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
where="sqlite:$dir/service.sqlite"
[ "$store" = postgresql ] && where=$QRN_TEST_POSTGRES
for _ in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 40000))
  "$server" --database "$where" --listen "127.0.0.1:$port" --rate 100000 --burst 100000 2>"$dir/server.log" &
  pid=$!
  for _ in $(seq 200); do
    curl -sf "http://127.0.0.1:$port/v1/health" >/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  curl -sf "http://127.0.0.1:$port/v1/health" >/dev/null && break
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""
done
[ -n "$pid" ] || { echo "FAIL: the server did not start: $(tail -2 "$dir/server.log")"; exit 1; }
"$load" --url "http://127.0.0.1:$port" --players 1000 --requests 10000 --threads 16 --json "$dir/report.json"
status=$?
[ -n "$out" ] && cp "$dir/report.json" "$out"
[ $status -eq 0 ] || { echo "FAIL: errors under load ($store)"; tail -5 "$dir/server.log"; exit 1; }
echo "load test on $store: passed"
