# Sourced by the run and test scripts: installs what is missing, then builds.
# The 32-bit program is always built; where this machine cannot run 32-bit code the
# same sources are built as 64-bit too, and RUN_ARCH names the build that runs.
bash "$ROOT/tools/setup.sh"
source "$ROOT/tools/lib/arch.sh"
ARCH=win32 BUILD_DIR="$ROOT/build/win32"; source "$ROOT/tools/lib/configure.sh"
if [ "$RUN_ARCH" = win64 ]; then
  echo "this machine cannot run 32-bit code; using the 64-bit build of the same sources"
  ARCH=win64 BUILD_DIR="$ROOT/build/win64"; source "$ROOT/tools/lib/configure.sh"
fi
