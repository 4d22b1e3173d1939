#!/usr/bin/env bash
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
klarbo_new_prefix "$TEST_BUILD_DIR/bench-wine"
"$WINESERVER" -p
"$WINELOADER" explorer.exe /desktop </dev/null >/dev/null 2>&1 &
sleep 1
shopt -s nullglob
benches=("$TEST_BUILD_DIR"/bin/bench_*.exe)
if [ ${#benches[@]} -eq 0 ]; then
    echo "bench: no benchmark programs yet"
fi
rc=0
for b in "${benches[@]}"; do
    echo "== $(basename "$b")"
    # A benchmark may want its host-side scratch folder, for example to time the host's own find.
    BENCH_HOST_DIR="$TEST_BUILD_DIR/bench-wine/scratch" "$WINELOADER" "$b" "$@" || rc=1
done
"$WINESERVER" -k >/dev/null 2>&1
exit $rc
