#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL 15 cluster: made with initdb as an
# unprivileged user, listening on 127.0.0.1 only at a free port, a random password, and
# removed afterwards. The command finds it in QRN_TEST_POSTGRES (a postgresql:// URL with
# no password; PGPASSWORD holds it) and can stop and start it again with QRN_TEST_PG_CTL
# (e.g. "$QRN_TEST_PG_CTL stop -m immediate").
#
#   with-postgres.sh COMMAND [ARGS...]      exit 77 (skipped) when PostgreSQL is missing
set -u
bin=/usr/lib/postgresql/15/bin
[ -x "$bin/initdb" ] || { echo "SKIP: PostgreSQL 15 is not installed (bash scripts/install-deps.sh --server)"; exit 77; }
dir=$(mktemp -d /tmp/qrn-pg.XXXXXX)
chmod 755 "$dir"
as=()
if [ "$(id -u)" -eq 0 ]; then
  # initdb refuses root: the cluster belongs to nobody.
  chown nobody "$dir"
  as=(runuser -u nobody --)
fi
cleanup() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" stop -m immediate >/dev/null 2>&1
  rm -rf "$dir"
}
trap cleanup EXIT
password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
printf '%s\n' "$password" >"$dir/pw"
chmod 644 "$dir/pw"
"${as[@]}" "$bin/initdb" -D "$dir/data" -U qrn --auth=scram-sha-256 --pwfile="$dir/pw" >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log"; exit 1; }
rm -f "$dir/pw"
# A free port: a few random tries (one taken makes the start fail at once).
started=0
for _ in 1 2 3 4 5 6; do
  port=$((20000 + RANDOM % 40000))
  if "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/pg.log" -w \
    -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir" start >/dev/null; then
    started=1
    break
  fi
done
[ $started -eq 1 ] || { cat "$dir/pg.log"; exit 1; }
export PGPASSWORD=$password
"$bin/createdb" -h 127.0.0.1 -p "$port" -U qrn qrn || exit 1
export QRN_TEST_POSTGRES="postgresql://qrn@127.0.0.1:$port/qrn"
export QRN_TEST_PG_CTL="${as[*]} $bin/pg_ctl -D $dir/data -l $dir/pg.log -w -o \"-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir\""
"$@"
