#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks (nothing when all is there),
# then configures and builds the program, its tests and its benchmarks.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# xvfb, openbox and xdotool: the tests through a real window system.
paquets=(cmake g++ make qt6-base-dev qt6-translations-l10n libgtest-dev
         libbenchmark-dev fonts-liberation xvfb xauth openbox xdotool)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation des paquets manquants : ${manquants[*]}"
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  $sudo_ apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y "${manquants[@]}"
fi

construction="${TALMIR_BUILD:-$racine/build}"
# TALMIR_SANITIZE=1 builds with the sanitizers (CMake option TALMIR_SANITIZE);
# a folder built the other way is configured again.
sanitiseurs=OFF
if [ "${TALMIR_SANITIZE:-0}" = 1 ]; then
  sanitiseurs=ON
fi
if [ ! -f "$construction/CMakeCache.txt" ] ||
   ! grep -q "^TALMIR_SANITIZE:BOOL=$sanitiseurs\$" "$construction/CMakeCache.txt"; then
  cmake -S "$racine" -B "$construction" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMIR_SANITIZE=$sanitiseurs
fi
cmake --build "$construction" -j "$(nproc)"
