#!/usr/bin/env bash
# Installs what is missing, builds everything, fuzzes the pure text functions and
# parsers natively for a short while (FUZZ_SECONDS each, default 10; 0 skips them),
# then runs every test under Wine, so the test summary is the last thing printed.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/build-all.sh"
if [ "${FUZZ_SECONDS:-10}" != 0 ]; then
  "$ROOT/tools/fuzz.sh" "${FUZZ_SECONDS:-10}"
fi
exec "$ROOT/tools/run-tests.sh" "$ROOT/build/$RUN_ARCH"
