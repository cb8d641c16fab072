#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it under Wine: on the
# user's display when there is one, otherwise on a virtual display, leaving a
# picture of the window it opened in build/screenshot.png.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/build-all.sh"
ARCH=$RUN_ARCH BUILD_DIR="$ROOT/build/$RUN_ARCH"
PROGRAM="$BUILD_DIR/program/ChatShot.exe"
source "$ROOT/tools/lib/wine-session.sh"
wine_session_start user

if [ "$VIRTUAL_DISPLAY" = 1 ]; then
  SHOT="$ROOT/build/screenshot.png"
  echo "run: no display; running on a virtual display ($DISPLAY), picture in $SHOT"
  "$WINE" "$PROGRAM" </dev/null >/dev/null 2>&1 &
  pid=$!
  sleep "${RUN_SHOT_DELAY:-5}"
  xwd -root -display "$DISPLAY" | convert xwd:- "$SHOT"
  # Nobody can close the window on a virtual display.
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "run: ended the program after taking the picture"
else
  echo "run: starting $PROGRAM on $DISPLAY"
  status=0
  "$WINE" "$PROGRAM" </dev/null >/dev/null 2>&1 || status=$?
  exit "$status"
fi
