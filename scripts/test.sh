#!/usr/bin/env bash
# Installs what is missing, checks the house rules (scripts/check_house_rules.sh), builds
# everything and runs every test: the unit tests, the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets briefly on their corpora, the
# benchmarks once, the end-to-end tests of the real program under Xvfb, and the Debian package
# (scripts/test_package.sh): built by dpkg-buildpackage, checked by blhc and lintian, installed
# with apt, the installed game tested as a user and as root, removed without a trace.
# The builds are the configurations of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
scripts/deps.sh

echo "== house rules"
scripts/check_house_rules.sh

echo "== the message catalogues"
scripts/check_catalogue.sh

echo "== the icons are the tool's drawing"
icons=$(mktemp -d)
python3 tools/make_icon.py --png "$icons"
python3 tools/make_icon.py "$icons/Velmorta.ico"
diff -r --exclude=Velmorta.ico "$icons" dist/icons
cmp "$icons/Velmorta.ico" app/res/Velmorta.ico
rm -rf "$icons"

echo "== build"
cmake --preset ci >/dev/null
cmake --build build -j"$jobs"

echo "== unit tests"
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

if [ "$(id -u)" -eq 0 ]; then
  # Tests of what an unprivileged user may not do skip as root; run them as one.
  echo "== unit tests as an unprivileged user"
  scripts/run_unprivileged_tests.sh build/tests/velmorta_tests
fi

echo "== unit tests with ASan and UBSan"
cmake --preset asan >/dev/null
cmake --build build-asan -j"$jobs" --target velmorta_tests
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --no-tests=error -j"$jobs")

echo "== fuzz targets"
cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j"$jobs"
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  name=${name#fuzz_}
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  echo "-- $name"
  if "$target" -max_total_time="${FUZZ_SECONDS:-20}" -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$work/" "$work" >"$work.log" 2>&1; then
    tail -n 1 "$work.log"
  else
    sed -n '/ERROR\|SUMMARY\|Test unit written/p' "$work.log" | head -n 20
    cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* . 2>/dev/null || true
    rm -rf "$work" "$work.log"
    echo "fuzz target $name failed; its input is in $(pwd)"
    exit 1
  fi
  rm -f "$work.log"
  rm -rf "$work"
done

echo "== Release build"
# Everything, so that warnings only the optimizer finds fail here too; its tests ran above.
cmake --preset release >/dev/null
cmake --build build-release -j"$jobs"
desktop-file-validate build-release/dist/*.desktop
appstreamcli validate --no-net --explain build-release/dist/*.metainfo.xml
# The manual page as man formats it, with every warning troff has.
manual_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l build-release/dist/velmorta.6.gz 2>&1 >/dev/null)
[ -z "$manual_warnings" ] || { echo "$manual_warnings"; exit 1; }
# A plain build where neither GoogleTest nor Google Benchmark is found builds and installs the game.
cmake --preset plain >/dev/null
cmake --build build-plain -j"$jobs" >/dev/null
rm -rf build-plain/prefix
cmake --install build-plain --prefix "$root/build-plain/prefix" >/dev/null
[ -x build-plain/prefix/bin/velmorta ] && [ -f build-plain/prefix/share/man/man6/velmorta.6.gz ]

echo "== benchmarks"
build/bench/velmorta_bench --benchmark_min_time=0.05

echo "== end-to-end tests"
# Side by side, each test with its own X server; E2E_JOBS tests at a time (default: half the
# processors).
counts=$(mktemp)
scripts/run_e2e_tests.sh "$root/build" "${E2E_JOBS:-}" "$counts" || true
read -r passed failed <"$counts" || { passed=0; failed=1; }
rm -f "$counts"

# The Release build installed into a private prefix, as the user and, where the script runs as
# root, as root too.
for as_root in "" $([ "$(id -u)" -eq 0 ] && echo 1); do
  if E2E_AS_ROOT=$as_root bash tests/e2e/installed.sh "$root/build-release"; then
    echo "ok tests/e2e/installed.sh (a private prefix${as_root:+, as root})"
    passed=$((passed + 1))
  else
    echo "FAILED tests/e2e/installed.sh (a private prefix${as_root:+, as root})"
    failed=$((failed + 1))
  fi
done
echo "end-to-end: $passed passed, $failed failed"

package=0
scripts/test_package.sh || package=1
[ "$failed" -eq 0 ] && [ "$package" -eq 0 ]
