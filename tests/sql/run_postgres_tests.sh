#!/usr/bin/env bash
# Applies the schema to a throw-away PostgreSQL cluster (Unix socket in a temporary folder, run
# as the postgres user) and runs the SQL tests given after the schema; other files given (the
# tests' data) are copied beside them, in the folder psql knows as :fixtures. Exit 77: skipped.
set -euo pipefail
schema=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "SKIP: PostgreSQL server binaries not installed (scripts/install-deps.sh installs them)"
    exit 77
fi
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && id postgres >/dev/null 2>&1; then
    as_pg() { runuser -u postgres -- "$@"; }
elif [ "$(id -un)" = postgres ]; then
    as_pg() { "$@"; }
else
    echo "SKIP: needs root with runuser (to run as the postgres user)"
    exit 77
fi

dir=$(mktemp -d /tmp/torvane-pg.XXXXXX)
chmod 755 "$dir"
chown postgres "$dir" 2>/dev/null || true
stop() {
    as_pg "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap stop EXIT

as_pg "$bin/initdb" -D "$dir/data" -A trust -U postgres >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log"; exit 1; }
as_pg "$bin/pg_ctl" -D "$dir/data" -w -l "$dir/server.log" \
    -o "-k $dir -c listen_addresses= -c fsync=off" start >/dev/null \
    || { cat "$dir/server.log"; exit 1; }

run_sql() {
    as_pg env PGOPTIONS="-c client_min_messages=warning" "$bin/psql" -X -q -h "$dir" -U postgres -d postgres -v ON_ERROR_STOP=1 -v fixtures="$dir" -f "$1"
}
cp "$here/auth_stand_in.sql" "$schema" "$@" "$dir/"
for f in auth_stand_in.sql "$schema" "$@"; do chmod 644 "$dir/$(basename "$f")"; done
run_sql "$dir/auth_stand_in.sql"
run_sql "$dir/$(basename "$schema")"
for t in "$@"; do
    case "$t" in *.sql) ;; *) continue ;; esac
    echo "== $(basename "$t")"
    run_sql "$dir/$(basename "$t")"
done
echo "PASS"
