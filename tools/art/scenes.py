"""Room backgrounds, level-box skins, the wiping-level surfaces and the app icon."""

import random

import objects as o
from svgkit import (PAL, darken, lighten, mix, el, rect, circle, ellipse, path, flat, line,
                    polygon, group, rrect_d, ellipse_d, decorated, rounded_star_path)

W, H = 1080, 1920
WALL_END = 1540  # where the skirting starts
FLOOR_Y = 1580


# ---- room furnishings ----

def window(x, y, w, h, curtain, frame=PAL["paper"]):
    sky = el("rect", x=x, y=y, width=w, height=h, fill=PAL["sky"])
    clouds = (el("ellipse", cx=x + w * 0.3, cy=y + h * 0.3, rx=w * 0.16, ry=h * 0.05, fill="#FFFFFF", opacity=0.8) +
              el("ellipse", cx=x + w * 0.4, cy=y + h * 0.27, rx=w * 0.12, ry=h * 0.06, fill="#FFFFFF", opacity=0.8) +
              el("ellipse", cx=x + w * 0.72, cy=y + h * 0.55, rx=w * 0.13, ry=h * 0.04, fill="#FFFFFF", opacity=0.7))
    hills = el("path", d="M%d,%d Q%d,%d %d,%d T%d,%d V%d H%d Z" % (
        x, y + h * 0.8, x + w * 0.25, y + h * 0.66, x + w * 0.5, y + h * 0.78, x + w, y + h * 0.74, y + h, x),
        fill=mix(PAL["sage"], PAL["sky"], 0.3))
    fr = (rect(x - 18, y - 18, w + 36, h + 36, "none", rx=8, outline=frame, width=24) +
          rect(x - 30, y - 30, w + 60, h + 60, "none", rx=14, outline=darken(frame, 0.15), width=4) +
          el("rect", x=x + w / 2 - 9, y=y, width=18, height=h, fill=frame) +
          el("rect", x=x, y=y + h / 2 - 9, width=w, height=18, fill=frame))
    sill = rect(x - 50, y + h + 14, w + 100, 30, frame, rx=10, outline=darken(frame, 0.15))
    cw = w * 0.32
    curt = (path("M%d,%d H%d Q%d,%d %d,%d Q%d,%d %d,%d Z" % (
        x - 60, y - 60, x - 60 + cw, x - 60 + cw * 0.55, y + h * 0.45, x - 60 + cw * 0.8, y + h + 60,
        x - 60 + cw * 0.2, y + h + 70, x - 60, y + h + 60), curtain) +
        path("M%d,%d H%d Q%d,%d %d,%d Q%d,%d %d,%d Z" % (
            x + w + 60, y - 60, x + w + 60 - cw, x + w + 60 - cw * 0.55, y + h * 0.45, x + w + 60 - cw * 0.8,
            y + h + 60, x + w + 60 - cw * 0.2, y + h + 70, x + w + 60, y + h + 60), curtain))
    rod = rect(x - 90, y - 76, w + 180, 16, PAL["wood_d"], rx=8)
    return sky + clouds + hills + fr + sill + curt + rod


def picture(x, y, w, h, art, frame=PAL["wood"]):
    mat = rect(x, y, w, h, PAL["paper"], rx=6, outline=frame, width=16)
    ix, iy, iw, ih = x + 26, y + 26, w - 52, h - 52
    inner = el("rect", x=ix, y=iy, width=iw, height=ih, fill=art[0])
    shapes = (el("circle", cx=ix + iw * 0.7, cy=iy + ih * 0.32, r=min(iw, ih) * 0.14, fill=art[1]) +
              el("path", d="M%d,%d L%d,%d L%d,%d L%d,%d L%d,%d Z" % (
                  ix, iy + ih, ix + iw * 0.35, iy + ih * 0.45, ix + iw * 0.6, iy + ih * 0.75, ix + iw * 0.8,
                  iy + ih * 0.55, ix + iw, iy + ih), fill=art[2]))
    return mat + inner + shapes


