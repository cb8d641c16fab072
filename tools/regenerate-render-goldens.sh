#!/usr/bin/env bash
# Rewrites the renderer's golden pictures (tests/render/goldens/) from the current
# build. Only run this on purpose, after looking at what changed.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/arch.sh"
BUILD=${1:-$ROOT/build/$RUN_ARCH}
mkdir -p "$ROOT/tests/render/goldens"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  echo "usage: tools/regenerate-render-goldens.sh [BUILD_DIR]   ($BUILD is not a configured build; run tools/test.sh first)" >&2
  exit 2
fi
cmake --build "$BUILD" --target render_tests
CHATSHOT_REGENERATE_GOLDENS=1 GTEST_FILTER='RendererGolden.*' "$ROOT/tools/run-tests.sh" "$BUILD" -R render_tests
git -C "$ROOT" status --short tests/render/goldens
