# Shared by the kobuto-cli test scripts: a fresh home folder removed at exit,
# and check, which counts the failures that finish_checks reports.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
failures=0
check() {  # description, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1"
    echo "  expected: $2"
    echo "  actual:   $3"
    failures=$((failures + 1))
  fi
}
finish_checks() {
  [ "$failures" -eq 0 ] && echo "all checks passed"
  exit "$failures"
}
