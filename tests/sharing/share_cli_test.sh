#!/usr/bin/env bash
# kobuto-cli share against a log server on 127.0.0.1 (scripts/log-server,
# or with a fourth argument vsftpd or pure-ftpd, scripts/packaged-ftp-server):
# user a uploads, user b lists, downloads and analyses, the list then counts
# the download, and a later upload is marked new. Without a server nothing
# happens.
set -uo pipefail
cli=$1
top=$2
log=$3
kind=${4:-pyftpdlib}
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../support/shell_checks.sh"
export XDG_CONFIG_HOME=$work/config  # no settings of the machine's user
home=$work/home
"$cli" --home "$home" users create a >/dev/null
"$cli" --home "$home" users create b >/dev/null

"$cli" --home "$home" share list --user b 2>"$work/err"
check "without a host nothing is done" 1 $?
check "and the user is told" 1 "$(grep -c 'ログサーバが設定されていません' "$work/err")"

printf '[LogServer]\r\nUser=kobuto\r\nPassword=momomomo\r\n' >"$work/server.ini"
mkdir -p "$work/served"
chmod 755 "$work"
if [ "$kind" = pyftpdlib ]; then
  KOBUTO_BUILD_DIR=$work /usr/bin/python3 "$top/scripts/log-server" --host 127.0.0.1 --port 0 \
    --config "$work/server.ini" "$work/served" >"$work/server.out" 2>&1 &
else
  bash "$top/scripts/packaged-ftp-server" "$kind" --state "$work/state" "$work/served" >"$work/server.out" 2>&1 &
fi
server_pid=$!
for _ in $(seq 600); do
  grep -q 'listening on' "$work/server.out" && break
  sleep 0.1
done
port=$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out")
[ -n "$port" ] || { echo "FAILED: the log server did not start"; cat "$work/server.out"; exit 1; }
printf '[LogServer]\r\nHost=127.0.0.1\r\nPort=%s\r\nUser=kobuto\r\nTLS=auto\r\nTimeoutSeconds=10\r\n' "$port" >"$work/client.ini"
k=("$cli" --home "$home" --config "$work/client.ini")

echo pw1 | "${k[@]}" share upload --user a --log "$log" --as taro --password - 2>"$work/err" >"$work/out"
check "a uploads" 0 $?
check "with the dialog's message" 1 "$(grep -c 'アップロードが完了しました。' "$work/err")"
check "and nothing on standard output" "" "$(cat "$work/out")"
check "the question nobody answers is not printed" 0 "$(grep -c 'よろしいですか' "$work/err")"
check "the settings keep the name" "UserName=taro" "$(tr -d '\r' <"$home/a/MJ_User.dat" | grep '^UserName=taro')"

"${k[@]}" share upload --user a --log "$log" --password wrong 2>"$work/err"
check "a wrong password is refused" 1 $?
check "with its message" 1 "$(grep -c 'パスワードが違います。' "$work/err")"
"${k[@]}" share upload --user a --log "$log" 2>/dev/null
check "the stored password works" 0 $?

# Uploaded a while ago (a time in the future would show as a date only in an
# "ls -l" listing, as ls shows it).
touch -d '-10 minutes' "$work/served/log/taro.log.dat"
check "b sees it, never downloaded" "$(printf '新着\t更新日時\t名称\tDL回数\n\t%s\ttaro\t' "$(date -r "$work/served/log/taro.log.dat" '+%Y/%m/%d %H:%M')")" \
  "$("${k[@]}" share list --user b)"
out=$("${k[@]}" share download --user b --from taro 2>/dev/null)
check "b downloads and analyses" "downloaded: $home/b/mjscore.txt
games read: 1, new: 1, already known: 0, damaged: 0" "$out"
check "downloaded once, not new" "	taro	1" "$("${k[@]}" share list --user b | tail -1 | cut -f1,3,4)"

"${k[@]}" share upload --user a --log "$log" 2>/dev/null
check "a later upload is new" "*	taro	1" "$("${k[@]}" share list --user b | tail -1 | cut -f1,3,4)"

printf 'pw1\nsecret\n' | "${k[@]}" share upload --user a --log "$log" --password - \
  --download-password - --require-download-password 2>/dev/null
check "passwords from standard input" 0 $?
"${k[@]}" share download --user b --from taro --no-analyze 2>"$work/err" >/dev/null
check "a protected log needs its password" 1 $?
echo secret | "${k[@]}" share download --user b --from taro --password - --no-analyze >/dev/null 2>&1
check "and gets it" 0 $?
"${k[@]}" share download --user b --from taro --password 'secret  ' --no-analyze >/dev/null 2>&1
check "blanks at the end of the password are dropped" 0 $?
"${k[@]}" share download --user b --from taro --password '  ' --no-analyze >/dev/null 2>"$work/err"
check "a blank password is refused" 1 $?
check "as the prompt refuses it" 1 "$(grep -c 'パスワードが入力されていません。' "$work/err")"
"${k[@]}" share download --user b --from nobody 2>/dev/null
check "an unknown name fails" 1 $?

finish
