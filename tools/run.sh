#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it under Wine on the
# user's display. Without a display it runs a copy of the program on a virtual
# one instead, presses the start window's button and leaves pictures of both
# windows in build/screenshots/start.png and build/screenshots/editor.png, and the
# screenshot the editor saves of that chat, build/screenshots/export.png.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/build-all.sh"
ARCH=$RUN_ARCH BUILD_DIR="$ROOT/build/$RUN_ARCH"
PROGRAM="$BUILD_DIR/program/ChatShot.exe"

if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display; running a copy of the program on a virtual display, pictures in build/screenshots/ (start.png, editor.png, export.png)"
  exec "$ROOT/tools/editor-look.sh" "$ROOT/build/screenshots" "$BUILD_DIR"
fi

source "$ROOT/tools/lib/wine-session.sh"
wine_session_start user
echo "run: starting $PROGRAM on $DISPLAY"
status=0
"$WINE" "$PROGRAM" </dev/null >/dev/null 2>&1 || status=$?
exit "$status"
