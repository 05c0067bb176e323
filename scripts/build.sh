#!/usr/bin/env bash
# Configures (once) and builds the tree into build/; binaries land in build/bin.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QOX_BUILD_DIR:-$root/build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "${QOX_JOBS:-$(nproc)}"
