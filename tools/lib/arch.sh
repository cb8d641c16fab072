# Sourced: which Windows architectures this machine can run.
# The program is a 32-bit Windows executable. Some kernels have 32-bit emulation
# switched off (ia32_emulation=off), and then 32-bit Wine cannot start at all; the
# same sources are then built and run as a 64-bit executable. The tests run on every
# build the machine can run, so the two builds of one source cannot drift apart
# unseen: RUN_ARCH names the build that runs the program, TEST_ARCHS the builds tested.
host_runs_win32() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }
if host_runs_win32; then
  RUN_ARCH=win32 TEST_ARCHS=(win32 win64)
else
  RUN_ARCH=win64 TEST_ARCHS=(win64)
fi
toolchain_for() { if [ "$1" = win64 ]; then echo "$ROOT/cmake/mingw-x86_64.cmake"; else echo "$ROOT/cmake/mingw-i686.cmake"; fi; }
