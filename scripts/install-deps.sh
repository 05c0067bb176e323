#!/usr/bin/env bash
# Installs the Debian packages of the given lists (default scripts/deps.txt) that are missing,
# and the ro_RO.UTF-8 locale.
#   install-deps.sh [LIST-FILE...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

[ $# -gt 0 ] || set -- "$here/deps.txt"
missing=()
while read -r pkg; do
    case "$pkg" in ''|'#'*) continue ;; esac
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$pkg")
done < <(cat "$@")

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qix 'ro_RO.utf8'; then
    echo "Generating the ro_RO.UTF-8 locale"
    if [ -f /etc/locale.gen ] && ! grep -q '^ro_RO.UTF-8 UTF-8' /etc/locale.gen; then
        echo 'ro_RO.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root localedef -i ro_RO -c -f UTF-8 ro_RO.UTF-8
fi
