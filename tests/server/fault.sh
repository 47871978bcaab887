#!/usr/bin/env bash
# Kills the service (and, on PostgreSQL, the database) in the middle of uploads, starts
# them again, and checks that every save the service acknowledged is there whole: nothing
# half-written, nothing lost. $1: "sqlite", or "postgresql" inside with-postgres.sh.
set -u
store=$1 server=$2 load=$3
dir=$(mktemp -d)
pid="" lpid=""
cleanup() { [ -n "$lpid" ] && kill "$lpid" 2>/dev/null; [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
where="sqlite:$dir/service.sqlite"
[ "$store" = postgresql ] && where=$QRN_TEST_POSTGRES
port=$((20000 + RANDOM % 40000))
start() {
  # The same port each time (the load runs on through the restarts); a slow start under
  # the sanitizers is waited for.
  for _ in 1 2 3; do
    "$server" --database "$where" --listen "127.0.0.1:$port" --rate 100000 --burst 100000 2>>"$dir/server.log" &
    pid=$!
    for _ in $(seq 200); do
      curl -sf "http://127.0.0.1:$port/v1/health" >/dev/null && return 0
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    # Taken by another program before the first start: another port (later rounds keep it).
    [ -s "$dir/acks" ] || port=$((20000 + RANDOM % 40000))
  done
  echo "FAIL: the server did not start: $(tail -2 "$dir/server.log")"
  exit 1
}
kills=0
for round in 1 2 3; do
  start
  "$load" --url "http://127.0.0.1:$port" --players 200 --requests 20000 --threads 8 \
    --ack-log "$dir/acks" --tolerate-errors >/dev/null 2>&1 &
  lpid=$!
  sleep 0.$((3 + RANDOM % 5))
  if [ "$store" = postgresql ] && [ $((round % 2)) -eq 0 ]; then
    # The database dies mid-commit; the service stays and reconnects.
    eval "$QRN_TEST_PG_CTL stop -m immediate" >/dev/null
    sleep 0.3
    eval "$QRN_TEST_PG_CTL start" >/dev/null || { echo "FAIL: PostgreSQL did not start again"; exit 1; }
  else
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    pid=""
    start
  fi
  kills=$((kills + 1))
  wait "$lpid"
  lpid=""
  kill "$pid"; wait "$pid" 2>/dev/null; pid=""
done
start
[ -s "$dir/acks" ] || { echo "FAIL: no upload was acknowledged before the kills"; exit 1; }
"$load" --url "http://127.0.0.1:$port" --verify "$dir/acks" || { echo "FAIL: a save was lost or damaged ($store)"; exit 1; }
echo "fault test on $store: $kills kills, $(wc -l <"$dir/acks") acknowledged uploads, every one kept"
