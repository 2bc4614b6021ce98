#!/usr/bin/env python3
"""Draws the pictures of docs/architecture.md as SVG from text: the layers of game/ straight from
game/layers.txt, and the frame order from the list below. Run it after changing either:
    python3 docs/diagrams.py
"""
import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# One frame of Scene::Tick, top to bottom; the indented steps repeat once per fixed step.
FRAME = [
    ("Input hooks", "pointer and keys (scripted input in tests)"),
    ("Start pass", "Start of every component that became ready, by execution order"),
    ("  FixedUpdate", "every component; this pair runs once per 1/60 s the frame owes"),
    ("  Physics step", "Box2D world step, then contact and trigger callbacks"),
    ("Update", "every started, enabled component"),
    ("Routines", "coroutines resume"),
    ("AfterUpdate hooks", "tweens and delayed calls, animations, particles"),
    ("LateUpdate", "every component"),
    ("Render hooks", "the world by sorting layer and order, then the UI canvases"),
    ("PostRender hooks", "cameras' post-render work"),
    ("Destruction", "timed and queued destroys: OnDisable, OnDestroy, handles go null"),
    ("EndFrame hooks", ""),
]

FONT = 'font-family="DejaVu Sans, sans-serif"'


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<rect width="100%" height="100%" fill="#ffffff"/>\n'
            + "\n".join(body) + "\n</svg>\n")


def box(x, y, w, h, text, fill, size=14, weight="normal"):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" fill="{fill}" stroke="#6b5b4b"/>'
            f'<text x="{x + w / 2}" y="{y + h / 2 + size * 0.35}" text-anchor="middle" font-size="{size}" '
            f'font-weight="{weight}" {FONT}>{escape(text)}</text>')


def read_layers():
    layers = []
    with open(os.path.join(ROOT, "game", "layers.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#") and not line.startswith("allow "):
                layers.append(line.split())
    return layers


def layers_svg():
    layers = read_layers()
    row_h, gap, left, width = 44, 14, 20, 860
    top = 20
    body = [f'<text x="{left}" y="{top + 14}" font-size="15" font-weight="bold" {FONT}>'
            "game/ — a folder includes only the rows below its own</text>"]
    y = top + 34
    for row in reversed(layers):
        cell = (width - 10 * (len(row) - 1)) / len(row)
        for i, folder in enumerate(row):
            body.append(box(left + i * (cell + 10), y, cell, row_h, folder + "/", "#f3e3c8"))
        y += row_h + gap
    body.append(box(left, y + 6, width, row_h, "engine/  (core, assets, physics, render, ui, fx, tween, input, "
                    "audio, platform) — knows nothing of game/", "#d9e4ee"))
    y += row_h + 6
    body.append(box(left, y + gap, width, row_h, "SDL2 · SDL2_image · SDL2_ttf · SDL2_mixer · Box2D · nlohmann-json",
                    "#eeeeee", 13))
    y += row_h + gap
    return svg(width + 2 * left, y + 20, body)


def frame_svg():
    row_h, gap, left, width = 34, 8, 20, 720
    y = 20
    body = [f'<text x="{left}" y="{y + 14}" font-size="15" font-weight="bold" {FONT}>'
            "One frame (Scene::Tick)</text>"]
    y += 30
    loop_top = loop_bottom = None
    for name, what in FRAME:
        inner = name.startswith("  ")
        x = left + (40 if inner else 0)
        if inner and loop_top is None:
            loop_top = y
        if inner:
            loop_bottom = y + row_h
        body.append(box(x, y, 200, row_h, name.strip(), "#f3e3c8" if inner else "#d9e4ee", 13, "bold"))
        body.append(f'<text x="{x + 215}" y="{y + row_h / 2 + 5}" font-size="13" {FONT}>{escape(what)}</text>')
        y += row_h + gap
    body.append(f'<path d="M{left + 30} {loop_bottom} C {left + 5} {loop_bottom}, {left + 5} {loop_top}, '
                f'{left + 38} {loop_top + 6}" fill="none" stroke="#b5651d" stroke-width="2"/>')
    return svg(width + 2 * left, y + 10, body)


if __name__ == "__main__":
    for name, text in (("layers.svg", layers_svg()), ("frame.svg", frame_svg())):
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
            f.write(text)
