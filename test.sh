#!/usr/bin/env bash
# Installs what is missing, builds everything, then runs every test.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# TALMIR_SANITIZE=1: the build with AddressSanitizer and UndefinedBehaviorSanitizer,
# in a folder of its own.
if [ "${TALMIR_SANITIZE:-0}" = 1 ]; then
  export TALMIR_BUILD="${TALMIR_BUILD:-$racine/build-sanitize}"
fi
"$racine/outils/preparer.sh"
export QT_QPA_PLATFORM=offscreen
cd "${TALMIR_BUILD:-$racine/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
