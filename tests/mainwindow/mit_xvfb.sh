#!/bin/sh
# Runs a test program on an X server of its own: the move list lays out its lines
# differently there than on the offscreen platform.
set -e
datei=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$datei" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$datei"' EXIT
i=0
while [ ! -s "$datei" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
[ -s "$datei" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=":$(cat "$datei")"
QT_QPA_PLATFORM=xcb
export DISPLAY QT_QPA_PLATFORM
"$@"
