#!/usr/bin/env bash
# Runs, as the user nobody, the unit tests that skip as root (those of files an unprivileged
# user may not write), and fails if any of them fails or still skips. Must run as root.
set -euo pipefail
tests=$1
filter='BestTimeFile.*:FileWriter.*:FileReader.*:IniFile.*:PictureFileKinds.*'
# The checkout's folders may be closed to other users: run a copy from a folder open to all.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$tests" "$work/velmorta_tests"
chmod 755 "$work" "$work/velmorta_tests"
log=$(cd "$work" && TMPDIR=/tmp setpriv --reuid=nobody --regid=nogroup --clear-groups \
  ./velmorta_tests --gtest_filter="$filter" --gtest_color=no 2>&1) || {
  echo "$log"
  exit 1
}
echo "$log" | tail -n 3
if echo "$log" | grep -q '^\[  SKIPPED \]'; then
  echo "tests still skipped as user nobody"
  exit 1
fi
