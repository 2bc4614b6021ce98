"""Objects and furniture of the home-scene levels from fifteen on: the wardrobe, bathroom, kitchen shelf,
fridge, pantry, toy corner, laundry line, desk and garden shed.

Each drawing function returns (width, height, defs, body) in pixels at 200 pixels per unit; `entries`
lists them for the catalogue.
"""

from svgkit import (PAL, darken, lighten, mix, el, rect, circle, ellipse, path, flat, line, polyline,
                    polygon, group, rrect_d, ellipse_d, decorated)

SHIRT_COLOURS = {"rose": "rose", "sage": "sage", "blue": "blue_l"}
JAR_LIDS = {"red": "terracotta", "green": "sage", "yellow": "mustard"}
BLOCK_COLOURS = {"red": "terra_l", "blue": "blue", "yellow": "mustard"}
BOTTLE_KINDS = {"milk": ("paper", "blue"), "juice": ("mustard_l", "peach")}
TIN_LABELS = {"tomato": "terracotta", "peas": "sage"}
FLOWER_KINDS = {"tulip": "rose", "daisy": "paper"}
SHOE_COLOURS = {"red": "terracotta", "blue": "blue"}


# ---- Things the player moves ----

def shirt(colour):
    c = PAL[SHIRT_COLOURS[colour]]
    hook = el("path", None, d="M100,40 C100,24 112,16 118,24 C124,32 114,40 110,36", fill="none",
              stroke=darken(PAL["steel"], 0.3), stroke_width=7, stroke_linecap="round")
    hanger = path("M100,36 L176,80 Q184,86 176,88 L24,88 Q16,86 24,80 Z", PAL["wood"])
    d = ("M58,70 L100,60 L142,70 L192,108 L170,148 L150,134 L150,252 Q150,260 142,260 L58,260 "
         "Q50,260 50,252 L50,134 L30,148 L8,108 Z")
    collar = polygon([(80, 66), (100, 96), (120, 66)], lighten(c, 0.5))
    buttons = [flat(circle, 100, y, 5, darken(c, 0.25)) for y in (122, 158, 194, 230)]
    placket = line(100, 96, 100, 258, darken(c, 0.15), width=3)
    pocket = rect(118, 128, 22, 24, lighten(c, 0.2), rx=4, outline=darken(c, 0.15))
    defs, body = decorated("shirt-" + colour, d, c, [placket, pocket] + buttons)
    return 200, 266, defs, hook + hanger + body + collar


def shoe(colour):
    c = PAL[SHOE_COLOURS[colour]]
    d = "M14,22 Q16,10 30,10 L84,10 Q96,10 100,22 L112,50 Q170,52 186,74 Q192,92 176,94 L20,94 Q8,94 8,80 Z"
    sole = flat(rect, 0, 80, 200, 20, PAL["charcoal"])
    laces = [line(64 + 12 * i, 28 + 6 * i, 82 + 12 * i, 22 + 6 * i, PAL["paper"], width=4) for i in range(3)]
    toe = flat(ellipse, 160, 74, 22, 10, lighten(c, 0.3))
    defs, body = decorated("shoe-" + colour, d, c, [sole, toe] + laces)
    return 200, 104, defs, body


def toothbrush():
    handle = path("M20,24 Q8,24 8,32 Q8,40 20,40 L190,38 Q200,38 204,34 L204,30 Q200,26 190,26 Z",
                  PAL["blue"])
    grip = flat(rect, 40, 28, 70, 8, PAL["blue_l"], rx=4, cls="d")
    head = rect(196, 22, 60, 22, PAL["blue"], rx=10)
    bristles = rect(204, 4, 48, 22, PAL["paper"], rx=5)
    tufts = "".join(line(210 + 9 * i, 8, 210 + 9 * i, 22, PAL["blue_l"], width=3) for i in range(5))
    return 264, 52, "", bristles + tufts + head + handle + grip


def soap():
    c = PAL["rose"]
    body = rect(8, 14, 134, 66, c, rx=26)
    top = flat(rect, 24, 22, 100, 14, lighten(c, 0.35), rx=7, cls="d")
    bubbles = (circle(120, 14, 10, PAL["white"], outline=PAL["blue_l"]) +
               circle(138, 26, 6, PAL["white"], outline=PAL["blue_l"]))
    return 150, 88, "", body + top + bubbles


