#!/usr/bin/env bash
# Runs inside xvfb-run after the main tests: the 32-bit test programs once more in a win64 prefix, where
# Wine runs them under WOW64 as 64-bit Windows runs the shipped programs. Only the cases about WOW64
# and the screen saver's end-to-end test run, so the pass stays cheap. Needs TEST_BUILD_DIR and
# KLARBO_ARCH from configure.sh; a host that cannot do it is skipped with one line.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"

if [ "${KLARBO_ARCH:-i686}" != i686 ]; then
    echo "win64: skipped (this host cannot start the 32-bit Wine, so nothing runs under WOW64)"
    exit 0
fi
if [ ! -x /usr/lib/wine/wine64 ] || [ ! -x /usr/lib/wine/wineserver64 ]; then
    echo "win64: skipped (no 64-bit Wine)"
    exit 0
fi
KLARBO_ARCH=x86_64 klarbo_new_prefix "$TEST_BUILD_DIR/wine64"
if [ ! -d "$WINEPREFIX/drive_c/windows/syswow64" ]; then
    echo "win64: skipped (no win64 prefix could be made)"
    exit 0
fi
# The 32-bit loader starts a 32-bit program in a win64 prefix under WOW64 (the 64-bit one finds a
# program by its host path only through a drive, and the prefix has none for the build tree).
export WINELOADER=/usr/lib/wine/wine
"$WINESERVER" -p
"$WINELOADER" explorer.exe /desktop </dev/null >/dev/null 2>&1 &
sleep 1
cd "$TEST_BUILD_DIR/bin" || exit 1
export KLARBO_EXPECT_WOW64=1
rc=0
# run PROGRAM FILTER SECONDS: the output is shown only when the program fails or is stopped at its limit,
# and then in full, so that it ends with the case that was running.
run() {
    local program=$1 filter=$2 limit=$3 log status
    log=$(mktemp)
    timeout -k 10 "$limit" "$WINELOADER" "$TEST_BUILD_DIR/bin/$program.exe" ${filter:+"--gtest_filter=$filter"} \
        >"$log" 2>&1
    status=$?
    if [ $status -eq 0 ]; then
        echo "win64: $program ${filter:-(all)} passed"
    else
        cat "$log"
        if [ $status -eq 124 ] || [ $status -eq 137 ]; then
            echo "win64: $program ${filter:-(all)} FAILED (stopped after $limit s)"
        else
            echo "win64: $program ${filter:-(all)} FAILED"
        fi
        rc=1
    fi
    rm -f "$log"
}
run foundation_tests '*Wow64*' 60
run registry_scanners_tests '*Wow64*' 60
run file_scanners_tests '*Wow64*' 60
run dll_search_tests '*Wow64*' 60
run duplicate_search_tests '*Wow64*' 60
run saver_end_to_end_tests '' 90
"$WINESERVER" -k >/dev/null 2>&1
exit $rc
