# Sourced by the scripts: configures and builds the trees.
#
# The shipped programs are 32-bit (build/i686). Some hosts run a kernel without 32-bit support, where
# the 32-bit Wine cannot start; there the tests run a 64-bit build of the same code (build/x86_64) under
# the 64-bit Wine. klarbo_test_arch tells which one this host runs.

KLARBO_SRC=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

klarbo_test_arch() {
    if /usr/lib/wine/wine --version >/dev/null 2>&1; then echo i686; else echo x86_64; fi
}

# klarbo_build_tree ARCH DIR TESTS(ON|OFF)
klarbo_build_tree() {
    local arch=$1 dir=$2 tests=$3
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$KLARBO_SRC" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$KLARBO_SRC/cmake/toolchain-$arch-mingw.cmake" -DKLARBO_TESTS="$tests" >/dev/null
    fi
    cmake --build "$dir" -- -j"$(nproc)"
}

# klarbo_build [TESTS]: the shipped 32-bit tree, and the test tree of this host's arch when it differs.
# Sets BUILD_DIR (the shipped tree) and TEST_BUILD_DIR (the tree whose programs this host runs).
klarbo_build() {
    local tests=${1:-OFF}
    local base=${BUILD_DIR:-$KLARBO_SRC/build}
    mkdir -p "$base"
    base=$(realpath "$base")
    KLARBO_ARCH=$(klarbo_test_arch)
    export KLARBO_ARCH
    BUILD_DIR=$base/i686
    TEST_BUILD_DIR=$base/$KLARBO_ARCH
    if [ "$KLARBO_ARCH" = i686 ]; then
        klarbo_build_tree i686 "$BUILD_DIR" "$tests"
    else
        # KLARBO_SKIP_SHIPPED=1 leaves the shipped tree out while one works on tests alone.
        [ "${KLARBO_SKIP_SHIPPED:-0}" = 1 ] || klarbo_build_tree i686 "$BUILD_DIR" OFF
        klarbo_build_tree "$KLARBO_ARCH" "$TEST_BUILD_DIR" "$tests"
    fi
    export BUILD_DIR TEST_BUILD_DIR
}
