#!/bin/sh
# Makes the pictures of every level from the levels themselves: the built-in player plays every level of the
# level manager's list headless and a frame of the room alone is kept as each level first shows itself and
# once it is tidied. From those frames come
#   assets/art/levels/levelN.png   the level list's tile picture (each interface's UnlockedIcon points at it)
#   assets/UI/hints/levelN.png     the hint panel's picture (the hint panel lists them, assets-src/UI/make_ui.py)
# Run from the repository root with the game built in $BUILD (default build): tools/level_pictures.sh
set -e
BUILD=${BUILD:-build}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# A level the player cannot win gets no hint; the pictures of the others are still made.
STATUS=0
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$BUILD/neatly" --headless --window 1080x1920 \
  --autoplay --level 1 --render-level-pictures "$WORK/frames" --data-dir "$WORK/data" > "$WORK/console.txt" 2>&1 ||
  STATUS=$?
grep -E "solved|level pictures|autoplay: back|autoplay: no|\[error\]" "$WORK/console.txt" || true

# A frame is 1080 x 1920; the room is the band from 300 to 1820 (under the top bar, above the banner strip),
# cropped with rounded corners.
card() {  # frame, width, height, corner radius, output
  B64=$(base64 -w0 "$1")
  cat > "$WORK/card.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="1080" height="1520" viewBox="0 300 1080 1520">
  <defs><clipPath id="card"><rect x="0" y="300" width="1080" height="1520" rx="$4"/></clipPath></defs>
  <image x="0" y="0" width="1080" height="1920" clip-path="url(#card)" xlink:href="data:image/png;base64,$B64"/>
</svg>
SVG
  rsvg-convert -w "$2" -h "$3" "$WORK/card.svg" -o "$5"
  echo '{"pivot": [0.5, 0.5], "pixelsPerUnit": 200}' > "${5%.png}.json"
}
mkdir -p assets/art/levels assets/UI/hints
for start in "$WORK"/frames/level*_start.png; do
  [ -f "$start" ] || continue
  n=$(basename "$start" _start.png | sed 's/^level//')
  card "$start" 200 281 56 "assets/art/levels/level$n.png"
  solved="$WORK/frames/level${n}_solved.png"
  [ -f "$solved" ] && card "$solved" 700 985 64 "assets/UI/hints/level$n.png"
done

# Every interface shows its own picture on its tile; the hint panel lists the hint of every level.
python3 - <<'PY'
import glob, json, os, re
for path in glob.glob("assets/LevelInterfaces/*.json"):
    text = open(path).read()
    doc = json.loads(text)
    li = next((c for c in doc.get("components", []) if c.get("type") == "LevelInterface"), None)
    if not li or not isinstance(li.get("LevelIndex"), int):
        continue
    picture = "art/levels/level%d" % li["LevelIndex"]
    if not os.path.exists("assets/" + picture + ".png") or li.get("UnlockedIcon") == picture:
        continue
    if "UnlockedIcon" in li:
        text = re.sub(r'("UnlockedIcon"\s*:\s*)"[^"]*"', lambda m: m.group(1) + '"' + picture + '"', text, count=1)
    else:
        li["UnlockedIcon"] = picture
        text = json.dumps(doc, indent=2, ensure_ascii=False) + "\n"
    open(path, "w").write(text)
PY
python3 assets-src/UI/make_ui.py
echo "level_pictures: tiles in assets/art/levels, hints in assets/UI/hints"
[ "$STATUS" -eq 0 ] || echo "level_pictures: the run did not win every level (exit $STATUS); see above" >&2
exit "$STATUS"
