# Sourced by the kobuto-cli tests: a scratch folder `work` removed at the
# end, `check` comparing one result, `fail`, `finish` reporting and exiting.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # description, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1"
    echo "  expected: $2"
    echo "  actual:   $3"
    failures=$((failures + 1))
  fi
}
fail() {  # description
  echo "FAILED: $1"
  failures=$((failures + 1))
}
finish() {
  [ "$failures" -eq 0 ] && echo "all checks passed"
  exit "$failures"
}
