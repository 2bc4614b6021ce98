#!/usr/bin/env bash
# Regenerates every sound of the game with sox: short effects as 44.1 kHz 16-bit mono WAV, the music
# loop as OGG (WAV when this sox cannot write Vorbis), and assets/audio/README.md. Peaks sit at -6 dBFS.
# Runs in sox's repeatable mode, so a rerun writes the same files.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/assets/audio"
command -v sox >/dev/null || { echo "make_sounds: sox not found; install sox and libsox-fmt-all (scripts/setup does)" >&2; exit 1; }
mkdir -p "$OUT"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

RATE=44100
PEAK=-6
# -R: the same noise and dither on every run; -V1: errors only.
SOX=(sox -R -V1)

# Layers are kept as 32-bit files at half level and mixes are averaged, so nothing clips before the
# final step normalises the result.
# gen OUT.wav DURATION SYNTH-ARGS... [-- EFFECTS...]: one synthesised layer, mixed down to mono.
gen() {
  local out="$1" dur="$2"
  shift 2
  local synth=() fx=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  fx=("$@")
  "${SOX[@]}" -n -r "$RATE" -b 32 "$out" synth "$dur" "${synth[@]}" remix - vol 0.5 "${fx[@]}"
}

# at IN.wav SECONDS OUT.wav: the layer delayed by SECONDS.
at() { "${SOX[@]}" "$1" "$3" pad "$2"; }

