#!/usr/bin/env bash
# Installs what is missing, builds, then starts the program (optionally on a document).
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$racine/outils/preparer.sh"
exec "${TALMIR_BUILD:-$racine/build}/talmir" "$@"
