#!/bin/sh
# Rebuilds the hint pictures (assets/UI/hints/levelN.png): the built-in player solves each level headless in
# a copy of the main scene without its canvases, a frame just after the win is kept, and an SVG wraps it,
# cropped to the room with rounded corners. Run from the repository root with the game built in $BUILD.
# Arguments: pairs of level number and the frame to keep (a little after the win the player reports).
set -e
BUILD=${BUILD:-build}
python3 - <<'PY'
import json
d = json.load(open("assets/scenes/Main.json"))
drop = {"LoadingCanvas", "MainCanvas", "BottomCanvas", "GameCanvas", "PanelCanvas", "CoolEffect", "Confetti", "UIManager"}
d["objects"] = [o for o in d["objects"] if o.get("name") not in drop]
open("assets/scenes/HintCaptureTmp.json", "w").write(json.dumps(d).replace('"isGaming": false', '"isGaming": true'))
PY
trap 'rm -f assets/scenes/HintCaptureTmp.json' EXIT
while [ $# -ge 2 ]; do
  N=$1; F=$2; shift 2
  DATA=$(mktemp -d)
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$BUILD/neatly" --headless --ads none --scene HintCaptureTmp \
    --level "$N" --autoplay --frames "$F" --data-dir "$DATA" --screenshot "$DATA/shot.png" > /dev/null
  B64=$(base64 -w0 "$DATA/shot.png")
  cat > "assets-src/UI/hints/level$N.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="540" height="760" viewBox="0 150 540 760">
  <!-- Level $N as it looks once tidied: a headless frame of the built-in player's solve (make_hints.sh). -->
  <defs><clipPath id="card"><rect x="0" y="150" width="540" height="760" rx="36"/></clipPath></defs>
  <image x="0" y="0" width="540" height="960" clip-path="url(#card)" xlink:href="data:image/png;base64,$B64"/>
</svg>
SVG
  rsvg-convert -w 540 -h 760 "assets-src/UI/hints/level$N.svg" -o "assets/UI/hints/level$N.png"
  echo '{"pivot": [0.5, 0.5], "pixelsPerUnit": 200}' > "assets/UI/hints/level$N.json"
  rm -rf "$DATA"
done