def towel():
    c = PAL["sage"]
    d = rrect_d(8, 8, 204, 154, 14)
    stripes = [flat(rect, 0, y, 220, 12, PAL["paper"]) for y in (112, 132)]
    fold = flat(rect, 0, 8, 220, 34, lighten(c, 0.25))
    fold_edge = line(8, 42, 212, 42, darken(c, 0.2), width=3)
    defs, body = decorated("towel", d, c, [fold, fold_edge] + stripes)
    return 220, 170, defs, body


def rubber_duck():
    c = PAL["mustard"]
    body = path("M22,96 C20,130 48,148 90,148 C136,148 160,126 156,96 C150,78 120,80 104,84 "
                "C96,84 48,86 22,96 Z", c)
    head = circle(108, 52, 40, c)
    beak = path("M138,52 Q164,50 170,60 Q160,70 138,66 Z", PAL["terracotta"])
    eye = circle(118, 42, 6, PAL["charcoal"], cls="d")
    wing = path("M56,104 Q84,92 108,106 Q88,126 60,118 Z", PAL["mustard_l"], cls="d", outline=darken(c))
    return 180, 156, "", body + head + beak + eye + wing


def jar(lid):
    lc = PAL[JAR_LIDS[lid]]
    glass = PAL["sky"]
    d = "M18,44 Q18,34 30,34 L100,34 Q112,34 112,44 L112,150 Q112,162 100,162 L30,162 Q18,162 18,150 Z"
    spice = flat(rect, 0, 78, 130, 90, mix(lc, PAL["cream2"], 0.45))
    label = rect(30, 92, 70, 40, PAL["paper"], rx=6, outline=darken(PAL["cream2"], 0.2))
    shine = flat(rect, 28, 44, 10, 100, PAL["white"], rx=5, opacity=0.6)
    defs, body = decorated("jar-" + lid, d, glass, [spice, label, shine])
    cap = rect(14, 8, 102, 32, lc, rx=8)
    ribs = "".join(line(26 + 11 * i, 14, 26 + 11 * i, 34, darken(lc, 0.15), width=3) for i in range(8))
    return 130, 168, defs, body + cap + ribs


def toy_block(colour):
    c = PAL[BLOCK_COLOURS[colour]]
    body = rect(8, 8, 124, 124, c, rx=14)
    inset = rect(26, 26, 88, 88, lighten(c, 0.3), rx=10, cls="d", outline=darken(c, 0.15))
    marks = {"red": circle(70, 70, 24, c, cls="d"),
             "blue": polygon([(70, 42), (98, 94), (42, 94)], c, cls="d"),
             "yellow": rect(48, 48, 44, 44, c, rx=6, cls="d")}[colour]
    return 140, 140, "", body + inset + marks


def bottle(kind):
    glass, cap_c = (PAL[k] for k in BOTTLE_KINDS[kind])
    d = ("M38,40 L62,40 L62,70 Q86,84 86,112 L86,224 Q86,236 74,236 L26,236 Q14,236 14,224 L14,112 "
         "Q14,84 38,70 Z")
    label = flat(rect, 0, 140, 100, 52, cap_c)
    label_hi = flat(rect, 0, 150, 100, 8, lighten(cap_c, 0.4))
    shine = flat(rect, 22, 104, 8, 110, PAL["white"], rx=4, opacity=0.6)
    defs, body = decorated("bottle-" + kind, d, glass, [label, label_hi, shine])
    cap = rect(34, 14, 32, 30, cap_c, rx=6)
    return 100, 244, defs, body + cap


def cheese():
    c = PAL["mustard_l"]
    d = "M10,96 L10,52 L150,14 L150,96 Z"
    top = flat(polygon, [(10, 52), (150, 14), (150, 30), (10, 62)], lighten(c, 0.35))
    holes = [flat(circle, x, y, r, darken(c, 0.12)) for x, y, r in ((48, 78, 10), (96, 64, 12), (128, 84, 8))]
    defs, body = decorated("cheese", d, c, [top] + holes)
    return 160, 106, defs, body


