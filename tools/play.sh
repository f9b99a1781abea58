#!/usr/bin/env bash
# Starts the game in a window, or explains how to drive it when there is no display.
set -euo pipefail
binary="$1"
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<MSG
There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game cannot open a window.

Drive it headless instead, one command a line, one JSON answer a line:
  $binary --driver --data /tmp/quenbrook-play
  > tree
  > tap BtPlay
  > wait 1
  > shot /tmp/frame.png
  > quit

Or run it in a virtual display:
  xvfb-run -a -s "-screen 0 800x1000x24" $binary $*
MSG
  exit 0
fi
exec "$binary" "$@"
