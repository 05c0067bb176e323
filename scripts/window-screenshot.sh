#!/usr/bin/env bash
# Renders the server window offscreen into a PNG (the README's picture):
#   scripts/window-screenshot.sh [FILE]      (default docs/server-window.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/server-window.png}")
"$root/scripts/build.sh" >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
printf '[DB]\nPOSTGRES=1\n[POSTGRESQL]\nServerName=SERVER_ADDR\nSERVER_ADDR=127.0.0.1:5432\n' >"$home/DBParams.ini"
printf '[Configurari]\nPort=8085\nPostgres=1\n' >"$home/QoxWebServer.ini"
QT_QPA_PLATFORM=offscreen QOX_SCREENSHOT="$out" "$root/build/bin/QoxWebServer" --home "$home"
echo "$out"
