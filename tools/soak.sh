#!/usr/bin/env bash
# The long resource run: in one editor, 1 000 preview refreshes and 100 saved
# screenshots, with the live native objects, GDI and USER objects and the commit
# charge before and after (about half an hour under Wine). The test run does a
# short form of the same cases (tests/app/AppResourceTest.cpp).
# Usage: tools/soak.sh [BUILD_DIR]   (default: the build this machine runs)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/arch.sh"
BUILD_DIR=$(cd "${1:-$ROOT/build/$RUN_ARCH}" && pwd)
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  echo "usage: tools/soak.sh [BUILD_DIR]   ($BUILD_DIR is not a configured build; run tools/test.sh first)" >&2
  exit 2
fi
ARCH=$(sed -n 's/^CHATSHOT_ARCH:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
cmake --build "$BUILD_DIR" --target app_tests program_files
source "$ROOT/tools/lib/wine-session.sh"
wine_session_start own
# Without CTest: its time limit per test is far shorter than this run.
CHATSHOT_SOAK=1 CHATSHOT_PROGRAM_DIR="$BUILD_DIR/program" CHATSHOT_SOURCE_DIR="$ROOT" \
  "$ROOT/tools/wine-run.sh" "$ARCH" "$BUILD_DIR/app_tests.exe" --gtest_filter='AppResources.*'