def egg_box():
    c = PAL["grey_l"]
    eggs = "".join(ellipse(40 + 50 * i, 34, 20, 26, PAL["paper"], outline=darken(PAL["cream2"], 0.2))
                   for i in range(4))
    d = "M8,46 L212,46 L200,94 Q198,100 190,100 L30,100 Q22,100 20,94 Z"
    cups = [flat(ellipse, 40 + 50 * i, 98, 20, 16, darken(c, 0.08)) for i in range(4)]
    defs, body = decorated("egg-box", d, c, cups)
    return 220, 106, defs, eggs + body


def tin(label):
    lc = PAL[TIN_LABELS[label]]
    d = "M12,22 L118,22 L118,146 Q118,156 106,156 L24,156 Q12,156 12,146 Z"
    paper = flat(rect, 0, 44, 130, 88, lc)
    band = flat(rect, 0, 76, 130, 24, PAL["paper"])
    ridges = [line(12, y, 118, y, darken(PAL["steel"], 0.15), width=2.5) for y in (32, 140)]
    defs, body = decorated("tin-" + label, d, PAL["steel"], [paper, band] + ridges)
    top = ellipse(65, 22, 53, 12, lighten(PAL["steel"], 0.3))
    mark = (flat(circle, 65, 88, 9, lc, cls="d") if label == "tomato" else
            "".join(flat(circle, 50 + 15 * i, 88, 6, lc, cls="d") for i in range(3)))
    return 130, 164, defs, body + top + mark


def cereal_box():
    c = PAL["peach"]
    d = rrect_d(10, 10, 150, 226, 8)
    panel = rect(26, 60, 118, 110, PAL["paper"], rx=12, outline=darken(c, 0.15))
    bowl_ = path("M44,120 Q46,156 85,156 Q124,156 126,120 Z", PAL["blue_l"])
    flakes = [flat(ellipse, x, 116, 10, 6, PAL["mustard"]) for x in (62, 80, 98, 114)]
    top = flat(rect, 0, 10, 170, 30, PAL["terracotta"])
    defs, body = decorated("cereal-box", d, c, [top, panel, bowl_] + flakes)
    return 170, 246, defs, body


def flower_pot(kind):
    petal = PAL[FLOWER_KINDS[kind]]
    stem = line(75, 120, 75, 56, PAL["sage_d"], width=7, cls=None)
    leaves = (path("M75,104 Q44,96 36,70 Q62,74 75,96 Z", PAL["sage"]) +
              path("M75,96 Q104,86 114,62 Q88,66 75,88 Z", PAL["sage"]))
    if kind == "tulip":
        bloom = path("M52,30 L62,44 L75,24 L88,44 L98,30 L98,52 Q98,74 75,74 Q52,74 52,52 Z", petal)
    else:
        bloom = "".join(ellipse(75 + 22 * dx, 48 + 22 * dy, 14, 14, petal)
                        for dx, dy in ((0, -1), (0.95, -0.3), (0.6, 0.8), (-0.6, 0.8), (-0.95, -0.3)))
        bloom += circle(75, 48, 13, PAL["mustard"])
    pot_d = "M26,124 L124,124 L112,204 Q110,212 100,212 L50,212 Q40,212 38,204 Z"
    band = flat(rect, 0, 124, 150, 24, PAL["terra_l"])
    defs, pot = decorated("flower-pot-" + kind, pot_d, PAL["terracotta"], [band])
    rim = rect(20, 116, 110, 24, PAL["terra_l"], rx=6)
    return 150, 218, defs, stem + leaves + bloom + pot + rim


def watering_can():
    c = PAL["blue"]
    spout = path("M170,120 L228,54 L238,62 L184,132 Z", c)
    rose = rect(222, 40, 26, 26, darken(c, 0.1), rx=6, transform="rotate(40 235 53)")
    handle = path(rrect_d(48, 20, 100, 70, 30) + " " + rrect_d(64, 34, 68, 44, 20), c, fill_rule="evenodd")
    body = rect(30, 70, 150, 110, c, rx=18)
    band = flat(rect, 34, 104, 142, 18, PAL["blue_l"], cls="d")
    return 250, 188, "", spout + rose + handle + body + band


