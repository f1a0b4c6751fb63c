#!/usr/bin/env bash
# kobuto-cli players and yaku: listing, changing one entry through the
# editors' store procedure with its 20-byte cut, and an unknown ID.
set -uo pipefail
cli=$1
data=$2
source "$(dirname "$0")/check.sh"
home=$work

"$cli" --home "$home" users create demo
"$cli" --home "$home" analyze --user demo --log "$data/score_logs/one_four_player_game.txt" >/dev/null

players=$("$cli" --home "$home" players list --user demo)
check "players: header" $'ＩＤ\t順序\t表示名\tコメント\t対局数' "$(printf '%s\n' "$players" | head -1)"
check "players: four of one game" 5 "$(printf '%s\n' "$players" | wc -l)"
check "players: one game each" "1 1 1 1" "$(printf '%s\n' "$players" | tail -n +2 | cut -f5 | tr '\n' ' ' | sed 's/ $//')"
check "players: unordered" "999999" "$(printf '%s\n' "$players" | sed -n 2p | cut -f2)"
yaku=$("$cli" --home "$home" yaku list --user demo)
check "yaku: header" $'ＩＤ\t順序\t表示名\tコメント' "$(printf '%s\n' "$yaku" | head -1)"

id=$(printf '%s\n' "$players" | sed -n 3p | cut -f1)
"$cli" --home "$home" players set --user demo --id "$id" --name "あいうえおかきくけこさ" --comment "rival" --order 1
check "set succeeds" 0 $?
row=$("$cli" --home "$home" players list --user demo | awk -F'\t' -v id="$id" '$1 == id')
check "set: the name cut to 20 bytes, comment and order" \
  "$id"$'\t1\tあいうえおかきくけこ\trival\t1' "$row"
check "the record list shows the new name" 1 \
  "$("$cli" --home "$home" records --user demo --date-type 0 --count 0 | cut -f3 | grep -c '^あいうえおかきくけこ$')"

before=$(sha1sum < "$home/demo/MJ_PlayerList.wkd")
"$cli" --home "$home" players set --user demo --id 9999 --name "ghost" 2>"$home/stderr"
check "an unknown ID fails" 1 $?
check "an unknown ID is reported" 1 "$(grep -c '9999' "$home/stderr")"
check "an unknown ID changes nothing" "$before" "$(sha1sum < "$home/demo/MJ_PlayerList.wkd")"
"$cli" --home "$home" yaku set --user demo --id 0 --comment "x" 2>/dev/null
check "yaku: an unknown ID fails" 1 $?
"$cli" --home "$home" players set --user nobody --id 1 --name x 2>/dev/null
check "an unknown user fails" 1 $?

yid=$(printf '%s\n' "$yaku" | sed -n 2p | cut -f1)
"$cli" --home "$home" yaku set --user demo --id "$yid" --comment "12345678901234567890X"
check "yaku: the comment cut to 20 bytes" "12345678901234567890" \
  "$("$cli" --home "$home" yaku list --user demo | awk -F'\t' -v id="$yid" '$1 == id {print $4}')"

finish
