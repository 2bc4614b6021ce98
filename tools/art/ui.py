"""Panels, buttons, icons and the pieces of the reward screens. Nothing here carries text."""

import math

from svgkit import (PAL, darken, lighten, mix, el, rect, circle, ellipse, path, flat, line, polyline,
                    polygon, group, rrect_d, rounded_star_path, gear_path, decorated)

BUTTON_COLOURS = {"green": "#8DBA6A", "blue": "#7FA3CC", "orange": "#EE9A5A", "grey": "#B8B0A6"}
WHITE = "#FFFFFF"


def panel():
    """The cream card every panel sits on; 9-slice with 80 px corners."""
    lip = rect(6, 16, 228, 218, PAL["cream2"], rx=56, outline=darken(PAL["cream2"], 0.18), width=6)
    face = rect(6, 6, 228, 216, PAL["paper"], rx=56, outline=darken(PAL["cream2"], 0.18), width=6)
    return 240, 240, "", lip + face


def panel_inset():
    """A sunken area inside a panel (lists, the skins grid)."""
    face = rect(4, 4, 152, 152, PAL["cream2"], rx=36, outline=darken(PAL["cream2"], 0.1), width=4)
    shade = flat(rect, 10, 8, 140, 10, darken(PAL["cream2"], 0.06), rx=5)
    return 160, 160, "", face + shade


def button(colour):
    c = BUTTON_COLOURS[colour]
    lip = rect(6, 18, 248, 106, darken(c, 0.2), rx=46, outline=darken(c, 0.3), width=4)
    face = rect(6, 6, 248, 104, c, rx=46, outline=darken(c, 0.3), width=4)
    shine = flat(rect, 26, 16, 208, 24, WHITE, rx=12, opacity=0.28)
    return 260, 130, "", lip + face + shine


def round_base(c, size=170):
    r = size / 2.0 - 9
    cx = size / 2.0
    return (circle(cx, cx + 6, r, darken(c, 0.2), outline=darken(c, 0.32), width=4) +
            circle(cx, cx - 2, r, c, outline=darken(c, 0.32), width=4) +
            flat(ellipse, cx, cx - r * 0.55, r * 0.62, r * 0.22, WHITE, opacity=0.22))


def _glyph_paint():
    return dict(fill=WHITE, stroke=WHITE, stroke_linejoin="round", stroke_linecap="round")


def glyph_home(cx, cy):
    pts = [(0, -40), (42, -4), (30, -4), (30, 36), (10, 36), (10, 14), (-10, 14), (-10, 36), (-30, 36),
           (-30, -4), (-42, -4)]
    d = "M" + " L".join("%.1f,%.1f" % (cx + x, cy + y) for x, y in pts) + " Z"
    return el("path", d=d, stroke_width=8, **_glyph_paint())


def glyph_settings(cx, cy):
    return el("path", d=gear_path(cx, cy, 40, 30, teeth=8, hole=13), fill=WHITE, fill_rule="evenodd",
              stroke=WHITE, stroke_width=4, stroke_linejoin="round")


def glyph_hint(cx, cy):
    bulb = el("path", d="M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z" % (
        cx - 14, cy + 18, cx - 46, cy - 6, cx - 30, cy - 46, cx, cy - 46, cx + 30, cy - 46, cx + 46, cy - 6,
        cx + 14, cy + 18), stroke_width=6, **_glyph_paint())
    base = (el("rect", x=cx - 15, y=cy + 20, width=30, height=9, rx=4, fill=WHITE) +
            el("rect", x=cx - 11, y=cy + 33, width=22, height=9, rx=4, fill=WHITE))
    shine = el("path", d="M%.1f,%.1f A18,18 0 0,1 %.1f,%.1f" % (cx - 18, cy - 14, cx - 4, cy - 32),
               fill="none", stroke=mix(WHITE, PAL["mustard"], 0.6), stroke_width=6, stroke_linecap="round")
    return bulb + base + shine


def glyph_skip(cx, cy):
    t1 = [(cx - 38, cy - 30), (cx - 4, cy), (cx - 38, cy + 30)]
    t2 = [(cx - 6, cy - 30), (cx + 28, cy), (cx - 6, cy + 30)]
    bar = el("rect", x=cx + 28, y=cy - 30, width=12, height=60, rx=5, fill=WHITE)
    return (polygon(t1, WHITE, outline=WHITE, width=8) + polygon(t2, WHITE, outline=WHITE, width=8) + bar)


