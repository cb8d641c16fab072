#!/usr/bin/env bash
# Renders one chat with every record kind, composed at 1242 x 2208 as the export
# does, into build/look/ (plain and picture backgrounds, unscrolled and scrolled).
# Usage: tools/render-look.sh [BUILD_DIR]   (default: the build this machine runs)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/arch.sh"
BUILD=${1:-$ROOT/build/$RUN_ARCH}
OUT="$ROOT/build/look"
mkdir -p "$OUT"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  echo "usage: tools/render-look.sh [BUILD_DIR]   ($BUILD is not a configured build; run tools/test.sh first)" >&2
  exit 2
fi
cmake --build "$BUILD" --target render_tests
# The test writes its pictures where CHATSHOT_LOOK_DIR points (a Windows path under Wine).
export CHATSHOT_LOOK_DIR="Z:${OUT//\//\\}"
GTEST_FILTER='RendererLook.*' "$ROOT/tools/run-tests.sh" "$BUILD" -R render_tests
ls -l "$OUT"
