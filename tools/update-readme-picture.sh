#!/usr/bin/env bash
# Makes the README's picture again: docs/screenshot.png is the screenshot that the
# editor's save button writes for the sample chat of tools/editor-look.sh.
# Usage: tools/update-readme-picture.sh [BUILD_DIR]   (default: the build this machine runs)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/arch.sh"
BUILD=${1:-$ROOT/build/$RUN_ARCH}
"$ROOT/tools/editor-look.sh" "$ROOT/build/screenshots" "$BUILD"
mkdir -p "$ROOT/docs"
cp "$ROOT/build/screenshots/export.png" "$ROOT/docs/screenshot.png"
git -C "$ROOT" status --short docs/screenshot.png
