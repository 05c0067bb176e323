#!/usr/bin/env bash
# Writes the settings files of the program folder HOME for the local cluster on PORT.
#   write-settings.sh HOME PORT DBPASSWORD
# Existing files are kept; only the keys below are set.
set -euo pipefail
home=$1; port=$2; password=$3
mkdir -p "$home"

set_key() {  # file section key value
    python3 - "$@" <<'PY'
import sys, os, re
path, section, key, value = sys.argv[1:5]
lines = open(path, encoding='utf-8').read().splitlines() if os.path.exists(path) else []
out, in_sec, done, seen = [], False, False, False
for line in lines:
    m = re.match(r'\s*\[(.*)\]\s*$', line)
    if m:
        if in_sec and not done:
            out.append(f'{key}={value}'); done = True
        in_sec = m.group(1).strip().lower() == section.lower()
        seen = seen or in_sec
    elif in_sec and line.split('=', 1)[0].strip().lower() == key.lower():
        if not done:
            out.append(f'{key}={value}'); done = True
        continue
    out.append(line)
if not done:
    if not seen:
        out.append(f'[{section}]')
    out.append(f'{key}={value}')
fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
with os.fdopen(fd, 'w', encoding='utf-8') as f:
    f.write('\n'.join(out) + '\n')
PY
}

set_key "$home/DBParams.ini" DB POSTGRES 1
set_key "$home/DBParams.ini" POSTGRESQL ServerName SERVER_ADDR
set_key "$home/DBParams.ini" POSTGRESQL SERVER_ADDR "127.0.0.1:$port"
set_key "$home/QoxWebServer.ini" Configurari Port 8085
set_key "$home/QoxWebServer.ini" Configurari Postgres 1
# The application's database user's password, read by the session layer; never logged.
(umask 077; printf '%s\n' "$password" > "$home/dbuser.pwd")
