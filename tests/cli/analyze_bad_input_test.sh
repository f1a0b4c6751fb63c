#!/usr/bin/env bash
# kobuto-cli analyze on what is not a score log: refused at once with a
# message and status 1, the stored log path (LogPath in MJ_User.dat) kept.
# An empty file is an empty log.
set -uo pipefail
cli=$1
data=$2
source "$(dirname "$0")/check.sh"
home=$work
stored_log() { tr -d '\r' < "$home/demo/MJ_User.dat" | sed -n 's/^LogPath=//p'; }

"$cli" --home "$home" users create demo
good="$data/score_logs/one_four_player_game.txt"
"$cli" --home "$home" analyze --user demo --log "$good" >/dev/null
check "a good log is stored" "$good" "$(stored_log)"

inputs=$home/inputs
mkdir "$inputs" "$inputs/folder"
cp "$cli" "$inputs/program"
head -c 65536 /dev/urandom > "$inputs/random.bin"
printf 'no game here\r\n' > "$inputs/notes.txt"
mkfifo "$inputs/fifo"
: > "$inputs/empty.txt"

# input | status | a part of the message
while IFS='|' read -r input status message; do
  # A hang would be a failure too: the time-out ends it.
  timeout 30 "$cli" --home "$home" analyze --user demo --log "$input" >"$home/out" 2>"$home/err"
  check "$input: status" "$status" "$?"
  if [ -n "$message" ]; then
    check "$input: message" "1" "$(grep -c -F -- "$message: $input" "$home/err")"
    check "$input: stored log path kept" "$good" "$(stored_log)"
  fi
done <<EOF_CASES
$inputs/program|1|(not a score log)
$inputs/random.bin|1|(not a score log)
$inputs/notes.txt|1|(not a score log)
$inputs/folder|1|(a folder, not a score log)
$inputs/fifo|1|(a special file, not a score log)
/dev/zero|1|(a special file, not a score log)
EOF_CASES

"$cli" --home "$home" analyze --user demo --log "$inputs/empty.txt" >"$home/out" 2>"$home/err"
check "an empty file: status" 0 $?
check "an empty file: no game" "games read: 0, new: 0, already known: 0, damaged: 0" "$(cat "$home/out")"
check "an empty file is stored as the log" "$inputs/empty.txt" "$(stored_log)"

finish
