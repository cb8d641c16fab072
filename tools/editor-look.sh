#!/usr/bin/env bash
# Starts a copy of the program whose log file holds a chat of every record kind,
# on a virtual display; takes a picture of the start window, presses its button and
# takes a picture of the editor: OUT/start.png and OUT/editor.png.
# Usage: tools/editor-look.sh [OUT] [BUILD_DIR]   (defaults: build/screenshots, the build this machine runs)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/arch.sh"
OUT=${1:-$ROOT/build/screenshots}
BUILD=${2:-$ROOT/build/$RUN_ARCH}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  echo "usage: tools/editor-look.sh [OUT] [BUILD_DIR]   ($BUILD is not a configured build; run tools/test.sh first)" >&2
  exit 2
fi
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
cmake --build "$BUILD" --target app_tests ChatShot program_files
rm -f "$OUT/start.png" "$OUT/editor.png"
# The case writes where CHATSHOT_LOOK_DIR points (a Windows path under Wine).
export CHATSHOT_LOOK_DIR="Z:${OUT//\//\\}"
GTEST_FILTER='AppEditorLook.*' "$ROOT/tools/run-tests.sh" "$BUILD" -R app_tests >/dev/null || true
if [ ! -f "$OUT/start.png" ] || [ ! -f "$OUT/editor.png" ]; then
  echo "editor-look: no pictures; run: GTEST_FILTER='AppEditorLook.*' tools/run-tests.sh $BUILD -R app_tests" >&2
  exit 1
fi
ls -l "$OUT/start.png" "$OUT/editor.png"
