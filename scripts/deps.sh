#!/usr/bin/env bash
# Installs every Debian package that building, testing and the tools need.
# Idempotent: when everything is present it only checks; otherwise it runs
# `apt-get update` once and installs what is missing (through sudo when not root).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  python3                           # the level set's independent counts (scripts/level-counts.py)
  clang libclang-rt-dev             # fuzz targets (libFuzzer) and sanitizer runtimes
  libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml2-dev nlohmann-json3-dev libcurl4-openssl-dev
  libboost-dev libcsv-dev           # baselines the benchmarks compare against
  wamerican-small wamerican-large   # word lists of the level generator
  scowl wordnet-base                # word commonness tiers and meanings for the levels
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev   # window, pixels, text, sound
  libfontconfig-dev                 # finding the fonts texts are drawn with
  libpixman-1-dev                   # turned quads and particles drawn straight into the offscreen output
  librsvg2-dev libstb-dev           # the art pipeline: SVG sources rendered and packed into sheets
  libmpg123-dev                     # the sounds measured as encoded: loudness while made, checks in the tests
  librsvg2-bin                      # rsvg-convert, to look at the level curve the stats tool draws
  sox libsox-fmt-mp3 lame           # the game's sounds, synthesised at build time
  fonts-league-spartan fonts-quicksand fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth                        # the window test runs under a virtual display
  openjdk-17-jdk-headless           # the Android bridge is tested against a real JVM
  emscripten node-acorn             # the browser build (its optimiser needs Debian's acorn module)
  dpkg-dev                          # apt-get source: tinyxml2's source for the browser build
  chromium                          # the browser build is tested in headless Chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

root=$(cd "$(dirname "$0")/.." && pwd)
# tinyxml2's source, compiled into the browser build (Debian ships only the
# native library), and the browser test's npm packages, as package-lock.json pins them.
tinyxml2_src=$root/.deps/tinyxml2
web_modules=$root/tests/web/node_modules

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -ne 0 ]; then
  echo "deps.sh: installing ${missing[*]}" >&2
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$tinyxml2_src/tinyxml2.cpp" ]; then
  # Source lists beside Debian's binary ones: same archives, same suites.
  if ! apt-get source --print-uris tinyxml2 >/dev/null 2>&1; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      src_list=/etc/apt/sources.list.d/wordlink-src.sources
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
    else
      src_list=/etc/apt/sources.list.d/wordlink-src.list
      sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list | $sudo tee "$src_list" >/dev/null
    fi
    echo "deps.sh: enabled Debian's source lists ($src_list)" >&2
    $sudo apt-get update
  fi
  work=$(mktemp -d)
  (cd "$work" && apt-get source --download-only tinyxml2 >/dev/null && dpkg-source -x --no-check ./*.dsc src >/dev/null)
  mkdir -p "$tinyxml2_src"
  cp "$work"/src/tinyxml2.cpp "$work"/src/tinyxml2.h "$work"/src/LICENSE.txt "$tinyxml2_src"/
  rm -rf "$work"
fi

lock=$root/tests/web/package-lock.json
if [ -f "$lock" ] && { [ ! -d "$web_modules" ] || [ "$lock" -nt "$web_modules/.package-lock.json" ]; }; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
fi
