#!/usr/bin/env bash
# Fails when a layer includes a layer above it: engine/ may include only engine/,
# game/ only engine/ and game/, host/ anything but cli/. The build's include roots
# already refuse such includes; this also catches relative paths that climb out.
set -u
root=${1:-.}
status=0
check() {
  local layer=$1; shift
  local allowed="$*"
  [ -d "$root/$layer" ] || return 0
  while IFS= read -r line; do
    file=${line%%:*}
    inc=$(printf '%s' "$line" | sed -E 's/.*#include[[:space:]]*"([^"]+)".*/\1/')
    first=${inc%%/*}
    case "$inc" in
      ../*|*/../*) echo "$file: climbs out of its folder: $inc"; status=1; continue ;;
    esac
    [ "$first" = "$inc" ] && continue   # same-folder include
    ok=0
    for a in $allowed; do [ "$first" = "$a" ] && ok=1; done
    if [ $ok -eq 0 ] && [ -d "$root/$first" ]; then
      echo "$file: $layer may not include $inc"; status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/$layer" --include='*.h' --include='*.cpp')
}
check engine engine
check game engine game
check host engine game host
exit $status
