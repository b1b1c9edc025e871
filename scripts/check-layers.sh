#!/usr/bin/env bash
# Fails when a layer includes a layer above it: engine/ may include only engine/,
# game/ only engine/ and game/, host/ anything but cli/; the content tools (tools/)
# and the benchmarks (bench/) sit on the game and the engine only. The build's
# include roots already refuse most such includes; this also catches relative
# paths that climb out.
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
check tools engine game tools
check bench engine game bench

# SDL's headers belong to the SDL backend alone (engine/render/sdl/), so
# another backend can stand beside it and nothing else depends on SDL.
while IFS= read -r line; do
  case "${line%%:*}" in
    "$root"/engine/render/sdl/*) ;;
    *) echo "${line%%:*}: only engine/render/sdl/ may include SDL: ${line#*:*:}"; status=1 ;;
  esac
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/)?SDL[A-Za-z0-9_]*\.h[>"]' \
           "$root/engine" "$root/game" "$root/host" "$root/cli" "$root/tests" "$root/bench" "$root/tools" \
           --include='*.h' --include='*.cpp' --include='*.c' 2>/dev/null)
exit $status
