# Sourced by the run and test scripts: installs what is missing, then builds.
# Builds BUILD_ARCHS when the caller names them; otherwise the 32-bit program and,
# where this machine cannot run 32-bit code, the 64-bit build that runs instead.
bash "$ROOT/tools/setup.sh"
source "$ROOT/tools/lib/arch.sh"
if [ -z "${BUILD_ARCHS:-}" ]; then
  BUILD_ARCHS=win32
  if [ "$RUN_ARCH" = win64 ]; then
    echo "this machine cannot run 32-bit code; using the 64-bit build of the same sources"
    BUILD_ARCHS="win32 win64"
  fi
fi
for ARCH in $BUILD_ARCHS; do
  BUILD_DIR="$ROOT/build/$ARCH"; source "$ROOT/tools/lib/configure.sh"
done
