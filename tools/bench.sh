#!/usr/bin/env bash
# Speed figures of the preview's refreshes, each with its ratio to one PNG encode of
# the chat picture, and the emoji picker's first open and the screen capture's mouse
# move in milliseconds; the last line is the full refresh of 30 records. Not a test: it
# prints figures and judges nothing. A private Wine session and virtual display (the
# start-up figure opens the program's windows).
# Usage: tools/bench.sh [--quick | --ui | --dump DIR | --compare DIR1 DIR2] [BUILD_DIR]
#   --ui: only the emoji picker's first open and the screen capture's mouse move.
#   --dump writes a fixed sequence of pictures; --compare tells which pictures of two dumps
#   differ in any pixel (the speed work must change none).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/arch.sh"
winpath() { echo "Z:$(realpath -m "$1" | sed 's#/#\\#g')"; }
ARGS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) ARGS+=(--quick); shift ;;
    --ui) ARGS+=(--ui); shift ;;
    --dump) mkdir -p "$2"; ARGS+=(--dump "$(winpath "$2")"); shift 2 ;;
    --compare) ARGS+=(--compare "$(winpath "$2")" "$(winpath "$3")"); shift 3 ;;
    *) break ;;
  esac
done
BUILD_DIR=$(cd "${1:-$ROOT/build/$RUN_ARCH}" && pwd)
ARCH=$(sed -n 's/^CHATSHOT_ARCH:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
cmake --build "$BUILD_DIR" --target chatshot_bench ChatShot program_files
source "$ROOT/tools/lib/wine-session.sh"
wine_session_start own
export CHATSHOT_PROGRAM_DIR="Z:${BUILD_DIR//\//\\}\\program"
"$WINE" "$BUILD_DIR/chatshot_bench.exe" "${ARGS[@]}" </dev/null 2>/dev/null
