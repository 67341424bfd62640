#!/usr/bin/env bash
# Installs what is missing, builds, then starts the program (optionally on a document).
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${TALMIR_SANITIZE:-0}" = 1 ]; then
  export TALMIR_BUILD="${TALMIR_BUILD:-$racine/build-sanitize}"
fi
"$racine/outils/preparer.sh"
exec "${TALMIR_BUILD:-$racine/build}/talmir" "$@"
