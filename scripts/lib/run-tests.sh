#!/usr/bin/env bash
# Runs inside xvfb-run: a fresh prefix, one wineserver kept alive for the whole run, then ctest.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
klarbo_new_prefix "$TEST_BUILD_DIR/wine"
"$WINESERVER" -p
# The desktop process that Wine starts with the first window outlives that program and keeps its output
# open, so ctest would wait for it: start it here, detached from the tests' output.
"$WINELOADER" explorer.exe /desktop </dev/null >/dev/null 2>&1 &
sleep 1
cd "$TEST_BUILD_DIR"
# The tests share one prefix and one registry, so they run one after another. Each program has its own
# time limit (tests/CMakeLists.txt); the output of one that failed or was stopped is shown.
ctest --output-on-failure --no-tests=error "$@"
rc=$?
"$WINESERVER" -k >/dev/null 2>&1
# A full run also runs the 32-bit programs once under WOW64, as on 64-bit Windows.
if [ $# -eq 0 ]; then
    bash "$here/run-wow64-tests.sh" || rc=1
else
    echo "win64: skipped (a selected run)"
fi
exit $rc