def plant(x, y, s=1.0, pot=PAL["terracotta"]):
    leaves = []
    for ang, ln in ((-60, 150), (-30, 190), (0, 210), (30, 185), (60, 150), (-45, 120), (45, 120)):
        leaves.append(ellipse(x, y - ln * s * 0.5, 34 * s, ln * s * 0.5, PAL["sage"] if ang % 60 else PAL["sage_d"],
                              transform="rotate(%d %d %d)" % (ang, x, y)))
    pot_d = "M%d,%d H%d L%d,%d Q%d,%d %d,%d H%d Q%d,%d %d,%d Z" % (
        x - 80 * s, y, x + 80 * s, x + 62 * s, y + 150 * s, x + 60 * s, y + 160 * s, x + 50 * s, y + 160 * s,
        x - 50 * s, x - 60 * s, y + 160 * s, x - 62 * s, y + 150 * s)
    rim = rect(x - 90 * s, y - 10 * s, 180 * s, 34 * s, lighten(pot, 0.15), rx=8 * s)
    return "".join(leaves) + path(pot_d, pot) + rim


def floor_lamp(x, y_floor, shade=PAL["mustard_l"]):
    pole = rect(x - 7, y_floor - 640, 14, 620, PAL["charcoal"], rx=7)
    base = ellipse(x, y_floor - 14, 70, 16, PAL["charcoal"])
    sh = path("M%d,%d H%d L%d,%d H%d Z" % (x - 70, y_floor - 760, x + 70, x + 120, y_floor - 620, x - 120), shade)
    glow = el("ellipse", cx=x, cy=y_floor - 560, rx=160, ry=70, fill="#FFF6DA", opacity=0.35)
    return glow + pole + base + sh


def table_lamp(x, y, shade):
    base = path("M%d,%d Q%d,%d %d,%d H%d Q%d,%d %d,%d Z" % (x - 30, y, x - 50, y - 60, x, y - 90, x,
                                                          x + 50, y - 60, x + 30, y), PAL["blue_l"])
    sh = path("M%d,%d H%d L%d,%d H%d Z" % (x - 50, y - 190, x + 50, x + 86, y - 86, x - 86), shade)
    return base + sh


def rug(cx, cy, rx, ry, c, c2):
    return (ellipse(cx, cy, rx, ry, c) + el("ellipse", cx=cx, cy=cy, rx=rx - 30, ry=ry - 14, fill="none",
                                              stroke=c2, stroke_width=8, stroke_dasharray="24 14"))


def wall_clock(cx, cy, r, face=PAL["paper"], rim=PAL["wood"]):
    ticks = "".join(el("line", x1=cx, y1=cy - r + 16, x2=cx, y2=cy - r + 34, stroke=PAL["charcoal"], stroke_width=6,
                       stroke_linecap="round", transform="rotate(%d %d %d)" % (a, cx, cy)) for a in range(0, 360, 90))
    hands = (line(cx, cy, cx, cy - r * 0.55, PAL["charcoal"], width=8, cls=None) +
             line(cx, cy, cx + r * 0.4, cy + r * 0.12, PAL["charcoal"], width=8, cls=None) +
             circle(cx, cy, 9, PAL["terracotta"], outline="none", width=0))
    return circle(cx, cy, r, face, outline=rim, width=16) + ticks + hands


def wall_shelf(x, y, w, items):
    board = rect(x, y, w, 26, PAL["wood"], rx=6)
    brackets = (rect(x + 40, y + 20, 16, 50, PAL["wood_d"], rx=4) + rect(x + w - 56, y + 20, 16, 50, PAL["wood_d"],
                                                                           rx=4))
    return items + board + brackets


def jar(x, y_bottom, w, h, c, lid):
    body = rect(x, y_bottom - h, w, h, lighten(c, 0.2), rx=18)
    fill = flat(rect, x + 8, y_bottom - h * 0.6, w - 16, h * 0.6 - 8, c, rx=12)
    cap = rect(x + 6, y_bottom - h - 22, w - 12, 26, lid, rx=8)
    return body + fill + cap


def bookcase(x, y_floor, w, h, spines):
    frame = rect(x, y_floor - h, w, h, PAL["wood_d"], rx=10)
    inner = el("rect", x=x + 20, y=y_floor - h + 20, width=w - 40, height=h - 40, fill=darken(PAL["wood_d"], 0.25))
    parts = [frame, inner]
    rows = 3
    rh = (h - 40) / rows
    rnd = random.Random(7)
    for r in range(rows):
        by = y_floor - h + 20 + (r + 1) * rh
        bx = x + 28
        while bx < x + w - 60:
            bw = rnd.randint(26, 44)
            bh = rh - rnd.randint(16, 40)
            c = spines[rnd.randrange(len(spines))]
            parts.append(rect(bx, by - bh - 12, bw, bh, c, rx=4, width=3))
            bx += bw + 4
        parts.append(el("rect", x=x + 20, y=by - 12, width=w - 40, height=14, fill=PAL["wood_d"]))
    return "".join(parts)


