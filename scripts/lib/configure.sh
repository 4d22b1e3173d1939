# Sourced by the scripts: configures and builds the trees.
#
# The shipped programs are 32-bit (build/i686). Some hosts run a kernel without 32-bit support, where
# the 32-bit Wine cannot start; there the tests run a 64-bit build of the same code (build/x86_64) under
# the 64-bit Wine, and the i686 tree is still built with its tests, so that an error only the 32-bit
# compiler sees fails there too. klarbo_test_arch tells which one this host runs.

KLARBO_SRC=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# KLARBO_FORCE_ARCH=x86_64 takes the 64-bit path on a host that could run the 32-bit Wine.
klarbo_test_arch() {
    case "${KLARBO_FORCE_ARCH:-}" in
        i686 | x86_64) echo "$KLARBO_FORCE_ARCH"; return ;;
        "") ;;
        *) echo "configure: KLARBO_FORCE_ARCH must be i686 or x86_64" >&2; return 1 ;;
    esac
    if /usr/lib/wine/wine --version >/dev/null 2>&1; then
        echo i686
    else
        echo x86_64
    fi
}

# One line for the log: which build the tests run, and in which kind of prefix.
klarbo_describe_test_build() {
    local arch
    arch=$(klarbo_test_arch) || return 1
    if [ "$arch" = i686 ]; then
        echo "tests: the i686 build (the shipped programs) in a win32 prefix"
    else
        echo "tests: the x86_64 build in a win64 prefix; the i686 build with its tests is built, not run"
    fi
}

# klarbo_build_tree ARCH DIR TARGET: configures DIR with the same options every time (a tree that was
# configured otherwise is configured again, not reused), then builds TARGET ("all" or "programs").
klarbo_build_tree() {
    local arch=$1 dir=$2 target=$3
    cmake -S "$KLARBO_SRC" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$KLARBO_SRC/cmake/toolchain-$arch-mingw.cmake" -DKLARBO_TESTS=ON >/dev/null
    cmake --build "$dir" --target "$target" -- -j"$(nproc)"
}

# klarbo_build [TARGET]: the shipped 32-bit tree, and the test tree of this host's arch when it differs.
# TARGET is "all" (the default: programs, tests and benchmarks) or "programs".
# Sets BUILD_DIR (the shipped tree) and TEST_BUILD_DIR (the tree whose programs this host runs).
klarbo_build() {
    local target=${1:-all}
    local base=${BUILD_DIR:-$KLARBO_SRC/build}
    mkdir -p "$base"
    base=$(realpath "$base")
    KLARBO_ARCH=$(klarbo_test_arch) || return 1
    export KLARBO_ARCH
    BUILD_DIR=$base/i686
    TEST_BUILD_DIR=$base/$KLARBO_ARCH
    if [ "$KLARBO_ARCH" = i686 ]; then
        klarbo_build_tree i686 "$BUILD_DIR" "$target"
    else
        klarbo_build_tree i686 "$BUILD_DIR" "$target"
        klarbo_build_tree "$KLARBO_ARCH" "$TEST_BUILD_DIR" "$target"
    fi
    export BUILD_DIR TEST_BUILD_DIR
}
