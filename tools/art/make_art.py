#!/usr/bin/env python3
"""Regenerates the game's art: writes every SVG source under assets-src/, renders each to PNG under
assets/art/ with rsvg-convert, writes the sprite sidecars and assets/art/README.md.

Run from anywhere: tools/art/make_art.sh. Running it twice gives the same files.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# Keeps the tools folder free of bytecode caches.
sys.dont_write_bytecode = True

import catalogue  # noqa: E402
from svgkit import PPU, svg_doc, target_doc, shadow_doc  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SRC = os.path.join(ROOT, "assets-src")
OUT = os.path.join(ROOT, "assets", "art")


def expand(entries):
    """Turns catalogue entries into the list of images to write: each object brings its target and
    shadow along."""
    images = []
    for a in entries:
        w, h, defs, body = a.drawing
        images.append(dict(name=a.name, folder=a.folder, border=a.border, use=a.use,
                           svg=svg_doc(w, h, body, defs), w=w, h=h))
        if a.target:
            _, _, odefs, obody = a.outline_drawing or a.drawing
            doc, tw, th = target_doc(w, h, obody, odefs)
            images.append(dict(name=a.name + "_target", folder=a.folder, svg=doc, w=tw, h=th, border=None,
                               use="where %s belongs: a pale fill with a dashed edge" % a.label))
        if a.shadow:
            doc, sw, sh = shadow_doc(w, h, body, defs)
            images.append(dict(name=a.name + "_shadow", folder=a.folder, svg=doc, w=sw, h=sh, border=None,
                               use="soft black silhouette of %s; tint to the shadow opacity" % a.label))
    return images


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def sidecar(img):
    data = {"pivot": [0.5, 0.5], "pixelsPerUnit": PPU}
    if img.get("border"):
        data["border"] = list(img["border"])
    return json.dumps(data) + "\n"


def render(img):
    svg = os.path.join(SRC, img["folder"], img["name"] + ".svg")
    png = os.path.join(OUT, img["folder"], img["name"] + ".png")
    os.makedirs(os.path.dirname(png), exist_ok=True)
    tmp = png + ".tmp"
    subprocess.run(["rsvg-convert", "-w", str(img["w"]), "-h", str(img["h"]), svg, "-o", tmp], check=True)
    # Only replace a PNG whose pixels changed, so a rerun leaves the files untouched.
    if os.path.exists(png) and open(png, "rb").read() == open(tmp, "rb").read():
        os.remove(tmp)
    else:
        os.replace(tmp, png)
    return png


def remove_stale(images):
    """Deletes generated files whose entry left the catalogue, so renamed art leaves nothing behind. Only the
    catalogue's own folders are swept: pictures other tools render into assets/art (the level tiles in
    art/levels) stay."""
    wanted = set()
    folders = {img["folder"] for img in images}
    for img in images:
        wanted.add(os.path.join(SRC, img["folder"], img["name"] + ".svg"))
        wanted.add(os.path.join(OUT, img["folder"], img["name"] + ".png"))
        wanted.add(os.path.join(OUT, img["folder"], img["name"] + ".json"))
    for base, exts in ((SRC, (".svg",)), (OUT, (".png", ".json"))):
        for dirpath, _, files in os.walk(base):
            if os.path.relpath(dirpath, base).split(os.sep)[0] not in folders:
                continue
            for f in files:
                p = os.path.join(dirpath, f)
                if f.endswith(exts) and p not in wanted:
                    os.remove(p)


def units(px):
    return ("%.2f" % (px / float(PPU))).rstrip("0").rstrip(".")


def readme(images):
    lines = [
        "# Art",
        "",
        "Every PNG here is rendered from its SVG source under `assets-src/` by `tools/art/make_art.sh`",
        "(rsvg-convert); do not edit the PNGs by hand. The drawings themselves are Python in `tools/art/`",
        "(`objects.py`, `ui.py`, `scenes.py`, listed in `catalogue.py`), which writes the SVGs; a full run",
        "rewrites them, and `--render-only` renders the SVGs as they stand. The script owns the folders its",
        "catalogue writes: a PNG or sidecar there that the catalogue does not list is removed. `levels/` holds",
        "the level tile pictures that `tools/level_pictures.sh` renders from the levels themselves.",
        "",
        "Each PNG has a sidecar JSON beside it with the centre pivot and 200 pixels per unit, plus a 9-slice",
        "`border` [left, bottom, right, top] in pixels for the UI pieces that stretch. Sprites are named by",
        "their path under `assets/` without extension, e.g. `art/objects/cup`.",
        "",
        "Conventions:",
        "",
        "- `<name>_target` is the soft outline of the object drawn where it belongs. It is 16 px larger than",
        "  the object (8 px each side), so with both pivots centred it lines up with the object.",
        "- `<name>_shadow` is the object's silhouette in black with soft edges, 42 px larger than the object",
        "  (21 px each side); tint it to the shadow opacity (0.2 by default) and offset it. `fx/shadow_soft`",
        "  is a generic soft ellipse for anything else.",
        "- `<name>_back` and `<name>_front` share one canvas: draw the back layer behind the contents and the",
        "  front layer in front of them, at the same position.",
        "- UI pieces drawn in white or pale tones (`ui/level_icon`) are meant to be tinted.",
        "- No art carries text; labels, counts and praise words are drawn by the game on top.",
        "",
    ]
    by_folder = {}
    for img in images:
        by_folder.setdefault(img["folder"], []).append(img)
    titles = catalogue.FOLDER_TITLES
    total = 0
    for folder in sorted(by_folder, key=lambda f: list(titles).index(f) if f in titles else 99):
        lines += ["## %s (`art/%s/`)" % (titles.get(folder, folder), folder), "",
                  "| file | pixels | world units | 9-slice border | use |", "|---|---|---|---|---|"]
        for img in by_folder[folder]:
            png = os.path.join(OUT, folder, img["name"] + ".png")
            total += os.path.getsize(png)
            border = ", ".join(str(b) for b in img["border"]) if img.get("border") else ""
            lines.append("| `%s.png` | %d × %d | %s × %s | %s | %s |" % (
                img["name"], img["w"], img["h"], units(img["w"]), units(img["h"]), border, img["use"]))
        lines.append("")
    lines += ["Total size of the PNGs: %.1f MB." % (total / 1e6), ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", help="render only images whose name contains this text")
    parser.add_argument("--render-only", action="store_true",
                        help="render the SVGs already under assets-src/ without rewriting them")
    args = parser.parse_args()
    if not shutil.which("rsvg-convert"):
        sys.exit("make_art: rsvg-convert not found; install librsvg2-bin (scripts/setup does)")
    images = expand(catalogue.entries())
    names = [(i["folder"], i["name"]) for i in images]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        sys.exit("make_art: duplicate art names: %s" % sorted(dupes))
    if not args.render_only:
        for img in images:
            write_if_changed(os.path.join(SRC, img["folder"], img["name"] + ".svg"), img["svg"])
    todo = [i for i in images if not args.only or args.only in i["name"]]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        list(pool.map(render, todo))
    for img in images:
        write_if_changed(os.path.join(OUT, img["folder"], img["name"] + ".json"), sidecar(img))
    if not args.only:
        remove_stale(images)
        write_if_changed(os.path.join(OUT, "README.md"), readme(images))
    print("make_art: %d images in %s" % (len(todo), os.path.relpath(OUT, ROOT)))


if __name__ == "__main__":
    main()
