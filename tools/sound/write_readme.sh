#!/usr/bin/env bash
# Writes assets/audio/README.md: every sound with its length, size and use. Called by make_sounds.sh.
set -euo pipefail

OUT="$1"
uses=(
  "Object_TakeUp|picking up an object (soft rising blip)"
  "Object_TakeDown1|dropping an object, first of the two alternating drop sounds (wooden tock)"
  "Object_TakeDown2|dropping an object, second of the two (lower tock)"
  "Object_TakeDownSuccess|an object placed on its spot, with the praise effect (click and rising chime)"
  "wrong|a drop that is refused (two low bonks)"
  "UI_Button|any button, tab or skin item (round tick)"
  "toggle|a settings switch flipped (two quick clicks)"
  "pop|a small pop for appearing things: the confetti bursts, the small pop-up panels opening"
  "whoosh|the menu and the level's screen swapping"
  "coin|one coin landing on the counter"
  "coins|the coin flight: a cascade of coins (about 1 s)"
  "Level_Success|the level-complete panel opening (fanfare, about 1.5 s)"
  "unlock|a level or skin unlocked (latch and sparkle)"
  "Box_Progress|the box-progress panel opening (rising fill and chime)"
  "Star|each lit star of the rate-us prompt (twinkle)"
  "wipe_loop|rubbing a dirty surface; loops seamlessly (0.5 s)"
  "drawer_open|a drawer sliding open"
  "drawer_close|a drawer sliding shut"
  "BGLoop|background music: calm chords, plucked arpeggio and bass at 80 beats a minute; loops seamlessly"
)

{
  echo "# Audio"
  echo
  echo "Every sound here is synthesised by \`tools/sound/make_sounds.sh\` with sox; do not edit the files by hand."
  echo "Effects are 44.1 kHz 16-bit mono WAV with their peak at -6 dBFS; the music is Vorbis OGG (WAV where"
  echo "sox cannot write Vorbis). A clip is named by its path under \`assets/\` without extension"
  echo "(\`audio/Object_TakeUp\`); the names in capitals are the sound names the game plays, so the sound"
  echo "manager's clip list can hold these files as they are."
  echo
  echo "| file | length | size | use |"
  echo "|---|---|---|---|"
  total=0
  for entry in "${uses[@]}"; do
    name="${entry%%|*}"
    use="${entry#*|}"
    file=""
    for ext in wav ogg; do
      [ -f "$OUT/$name.$ext" ] && file="$name.$ext"
    done
    if [ -z "$file" ]; then
      echo "write_readme: $name is listed but was not generated" >&2
      exit 1
    fi
    len="$(soxi -D "$OUT/$file")"
    bytes="$(stat -c %s "$OUT/$file")"
    total=$((total + bytes))
    # The backticks are Markdown code marks, not a command.
    # shellcheck disable=SC2016
    printf '| `%s` | %.2f s | %d KB | %s |\n' "$file" "$len" $(((bytes + 512) / 1024)) "$use"
  done
  echo
  printf 'Total: %.1f MB.\n' "$(awk -v b="$total" 'BEGIN { print b / 1e6 }')"
} >"$OUT/README.md.tmp"
mv "$OUT/README.md.tmp" "$OUT/README.md"

# A sound that is generated but not listed above would ship undocumented.
for f in "$OUT"/*.wav "$OUT"/*.ogg; do
  [ -e "$f" ] || continue
  base="$(basename "${f%.*}")"
  printf '%s\n' "${uses[@]}" | grep -q "^$base|" || { echo "write_readme: $base has no entry" >&2; exit 1; }
done