# ---- walls and floors ----

def wall_pattern(kind, base, accent, pid):
    if kind == "stripes":
        tile = el("rect", x=0, y=0, width=36, height=10, fill=accent, opacity=0.45)
        return ('<pattern id="%s" width="72" height="10" patternUnits="userSpaceOnUse">%s</pattern>' % (pid, tile))
    if kind == "dots":
        tile = (el("circle", cx=30, cy=30, r=6, fill=accent, opacity=0.6) +
                el("circle", cx=90, cy=90, r=6, fill=accent, opacity=0.6))
        return '<pattern id="%s" width="120" height="120" patternUnits="userSpaceOnUse">%s</pattern>' % (pid, tile)
    if kind == "diamonds":
        tile = el("path", d="M60,0 L120,60 L60,120 L0,60 Z", fill="none", stroke=accent, stroke_width=4, opacity=0.5)
        tile += el("circle", cx=60, cy=60, r=6, fill=accent, opacity=0.5)
        return '<pattern id="%s" width="120" height="120" patternUnits="userSpaceOnUse">%s</pattern>' % (pid, tile)
    if kind == "tiles":
        tile = el("rect", x=3, y=3, width=74, height=54, rx=6, fill=accent, stroke=darken(accent, 0.12), stroke_width=3)
        return '<pattern id="%s" width="80" height="60" patternUnits="userSpaceOnUse">%s</pattern>' % (pid, tile)
    raise ValueError(kind)


def wood_floor(c):
    parts = [el("rect", x=0, y=FLOOR_Y, width=W, height=H - FLOOR_Y, fill=c)]
    rnd = random.Random(3)
    y = FLOOR_Y
    row = 0
    while y < H:
        shade = c if row % 2 == 0 else mix(c, PAL["wood_l"], 0.35)
        parts.append(el("rect", x=0, y=y, width=W, height=68, fill=shade))
        parts.append(el("line", x1=0, y1=y, x2=W, y2=y, stroke=darken(c, 0.2), stroke_width=3))
        x = rnd.randint(80, 300)
        while x < W:
            parts.append(el("line", x1=x, y1=y, x2=x, y2=y + 68, stroke=darken(c, 0.2), stroke_width=3))
            x += rnd.randint(300, 460)
        y += 68
        row += 1
    return "".join(parts)


def tile_floor(c1, c2):
    parts = [el("rect", x=0, y=FLOOR_Y, width=W, height=H - FLOOR_Y, fill=c1)]
    size = 90
    for j, y in enumerate(range(FLOOR_Y, H, size)):
        for i, x in enumerate(range(0, W, size)):
            if (i + j) % 2:
                parts.append(el("rect", x=x, y=y, width=size, height=size, fill=c2))
    return "".join(parts)


def room(uid, wall, pattern, accent, floor, extras, floor_kind="wood", skirting=PAL["paper"]):
    pid = "wallpat-" + uid
    gid = "calm-" + uid
    defs = wall_pattern(pattern, wall, accent, pid)
    # A pale glow in the middle keeps the play area calm and lets the objects stand out.
    defs += ('<radialGradient id="%s" cx="0.5" cy="0.48" r="0.55"><stop offset="0" stop-color="#FFFFFF" '
             'stop-opacity="0.42"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>' % gid)
    parts = [el("rect", x=0, y=0, width=W, height=WALL_END, fill=wall),
             el("rect", x=0, y=0, width=W, height=WALL_END, fill="url(#%s)" % pid)]
    parts.append(extras.get("wall", ""))
    if floor_kind == "wood":
        parts.append(wood_floor(floor))
    else:
        parts.append(tile_floor(*floor))
    parts.append(el("rect", x=0, y=WALL_END, width=W, height=FLOOR_Y - WALL_END, fill=skirting))
    parts.append(el("line", x1=0, y1=WALL_END, x2=W, y2=WALL_END, stroke=darken(skirting, 0.2), stroke_width=5))
    parts.append(el("line", x1=0, y1=FLOOR_Y, x2=W, y2=FLOOR_Y, stroke=darken(skirting, 0.3), stroke_width=5))
    parts.append(extras.get("floor", ""))
    parts.append(el("rect", x=0, y=0, width=W, height=H, fill="url(#%s)" % gid))
    return W, H, defs, "".join(parts)


