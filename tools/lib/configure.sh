# Sourced: configures and builds the project for ARCH into BUILD_DIR. The build's
# errors show and end the calling script (set -e).
: "${ARCH:?configure.sh: set ARCH (win32 or win64) before sourcing}"
: "${BUILD_DIR:?configure.sh: set BUILD_DIR before sourcing}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$(toolchain_for "$ARCH")" >/dev/null
fi
cmake --build "$BUILD_DIR" --parallel
