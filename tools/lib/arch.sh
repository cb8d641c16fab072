# Sourced: which Windows architecture this machine can run.
# The program is a 32-bit Windows executable. Some kernels have 32-bit emulation
# switched off (ia32_emulation=off), and then 32-bit Wine cannot start at all; the
# same sources are then built and tested as a 64-bit executable.
host_runs_win32() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }
if host_runs_win32; then RUN_ARCH=win32; else RUN_ARCH=win64; fi
toolchain_for() { if [ "$1" = win64 ]; then echo "$ROOT/cmake/mingw-x86_64.cmake"; else echo "$ROOT/cmake/mingw-i686.cmake"; fi; }
