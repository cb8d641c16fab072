# Sourced: the Wine loader and environment for one Windows architecture ($1: win32 or win64).
if [ "${1:-}" != win32 ] && [ "${1:-}" != win64 ]; then
  echo "usage: source tools/lib/wine-env.sh win32|win64" >&2
  return 2
fi
WIN_ARCH=$1
export WINEARCH=$WIN_ARCH WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
if [ "$WIN_ARCH" = win64 ]; then
  WINE=/usr/lib/wine/wine64; WINESERVER=/usr/lib/wine/wineserver64
else
  WINE=/usr/lib/wine/wine; WINESERVER=/usr/lib/wine/wineserver32
fi
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver
export WINELOADER=$WINE WINESERVER
