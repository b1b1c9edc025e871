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
  librsvg2-dev libstb-dev           # the art pipeline: SVG sources rendered and packed into sheets
  libmpg123-dev                     # the sounds measured as encoded: loudness while made, checks in the tests
  librsvg2-bin                      # rsvg-convert, to look at the level curve the stats tool draws
  sox libsox-fmt-mp3 lame           # the game's sounds, synthesised at build time
  fonts-league-spartan fonts-quicksand fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth                        # the window test runs under a virtual display
  openjdk-17-jdk-headless           # the Android bridge is tested against a real JVM
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps.sh: installing ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
