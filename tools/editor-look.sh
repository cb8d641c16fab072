#!/usr/bin/env bash
# Starts a copy of the program whose log file holds a chat of every record kind,
# on a virtual display; takes a picture of the start window, presses its button and
# takes a picture of the editor: OUT/start.png and OUT/editor.png. Then saves that
# chat through the editor's save button as OUT/export.png: that run is the program
# double (tests/app/ProgramDriver.h), the program's own start-up and windows in the
# test executable, whose only difference is the save dialog answered with that path.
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
rm -f "$OUT/start.png" "$OUT/editor.png" "$OUT/export.png"
# The case writes where CHATSHOT_LOOK_DIR points (a Windows path under Wine).
export CHATSHOT_LOOK_DIR="Z:${OUT//\//\\}"
GTEST_FILTER='AppEditorLook.*' "$ROOT/tools/run-tests.sh" "$BUILD" -R 'app_tests\.[0-9]' >/dev/null || true
if [ ! -f "$OUT/start.png" ] || [ ! -f "$OUT/editor.png" ] || [ ! -f "$OUT/export.png" ]; then
  echo "editor-look: no pictures; run: GTEST_FILTER='AppEditorLook.*' tools/run-tests.sh $BUILD -R 'app_tests\.[0-9]'" >&2
  exit 1
fi
ls -l "$OUT/start.png" "$OUT/editor.png" "$OUT/export.png"
