#!/usr/bin/env bash
# Installs what is missing, builds everything, then runs every test.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$racine/outils/preparer.sh"
export QT_QPA_PLATFORM=offscreen
cd "${TALMIR_BUILD:-$racine/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
