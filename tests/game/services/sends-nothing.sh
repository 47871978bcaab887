#!/usr/bin/env bash
# With online play off, or on but not agreed to, the game opens no internet socket: the
# game (headless, through sim) plays, goes to the background, comes back and quits under
# strace. The same run with online play agreed to must be seen connecting, or the trace
# proves nothing.
set -u
sim=$1
command -v strace >/dev/null || { echo "SKIP: no strace"; exit 77; }
dir=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$dir"' EXIT
cat >"$dir/play.scn" <<'SCN'
set isIntro bool true
start
wait 3
tap 375 900
wait 70
background
foreground
wait 5
quit
SCN
run() {  # $1: the case's folder; the trace of its internet sockets and connections
  mkdir -p "$dir/$1"
  strace -f -qq -e trace=socket,connect -o "$dir/$1.trace" \
    "$sim" --allow-missing --save "$dir/$1/save.sqlite" "$dir/play.scn" >"$dir/$1.out" 2>&1
  grep -E "AF_INET6?[,}]" "$dir/$1.trace" | grep -v "^[0-9]* socket(AF_UNIX" || true
}
fail=0
# Off: never switched on.
seen=$(run off)
[ -z "$seen" ] || { echo "FAIL: sent with online play off:"; echo "$seen"; fail=1; }
# On with a service named, but the player has not agreed yet.
mkdir -p "$dir/asked"
printf 'enabled=1\nconsented=0\nurl=http://127.0.0.1:9\n' >"$dir/asked/save.sqlite.online"
seen=$(run asked)
[ -z "$seen" ] || { echo "FAIL: sent before the player agreed:"; echo "$seen"; fail=1; }
# Agreed: the same run must connect (to a port where nothing listens).
mkdir -p "$dir/agreed"
printf 'enabled=1\nconsented=1\nurl=http://127.0.0.1:9\n' >"$dir/agreed/save.sqlite.online"
seen=$(run agreed)
echo "$seen" | grep -q "htons(9)" || {
  echo "FAIL: the trace saw no connection even with online play agreed to"
  tail -5 "$dir/agreed.out"
  fail=1
}
[ $fail -eq 0 ] && echo "nothing sent while online play is off or not agreed to: passed"
exit $fail