ROOMS = {
    "living": "living room: peach stripes, window with sage curtains, plant and lamp",
    "kitchen": "kitchen: sage wall, cream tiles, shelf of jars, clock, chequered floor",
    "bedroom": "bedroom: dusty blue dotted wall, window, pictures, bedside lamp",
    "study": "study: mustard lattice wall, bookcase, window, plant",
}


def room_living():
    extras = {
        "wall": window(110, 230, 330, 420, PAL["sage"]) + picture(700, 300, 260, 200,
                                                                 (PAL["blue_l"], PAL["mustard_l"], PAL["sage"])),
        "floor": rug(540, 1760, 420, 90, PAL["terra_l"], PAL["peach_l"]) + plant(150, 1420, 1.0) +
                 floor_lamp(940, 1640),
    }
    return room("living", "#F6E4D0", "stripes", "#FBF1E4", PAL["wood"], extras)


def room_kitchen():
    tiles = ('<pattern id="tiles-kitchen" width="80" height="60" patternUnits="userSpaceOnUse">%s</pattern>' %
             el("rect", x=3, y=3, width=74, height=54, rx=6, fill=PAL["paper"], stroke=darken(PAL["cream2"], 0.1),
                stroke_width=3))
    backsplash = el("rect", x=0, y=1160, width=W, height=WALL_END - 1160, fill="url(#tiles-kitchen)")
    shelf_items = (jar(690, 470, 80, 110, PAL["terra_l"], PAL["wood"]) + jar(790, 470, 70, 140, PAL["mustard_l"],
                                                                           PAL["wood"]) +
                   jar(880, 470, 90, 90, PAL["sage"], PAL["wood"]))
    wall = (backsplash + window(120, 220, 320, 380, PAL["blue"]) + wall_shelf(660, 470, 340, shelf_items) +
            wall_clock(830, 760, 90))
    floor = plant(960, 1430, 0.7, pot=PAL["blue"])
    floor_tiles = (PAL["cream"], mix(PAL["terra_l"], PAL["cream"], 0.45))
    w, h, defs, body = room("kitchen", "#DCE6D4", "dots", "#EEF3E8", floor_tiles,
                            {"wall": wall, "floor": floor}, floor_kind="tiles", skirting=PAL["sage_l"])
    return w, h, defs + tiles, body


def room_bedroom():
    wall = (window(640, 230, 320, 420, PAL["rose"]) +
            picture(110, 300, 200, 250, (PAL["peach_l"], PAL["terra_l"], PAL["blue"]), frame=PAL["paper"]) +
            picture(330, 380, 160, 160, (PAL["sage_l"], PAL["paper"], PAL["sage_d"]), frame=PAL["paper"]))
    nightstand = (rect(760, 1380, 230, 180, PAL["wood_l"], rx=12) +
                  rect(780, 1410, 190, 60, lighten(PAL["wood_l"], 0.2), rx=8) +
                  circle(875, 1440, 9, PAL["mustard"]))
    floor = (rug(480, 1770, 380, 84, PAL["blue_l"], PAL["paper"]) + nightstand +
             table_lamp(875, 1380, PAL["peach_l"]))
    return room("bedroom", "#D8E2EC", "dots", "#C3D1DF", mix(PAL["wood_l"], PAL["cream2"], 0.3),
                {"wall": wall, "floor": floor}, skirting=PAL["paper"])


def room_study():
    spines = [PAL["terracotta"], PAL["sage"], PAL["blue"], PAL["mustard"], PAL["peach"], PAL["cream2"]]
    wall = (window(660, 220, 300, 400, PAL["terra_l"]) +
            picture(120, 320, 240, 180, (PAL["cream"], PAL["terracotta"], PAL["mustard"]), frame=PAL["wood_d"]))
    floor = (bookcase(40, 1560, 300, 560, spines) + rug(620, 1770, 360, 86, PAL["sage"], PAL["sage_l"]) +
             plant(950, 1420, 0.85, pot=PAL["mustard"]))
    return room("study", "#F4E2B8", "diamonds", "#E2C98F", PAL["wood_d"], {"wall": wall, "floor": floor})


ROOM_DRAWINGS = {"living": room_living, "kitchen": room_kitchen, "bedroom": room_bedroom, "study": room_study}


def thumbnail(drawing, scale=0.2):
    """A small copy of a room for the skins list."""
    w, h, defs, body = drawing
    return int(w * scale), int(h * scale), defs, group(body, transform="scale(%s)" % scale)


# ---- level-box skins ----