def glyph_replay(cx, cy):
    r = 28
    a0, a1 = math.radians(-40), math.radians(-105)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = el("path", d="M%.1f,%.1f A%d,%d 0 1,1 %.1f,%.1f" % (x0, y0, r, r, x1, y1), fill="none", stroke=WHITE,
             stroke_width=12, stroke_linecap="round")
    # The head points along the arc where it ends, clockwise.
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    tip = (x1 + tx * 20, y1 + ty * 20)
    wing_a = (x1 + nx * 17 - tx * 2, y1 + ny * 17 - ty * 2)
    wing_b = (x1 - nx * 17 - tx * 2, y1 - ny * 17 - ty * 2)
    head = polygon([tip, wing_a, wing_b], WHITE, outline=WHITE, width=6)
    return arc + head


def glyph_close(cx, cy):
    return (line(cx - 26, cy - 26, cx + 26, cy + 26, WHITE, width=16, cls=None) +
            line(cx + 26, cy - 26, cx - 26, cy + 26, WHITE, width=16, cls=None))


def glyph_sound(cx, cy):
    speaker = polygon([(cx - 40, cy - 14), (cx - 24, cy - 14), (cx - 2, cy - 34), (cx - 2, cy + 34),
                       (cx - 24, cy + 14), (cx - 40, cy + 14)], WHITE, outline=WHITE, width=6)
    waves = "".join(el("path", d="M%.1f,%.1f A%d,%d 0 0,1 %.1f,%.1f" % (cx + 8 + k * 0.2, cy - k, k, k,
                                                                       cx + 8 + k * 0.2, cy + k),
                       fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round") for k in (14, 30))
    return speaker + waves


def glyph_music(cx, cy):
    stems = (el("rect", x=cx - 20, y=cy - 36, width=8, height=56, fill=WHITE) +
             el("rect", x=cx + 22, y=cy - 44, width=8, height=56, fill=WHITE))
    beam = polygon([(cx - 20, cy - 36), (cx + 30, cy - 44), (cx + 30, cy - 30), (cx - 20, cy - 22)], WHITE,
                   outline=WHITE, width=4)
    heads = (el("ellipse", cx=cx - 28, cy=cy + 22, rx=15, ry=11, fill=WHITE, transform="rotate(-20 %.1f %.1f)" %
                (cx - 28, cy + 22)) +
             el("ellipse", cx=cx + 14, cy=cy + 14, rx=15, ry=11, fill=WHITE, transform="rotate(-20 %.1f %.1f)" %
                (cx + 14, cy + 14)))
    return stems + beam + heads


def glyph_vibration(cx, cy):
    phone = (el("rect", x=cx - 18, y=cy - 36, width=36, height=72, rx=9, fill="none", stroke=WHITE,
                stroke_width=8) +
             el("circle", cx=cx, cy=cy + 24, r=4, fill=WHITE))
    buzz = "".join(polyline([(x, cy - 22), (x + s * 8, cy - 10), (x, cy + 2), (x + s * 8, cy + 14), (x, cy + 24)],
                            WHITE, width=6, cls=None) for x, s in ((cx - 34, -1), (cx + 34, 1)))
    return phone + buzz


def glyph_slash(cx, cy, c):
    return (line(cx - 40, cy - 40, cx + 40, cy + 40, darken(c, 0.32), width=20, cls=None) +
            line(cx - 40, cy - 40, cx + 40, cy + 40, WHITE, width=11, cls=None))


ICONS = {
    "home": (glyph_home, BUTTON_COLOURS["blue"]),
    "settings": (glyph_settings, "#A99D92"),
    "hint": (glyph_hint, PAL["mustard"]),
    "skip": (glyph_skip, BUTTON_COLOURS["orange"]),
    "replay": (glyph_replay, BUTTON_COLOURS["green"]),
    "close": (glyph_close, PAL["terra_l"]),
    "sound": (glyph_sound, PAL["sage"]),
    "music": (glyph_music, PAL["sage"]),
    "vibration": (glyph_vibration, PAL["sage"]),
}


def icon_button(kind, off=False):
    fn, c = ICONS[kind]
    if off:
        c = BUTTON_COLOURS["grey"]
    s = 170
    glyph = fn(s / 2.0, s / 2.0 - 2)
    if off:
        glyph += glyph_slash(s / 2.0, s / 2.0 - 2, c)
    return s, s, "", round_base(c, s) + glyph


def video_badge():
    c = PAL["terracotta"]
    body = rect(6, 6, 108, 78, c, rx=22, width=4)
    play = polygon([(48, 26), (78, 45), (48, 64)], WHITE, outline=WHITE, width=7)
    return 120, 90, "", body + play


def coin():
    c = PAL["mustard"]
    edge = circle(60, 64, 52, darken(c, 0.18), width=4)
    face = circle(60, 58, 52, c, width=4)
    inner = circle(60, 58, 38, PAL["mustard_l"], outline=darken(c, 0.12), width=4)
    star = path(rounded_star_path(60, 60, 22, 10), c, width=3)
    shine = flat(ellipse, 42, 36, 12, 6, WHITE, opacity=0.6, transform="rotate(-35 42 36)")
    return 120, 124, "", edge + face + inner + star + shine


def lock():
    shackle = path("M30,72 V46 A30,30 0 0,1 90,46 V72 H76 V46 A16,16 0 0,0 44,46 V72 Z", PAL["steel"])
    body = rect(14, 64, 92, 72, PAL["mustard"], rx=16)
    hole = circle(60, 92, 10, PAL["charcoal"], width=0, outline="none") + polygon(
        [(55, 96), (65, 96), (68, 118), (52, 118)], PAL["charcoal"], outline=PAL["charcoal"], width=2)
    shine = flat(rect, 24, 72, 10, 40, WHITE, rx=5, opacity=0.35)
    return 120, 144, "", shackle + body + hole + shine


def star(filled):
    if filled:
        s = path(rounded_star_path(75, 78, 68, 31), PAL["mustard"], width=5)
        s += flat(path, rounded_star_path(70, 70, 30, 14), PAL["mustard_l"], opacity=0.8)
    else:
        s = path(rounded_star_path(75, 78, 68, 31), "#E9DFD1", outline="#C9B9A5", width=5)
    return 150, 150, "", s


def level_icon():
    """White so that the level's colour tints it; 9-slice with 64 px corners."""
    lip = rect(6, 16, 208, 198, "#E6E1DA", rx=44, outline="#CFC7BC", width=5)
    face = rect(6, 6, 208, 198, WHITE, rx=44, outline="#CFC7BC", width=5)
    inner = rect(22, 20, 176, 168, "none", rx=32, outline="#EFEAE3", width=5)
    return 220, 220, "", lip + face + inner


def progress_back():
    back = rect(3, 3, 154, 58, "#E3D3BD", rx=29, width=4)
    shade = flat(rect, 14, 8, 132, 8, darken("#E3D3BD", 0.06), rx=4)
    return 160, 64, "", back + shade


def progress_fill():
    c = "#9CC27A"
    fill = rect(8, 8, 144, 48, c, rx=24, width=3)
    shine = flat(rect, 20, 13, 120, 10, WHITE, rx=5, opacity=0.35)
    return 160, 64, "", fill + shine


def toggle(on):
    c = BUTTON_COLOURS["green"] if on else "#CFC6BB"
    track = rect(6, 10, 178, 80, c, rx=40, outline=darken(c, 0.25), width=4)
    kx = 144 if on else 46
    knob = (circle(kx, 54, 32, darken(PAL["paper"], 0.12), width=0, outline="none") +
            circle(kx, 50, 32, PAL["paper"], outline=darken(c, 0.25), width=4))
    return 190, 100, "", track + knob


MULTIPLIER_COLOURS = {"x2": PAL["sage"], "x3": PAL["blue"], "x4": PAL["mustard"], "x5": PAL["terracotta"]}


def multiplier_segment(key):
    c = MULTIPLIER_COLOURS[key]
    lip = rect(5, 12, 140, 72, darken(c, 0.18), rx=18, width=4)
    face = rect(5, 5, 140, 72, c, rx=18, width=4)
    shine = flat(rect, 18, 12, 114, 14, WHITE, rx=7, opacity=0.3)
    return 150, 90, "", lip + face + shine


def multiplier_frame():
    """The bar the multiplier segments sit in; 9-slice with 50 px ends."""
    return 200, 120, "", rect(4, 4, 192, 112, PAL["cream2"], rx=40, outline=darken(PAL["cream2"], 0.2), width=5)


def multiplier_needle():
    c = PAL["charcoal"]
    d = "M40,96 Q36,96 33,91 L8,26 Q4,12 20,12 H60 Q76,12 72,26 L47,91 Q44,96 40,96 Z"
    return 80, 104, "", path(d, c, width=4) + circle(40, 34, 10, PAL["paper"], outline="none", width=0)


def gift(open_):
    box_c, lid_c, ribbon = PAL["terracotta"], PAL["terra_l"], PAL["mustard"]
    parts = []
    body_d = rrect_d(30, 128, 200, 146, 12)
    inside = "" if not open_ else flat(rect, 30, 128, 200, 26, darken(box_c, 0.35))
    bdefs, body = decorated("gift-body" + ("-open" if open_ else ""), body_d, box_c,
                            [flat(rect, 112, 120, 36, 160, ribbon), inside])
    lid = (rect(16, 96, 228, 44, lid_c, rx=10) + flat(rect, 112, 98, 36, 40, ribbon))
    bow = (ellipse(100, 78, 30, 20, ribbon, transform="rotate(-25 100 78)") +
           ellipse(160, 78, 30, 20, ribbon, transform="rotate(25 160 78)") +
           circle(130, 92, 13, darken(ribbon, 0.1)))
    if open_:
        parts.append(group([lid, bow], transform="translate(10,-52) rotate(-16 130 110)"))
        sparkles = "".join(path(rounded_star_path(x, y, r, r * 0.4, n=4, rounding=0.1), PAL["mustard_l"], width=3)
                           for x, y, r in ((40, 100, 16), (230, 80, 20), (200, 130, 12)))
        parts = [sparkles] + parts + [body]
    else:
        parts = [body, lid, bow]
    # Closed and open share one canvas with the box in the same place, so they can swap in place.
    return 260, 310, bdefs, group(parts, transform="translate(0,26)")


CONFETTI_COLOURS = {"peach": PAL["peach"], "sage": PAL["sage"], "blue": PAL["blue"], "mustard": PAL["mustard"]}


def confetti(colour):
    return 40, 26, "", rect(3, 3, 34, 20, CONFETTI_COLOURS[colour], rx=5, width=2.5)


def firework_spark():
    defs = ('<radialGradient id="glow"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="0.35" stop-color="#FCEFC8" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#EDCB7C" stop-opacity="0"/></radialGradient>')
    glow = el("circle", cx=48, cy=48, r=46, fill="url(#glow)")
    sparkle = el("path", d=rounded_star_path(48, 48, 30, 7, n=4, rounding=0.05), fill="#FFFFFF", opacity=0.95)
    return 96, 96, defs, glow + sparkle


def tick():
    pts = [(22, 66), (52, 94), (110, 28)]
    return 130, 120, "", (polyline(pts, darken(BUTTON_COLOURS["green"], 0.3), width=32, cls=None) +
                          polyline(pts, BUTTON_COLOURS["green"], width=22, cls=None) +
                          polyline([(26, 64), (52, 88)], WHITE, width=5, cls=None, opacity=0.35))


def hand_pointer():
    skin = "#F6CDAE"
    out = darken(skin, 0.3)
    thumb = ellipse(50, 136, 20, 34, skin, outline=out, transform="rotate(-35 50 136)")
    palm = rect(42, 96, 106, 92, skin, rx=36, outline=out)
    knuckles = "".join(rect(x, 86, 32, 52, skin, rx=16, outline=out) for x in (88, 118))
    index = rect(56, 8, 36, 128, skin, rx=18, outline=out)
    nail = flat(rect, 64, 16, 20, 16, lighten(skin, 0.5), rx=8)
    cuff = rect(48, 176, 96, 36, PAL["blue_l"], rx=10)
    fill_gap = flat(rect, 60, 110, 80, 50, skin)
    return 180, 220, "", thumb + palm + knuckles + fill_gap + index + nail + cuff


def ribbon():
    """The band behind a praise word; 9-slice keeps the tails, the middle stretches."""
    tail_c, band_c = PAL["terracotta"], PAL["terra_l"]
    tails = (polygon([(8, 48), (96, 48), (96, 138), (8, 138), (38, 93)], tail_c) +
             polygon([(552, 48), (464, 48), (464, 138), (552, 138), (522, 93)], tail_c))
    folds = (polygon([(70, 118), (96, 138), (96, 118)], darken(tail_c, 0.3)) +
             polygon([(490, 118), (464, 138), (464, 118)], darken(tail_c, 0.3)))
    band = rect(70, 22, 420, 96, band_c, rx=12)
    shine = flat(rect, 86, 30, 388, 14, WHITE, rx=7, opacity=0.25)
    return 560, 160, "", tails + folds + band + shine


def shadow_soft():
    defs = ('<radialGradient id="soft"><stop offset="0" stop-color="#000000" stop-opacity="1"/>'
            '<stop offset="0.55" stop-color="#000000" stop-opacity="0.75"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>')
    return 240, 100, defs, el("ellipse", cx=120, cy=50, rx=118, ry=48, fill="url(#soft)")
