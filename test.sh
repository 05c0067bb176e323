#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL cluster, runs every test.
# Extra arguments go to ctest (for example: ./test.sh -L unit, ./test.sh -R Format).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh

cluster=$(mktemp -d /tmp/qox-test-pg.XXXXXX)
cleanup() { scripts/pg-local stop "$cluster"; rm -rf "$cluster"; }
trap cleanup EXIT
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
scripts/pg-local start "$cluster" "$port"
scripts/pg-local load "$cluster" qox_template
eval "$(scripts/pg-local env "$cluster")"

ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
