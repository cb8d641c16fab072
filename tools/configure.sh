# Sourced: configures and builds the project for ARCH into BUILD_DIR.
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$(toolchain_for "$ARCH")" >/dev/null
fi
cmake --build "$BUILD_DIR" --parallel
