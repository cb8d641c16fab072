#!/usr/bin/env bash
# Starts a copy of the program (a chat of every record kind in its log file) on a
# virtual display, presses the start window's button and takes pictures of both
# windows: OUT/start.png and OUT/editor.png (default OUT: build/screenshots).
# Usage: tools/editor-look.sh [OUT] [BUILD_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/arch.sh"
OUT=${1:-$ROOT/build/screenshots}
BUILD=${2:-$ROOT/build/$RUN_ARCH}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
cmake --build "$BUILD" >/dev/null
rm -f "$OUT/start.png" "$OUT/editor.png"
# The case writes where CHATSHOT_LOOK_DIR points (a Windows path under Wine).
export CHATSHOT_LOOK_DIR="Z:${OUT//\//\\}"
GTEST_FILTER='AppEditorLook.*' "$ROOT/tools/run-tests.sh" "$BUILD" -R app_tests >/dev/null || true
ls -l "$OUT"/start.png "$OUT"/editor.png
