#!/usr/bin/env bash
# One writer per user folder: two `analyze` of one user from two processes at
# once end as the two runs one after the other (in either order), readers
# during the runs never fail, and a writer that cannot get its turn says why.
set -uo pipefail
cli=$1
gen=$2
source "$(dirname "$0")/check.sh"

"$gen" --games 100 --seed 20 --out "$work/base.txt"
"$gen" --games 600 --seed 21 --out "$work/a.txt"
"$gen" --games 600 --seed 22 --out "$work/b.txt"

# A home with the user "demo" holding the base log's games. The game rows
# carry the user's name, so every home uses the same one.
new_home() {
  "$cli" --home "$1" users create demo
  "$cli" --home "$1" analyze --user demo --log "$work/base.txt" >/dev/null
}
analyze() { "$cli" --home "$1" analyze --user demo --log "$2"; }
export_csv() { "$cli" --home "$1" export-csv --user demo --out "$2"; }

# The two orders one after the other.
for order in "a b" "b a"; do
  home="$work/seq-${order/ /}"
  new_home "$home"
  for log in $order; do analyze "$home" "$work/$log.txt" >/dev/null; done
  export_csv "$home" "$home.csv"
done

for trial in 1 2 3; do
  home="$work/both-$trial"
  new_home "$home"
  analyze "$home" "$work/a.txt" >"$home.a.out" 2>&1 &
  first=$!
  analyze "$home" "$work/b.txt" >"$home.b.out" 2>&1 &
  second=$!
  reads=0
  readFailures=0
  while kill -0 "$first" 2>/dev/null || kill -0 "$second" 2>/dev/null; do
    if ! "$cli" --home "$home" records --user demo --date-type 0 --count 0 >/dev/null 2>"$home.read.err"; then
      readFailures=$((readFailures + 1))
      cat "$home.read.err"
    fi
    reads=$((reads + 1))
  done
  wait "$first"
  check "trial $trial: the first run succeeds" 0 $?
  wait "$second"
  check "trial $trial: the second run succeeds" 0 $?
  check "trial $trial: no read failed (of $reads)" 0 "$readFailures"
  export_csv "$home" "$home.csv"
  if diff -r -q "$home.csv" "$work/seq-ab.csv" >/dev/null; then
    :
  elif diff -r -q "$home.csv" "$work/seq-ba.csv" >/dev/null; then
    :
  else
    check "trial $trial: the database equals the two runs one after the other" "equal" "different"
    diff -r -q "$home.csv" "$work/seq-ab.csv"
  fi
done

# A writer that holds the user: the next one waits, tells why and gives up
# after the time-out, changing nothing; readers go on.
home="$work/held"
new_home "$home"
export_csv "$home" "$home.before.csv"
exec 9>"$home/demo/MJ_Writer.lock"
flock -x 9
KOBUTO_LOCK_TIMEOUT_MS=300 "$cli" --home "$home" analyze --user demo --log "$work/a.txt" \
  >/dev/null 2>"$home.err"
check "a run while another holds the user fails" 1 $?
grep -q 'another analysis of this user is running…' "$home.err"
check "it says why" 0 $?
"$cli" --home "$home" records --user demo --date-type 0 --count 0 >/dev/null
check "reading goes on meanwhile" 0 $?
KOBUTO_LOCK_TIMEOUT_MS=300 "$cli" --home "$home" export-csv --user demo --out "$home.during.csv" \
  2>/dev/null
check "an export waits for the run too" 1 $?
exec 9>&-
export_csv "$home" "$home.after.csv"
diff -r -q "$home.before.csv" "$home.after.csv" >/dev/null
check "the refused run changed nothing" 0 $?

finish