def trowel():
    handle = rect(8, 22, 92, 30, PAL["wood"], rx=14)
    grip = flat(rect, 20, 28, 66, 6, PAL["wood_l"], rx=3, cls="d")
    neck = rect(96, 30, 30, 14, PAL["steel"], rx=4)
    blade = path("M124,12 Q200,8 238,37 Q200,66 124,62 Z", PAL["steel"])
    ridge = line(130, 37, 226, 37, darken(PAL["steel"], 0.15), width=3)
    return 246, 74, "", blade + ridge + neck + handle + grip


# ---- Furniture and scenery ----

def wardrobe():
    w, h = 1000, 1240
    frame = rect(10, 10, w - 20, h - 20, PAL["wood_d"], rx=24)
    inside = rect(50, 60, w - 100, h - 140, mix(PAL["wood_l"], PAL["cream"], 0.35), rx=10, cls="d",
                  outline=darken(PAL["wood_d"], 0.3))
    back_boards = "".join(line(50 + 150 * i, 64, 50 + 150 * i, h - 84, PAL["wood"], width=3)
                          for i in range(1, 6))
    top = rect(0, 0, w, 56, PAL["wood"], rx=16)
    plinth = rect(20, h - 80, w - 40, 60, PAL["wood"], rx=10)
    return w, h, "", frame + inside + back_boards + top + plinth


def clothes_rail():
    bar = rect(8, 10, 884, 22, PAL["steel"], rx=11)
    shine = flat(rect, 20, 14, 860, 5, PAL["white"], rx=3, opacity=0.7, cls="d")
    ends = rect(0, 0, 26, 42, PAL["wood_l"], rx=6) + rect(874, 0, 26, 42, PAL["wood_l"], rx=6)
    return 900, 42, "", bar + shine + ends


def shoe_rack():
    c = PAL["wood_l"]
    legs = rect(20, 10, 24, 130, c, rx=6) + rect(556, 10, 24, 130, c, rx=6)
    bars = "".join(rect(30, y, 540, 16, c, rx=8) for y in (30, 66, 102))
    return 600, 150, "", legs + bars


def towel_rail():
    bar = rect(30, 30, 440, 20, PAL["steel"], rx=10)
    mounts = rect(8, 14, 36, 52, PAL["grey"], rx=10) + rect(456, 14, 36, 52, PAL["grey"], rx=10)
    return 500, 80, "", bar + mounts


def brush_cup_back():
    c = PAL["blue_l"]
    rim = ellipse(60, 26, 48, 13, darken(c, 0.05))
    inside = ellipse(60, 28, 40, 9, darken(c, 0.45), cls="d", outline=darken(c, 0.5))
    return 120, 140, "", rim + inside


def brush_cup_front():
    c = PAL["blue_l"]
    d = "M12,26 A48,13 0 0,0 108,26 L102,122 Q100,134 88,134 L32,134 Q20,134 18,122 Z"
    waves = [polyline([(10 + 12 * i, 84 + (6 if i % 2 else -6)) for i in range(10)], PAL["blue"], width=5)]
    defs, body = decorated("brush-cup", d, c, waves)
    lip = path("M12,26 A48,13 0 0,0 108,26 L107,36 A47,12 0 0,1 13,36 Z", lighten(c, 0.3))
    return 120, 140, defs, body + lip


def soap_dish():
    c = PAL["paper"]
    d = "M8,18 L172,18 Q166,52 130,56 L50,56 Q14,52 8,18 Z"
    defs, body = decorated("soap-dish", d, c, [flat(rect, 0, 18, 180, 10, PAL["blue_l"])])
    return 180, 62, defs, body


def mirror():
    frame = rect(8, 8, 384, 464, PAL["wood_l"], rx=190)
    glass = rect(30, 30, 340, 420, PAL["sky"], rx=170, cls="d", outline=darken(PAL["sky"], 0.15))
    shine = el("path", "d", d="M110,120 Q140,80 190,70", fill="none", stroke=PAL["white"], stroke_width=14,
               stroke_linecap="round", opacity=0.8)
    return 400, 480, "", frame + glass + shine


