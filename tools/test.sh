#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine, then
# fuzzes the pure text functions and parsers natively for a short while
# (FUZZ_SECONDS each, default 10; 0 skips them).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/build-all.sh"
"$ROOT/tools/run-tests.sh" "$ROOT/build/$RUN_ARCH"
if [ "${FUZZ_SECONDS:-10}" != 0 ]; then
  "$ROOT/tools/fuzz.sh" "${FUZZ_SECONDS:-10}"
fi
