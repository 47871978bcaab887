#!/usr/bin/env bash
# A session in a real window, played with xdotool as the finger under a virtual X server
# and written with qrn --record, replays headless to the same saved game and the same
# labels on screen; a second replay gives the same again.
set -u
qrn="$1" sim="$2"
skip() {
    echo "SKIP: $1"
    exit 77
}
command -v Xvfb >/dev/null || skip "no X server can be started here (Xvfb is not installed)"
command -v xdotool >/dev/null || skip "xdotool is not installed"
dir=$(mktemp -d)
xpid="" gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $1"
    exit 1
}

# A display of its own, whichever number is free.
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
[ -s "$dir/display" ] || skip "no X server could be started: $(tail -1 "$dir/xvfb.log")"
export DISPLAY=":$(head -1 "$dir/display")"

# Under AddressSanitizer the desktop's libraries (D-Bus, the GL driver loaded and let go)
# leave allocations behind at exit that are not the game's: leaks are looked for in the
# replay, which runs the same game code headless.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$qrn" --save "$dir/real.sqlite" --record "$dir/session.scn" --mute 2>"$dir/qrn.log" &
gpid=$!
win=$(timeout 45 xdotool search --sync --onlyvisible --name '^QRN$' | head -1)
[ -n "$win" ] || fail "the game window did not open: $(tail -3 "$dir/qrn.log")"
eval "$(xdotool getwindowgeometry --shell "$win")"
# Window pixels from design points (750 wide, y up).
at() { awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" \
    'BEGIN { s = w / 750; printf "%d %d", x * s, h - y * s }'; }
click() { xdotool mousemove --window "$win" $(at "$1" "$2") click 1; sleep "${3:-0.3}"; }

sleep 3      # the logo, then the story rises
click 375 700 2.5   # the story goes; the game's title shows
click 375 1000 1    # the title goes
for x in 200 300 400 500 600; do click "$x" 1000 0.2; done
xdotool mousemove --window "$win" $(at 600 900) mousedown 1
for x in 500 400 300 200; do xdotool mousemove --window "$win" $(at "$x" 900); sleep 0.05; done
xdotool mouseup 1
sleep 0.5
click 60 40 1       # the hacking tab
click 620 540 0.5   # upgrade the first PC
xdotool key --window "$win" Escape
sleep 0.5
kill -TERM "$gpid"
wait "$gpid"
status=$?
gpid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(tail -3 "$dir/qrn.log")"
grep -q '^down ' "$dir/session.scn" || fail "no touch was recorded"
grep -q '^key up back' "$dir/session.scn" || fail "the back key was not recorded"
grep -q '^expect store TouchCount' "$dir/session.scn" || fail "the end of the session was not recorded"

dump() { printf 'dump store\n' | "$sim" --save "$1" - 2>/dev/null | grep '"step":"dump store"'; }
for run in 1 2; do
    "$sim" --save "$dir/replay$run.sqlite" "$dir/session.scn" >"$dir/replay$run.json" 2>&1 ||
        fail "replay $run did not reach what the session left: $(grep -o '"failures":.*' "$dir/replay$run.json" | cut -c1-600)"
    [ "$(dump "$dir/replay$run.sqlite")" = "$(dump "$dir/real.sqlite")" ] ||
        fail "replay $run's save differs from the session's: $(dump "$dir/replay$run.sqlite") against $(dump "$dir/real.sqlite")"
done
echo "replayed $(grep -c '^frame ' "$dir/session.scn") frames and $(grep -c '^down ' "$dir/session.scn") touches"
