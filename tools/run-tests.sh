#!/usr/bin/env bash
# Runs built tests under a private Wine session: tools/run-tests.sh BUILD_DIR [ctest args]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ] || [ ! -f "$1/CMakeCache.txt" ]; then
  echo "usage: tools/run-tests.sh BUILD_DIR [ctest args]   (BUILD_DIR: a configured build, e.g. build/win32)" >&2
  exit 2
fi
BUILD_DIR=$(cd "$1" && pwd); shift
ARCH=$(sed -n 's/^CHATSHOT_ARCH:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
source "$ROOT/tools/lib/wine-session.sh"
wine_session_start own
cd "$BUILD_DIR"
# Filter cases with GTEST_FILTER=..., e.g. GTEST_FILTER='Gfx*' tools/run-tests.sh build/win64
ctest --output-on-failure --timeout 600 -j"$(nproc)" "$@"
