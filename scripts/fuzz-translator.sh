#!/usr/bin/env bash
# Builds the translator's libFuzzer target with clang and runs it over the translation corpus.
#   scripts/fuzz-translator.sh [SECONDS]   (default 180)
# Needs clang and libclang-rt-14-dev (installed here when missing). Not part of ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
for pkg in clang libclang-rt-14-dev qt6-base-dev libpugixml-dev libpq-dev libsqlite3-dev; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        sudo_=""; [ "$(id -u)" = 0 ] || sudo_=sudo
        $sudo_ apt-get update -qq
        $sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$pkg"
    fi
done
out=build-fuzz
mkdir -p "$out/corpus" "$out/artifacts"
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc $(pkg-config --cflags Qt6Core pugixml libpq) \
    fuzz/translator/FuzzTranslator.cpp src/framework/translator/*.cpp src/platform/rtl/*.cpp src/platform/data/*.cpp \
    $(pkg-config --libs Qt6Core pugixml libpq sqlite3) -o "$out/fuzz_translator"
cp tests/framework/translator/corpus/*.sql tests/framework/translator/corpus/*.bad tests/framework/translator/fixtures/*.sql "$out/corpus/"
seconds=${1:-180}
ASAN_OPTIONS=detect_leaks=0 "$out/fuzz_translator" "$out/corpus" -max_total_time="$seconds" -max_len=8192 \
    -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$out/artifacts/" -print_final_stats=1
