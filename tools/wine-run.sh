#!/usr/bin/env bash
# CTest's emulator: runs a Windows program in the Wine session tools/run-tests.sh prepared.
set -u
arch=$1; shift
: "${WINEPREFIX:?run through tools/run-tests.sh (no Wine prefix set)}"
source "$(dirname "$0")/wine-env.sh" "$arch"
exec "$WINE" "$@"