def kettle():
    c = PAL["sage"]
    handle = path(rrect_d(46, 6, 128, 70, 30) + " " + rrect_d(64, 22, 92, 46, 20), PAL["charcoal"],
                  fill_rule="evenodd")
    spout = path("M170,120 L226,74 Q234,70 234,80 L190,150 Z", c)
    body_d = "M30,80 Q30,62 50,62 L170,62 Q190,62 190,80 L204,190 Q206,204 190,204 L30,204 Q14,204 16,190 Z"
    band = flat(rect, 0, 150, 220, 18, PAL["sage_l"])
    defs, body = decorated("kettle", body_d, c, [band])
    lid = ellipse(110, 62, 58, 12, PAL["sage_l"]) + circle(110, 48, 10, PAL["charcoal"])
    return 240, 212, defs, handle + spout + body + lid


def steam_puff():
    puff = "".join(circle(x, y, r, PAL["white"], outline=PAL["grey_l"]) for x, y, r in
                   ((60, 110, 34), (96, 84, 40), (66, 56, 30), (104, 36, 26)))
    return 150, 150, "", group(puff, opacity=0.9)


def fridge():
    w, h = 920, 1500
    c = PAL["paper"]
    shell = rect(10, 10, w - 20, h - 20, c, rx=40, outline=darken(PAL["grey_l"], 0.1))
    inside = rect(50, 50, w - 100, h - 180, mix(PAL["sky"], PAL["white"], 0.4), rx=22, cls="d",
                  outline=darken(PAL["sky"], 0.15))
    light = flat(ellipse, w / 2, 70, 120, 18, PAL["mustard_l"], opacity=0.6, cls="d")
    drawer = rect(70, h - 420, w - 140, 260, lighten(PAL["sky"], 0.3), rx=16, cls="d",
                  outline=darken(PAL["sky"], 0.2))
    handle_slot = flat(rect, w / 2 - 80, h - 400, 160, 18, darken(PAL["sky"], 0.15), rx=9, cls="d")
    feet = rect(60, h - 40, 80, 30, PAL["grey"], rx=8) + rect(w - 140, h - 40, 80, 30, PAL["grey"], rx=8)
    return w, h, "", feet + shell + inside + light + drawer + handle_slot


def fridge_shelf():
    glass = rect(4, 4, 812, 22, mix(PAL["sky"], PAL["white"], 0.3), rx=6, outline=darken(PAL["sky"], 0.25))
    edge = flat(rect, 8, 18, 804, 6, PAL["blue_l"], cls="d")
    return 820, 30, "", glass + edge


def fridge_door():
    w, h = 920, 1500
    c = PAL["paper"]
    door = rect(10, 10, w - 20, h - 20, c, rx=40, outline=darken(PAL["grey_l"], 0.1))
    seam = line(40, 470, w - 40, 470, darken(PAL["grey_l"], 0.1), width=4)
    handle = rect(w - 110, 140, 34, 240, PAL["steel"], rx=16) + rect(w - 110, 540, 34, 320, PAL["steel"], rx=16)
    magnets = (circle(220, 260, 28, PAL["rose"]) + rect(300, 220, 130, 90, PAL["mustard_l"], rx=8) +
               circle(360, 262, 14, PAL["terracotta"]) + circle(180, 700, 26, PAL["sage"]))
    return w, h, "", door + seam + handle + magnets


def door_bin():
    c = mix(PAL["sky"], PAL["white"], 0.3)
    body = path("M8,10 L812,10 L800,90 Q798,100 786,100 L34,100 Q22,100 20,90 Z", c,
                outline=darken(PAL["sky"], 0.25))
    rim = flat(rect, 12, 14, 796, 12, PAL["blue_l"], cls="d")
    return 820, 106, "", body + rim


def crate_back():
    c = PAL["wood"]
    back = rect(10, 10, 500, 220, darken(c, 0.3), rx=10)
    slats = "".join(line(10, y, 510, y, darken(c, 0.45), width=4) for y in (80, 150))
    return 520, 300, "", back + slats


def crate_front():
    c = PAL["wood_l"]
    posts = rect(4, 40, 40, 256, c, rx=8) + rect(476, 40, 40, 256, c, rx=8)
    slats = "".join(rect(20, y, 480, 58, c, rx=8) for y in (120, 196))
    nails = "".join(flat(circle, x, y, 5, PAL["brown"], cls="d") for x in (24, 496) for y in (148, 224))
    return 520, 300, "", slats + posts + nails


