#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
bash "$ROOT/tools/setup.sh"
source "$ROOT/tools/arch.sh"
# The 32-bit program is always built; the tests run in the build this machine can execute.
ARCH=win32 BUILD_DIR="$ROOT/build/win32"; source "$ROOT/tools/configure.sh"
if [ "$RUN_ARCH" = win64 ]; then
  echo "test: this machine cannot run 32-bit code; testing the 64-bit build of the same sources"
  ARCH=win64 BUILD_DIR="$ROOT/build/win64"; source "$ROOT/tools/configure.sh"
fi
exec "$ROOT/tools/run-tests.sh" "$ROOT/build/$RUN_ARCH"
