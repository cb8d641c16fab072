#!/usr/bin/env bash
# CTest's emulator: runs a Windows program in the Wine session tools/run-tests.sh prepared.
set -u
if [ $# -lt 2 ]; then
  echo "usage: tools/wine-run.sh win32|win64 PROGRAM [ARGS...]" >&2
  exit 2
fi
arch=$1; shift
: "${WINEPREFIX:?run through tools/run-tests.sh (no Wine prefix set)}"
source "$(dirname "$0")/lib/wine-env.sh" "$arch"
exec "$WINE" "$@"