def laundry_line():
    posts = rect(8, 0, 30, 520, PAL["wood_d"], rx=10) + rect(1062, 0, 30, 520, PAL["wood_d"], rx=10)
    caps = rect(0, 0, 46, 28, PAL["wood"], rx=8) + rect(1054, 0, 46, 28, PAL["wood"], rx=8)
    lines = "".join(el("path", None, d="M30,%d Q550,%d 1070,%d" % (y, y + 22, y), fill="none",
                       stroke=PAL["paper"], stroke_width=6) for y in (60, 300))
    return 1100, 520, "", lines + posts + caps


def clothes_peg():
    c = PAL["wood_l"]
    return 40, 70, "", rect(8, 4, 24, 62, c, rx=6) + line(20, 10, 20, 60, darken(c, 0.25), width=3)


def desk_lamp():
    c = PAL["mustard"]
    base = ellipse(70, 290, 62, 16, PAL["charcoal"])
    arm = (line(70, 284, 120, 170, PAL["charcoal"], width=12, cls=None) +
           line(120, 170, 200, 90, PAL["charcoal"], width=12, cls=None))
    joint = circle(120, 170, 12, c)
    shade = path("M176,40 L250,74 L226,150 Q206,150 160,120 Z", c, transform="rotate(8 200 100)")
    return 280, 310, "", base + arm + joint + shade


def lamp_glow():
    defs = ('<radialGradient id="glow" cx="50%" cy="30%" r="70%"><stop offset="0" stop-color="#FFF3C4" '
            'stop-opacity="0.95"/><stop offset="1" stop-color="#FFF3C4" stop-opacity="0"/></radialGradient>')
    return 600, 500, defs, el("path", None, d="M260,0 L340,0 L600,500 L0,500 Z", fill="url(#glow)")


def pegboard():
    w, h = 1000, 560
    c = PAL["caramel"]
    board = rect(8, 8, w - 16, h - 16, c, rx=16)
    holes = "".join(flat(circle, x, y, 6, darken(c, 0.3), cls="d")
                    for x in range(60, w - 40, 70) for y in range(50, h - 30, 70))
    return w, h, "", board + holes


def peg_hook():
    return 40, 60, "", el("path", None, d="M20,6 L20,40 Q20,54 32,50", fill="none", stroke=PAL["charcoal"],
                           stroke_width=8, stroke_linecap="round")


def potting_bench():
    c = PAL["wood_d"]
    top = rect(6, 6, 988, 48, PAL["wood"], rx=12)
    legs = rect(40, 50, 44, 380, c, rx=8) + rect(916, 50, 44, 380, c, rx=8)
    shelf = rect(40, 300, 920, 32, c, rx=8)
    return 1000, 440, "", legs + shelf + top


def window_sill():
    frame = rect(8, 8, 784, 440, PAL["paper"], rx=18)
    glass = rect(36, 36, 728, 380, PAL["sky"], rx=8, cls="d", outline=darken(PAL["sky"], 0.2))
    cross = flat(rect, 392, 36, 16, 380, PAL["paper"], cls="d") + flat(rect, 36, 218, 728, 16, PAL["paper"], cls="d")
    hills = flat(path, "M36,360 Q200,300 400,350 Q600,290 764,340 L764,416 L36,416 Z", PAL["sage_l"], cls="d")
    sill = rect(0, 430, 800, 40, PAL["wood_l"], rx=8)
    return 800, 470, "", frame + glass + hills + cross + sill


