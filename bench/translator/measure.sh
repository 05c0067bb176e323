#!/usr/bin/env bash
# The measure of oratopg on real PL/SQL packages: for every unit in a folder, whether the parser
# reads it, how many constructs it leaves in Oracle form, whether the translation loads into
# PostgreSQL and what plpgsql_check finds in it; with ora2pg installed, the time of both.
#
#   bench/translator/measure.sh DIR [RESULTS-DIR]
#
# bench/translator/samples holds three packages written here in the style of public utility,
# logging and test packages, to try the script on; the measure itself is meant for packages
# nobody here wrote.
# A unit is a package in one file (*.sql, *.pck), a pair NAME.pks + NAME.pkb, or a pair
# NAME.spec.sql + NAME.body.sql. The translations are loaded into a throwaway PostgreSQL
# cluster (scripts/throwaway-pg.sh), one schema each, with the plpgsql_check extension. Per unit,
# RESULTS-DIR (default /tmp/oratopg-measure) keeps the translation, oratopg's report lines, the
# load errors and plpgsql_check's errors: a unit's own tables are not there, so "does not exist"
# errors there are of the schema, not of the translator.
set -euo pipefail
dir=${1:?usage: bench/translator/measure.sh DIR}
dir=$(cd "$dir" && pwd)
results=${2:-/tmp/oratopg-measure}
mkdir -p "$results"
results=$(cd "$results" && pwd)
cd "$(dirname "$0")/../.."
[ -x build/bin/oratopg ] || QOX_JOBS=${QOX_JOBS:-6} scripts/build.sh >/dev/null
oratopg=$(pwd)/build/bin/oratopg
. scripts/throwaway-pg.sh
start_throwaway_pg >/dev/null
psql_super() { PGOPTIONS="-c client_min_messages=error ${PGOPTIONS:-}" scripts/pg-local psql "$throwaway_cluster" "$@"; }
psql_super -d postgres -qc "DROP DATABASE IF EXISTS measure" -c "CREATE DATABASE measure"
psql_super -d measure -qc "CREATE EXTENSION plpgsql_check"
work=$(mktemp -d)
trap 'rm -rf "$work"; scripts/pg-local stop "$throwaway_cluster"; rm -rf "$throwaway_cluster"' EXIT

ora2pg=$(command -v ora2pg || true)
if [ -n "$ora2pg" ]; then
    printf 'ORACLE_HOME /tmp\nORACLE_DSN dbi:Oracle:host=127.0.0.1;sid=none\nTYPE PACKAGE\nPG_VERSION 15\n' \
        > "$work/ora2pg.conf"
fi

# units: "name<TAB>oratopg arguments<TAB>files for ora2pg"
units() {
    local f base
    for f in "$dir"/*; do
        base=$(basename "$f")
        case "$base" in
            *.spec.sql) printf '%s\t--package %s %s %s\t%s %s\n' "${base%.spec.sql}" "${base%.spec.sql}" \
                            "$f" "${f%.spec.sql}.body.sql" "$f" "${f%.spec.sql}.body.sql" ;;
            *.body.sql | *.pkb) ;;
            *.pks) printf '%s\t--package %s %s %s\t%s %s\n' "${base%.pks}" "${base%.pks}" "$f" \
                       "${f%.pks}.pkb" "$f" "${f%.pks}.pkb" ;;
            *.sql | *.pck) printf '%s\t%s\t%s\n' "${base%.*}" "$f" "$f" ;;
        esac
    done
}

ms() { date +%s%N | cut -c1-13; }
printf '%-32s %7s %9s %7s %8s %6s %7s %9s\n' unit lines oratopg_ms parsed reports load check ora2pg_ms
total=0 parsed=0 loaded=0 clean=0 lines_all=0 t_ours=0 t_ora2pg=0
while IFS=$'\t' read -r name args files; do
    total=$((total + 1))
    # shellcheck disable=SC2086
    lines=$(cat $files | wc -l)
    lines_all=$((lines_all + lines))
    start=$(ms)
    out=$results/$name
    # shellcheck disable=SC2086
    if "$oratopg" $args > "$out.pg.sql" 2> "$out.reports.txt"; then ok=yes; else ok=no; fi
    took=$(( $(ms) - start ))
    t_ours=$((t_ours + took))
    reports=$(grep -c '^\(specification \)\?line [0-9]*:' "$out.reports.txt" || true)
    load=- check=-
    if [ "$ok" = yes ]; then
        parsed=$((parsed + 1))
        schema="m_$(echo "$name" | tr -c 'A-Za-z0-9_\n' '_' | tr 'A-Z' 'a-z')"
        psql_super -d measure -qc "DROP SCHEMA IF EXISTS $schema CASCADE" -c "CREATE SCHEMA $schema"
        PGOPTIONS="-c search_path=$schema,public" psql_super -d measure -v ON_ERROR_STOP=0 \
            -f "$out.pg.sql" 2>&1 | grep 'ERROR:' > "$out.load-errors.txt" || true
        load=$(wc -l < "$out.load-errors.txt")
        [ "$load" = 0 ] && loaded=$((loaded + 1))
        PGOPTIONS="-c search_path=$schema,public" psql_super -d measure -tAc "
            SELECT p.proname || ' line ' || coalesce(c.lineno::text, '?') || ': ' || c.message
              FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
              JOIN pg_language l ON l.oid = p.prolang AND l.lanname = 'plpgsql'
             CROSS JOIN LATERAL plpgsql_check_function_tb(p.oid) c
             WHERE n.nspname = '$schema' AND c.level = 'error'" > "$out.check-errors.txt"
        check=$(grep -c . "$out.check-errors.txt" || true)
        [ "$load" = 0 ] && [ "$check" = 0 ] && clean=$((clean + 1))
    fi
    ora=-
    if [ -n "$ora2pg" ]; then
        cat $files > "$work/in.sql"
        start=$(ms)
        timeout 600 "$ora2pg" -q -i "$work/in.sql" -t PACKAGE -c "$work/ora2pg.conf" -b "$work" \
            -o ora2pg.sql >/dev/null 2>&1 || true
        ora=$(( $(ms) - start ))
        t_ora2pg=$((t_ora2pg + ora))
    fi
    printf '%-32s %7s %9s %7s %8s %6s %7s %9s\n' "$name" "$lines" "$took" "$ok" "$reports" "$load" \
        "$check" "$ora"
done < <(units)

echo
echo "units: $total, read by the parser: $parsed, loaded without error: $loaded," \
     "loaded and passing plpgsql_check: $clean (details in $results)"
echo "lines: $lines_all, oratopg: ${t_ours} ms ($(( t_ours > 0 ? lines_all * 1000 / t_ours : 0 )) lines/s)"
if [ -n "$ora2pg" ] && [ "$t_ours" -gt 0 ]; then
    echo "ora2pg: ${t_ora2pg} ms, ratio ora2pg/oratopg: $(( t_ora2pg / t_ours ))"
fi
