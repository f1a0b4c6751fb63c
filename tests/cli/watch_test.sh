#!/usr/bin/env bash
# kobuto-cli watch: brings in what the log holds at start, then each game the
# client appends, once the game is whole (written here in pieces, slower than
# the settling time); its JSON objects parse and hold the figures `records`
# prints; Ctrl-C ends it cleanly.
set -uo pipefail
cli=$1
gen=$2
source "$(dirname "$0")/check.sh"
k() { "$cli" --home "$work/home" "$@"; }

"$gen" --games 4 --seed 31 --out "$work/all.txt"
# The first three games, and the fourth cut in three pieces.
/usr/bin/python3 - "$work" <<'PY'
import re, sys
work = sys.argv[1]
data = open(work + "/all.txt", "rb").read()
starts = [m.start() for m in re.finditer(rb"^=====", data, re.M)]
open(work + "/mjscore.txt", "wb").write(data[:starts[3]])
game = data[starts[3]:]
# The first piece ends with a whole line, the second inside the end line.
cuts = [0, game.find(b"\r\n", len(game) // 3) + 2, game.rfind(b"\n-----") + 8, len(game)]
for i in range(3):
    open(work + "/piece%d" % i, "wb").write(game[cuts[i]:cuts[i + 1]])
PY

k users create demo >/dev/null
k select-key --user demo --date-type 0 --count 0 >/dev/null

# Ctrl-C to the watcher; its exit status, or 99 when it did not end within ten seconds.
interrupt() {
  kill -INT "$1"
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }
    sleep 0.1
  done
  kill -KILL "$1"
  return 99
}

# Waits up to 30 seconds until FILE has N lines.
wait_lines() {
  for _ in $(seq 300); do
    [ "$(wc -l <"$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# Started directly, not through k, so that the signal below reaches it.
"$cli" --home "$work/home" watch --user demo --log "$work/mjscore.txt" --format json --settle 500 \
  >"$work/out" 2>"$work/err" &
watcher=$!
wait_lines "$work/out" 1 || fail "the games the log held at start are brought in"

for piece in 0 1; do
  cat "$work/piece$piece" >>"$work/mjscore.txt"
  sleep 1.5  # three times the settling time: the log has settled mid-game
  check "no run while the game is being written (piece $piece)" 1 "$(wc -l <"$work/out")"
done
cat "$work/piece2" >>"$work/mjscore.txt"
wait_lines "$work/out" 2 || fail "the whole game is brought in"
sleep 1.5
check "one run for the game" 2 "$(wc -l <"$work/out")"

interrupt "$watcher"
check "Ctrl-C ends watch with status 0" 0 $?
contains "watch says it stopped" "stopped following" "$(cat "$work/err")"
check "nothing is reported as damaged" 0 "$(grep -c '^line ' "$work/err")"

k records --user demo >"$work/records.tsv"
/usr/bin/python3 - "$work" <<'PY' || failures=$((failures + 1))
import json, sys
work = sys.argv[1]
runs = [json.loads(line) for line in open(work + "/out", encoding="utf-8")]
rows = [line.rstrip("\n").split("\t") for line in open(work + "/records.tsv", encoding="utf-8")]
records = [dict(zip(rows[0], row)) for row in rows[1:]]
problems = []
if [(r["new"], r["damaged"]) for r in runs] != [(3, 0), (1, 0)]:
    problems.append("runs (new, damaged): %s" % [(r["new"], r["damaged"]) for r in runs])
if runs[-1]["records"] != records:
    problems.append("the last run's records differ from `records`")
if not records or not runs[0]["records"] or runs[0]["records"] == records:
    problems.append("the first run's figures are those before the fourth game")
for p in problems:
    print("FAILED:", p)
sys.exit(1 if problems else 0)
PY

# The line format: time, new games, damaged games; nothing new on a second start.
"$cli" --home "$work/home" watch --user demo --log "$work/mjscore.txt" --settle 200 >"$work/out2" 2>/dev/null &
watcher=$!
wait_lines "$work/out2" 1 || fail "the line format prints a line per run"
interrupt "$watcher"
check "the line format ends cleanly too" 0 $?
line=$(cat "$work/out2")
if ! [[ "$line" =~ ^[0-9]{4}/[0-9]{2}/[0-9]{2}\ [0-9]{2}:[0-9]{2}:[0-9]{2}\ new:\ 0,\ damaged:\ 0$ ]]; then
  fail "the line says the time, no new game and no damaged one: $line"
fi
finish
