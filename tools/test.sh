#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/lib/build-all.sh"
exec "$ROOT/tools/run-tests.sh" "$ROOT/build/$RUN_ARCH"