# mix OUT.wav IN.wav...: the layers averaged.
mix() {
  local out="$1"
  shift
  if [ $# -eq 1 ]; then cp "$1" "$out"; return; fi
  "${SOX[@]}" -m "$@" "$out"
}

# finish IN.wav NAME [EFFECTS...]: the delivered effect, mono 16-bit, peak normalised.
finish() {
  local in="$1" name="$2"
  shift 2
  "${SOX[@]}" "$in" -r "$RATE" -b 16 -c 1 "$TMP/final.wav" "$@" gain -n "$PEAK"
  if ! cmp -s "$TMP/final.wav" "$OUT/$name.wav"; then cp "$TMP/final.wav" "$OUT/$name.wav"; fi
}

# ring IN.wav OUT.wav TAIL REVERB-ARGS...: reverb with TAIL seconds of room to ring out and a short
# fade at the very end, so the echo dies away instead of being cut off.
ring() {
  local in="$1" out="$2" tail="$3"
  shift 3
  "${SOX[@]}" "$in" "$TMP/ring.wav" pad 0 "$tail" reverb "$@"
  local len
  len="$(soxi -D "$TMP/ring.wav")"
  "${SOX[@]}" "$TMP/ring.wav" "$out" fade 0 "$len" 0.1
}

# chime OUT.wav SEMITONE DURATION: a bell-like note (fundamental, a soft octave, a quick attack).
chime() {
  gen "$TMP/c1.wav" "$3" sine "%$2" -- fade l 0.004 "$3" "$3"
  gen "$TMP/c2.wav" "$3" sine "%$(($2 + 12))" -- vol 0.3 fade l 0.002 "$3" "$3"
  gen "$TMP/c3.wav" "$3" triangle "%$2" -- vol 0.25 fade l 0.004 "$3" "$3"
  mix "$1" "$TMP/c1.wav" "$TMP/c2.wav" "$TMP/c3.wav"
}

# ---- drag and drop ----

# Picking up: a short soft rising blip.
gen "$TMP/a.wav" 0.11 sine 420-860 -- fade q 0.006 0.11 0.07
gen "$TMP/b.wav" 0.11 triangle 840-1300 -- vol 0.25 fade q 0.004 0.11 0.08
mix "$TMP/up.wav" "$TMP/a.wav" "$TMP/b.wav"
finish "$TMP/up.wav" Object_TakeUp

# Dropping: a soft wooden tock, two pitches so repeated drops do not sound mechanical.
drop() {
  gen "$TMP/d1.wav" 0.16 sine "$1" -- fade l 0.002 0.16 0.15
  gen "$TMP/d2.wav" 0.03 brownnoise -- lowpass 1800 fade l 0.001 0.03 0.028 vol 0.6
  mix "$TMP/drop.wav" "$TMP/d1.wav" "$TMP/d2.wav"
  finish "$TMP/drop.wav" "$2" lowpass 3000
}
drop 330-150 Object_TakeDown1
drop 290-130 Object_TakeDown2

# Placing on the right spot: a click and a bright rising two-note chime.
chime "$TMP/p1.wav" 10 0.35
chime "$TMP/p2.wav" 17 0.5
at "$TMP/p2.wav" 0.08 "$TMP/p2d.wav"
gen "$TMP/p0.wav" 0.02 whitenoise -- highpass 2500 fade l 0.001 0.02 0.018 vol 0.5
mix "$TMP/place.wav" "$TMP/p0.wav" "$TMP/p1.wav" "$TMP/p2d.wav"
ring "$TMP/place.wav" "$TMP/place_r.wav" 0.25 30 50 40
finish "$TMP/place_r.wav" Object_TakeDownSuccess

# Refusing a drop: two low, muffled descending bonks.
gen "$TMP/w1.wav" 0.13 triangle 233-196 sine 233-196 -- lowpass 700 fade h 0.005 0.13 0.06
gen "$TMP/w2.wav" 0.2 triangle 185-156 sine 185-156 -- lowpass 600 fade h 0.005 0.2 0.12
at "$TMP/w2.wav" 0.14 "$TMP/w2d.wav"
mix "$TMP/wrong.wav" "$TMP/w1.wav" "$TMP/w2d.wav"
finish "$TMP/wrong.wav" wrong

# ---- interface ----

# Button: a short round tick.
gen "$TMP/k1.wav" 0.05 sine 1500-900 -- fade l 0.001 0.05 0.045
gen "$TMP/k2.wav" 0.012 whitenoise -- highpass 3000 fade l 0.001 0.012 0.01 vol 0.3
mix "$TMP/click.wav" "$TMP/k1.wav" "$TMP/k2.wav"
finish "$TMP/click.wav" UI_Button

# Toggle: two quick clicks, the second higher.
gen "$TMP/t1.wav" 0.04 sine 900-700 -- fade l 0.001 0.04 0.035
gen "$TMP/t2.wav" 0.05 sine 1400-1100 -- fade l 0.001 0.05 0.045
at "$TMP/t2.wav" 0.06 "$TMP/t2d.wav"
mix "$TMP/toggle.wav" "$TMP/t1.wav" "$TMP/t2d.wav"
finish "$TMP/toggle.wav" toggle

# Pop: a quick upward bubble.
gen "$TMP/pop.wav" 0.09 sine 320-980 -- fade q 0.003 0.09 0.05
finish "$TMP/pop.wav" pop

# Whoosh: filtered noise that swells and fades, swept by a phaser.
gen "$TMP/wh.wav" 0.45 pinknoise -- lowpass 2600 highpass 300 fade h 0.2 0.45 0.25 phaser 0.6 0.66 3 0.6 2 -t
finish "$TMP/wh.wav" whoosh

# ---- coins and rewards ----

# One coin: the classic two-step ding, softened.
coin() {
  gen "$TMP/co1.wav" 0.07 square "%$1" -- lowpass 5000 vol 0.5 fade l 0.002 0.07 0.02
  gen "$TMP/co2.wav" 0.3 square "%$(($1 + 5))" -- lowpass 5000 vol 0.5 fade l 0.002 0.3 0.28
  gen "$TMP/co3.wav" 0.3 sine "%$(($1 + 5))" -- fade l 0.002 0.3 0.28
  at "$TMP/co2.wav" 0.06 "$TMP/co2d.wav"
  at "$TMP/co3.wav" 0.06 "$TMP/co3d.wav"
  mix "$2" "$TMP/co1.wav" "$TMP/co2d.wav" "$TMP/co3d.wav"
}
coin 14 "$TMP/coin.wav"
finish "$TMP/coin.wav" coin

# Many coins: dings at uneven steps and pitches, a cascade about 0.9 s long.
layers=()
i=0
for step in "0 14" "0.07 16" "0.13 14" "0.22 19" "0.28 17" "0.37 21" "0.45 19" "0.52 22" "0.6 24"; do
  read -r t semi <<<"$step"
  coin "$semi" "$TMP/cn$i.wav"
  at "$TMP/cn$i.wav" "$t" "$TMP/cnd$i.wav"
  layers+=("$TMP/cnd$i.wav")
  i=$((i + 1))
done
mix "$TMP/coins.wav" "${layers[@]}"
ring "$TMP/coins.wav" "$TMP/coins_r.wav" 0.2 20 50 30
finish "$TMP/coins_r.wav" coins

# Level complete: a rising arpeggio that lands on a held major chord (about 1.5 s).
layers=()
i=0
for step in "0 -2" "0.1 3" "0.2 7" "0.3 10"; do
  read -r t semi <<<"$step"
  chime "$TMP/fa$i.wav" "$semi" 0.3
  at "$TMP/fa$i.wav" "$t" "$TMP/fad$i.wav"
  layers+=("$TMP/fad$i.wav")
  i=$((i + 1))
done
gen "$TMP/chord.wav" 1.1 triangle %3 triangle %7 triangle %10 triangle %15 sine %15 -- fade h 0.02 1.1 0.7
at "$TMP/chord.wav" 0.42 "$TMP/chordd.wav"
gen "$TMP/bass.wav" 1.0 sine %-21 -- fade h 0.01 1.0 0.7 vol 0.6
at "$TMP/bass.wav" 0.42 "$TMP/bassd.wav"
mix "$TMP/fanfare.wav" "${layers[@]}" "$TMP/chordd.wav" "$TMP/bassd.wav"
ring "$TMP/fanfare.wav" "$TMP/fanfare_r.wav" 0.1 40 50 60
finish "$TMP/fanfare_r.wav" Level_Success lowpass 6000

# Unlock: a latch click and a quick sparkle up the scale.
gen "$TMP/u0.wav" 0.04 brownnoise -- highpass 800 fade l 0.001 0.04 0.035
layers=("$TMP/u0.wav")
i=0
for step in "0.05 10" "0.12 14" "0.19 17" "0.26 22"; do
  read -r t semi <<<"$step"
  chime "$TMP/un$i.wav" "$semi" 0.3
  at "$TMP/un$i.wav" "$t" "$TMP/und$i.wav"
  layers+=("$TMP/und$i.wav")
  i=$((i + 1))
done
mix "$TMP/unlock.wav" "${layers[@]}"
ring "$TMP/unlock.wav" "$TMP/unlock_r.wav" 0.2 30 50 50
finish "$TMP/unlock_r.wav" unlock

# Box progress: a gentle rising fill that ends on a chime.
gen "$TMP/bx1.wav" 0.8 sine 330-880 -- tremolo 14 40 fade h 0.05 0.8 0.1 vol 0.7
chime "$TMP/bx2.wav" 15 0.5
at "$TMP/bx2.wav" 0.75 "$TMP/bx2d.wav"
mix "$TMP/box.wav" "$TMP/bx1.wav" "$TMP/bx2d.wav"
ring "$TMP/box.wav" "$TMP/box_r.wav" 0.2 30 50 40
finish "$TMP/box_r.wav" Box_Progress

# Star: a high twinkle.
chime "$TMP/s1.wav" 22 0.35
chime "$TMP/s2.wav" 27 0.3
at "$TMP/s2.wav" 0.05 "$TMP/s2d.wav"
mix "$TMP/star.wav" "$TMP/s1.wav" "$TMP/s2d.wav"
ring "$TMP/star.wav" "$TMP/star_r.wav" 0.2 30 50 50
finish "$TMP/star_r.wav" Star

# ---- cleaning and drawers ----

# Wiping: a soft swish that loops; the swell repeats twice per loop, so the ends meet.
gen "$TMP/wipe.wav" 0.5 pinknoise -- sinc 700-4500 tremolo 4 70
finish "$TMP/wipe.wav" wipe_loop

# Drawer open: wood sliding, faster towards the end, then a light stop.
gen "$TMP/do1.wav" 0.34 brownnoise -- sinc 150-1400 tremolo 28 50 fade q 0.12 0.34 0.06
gen "$TMP/do2.wav" 0.08 sine 160-110 -- fade l 0.002 0.08 0.07 vol 0.6
at "$TMP/do2.wav" 0.3 "$TMP/do2d.wav"
mix "$TMP/dopen.wav" "$TMP/do1.wav" "$TMP/do2d.wav"
finish "$TMP/dopen.wav" drawer_open

# Drawer close: a shorter slide and a firm thud.
gen "$TMP/dc1.wav" 0.22 brownnoise -- sinc 150-1400 tremolo 34 50 fade q 0.05 0.22 0.04
gen "$TMP/dc2.wav" 0.16 sine 140-70 -- fade l 0.002 0.16 0.15
gen "$TMP/dc3.wav" 0.03 brownnoise -- lowpass 1500 fade l 0.001 0.03 0.028
at "$TMP/dc2.wav" 0.2 "$TMP/dc2d.wav"
at "$TMP/dc3.wav" 0.2 "$TMP/dc3d.wav"
mix "$TMP/dclose.wav" "$TMP/dc1.wav" "$TMP/dc2d.wav" "$TMP/dc3d.wav"
finish "$TMP/dclose.wav" drawer_close

# ---- music ----

# "BGLoop": eight slow bars at 80 beats a minute (24 s): a soft pad, a plucked arpeggio and a bass
# note per half bar. The tail that rings past the end is folded back onto the start, so the loop
# point is seamless.
BEAT=0.75
BAR=3
chords=("-9 -5 -2 2" "-12 -9 -5 -2" "-16 -12 -9 -5" "-14 -10 -7 -2"
        "-9 -5 -2 2" "-17 -14 -10 -7" "-16 -12 -9 -5" "-14 -10 -7 0")
roots=(-21 -24 -28 -26 -21 -29 -28 -26)
bars=()
for b in 0 1 2 3 4 5 6 7; do
  read -r n1 n2 n3 n4 <<<"${chords[$b]}"
  gen "$TMP/pad.wav" 3.6 sine "%$n1" sine "%$n2" sine "%$n3" sine "%$n4" triangle "%$n1" -- \
    fade h 0.6 3.6 1.2 vol 0.5
  layers=("$TMP/pad.wav")
  # Arpeggio one octave up, eighth notes: up the chord and back.
  seq=($((n1 + 12)) $((n2 + 12)) $((n3 + 12)) $((n4 + 12)) $((n1 + 24)) $((n4 + 12)) $((n3 + 12)) $((n2 + 12)))
  for k in 0 1 2 3 4 5 6 7; do
    gen "$TMP/ar$k.wav" 0.9 pluck "%${seq[$k]}" -- fade l 0.004 0.9 0.85 vol 0.55
    at "$TMP/ar$k.wav" "$(awk -v k="$k" -v beat="$BEAT" 'BEGIN { printf "%.3f", k * beat / 2 }')" "$TMP/ard$k.wav"
    layers+=("$TMP/ard$k.wav")
  done
  gen "$TMP/bs0.wav" 1.4 sine "%${roots[$b]}" -- fade h 0.02 1.4 1.0 vol 0.8
  gen "$TMP/bs1.wav" 1.4 sine "%${roots[$b]}" -- fade h 0.02 1.4 1.0 vol 0.6
  at "$TMP/bs1.wav" 1.5 "$TMP/bs1d.wav"
  layers+=("$TMP/bs0.wav" "$TMP/bs1d.wav")
  mix "$TMP/bar$b.wav" "${layers[@]}"
  at "$TMP/bar$b.wav" "$((b * BAR))" "$TMP/barat$b.wav"
  bars+=("$TMP/barat$b.wav")
done
mix "$TMP/song.wav" "${bars[@]}"
LOOP=$((8 * BAR))
"${SOX[@]}" "$TMP/song.wav" "$TMP/song_fx.wav" lowpass 4500 reverb 50 50 80 pad 0 3
"${SOX[@]}" "$TMP/song_fx.wav" "$TMP/body.wav" trim 0 "$LOOP"
"${SOX[@]}" "$TMP/song_fx.wav" "$TMP/tail.wav" trim "$LOOP"
"${SOX[@]}" -m -v 1 "$TMP/body.wav" -v 1 "$TMP/tail.wav" "$TMP/loop.wav" vol 0.5 trim 0 "$LOOP"
"${SOX[@]}" "$TMP/loop.wav" -r "$RATE" -b 16 -c 1 "$TMP/loop_n.wav" gain -n "$PEAK"
if sox --help 2>/dev/null | grep -q ' vorbis'; then
  "${SOX[@]}" "$TMP/loop_n.wav" -C 4 "$TMP/BGLoop.ogg"
  cmp -s "$TMP/BGLoop.ogg" "$OUT/BGLoop.ogg" || cp "$TMP/BGLoop.ogg" "$OUT/BGLoop.ogg"
  rm -f "$OUT/BGLoop.wav"
else
  cmp -s "$TMP/loop_n.wav" "$OUT/BGLoop.wav" || cp "$TMP/loop_n.wav" "$OUT/BGLoop.wav"
  rm -f "$OUT/BGLoop.ogg"
fi

"$(dirname "${BASH_SOURCE[0]}")/write_readme.sh" "$OUT"
sounds=("$OUT"/*.wav "$OUT"/*.ogg)
echo "make_sounds: ${#sounds[@]} sounds in assets/audio"
