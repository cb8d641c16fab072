#!/usr/bin/env bash
# Installs what is missing, builds the 32-bit product and the 64-bit build of the
# same sources, fuzzes the pure text functions and parsers natively for a short
# while (FUZZ_SECONDS each, default 10; 0 skips them), then runs every test under
# Wine on each build this machine can run (both, or the 64-bit one where 32-bit
# code cannot run), so a test summary is the last thing printed.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_ARCHS="win32 win64"
source "$ROOT/tools/lib/build-all.sh"
if [ "${FUZZ_SECONDS:-10}" != 0 ]; then
  "$ROOT/tools/fuzz.sh" "${FUZZ_SECONDS:-10}"
fi
if [ "${#TEST_ARCHS[@]}" = 1 ]; then
  echo "this machine cannot run 32-bit code; testing the 64-bit build only"
fi
failed=()
for arch in "${TEST_ARCHS[@]}"; do
  echo "test: the $arch build"
  "$ROOT/tools/run-tests.sh" "$ROOT/build/$arch" || failed+=("$arch")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "test: failures in the ${failed[*]} build" >&2
  exit 1
fi
