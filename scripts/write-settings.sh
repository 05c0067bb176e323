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
# The application's database user's password, enciphered with the installation's key material
# (DBParams.ini, [DBUSER] KeyMaterial, made once) into QO_APP_RODODURAVA.pwd; the session layer
# deciphers it only to connect. The clear password is never written.
rm -f "$home/dbuser.pwd"
python3 - "$home" "$password" <<'PY'
import sys, os, re, secrets
home, password = sys.argv[1:3]
ini = os.path.join(home, 'DBParams.ini')
lines = open(ini, encoding='utf-8').read().splitlines() if os.path.exists(ini) else []
key, section = '', ''
for line in lines:
    m = re.match(r'\s*\[(.*)\]\s*$', line)
    if m:
        section = m.group(1).strip().lower()
    elif section == 'dbuser' and line.split('=', 1)[0].strip().lower() == 'keymaterial':
        key = line.split('=', 1)[1].strip()
if not key:
    key = secrets.token_urlsafe(32)
    out, done, in_sec = [], False, False
    for line in lines:
        m = re.match(r'\s*\[(.*)\]\s*$', line)
        if m and in_sec and not done:
            out.append('KeyMaterial=' + key); done = True
        if m:
            in_sec = m.group(1).strip().lower() == 'dbuser'
        out.append(line)
    if not done:
        if not in_sec:
            out.append('[DBUSER]')
        out.append('KeyMaterial=' + key)
    fd = os.open(ini, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')
k = key.encode('utf-8')
text = password.encode('utf-8')
for rnd in range(5, -1, -1):
    sel = secrets.randbelow(16)
    start = (sel * 7 + rnd * 13) % len(k)
    mixed = bytes(b ^ k[(start + i) % len(k)] ^ ((i * 31 + rnd) & 0xFF) for i, b in enumerate(text))
    text = ('0123456789ABCDEF'[sel] + mixed.hex().upper()).encode('ascii')
fd = os.open(os.path.join(home, 'QO_APP_RODODURAVA.pwd'), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
with os.fdopen(fd, 'w') as f:
    f.write(text.decode('ascii') + '\n')
PY