BOX_SKINS = {
    "stripes": "peach box with terracotta diagonal stripes",
    "dots": "sage box with cream polka dots",
    "gingham": "dusty blue gingham box",
    "flowers": "mustard box with little cream flowers",
}


def box_skin(kind):
    uid = "box-" + kind
    d = rrect_d(12, 58, 316, 192, 16)
    if kind == "stripes":
        base = PAL["peach"]
        marks = [flat(rect, x, -60, 22, 400, PAL["terra_l"], transform="rotate(30 170 150)")
                 for x in range(-200, 560, 56)]
    elif kind == "dots":
        base = PAL["sage"]
        marks = [flat(circle, x + (22 if (y // 44) % 2 else 0), y, 9, PAL["cream"]) for y in range(70, 260, 44)
                 for x in range(10, 360, 44)]
    elif kind == "gingham":
        base = PAL["blue_l"]
        marks = ([flat(rect, x, 0, 22, 300, PAL["blue"], opacity=0.55) for x in range(10, 360, 44)] +
                 [flat(rect, 0, y, 360, 22, PAL["blue"], opacity=0.55) for y in range(66, 280, 44)])
    elif kind == "flowers":
        base = PAL["mustard_l"]
        marks = []
        for j, y in enumerate(range(90, 260, 56)):
            for x in range(30 + (28 if j % 2 else 0), 340, 56):
                for dx, dy in ((0, -9), (9, 0), (0, 9), (-9, 0)):
                    marks.append(flat(circle, x + dx, y + dy, 7, PAL["paper"]))
                marks.append(flat(circle, x, y, 5, PAL["terra_l"]))
    else:
        raise ValueError(kind)
    defs, body = decorated(uid, d, base, marks)
    rim = rect(4, 40, 332, 36, darken(base, 0.12), rx=12)
    rim_hi = flat(rect, 16, 45, 308, 8, lighten(base, 0.3), rx=4, cls="d")
    inside = polygon([(30, 40), (310, 40), (290, 14), (50, 14)], darken(base, 0.35))
    return 340, 260, defs, inside + body + rim + rim_hi


# ---- wiping levels ----

def window_pane():
    frame_c = PAL["paper"]
    outer = rect(6, 6, 548, 668, frame_c, rx=18, outline=darken(PAL["cream2"], 0.2), width=5)
    panes = []
    for x, y in ((36, 36), (289, 36), (36, 349), (289, 349)):
        panes.append(rect(x, y, 235, 295, PAL["sky"], rx=6, outline=darken(frame_c, 0.18), width=4))
        panes.append(el("path", d="M%d,%d L%d,%d" % (x + 40, y + 120, x + 130, y + 30), stroke="#FFFFFF",
                        stroke_width=14, stroke_linecap="round", opacity=0.7))
        panes.append(el("path", d="M%d,%d L%d,%d" % (x + 70, y + 150, x + 130, y + 90), stroke="#FFFFFF",
                        stroke_width=8, stroke_linecap="round", opacity=0.6))
    return 560, 680, "", outer + "".join(panes)


def dirt(uid, w, h, clip_d, seed, n, spread, centre):
    """Blotchy brown smears: clustered blobs with wobbly, slightly soft edges."""
    rnd = random.Random(seed)
    blobs = []
    cx0, cy0 = centre
    tones = ["#8A6A48", "#7A5C3E", "#9C7B55", "#6E5237"]
    for _ in range(n):
        cx = cx0 + rnd.uniform(-spread[0], spread[0])
        cy = cy0 + rnd.uniform(-spread[1], spread[1])
        tone = rnd.choice(tones)
        for _ in range(rnd.randint(3, 6)):
            blobs.append(el("circle", cx=round(cx + rnd.uniform(-40, 40), 1), cy=round(cy + rnd.uniform(-40, 40), 1),
                            r=round(rnd.uniform(14, 46), 1), fill=tone, opacity=round(rnd.uniform(0.55, 0.9), 2)))
    for _ in range(n * 3):
        blobs.append(el("circle", cx=round(rnd.uniform(0, w), 1), cy=round(rnd.uniform(0, h), 1),
                        r=round(rnd.uniform(3, 8), 1), fill=rnd.choice(tones), opacity=0.7))
    fid = "smear-" + uid
    defs = ('<filter id="%s" x="-10%%" y="-10%%" width="120%%" height="120%%">'
            '<feTurbulence type="fractalNoise" baseFrequency="0.035" numOctaves="2" seed="%d" result="n"/>'
            '<feDisplacementMap in="SourceGraphic" in2="n" scale="34" xChannelSelector="R" yChannelSelector="G"/>'
            '<feGaussianBlur stdDeviation="1.6"/></filter>') % (fid, seed)
    cid = "dirtclip-" + uid
    if clip_d:
        defs += '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, clip_d)
    body = group(group(blobs, filter="url(#%s)" % fid, opacity=0.92),
                 clip_path=("url(#%s)" % cid) if clip_d else None)
    return w, h, defs, body


def dirt_window():
    clip = " ".join(rrect_d(x, y, 235, 295, 6) for x, y in ((36, 36), (289, 36), (36, 349), (289, 349)))
    return dirt("window", 560, 680, clip, 11, 16, (230, 290), (280, 340))


def dirt_plate():
    return dirt("plate", 480, 480, ellipse_d(240, 240, 226, 226), 23, 12, (170, 170), (240, 240))


def dirt_stain():
    return dirt("stain", 400, 400, ellipse_d(200, 200, 190, 190), 5, 7, (90, 90), (200, 200))


def sponge():
    body_d = rrect_d(10, 52, 200, 88, 18)
    pores = [flat(ellipse, x, y, r, r * 0.7, darken(PAL["mustard_l"], 0.12)) for x, y, r in
             ((40, 84, 7), (76, 110, 5), (110, 80, 8), (150, 112, 6), (182, 86, 6), (60, 124, 4), (130, 126, 5))]
    defs, body = decorated("sponge", body_d, PAL["mustard_l"], pores)
    scrub = rect(10, 16, 200, 44, PAL["sage_d"], rx=14)
    scrub_hi = flat(rect, 22, 22, 176, 8, PAL["sage"], rx=4, cls="d")
    return 220, 150, defs, body + scrub + scrub_hi


def cloth():
    d = "M20,40 Q14,20 36,18 L186,12 Q206,12 204,32 L198,150 Q196,166 178,166 L40,162 Q22,162 22,146 Z"
    checks = ([flat(rect, x, 0, 12, 200, PAL["paper"], opacity=0.55) for x in range(30, 220, 36)] +
              [flat(rect, 0, y, 240, 12, PAL["paper"], opacity=0.55) for y in range(30, 180, 36)])
    fold = el("path", d="M24,108 Q110,96 200,112", fill="none", stroke=darken(PAL["blue"], 0.2), stroke_width=4,
              stroke_linecap="round")
    defs, body = decorated("cloth", d, PAL["blue"], checks + [fold])
    return 220, 180, defs, body


def plate_large():
    return o.plate(480, "plate-large")


# ---- app icon ----

def app_icon():
    s = 512
    defs = ('<radialGradient id="icon-bg" cx="0.5" cy="0.38" r="0.75"><stop offset="0" stop-color="#FBE9D6"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>' % PAL["peach"])
    parts = [el("rect", x=0, y=0, width=s, height=s, fill="url(#icon-bg)")]
    parts.append(el("circle", cx=256, cy=236, r=190, fill="#FFFFFF", opacity=0.35))
    shelf_y = 352
    mw, mh, mdefs, mug = o.mug()
    defs += mdefs
    parts.append(group(mug, transform="translate(70,%d) scale(0.95)" % (shelf_y - int(mh * 0.95) + 2)))
    for i, colour in enumerate(("blue", "green", "red")):
        bw, bh, bdefs, spine = o.book_spine(colour)
        defs += bdefs
        sc = 0.78 + 0.06 * i
        parts.append(group(spine, transform="translate(%d,%d) scale(%.2f)" % (268 + i * 62, shelf_y - int(bh * sc) + 4,
                                                                               sc)))
    parts.append(rect(40, shelf_y, 432, 34, PAL["wood"], rx=10, width=5))
    parts.append(flat(rect, 52, shelf_y + 4, 408, 8, PAL["wood_l"], rx=4))
    parts.append(rect(96, shelf_y + 30, 26, 44, PAL["wood_d"], rx=6, width=4) +
                 rect(390, shelf_y + 30, 26, 44, PAL["wood_d"], rx=6, width=4))
    parts.append(path(rounded_star_path(400, 120, 40, 16, n=4, rounding=0.08), "#FFFFFF", outline=PAL["mustard_l"],
                      width=5))
    parts.append(path(rounded_star_path(120, 96, 22, 9, n=4, rounding=0.08), "#FFFFFF", outline=PAL["mustard_l"],
                      width=4))
    return s, s, defs, "".join(parts)
