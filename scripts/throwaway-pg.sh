# Sourced by test.sh and bench.sh: start_throwaway_pg starts a PostgreSQL cluster in a fresh
# temporary folder on a free port, loads qox_template from db/, exports the QOX_PG_* variables
# and stops and removes the cluster when the calling script exits.
start_throwaway_pg() {
    throwaway_cluster=$(mktemp -d /tmp/qox-pg.XXXXXX)
    trap 'scripts/pg-local stop "$throwaway_cluster"; rm -rf "$throwaway_cluster"' EXIT
    local port
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    scripts/pg-local start "$throwaway_cluster" "$port"
    scripts/pg-local load "$throwaway_cluster" qox_template
    eval "$(scripts/pg-local env "$throwaway_cluster")"
}
