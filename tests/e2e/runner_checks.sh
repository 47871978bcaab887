#!/usr/bin/env bash
# The scenario runner itself: a failed expectation, a bad script and a bad flag are told
# apart by the exit status, so a scenario test can fail.
set -u
sim="$1"
fails=0
check() {  # check WANT_STATUS WANT_TEXT SCRIPT [FLAGS...]
    local want="$1" text="$2" script="$3"
    shift 3
    local out status
    out=$(printf '%s\n' "$script" | "$sim" --allow-missing "$@" - 2>&1)
    status=$?
    if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL: status $status (want $want), looked for \"$text\" in:"
        echo "$out" | grep -v '^missing' | tail -5
        fails=$((fails + 1))
    fi
}
check 0 '"ok":true' $'set isIntro bool true\nstart\nwait 2.6\nexpect scene GameScene\nexpect store GlobalGem 10'
check 1 'GlobalGem is 10, expected 11' $'set isIntro bool true\nstart\nwait 2.6\nexpect store GlobalGem 11'
check 1 'the running scene is LogoScene, not GameScene' $'start\nexpect scene GameScene\nexpect absent isIntro'
check 1 '"tap" comes after "start"' $'tap 1 2'
check 2 'line 2: unknown step "jmup"' $'start\njmup 5'
check 2 'is not a number' $'start\nwait soon'
check 2 'a wait is at most' $'start\nwait 1e9'
check 2 'is not a finite number' $'start\nwait inf'
check 2 'a number of frames is a whole number' $'start\nframes 99999999999'
check 2 'no such date and time "2026-02-30 10:00"' $'clock 2026-02-30 10:00\nstart'
check 2 'unknown option' 'start' --frobnicate
exit $((fails > 0))
