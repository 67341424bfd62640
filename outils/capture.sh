#!/usr/bin/env bash
# Builds the program, then takes the README's pictures of the main window
# (the worked-example bell computed: its drawing, then its calculation note)
# under a virtual X server, into docs/ (or the folder given).
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$racine/outils/preparer.sh"
construction="${TALMIR_BUILD:-$racine/build}"
destination="${1:-$racine/docs}"
mkdir -p "$destination"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  env QT_QPA_PLATFORM=xcb "$construction/talmir_capture" "$destination"
