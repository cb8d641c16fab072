# Sourced by the run and test scripts: a private Wine prefix in the build tree and a
# private Xvfb display, both torn down on exit. Expects BUILD_DIR (absolute) and ARCH.
: "${ARCH:?wine-session.sh: set ARCH (win32 or win64) before sourcing}"
: "${BUILD_DIR:?wine-session.sh: set BUILD_DIR before sourcing}"
source "$ROOT/tools/lib/wine-env.sh" "$ARCH"
export WINEPREFIX="$BUILD_DIR/wine"

XVFB_PID=""
wine_session_end() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}

# $1 = "own" for a private virtual display; otherwise keep the user's DISPLAY when set.
wine_session_start() {
  VIRTUAL_DISPLAY=0
  if [ "${1:-own}" = own ] || [ -z "${DISPLAY:-}" ]; then
    local fdfile; fdfile=$(mktemp)
    # -displayfd lets Xvfb pick a display number no other process holds.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1000x24 3>"$fdfile" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 200); do if [ -s "$fdfile" ]; then break; fi; sleep 0.05; done
    if [ ! -s "$fdfile" ]; then echo "wine-session: Xvfb did not start" >&2; rm -f "$fdfile"; return 1; fi
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    VIRTUAL_DISPLAY=1
  fi
  trap wine_session_end EXIT
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
    # Unmanaged windows close at once on a bare X server; crashes must not wait on a dialog.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 || true
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 || true
  fi
  # One detached desktop for the whole run, so no test process holds ctest's pipe.
  # On the user's own display the program's windows stay ordinary desktop windows.
  if [ "$VIRTUAL_DISPLAY" = 1 ]; then
    setsid "$WINE" explorer.exe /desktop=chatshot,1600x1000 </dev/null >/dev/null 2>&1 &
  fi
  "$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
}
