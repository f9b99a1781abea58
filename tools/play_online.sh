#!/usr/bin/env bash
# Starts the backend server on a free loopback port, then the game in a window against it; the
# server stops when the game ends. The server's database lives beside the save games, so the
# cloud save outlives the run.
set -euo pipefail
build="$1"
shift
state="${XDG_DATA_HOME:-$HOME/.local/share}/quenbrook-backend"
mkdir -p "$state"
log="$state/backend.log"
coproc BACKEND { exec "$build/bin/quenbrook-backend" --port 0 --db "sqlite:$state/backend.db" 2>>"$log"; }
trap 'kill "$BACKEND_PID" 2>/dev/null || true; wait "$BACKEND_PID" 2>/dev/null || true' EXIT
line=""
if ! read -r -t 10 line <&"${BACKEND[0]}"; then
  echo "the backend server did not start; its log is $log" >&2
  exit 1
fi
url="${line#listening }"
echo "backend on $url (log: $log)"
"$(dirname "$0")/play.sh" "$build/bin/quenbrook" --backend "$url" "$@"
