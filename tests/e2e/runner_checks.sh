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

# Fingers: two down at once on the street are two taps; a finger past the tenth is a bad script.
street=$'set isIntro bool true\nstart\nwait 2.6\ntap 375 900\nwait 0.6'
check 0 '"ok":true' "$street"$'\ndown 375 900 0\ndown 200 900 1\nup 200 900 1\nup 375 900 0\nwait 0.6\nexpect store TouchCount 2'
check 2 'a finger is a whole number from 0 to 9' $'start\ndown 1 2 10'
# Exact labels: the gold counter shows "#4" and two spaces; a quoted text keeps them, a
# bare one is the text without them, which no label shows.
taps="$street"$'\ntap 375 900\ntap 375 900\nwait 0.6'
check 0 '"ok":true' "$taps"$'\nexpect label "#4  "\nexpect label-contains "4  "\nexpect label @10'
check 1 'no label a player sees is "#4"' "$taps"$'\nexpect label #4'
check 1 'no label a player sees is "#4 "' "$taps"$'\nexpect label "#4 "'
check 2 'a quoted text needs its closing quote' $'start\nexpect label "#4'
# Only labels a player can see: a crew row scrolled below the panel's view is not, until
# the list is dragged up to it; the building's floor label lies off screen to the left.
crew=$'set isIntro bool true\nset Rob_Check bool true\nset RobUnlockIndex int 28'
for n in $(seq 1 28); do crew+=$'\n'"set Rob${n}Level int 1"; done
crew+=$'\nstart\nwait 2.6\ntap 375 1000\nwait 0.9\ntap 280 40\nwait 0.5'
check 1 'no label a player sees is "#7.00M"' "$crew"$'\nexpect label #7.00M'
check 0 '"ok":true' "$crew"$'\nexpect no-label-contains 7.00M\nexpect no-label-contains 1f\ndrag 300 150 300 600 20\nwait 0.3\nexpect label #7.00M\nexpect no-label-contains "#70 "'

# Quitting with the safe box's popup up collects the box and ends the game: no trap to report.
check 0 '"ok":true' $'set isIntro bool true\nstart\nwait 2.6\nrestart\nwait 3.5\nexpect node ui/event/minipopup3_table.png\nquit'

# The monkey: the same seed plays the same game; a broken invariant fails the run and says
# what broke.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
play=$'set isIntro bool true\nstart\nmonkey 120 8 3\ndump store'
for run in a b; do
    printf '%s\n' "$play" | "$sim" --save "$dir/$run.sqlite" - 2>/dev/null | grep '"step":"dump store"' >"$dir/$run.json"
done
if [ ! -s "$dir/a.json" ] || ! cmp -s "$dir/a.json" "$dir/b.json"; then
    echo "FAIL: one monkey seed played two games"
    fails=$((fails + 1))
fi
# A screenshot goes where the scenario says, into folders that were not there yet.
check 0 '"ok":true' $'start\nwait 1\nscreenshot '"$dir"'/new/folder/shot.png'
if [ ! -s "$dir/new/folder/shot.png" ]; then
    echo "FAIL: no screenshot in a new folder"
    fails=$((fails + 1))
fi
check 1 'the stored Gold is NaN' $'set Gold float nan\ncheck'
check 0 '"checks":30' $'start\nmonkey 30 2 5'
exit $((fails > 0))
