#!/usr/bin/env bash
# Builds and runs every benchmark (build/bin/bench_*) against a throwaway PostgreSQL cluster.
# Benchmark-only tools (wrk, nginx, ora2pg) are listed in scripts/bench-deps.txt.
#   scripts/bench.sh [NAME-PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
missing=()
while read -r pkg; do
    case "$pkg" in ''|'#'*) continue ;; esac
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < scripts/bench-deps.txt
if [ ${#missing[@]} -gt 0 ]; then
    sudo_=""; [ "$(id -u)" = 0 ] || sudo_=sudo
    $sudo_ apt-get update -qq
    $sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
scripts/build.sh

cluster=$(mktemp -d /tmp/qox-bench-pg.XXXXXX)
cleanup() { scripts/pg-local stop "$cluster"; rm -rf "$cluster"; }
trap cleanup EXIT
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
scripts/pg-local start "$cluster" "$port"
scripts/pg-local load "$cluster" qox_template
eval "$(scripts/pg-local env "$cluster")"
export QOX_SOURCE_DIR=$(pwd)

for bench in build/bin/bench_*; do
    [ -x "$bench" ] || continue
    case "$(basename "$bench")" in *${1:-}*) ;; *) continue ;; esac
    echo "== $(basename "$bench")"
    "$bench"
done
