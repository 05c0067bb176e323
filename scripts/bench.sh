#!/usr/bin/env bash
# Builds and runs every benchmark (build/bin/bench_*) against a throwaway PostgreSQL cluster.
# Benchmark-only tools (wrk, nginx, ora2pg) are listed in scripts/bench-deps.txt.
#   scripts/bench.sh [NAME-PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/deps.txt scripts/bench-deps.txt
scripts/build.sh
. scripts/throwaway-pg.sh
start_throwaway_pg
export QOX_SOURCE_DIR=$(pwd)

for bench in build/bin/bench_*; do
    [ -x "$bench" ] || continue
    case "$(basename "$bench")" in *${1:-}*) ;; *) continue ;; esac
    echo "== $(basename "$bench")"
    "$bench"
done
