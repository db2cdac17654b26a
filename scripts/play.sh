#!/usr/bin/env bash
# Builds the optimised client and development server, starts the server on a free loopback port,
# runs the headless client with a fresh guest account from the title scene to the lobby and prints
# what the lobby shows. Extra arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target vorrak devserver

work_dir=$(mktemp -d)
# VORRAK_DATA keeps the account for the next run: the client's folder and the server's database
# both live under it (client/ and server/). Without it both are fresh and deleted at the end.
data_root=${VORRAK_DATA:-$work_dir}
mkdir -p "$data_root"
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work_dir"
}
trap cleanup EXIT

# The server prints "devserver listening on 127.0.0.1:PORT" as its first line.
build/release/tools/devserver/devserver --port 0 --data "$data_root/server" --tutorial-done \
  >"$work_dir/server.out" 2>"$work_dir/server.log" &
server_pid=$!
first_line=
for _ in $(seq 300); do
  first_line=$(head -n 1 "$work_dir/server.out" 2>/dev/null || true)
  [[ $first_line == "devserver listening on "* ]] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ $first_line != "devserver listening on "* ]]; then
  echo "play.sh: the development server did not start" >&2
  cat "$work_dir/server.log" >&2
  exit 1
fi
address=${first_line#devserver listening on }

# Sixty seconds of frames at most (ninety of wall time); the client stops by itself once the
# lobby has shown, after printing what it shows.
timeout 90 build/release/apps/vorrak/vorrak --realtime --frames 3600 --data "$data_root/client" \
  --server-type DEV --set "servers.DEV=http://$address" --set "connectivity.probe_url=http://$address/" \
  --accept-terms --quit-in-lobby "$@" 2>"$work_dir/client.log" || {
  status=$?
  echo "play.sh: the client did not reach the lobby (exit $status); its log:" >&2
  tail -n 40 "$work_dir/client.log" >&2
  exit 1
}
