#!/usr/bin/env bash
# Installs what is missing, builds, starts the local PostgreSQL cluster with the demo company
# and runs QoxWebServer on port 8085 until Ctrl+C or SIGTERM, which stop the server and then the
# cluster.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
scripts/install-deps.sh
scripts/build.sh

cluster=$root/.local/pg
home=$root/.local/home
port=${QOX_PG_PORT:-55432}
scripts/pg-local start "$cluster" "$port"
trap 'scripts/pg-local stop "$cluster"; echo "PostgreSQL stopped"' EXIT
scripts/pg-local load "$cluster" qox
eval "$(scripts/pg-local env "$cluster")"
scripts/write-settings.sh "$home" "$QOX_PG_PORT" "$QOX_DB_PASSWORD"

if [ -x build/bin/QoxWebServer ]; then
    # The server runs as a child that this script stops (SIGTERM) before PostgreSQL, whether
    # the script ends by Ctrl+C, by SIGTERM or because the server ended.
    build/bin/QoxWebServer --headless --home "$home" &
    server=$!
    trap 'kill -TERM "$server" 2>/dev/null; wait "$server" 2>/dev/null; echo "Server stopped";
          scripts/pg-local stop "$cluster"; echo "PostgreSQL stopped"' EXIT
    trap 'exit 0' TERM INT
    wait "$server" || true
else
    echo "The server is not built yet; PostgreSQL with the demo company runs on 127.0.0.1:$QOX_PG_PORT."
    echo "Press Ctrl+C to stop it."
    while sleep 3600; do :; done
fi
