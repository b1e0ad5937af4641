#!/usr/bin/env bash
# Runs, as the user nobody, the unit tests that skip as root (those of files an unprivileged
# user may not read or write: each skips with SKIP_AS_ROOT of tests/SkipAsRoot.h), and fails if
# any of them fails or still skips, or if none is found. Must run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=$1
# The tests whose body skips as root: the TEST, TEST_F or TEST_P head (which may span lines)
# above each such skip.
filter=$(awk '
  /^TEST(_F|_P)?\(/ { head = ""; open = 1 }
  open { head = head $0; if (head ~ /\)/) { open = 0; name = head
    sub(/^TEST(_F|_P)?\( */, "", name); sub(/ *\).*/, "", name); sub(/, */, ".", name) } }
  /SKIP_AS_ROOT\(/ && !/define/ { print name }' tests/*.cpp tests/*/*.cpp | sort -u | paste -sd: -)
[ -n "$filter" ] || { echo "no test that skips as root (SKIP_AS_ROOT) was found"; exit 1; }
# The checkout's folders may be closed to other users: run a copy of the tests and of the game's
# files from a folder open to all.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$tests" "$work/velmorta_tests"
cp -r data "$work/data"
chmod -R a+rX "$work"
log=$(cd "$work" && TMPDIR=/tmp VELMORTA_TEST_DATA="$work/data" setpriv --reuid=nobody --regid=nogroup --clear-groups \
  ./velmorta_tests --gtest_filter="$filter" --gtest_color=no 2>&1) || {
  echo "$log"
  exit 1
}
echo "$log" | grep -E '^\[ +(OK|PASSED) +\]'
if echo "$log" | grep -q '^\[  SKIPPED \]'; then
  echo "tests still skipped as user nobody"
  exit 1
fi