def entries(Entry, movable):
    """The catalogue entries of this file, given the catalogue's entry constructors."""
    e = []
    for colour in SHIRT_COLOURS:
        e.append(movable("shirt_" + colour, shirt(colour), "%s shirt on a wooden hanger" % colour,
                         label="the %s shirt" % colour))
    for colour in SHOE_COLOURS:
        e.append(movable("shoe_" + colour, shoe(colour), "%s shoe, toe to the right (flip in x for the other "
                         "foot)" % colour, label="the %s shoe" % colour))
    e.append(movable("toothbrush", toothbrush(), "blue toothbrush lying flat, head to the right"))
    e.append(movable("soap", soap(), "rose soap bar with two bubbles"))
    e.append(movable("towel", towel(), "folded sage towel with white stripes"))
    e.append(movable("rubber_duck", rubber_duck(), "yellow rubber duck facing right"))
    for lid in JAR_LIDS:
        e.append(movable("jar_" + lid, jar(lid), "spice jar with a %s lid" % lid, label="the %s jar" % lid))
    for colour in BLOCK_COLOURS:
        e.append(movable("block_" + colour, toy_block(colour), "%s toy block" % colour,
                         label="the %s block" % colour))
    for kind in BOTTLE_KINDS:
        e.append(movable("bottle_" + kind, bottle(kind), "%s bottle" % kind, label="the %s bottle" % kind))
    e.append(movable("cheese", cheese(), "wedge of cheese with holes"))
    e.append(movable("egg_box", egg_box(), "egg box with four eggs"))
    for label in TIN_LABELS:
        e.append(movable("tin_" + label, tin(label), "tin of %s" % label, label="the %s tin" % label))
    e.append(movable("cereal_box", cereal_box(), "peach cereal box"))
    for kind in FLOWER_KINDS:
        e.append(movable("flower_pot_" + kind, flower_pot(kind), "terracotta pot with a %s" % kind,
                         label="the %s pot" % kind))
    e.append(movable("watering_can", watering_can(), "blue watering can, spout to the right"))
    e.append(movable("trowel", trowel(), "garden trowel lying flat, blade to the right"))

    f = "furniture"
    e.append(Entry("wardrobe", f, wardrobe(), "open wardrobe, its dark inside behind the clothes"))
    e.append(Entry("clothes_rail", f, clothes_rail(), "wardrobe clothes rail; hangers hook onto its top"))
    e.append(Entry("shoe_rack", f, shoe_rack(), "low shoe rack; shoes stand on its top bar"))
    e.append(Entry("towel_rail", f, towel_rail(), "chrome towel rail on two wall mounts"))
    e.append(Entry("brush_cup_back", f, brush_cup_back(), "toothbrush cup rim and inside, behind the brush"))
    e.append(Entry("brush_cup_front", f, brush_cup_front(), "toothbrush cup, in front of the brush"))
    e.append(Entry("soap_dish", f, soap_dish(), "soap dish; the soap rests on its top edge"))
    e.append(Entry("mirror", f, mirror(), "round-topped bathroom mirror"))
    e.append(Entry("kettle", f, kettle(), "sage kettle, spout to the right"))
    e.append(Entry("fridge", f, fridge(), "open fridge: white shell, pale inside, salad drawer"))
    e.append(Entry("fridge_shelf", f, fridge_shelf(), "glass fridge shelf"))
    e.append(Entry("fridge_door", f, fridge_door(), "closed fridge door with magnets; same canvas as fridge"))
    e.append(Entry("door_bin", f, door_bin(), "see-through fridge door bin, in front of the bottles"))
    e.append(Entry("crate_back", f, crate_back(), "wooden toy crate inside, behind the toys"))
    e.append(Entry("crate_front", f, crate_front(), "wooden toy crate slats, in front of the toys"))
    e.append(Entry("laundry_line", f, laundry_line(), "two washing lines between posts, 0.3 and 1.5 units "
                   "below the top"))
    e.append(Entry("clothes_peg", f, clothes_peg(), "wooden clothes peg"))
    e.append(Entry("desk_lamp", f, desk_lamp(), "desk lamp, shade to the right"))
    e.append(Entry("pegboard", f, pegboard(), "shed pegboard for hanging tools"))
    e.append(Entry("peg_hook", f, peg_hook(), "small hook on the pegboard"))
    e.append(Entry("potting_bench", f, potting_bench(), "potting bench with a low shelf 1.5 units below the top"))
    e.append(Entry("window_sill", f, window_sill(), "window with a garden view and its sill"))

    x = "fx"
    e.append(Entry("steam_puff", x, steam_puff(), "puff of kettle steam"))
    e.append(Entry("lamp_glow", x, lamp_glow(), "warm cone of lamp light, fading down"))
    return e
