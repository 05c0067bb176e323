#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL cluster, runs every test.
# Extra arguments go to ctest (for example: ./test.sh -L unit, ./test.sh -R Format).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
. scripts/throwaway-pg.sh
start_throwaway_pg

ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
