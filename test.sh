#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL cluster, runs every test.
# Extra arguments go to ctest (for example: ./test.sh -L unit, ./test.sh -R Format).
# A run of the whole suite (no arguments, or QOX_SANITIZE=1) then builds the server and net
# tests with AddressSanitizer and UBSan in build-asan (configured once, rebuilt incrementally)
# and runs them too; QOX_SANITIZE=0 leaves that out.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
. scripts/throwaway-pg.sh
start_throwaway_pg

ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"

sanitize=${QOX_SANITIZE:-$([ $# -eq 0 ] && echo 1 || echo 0)}
if [ "$sanitize" = 1 ]; then
    if [ ! -f build-asan/CMakeCache.txt ]; then
        generator=()
        command -v ninja >/dev/null && generator=(-G Ninja)
        cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOX_SANITIZE=ON
    fi
    cmake --build build-asan --parallel "${QOX_JOBS:-$(nproc)}" --target test_server test_platform_net
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-asan --output-on-failure -j 2 -R '^(test_server|test_platform_net)$'
fi
