#!/usr/bin/env bash
# The game's sounds, synthesised with sox and encoded with lame:
#   sounds.sh NAME OUT.mp3 SHEETGEN
# Every note is in C major pentatonic (C D E G A). Each sound is brought to one
# loudness as the player hears it (measured on the encoded file by
# `SHEETGEN loudness`, the level of its loudest 400 ms): the effects at -18 dBFS,
# the music 8 dB below them; a sound whose peak would then pass -3 dBFS fails
# the build. The music fades in and out over a few milliseconds so that its
# loop never clicks. Mono, 44.1 kHz.
set -euo pipefail

usage="usage: sounds.sh NAME OUT.mp3 SHEETGEN"
name=${1:?$usage}
out=${2:?$usage}
sheetgen=${3:?$usage}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
s() { sox -q -V1 "$@"; }
synth() { s -n -r 44100 -c 1 -b 16 "$@"; }

# A plucked note: NOTE LENGTH [OUT]
pluck() { synth "$3" synth "$2" pluck "$1" fade q 0.004 "$2" "$(awk "BEGIN{print $2*0.7}")"; }
# A soft bell: sine with a faint octave, quick attack, long decay.
bell() { synth "$3" synth "$2" sine "$1" sine "$1" remix 1 fade q 0.003 "$2" "$(awk "BEGIN{print $2*0.9}")"; }
# Mix files that start at the given delays: OUT DELAY1 FILE1 DELAY2 FILE2 ...
delay_mix() {
  local target=$1; shift
  local parts=()
  while [ $# -gt 0 ]; do
    s "$2" "$work/d$#.wav" pad "$1"
    parts+=("$work/d$#.wav"); shift 2
  done
  if [ ${#parts[@]} -eq 1 ]; then cp "${parts[0]}" "$target"; else s -m "${parts[@]}" "$target"; fi
}

raw=$work/raw.wav
music=0
case "$name" in
  click)
    synth "$raw" synth 0.035 sine 2093 synth 0.035 sine amod 60 fade q 0.001 0.035 0.03 lowpass 5000 ;;
  wright)
    pluck G5 0.22 "$work/a.wav"; pluck C6 0.26 "$work/b.wav"
    delay_mix "$work/m.wav" 0 "$work/a.wav" 0.09 "$work/b.wav"
    s "$work/m.wav" "$raw" trim 0 0.35 fade q 0 0.35 0.08 ;;
  wrong)
    synth "$work/a.wav" synth 0.14 triangle A3 fade q 0.005 0.14 0.06
    synth "$work/b.wav" synth 0.16 triangle E3 fade q 0.005 0.16 0.09
    delay_mix "$work/m.wav" 0 "$work/a.wav" 0.14 "$work/b.wav"
    s "$work/m.wav" "$raw" lowpass 900 trim 0 0.30 ;;
  pass)
    pluck C5 0.9 "$work/a.wav"; pluck E5 0.8 "$work/b.wav"; pluck G5 0.7 "$work/c.wav"; pluck C6 0.8 "$work/d.wav"
    delay_mix "$work/m.wav" 0 "$work/a.wav" 0.13 "$work/b.wav" 0.26 "$work/c.wav" 0.39 "$work/d.wav"
    s "$work/m.wav" "$raw" reverb 40 50 60 trim 0 1.2 fade q 0 1.2 0.3 remix 1 ;;
  ui_coin)
    bell E6 0.12 "$work/a.wav"; bell A6 0.22 "$work/b.wav"
    delay_mix "$work/m.wav" 0 "$work/a.wav" 0.06 "$work/b.wav"
    s "$work/m.wav" "$raw" trim 0 0.28 ;;
  spin_num1|spin_num2|spin_num3)
    note=$(case "$name" in spin_num1) echo C6 ;; spin_num2) echo E6 ;; *) echo G6 ;; esac)
    synth "$raw" synth 0.07 sine "$note" fade q 0.001 0.07 0.06 ;;
  logo_bg)
    # A soft swell up the chord while the logo builds (1 s).
    bell C4 1.0 "$work/a.wav"; bell E4 0.8 "$work/b.wav"; bell G4 0.6 "$work/c.wav"; bell C5 0.4 "$work/d.wav"
    delay_mix "$work/m.wav" 0 "$work/a.wav" 0.2 "$work/b.wav" 0.4 "$work/c.wav" 0.6 "$work/d.wav"
    s "$work/m.wav" "$raw" fade q 0.3 1.0 0.1 trim 0 1.0 ;;
  logo_end)
    pluck C5 0.8 "$work/a.wav"; pluck E5 0.8 "$work/b.wav"; pluck G5 0.8 "$work/c.wav"; bell C6 0.6 "$work/d.wav"
    delay_mix "$work/m.wav" 0 "$work/a.wav" 0.01 "$work/b.wav" 0.02 "$work/c.wav" 0.03 "$work/d.wav"
    s "$work/m.wav" "$raw" reverb 30 50 50 remix 1 trim 0 0.8 fade q 0 0.8 0.3 ;;
  charm_star_burst)
    args=(); i=0
    for n in C6 D6 E6 G6 A6 C7; do bell "$n" 0.25 "$work/n$i.wav"; args+=("$(awk "BEGIN{print $i*0.05}")" "$work/n$i.wav"); i=$((i+1)); done
    delay_mix "$work/m.wav" "${args[@]}"
    s "$work/m.wav" "$raw" reverb 30 50 40 remix 1 trim 0 0.6 fade q 0 0.6 0.2 ;;
  UI_petskillup)
    args=(); i=0
    for n in C5 D5 E5 G5 A5 C6 D6 E6; do pluck "$n" 0.3 "$work/n$i.wav"; args+=("$(awk "BEGIN{print $i*0.05}")" "$work/n$i.wav"); i=$((i+1)); done
    delay_mix "$work/m.wav" "${args[@]}"
    s "$work/m.wav" "$raw" reverb 30 trim 0 0.7 fade q 0 0.7 0.2 remix 1 ;;
  background)
    # Four chords of eight seconds (Cadd9, Am7, G6sus, Dsus4 in C major pentatonic),
    # a soft pad under a slow plucked arpeggio.
    chords=("C3 G3 E4 D5" "A2 E3 C4 G4" "G2 D3 A3 E4" "D3 A3 D4 G4")
    parts=()
    for c in 0 1 2 3; do
      read -r n1 n2 n3 n4 <<<"${chords[$c]}"
      synth "$work/pad$c.wav" synth 8 sine "$n1" sine "$n2" sine "$n3" sine "$n4" remix 1-4 tremolo 0.25 30 \
        lowpass 1200 fade h 1.5 8 1.5 gain -8
      args=(0 "$work/pad$c.wav"); k=0
      for n in $n2 $n3 $n4 $n3 $n2 $n3 $n4 $n3; do
        pluck "$n" 1.6 "$work/p$c$k.wav"
        args+=("$(awk "BEGIN{print $k*1.0}")" "$work/p$c$k.wav"); k=$((k+1))
      done
      delay_mix "$work/c$c.wav" "${args[@]}"
      s "$work/c$c.wav" "$work/t$c.wav" trim 0 8
      parts+=("$work/t$c.wav")
    done
    s "${parts[@]}" "$work/m.wav"
    s "$work/m.wav" "$raw" reverb 40 50 80 remix 1 trim 0 32 fade q 0.02 32 0.02
    music=1 ;;
  *)
    echo "sounds.sh: no sound named '$name'" >&2
    exit 1 ;;
esac

target=-18
if [ "$music" = 1 ]; then target=-26; fi
encode() { lame --quiet --noreplaygain -m m -b 96 "$1" "$2"; }
# Measure once encoded (what the player hears), then move the whole sound by
# the difference; a level change is exact, so the second file hits the target.
s "$raw" "$work/p.wav" gain -n -6
encode "$work/p.wav" "$work/probe.mp3"
read -r loudness peak < <("$sheetgen" loudness "$work/probe.mp3")
shift_db=$(awk "BEGIN{print $target - ($loudness)}")
if awk "BEGIN{exit !($peak + $shift_db > -3.2)}"; then
  echo "sounds.sh: $name would peak at $(awk "BEGIN{print $peak + $shift_db}") dBFS at $target dBFS loudness" >&2
  exit 1
fi
s "$work/p.wav" "$work/n.wav" gain "$shift_db"
mkdir -p "$(dirname "$out")"
encode "$work/n.wav" "$out.part"
mv "$out.part" "$out"
