#!/usr/bin/env bash
# Remakes every generated asset file from its sources. Only needed after changing a
# source; the build uses the committed results and needs none of these tools.
#   tools/assets/make-all.sh            fonts, pictures, faces, names, emoji (and the picker's strips)
#   tools/assets/make-all.sh --sheet    the same, then build/contact-sheet.png to look at
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
pkgs=(librsvg2-bin python3-pil python3-numpy python3-fonttools fonts-roboto-unhinted fonts-wqy-microhei)
missing=()
# npm may come from elsewhere than Debian; only its command matters.
command -v npm >/dev/null || missing+=(npm)
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=$([ "$(id -u)" -ne 0 ] && echo sudo || true)
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
cd "$ROOT"
# Debian's python3 has the Debian modules whatever python3 comes first on PATH.
PY=/usr/bin/python3
$PY tools/assets/make_fonts.py
$PY tools/assets/make_pictures.py
$PY tools/assets/make_faces.py
$PY tools/assets/make_names.py
$PY tools/assets/make_emoji.py
$PY tools/assets/make_picker_strips.py
if [ "${1:-}" = "--sheet" ]; then
  $PY tools/assets/contact_sheet.py "$ROOT/build/contact-sheet.png"
fi
