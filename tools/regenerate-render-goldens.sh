#!/usr/bin/env bash
# Rewrites the renderer's golden pictures (tests/render/goldens/) from the current
# build. Only run this on purpose, after looking at what changed.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/arch.sh"
BUILD=${1:-$ROOT/build/$RUN_ARCH}
mkdir -p "$ROOT/tests/render/goldens"
cmake --build "$BUILD" --target render_tests >/dev/null
CHATSHOT_REGENERATE_GOLDENS=1 GTEST_FILTER='RendererGolden.*' "$ROOT/tools/run-tests.sh" "$BUILD" -R render_tests
git -C "$ROOT" status --short tests/render/goldens
