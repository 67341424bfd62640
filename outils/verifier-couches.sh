#!/usr/bin/env bash
# Checks that every #include runs downwards between the layers and between the
# framework's folders (framework/README.md): utility includes neither framework
# nor bell, framework never includes bell, and a framework folder includes
# only itself and the folders below it. documents and sorties stand side by
# side: neither includes the other. Prints each include that breaks the rule
# and fails when there is one.
set -euo pipefail
racine="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$racine"

# The framework's folders from the bottom up, with their rank.
declare -A rang=([ecran]=0 [documents]=1 [sorties]=1 [onglets]=2 [saisie]=3 [dialogues]=4 [fenetre]=5)

fautes=()
faute() { fautes+=("$1"); }

# Nothing but the folders and the README directly under framework/.
for f in framework/*; do
  n=${f#framework/}
  if [ -d "$f" ]; then
    [ -n "${rang[$n]:-}" ] || faute "$f : dossier inconnu (à ranger dans framework/README.md et ici)"
  elif [ "$n" != README.md ]; then
    faute "$f : fichier hors des dossiers du cadre"
  fi
done

while IFS= read -r -d '' f; do
  couche=${f%%/*}
  dossier=""
  [ "$couche" = framework ] && { dossier=${f#framework/}; dossier=${dossier%%/*}; }
  while IFS=: read -r num inclus; do
    case "$inclus" in
      utility/*) ;;
      bell/*)
        [ "$couche" = bell ] || faute "$f:$num inclut $inclus (vers bell/)" ;;
      framework/*)
        if [ "$couche" = utility ]; then
          faute "$f:$num inclut $inclus (de utility/ vers framework/)"
        elif [ "$couche" = framework ]; then
          cible=${inclus#framework/}; cible=${cible%%/*}
          if [ -z "${rang[$cible]:-}" ]; then
            faute "$f:$num inclut $inclus (hors des dossiers du cadre)"
          elif [ "$cible" != "$dossier" ] && [ "${rang[$cible]}" -ge "${rang[$dossier]}" ]; then
            faute "$f:$num inclut $inclus ($dossier ne peut inclure $cible)"
          fi
        fi ;;
      */*)
        faute "$f:$num inclut $inclus (chemin relatif : nommer le dossier depuis la racine)" ;;
      *)
        # A bare name is a header of the same folder.
        [ -f "$(dirname "$f")/$inclus" ] || faute "$f:$num inclut $inclus (absent du dossier)" ;;
    esac
  done < <(grep -n -o -P '^\s*#\s*include\s*"\K[^"]+' "$f" || true)
done < <(find utility framework bell -name '*.cpp' -print0 -o -name '*.h' -print0)

if [ ${#fautes[@]} -gt 0 ]; then
  printf '%s\n' "${fautes[@]}"
  echo "${#fautes[@]} inclusion(s) à l'encontre des couches"
  exit 1
fi
echo "inclusions conformes aux couches"
