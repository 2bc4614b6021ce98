"""The household objects the player moves around, and the furniture they go onto or into.

Each drawing function returns (width, height, defs, body) in pixels at 200 pixels per unit.
"""

import math

from svgkit import (PAL, darken, lighten, mix, el, rect, circle, ellipse, path, flat, line, polyline,
                    polygon, group, rrect_d, ellipse_d, decorated, OUTLINE)


def cup():
    c = PAL["blue_l"]
    inside = darken(c, 0.3)
    handle = path(ellipse_d(128, 74, 30, 32) + " " + ellipse_d(128, 74, 15, 17), c, fill_rule="evenodd")
    body_d = "M18,34 C18,94 40,128 75,130 C110,128 132,94 132,34 Z"
    dots = [flat(circle, x, 72, 5.5, PAL["paper"]) for x in (38, 56, 75, 94, 112)]
    band = flat(path, "M10,92 C40,100 110,100 140,92 L140,104 C110,112 40,112 10,104 Z", PAL["blue"])
    defs, body = decorated("cup", body_d, c, dots + [band])
    foot = rect(48, 124, 54, 14, c, rx=6)
    rim = ellipse(75, 34, 57, 11, inside)
    return 170, 150, defs, handle + foot + body + rim


def mug():
    c = PAL["terra_l"]
    inside = mix(c, PAL["charcoal"], 0.45)
    handle = path(rrect_d(120, 52, 56, 92, 28) + " " + rrect_d(134, 70, 26, 56, 13), c, fill_rule="evenodd")
    body_d = rrect_d(20, 30, 124, 136, 20)
    band = flat(rect, 0, 84, 170, 30, PAL["cream"])
    hearts = [flat(circle, x, 99, 6, PAL["rose"]) for x in (44, 82, 120)]
    defs, body = decorated("mug", body_d, c, [band] + hearts)
    rim = ellipse(82, 32, 62, 11, inside)
    return 190, 180, defs, handle + body + rim


def plate(size=260, uid="plate"):
    k = size / 260.0
    cx = cy = size / 2.0
    rim = circle(cx, cy, 124 * k, PAL["paper"], outline=darken(PAL["cream2"], 0.12))
    well = flat(circle, cx, cy, 84 * k, PAL["cream"], cls="d")
    well_edge = circle(cx, cy, 84 * k, "none", cls="d", outline=PAL["cream2"], width=OUTLINE)
    dots = []
    for i in range(20):
        a = 2 * math.pi * i / 20
        dots.append(flat(circle, cx + 105 * k * math.cos(a), cy + 105 * k * math.sin(a), 5.5 * k, PAL["sage"],
                         cls="d"))
    shine = el("path", "d", d="M%.1f,%.1f A%.1f,%.1f 0 0,1 %.1f,%.1f" % (
        cx - 70 * k, cy - 40 * k, 80 * k, 80 * k, cx - 30 * k, cy - 74 * k),
        fill="none", stroke="#FFFFFF", stroke_width=8 * k, stroke_linecap="round", opacity=0.8)
    return size, size, "", rim + well + well_edge + "".join(dots) + shine


def bowl():
    c = PAL["peach"]
    inside = mix(c, PAL["charcoal"], 0.3)
    foot = rect(95, 134, 80, 16, c, rx=7)
    body_d = "M14,50 C14,118 70,144 135,144 C200,144 256,118 256,50 Z"
    wave = polyline([(10 + i * 16, 92 + (8 if i % 2 else -8)) for i in range(17)], PAL["sage_d"], width=7)
    defs, body = decorated("bowl", body_d, c, [wave])
    rim = ellipse(135, 50, 121, 22, inside)
    return 270, 160, defs, foot + body + rim


BOOK_COLOURS = {"red": "terracotta", "green": "sage", "blue": "blue"}


def book(colour):
    c = PAL[BOOK_COLOURS[colour]]
    # The page block peeks out by a few pixels only, so it stays out of the silhouette.
    pages = rect(140, 16, 32, 204, PAL["paper"], rx=5, cls="d", outline=darken(PAL["cream2"], 0.15))
    page_lines = "".join(line(160, y, 170, y, PAL["cream2"], width=2) for y in range(34, 210, 16))
    cover_d = rrect_d(8, 8, 156, 218, 10)
    spine = flat(rect, 0, 0, 34, 240, darken(c, 0.14))
    spine_edge = line(34, 0, 34, 240, darken(c, 0.3), width=3)
    label = rect(60, 46, 80, 48, lighten(c, 0.7), rx=7, outline=darken(c, 0.1))
    bars = line(70, 116, 130, 116, lighten(c, 0.45), width=6) + line(80, 134, 120, 134, lighten(c, 0.45), width=6)
    defs, body = decorated("book-" + colour, cover_d, c, [spine, spine_edge, label, bars])
    return 180, 236, defs, pages + page_lines + body


def book_spine(colour):
    c = PAL[BOOK_COLOURS[colour]]
    d = rrect_d(8, 6, 70, 238, 8)
    bands = [flat(rect, 0, 26, 90, 12, darken(c, 0.18)), flat(rect, 0, 210, 90, 12, darken(c, 0.18)),
             rect(22, 84, 42, 70, lighten(c, 0.6), rx=6, outline=darken(c, 0.1))]
    defs, body = decorated("spine-" + colour, d, c, bands)
    return 86, 250, defs, body


SOCK_COLOURS = {"peach": ("peach", "terracotta"), "blue": ("blue", "cream")}


def sock(colour):
    base, accent = (PAL[k] for k in SOCK_COLOURS[colour])
    d = ("M34,40 L98,40 L98,138 C102,158 116,166 136,170 C164,176 168,224 138,226 "
         "L82,226 C52,226 34,206 34,176 Z")
    heel = flat(ellipse, 50, 214, 30, 26, accent)
    toe = flat(ellipse, 160, 200, 30, 36, accent)
    stripes = [flat(rect, 0, y, 200, 9, accent) for y in (70, 92, 114)]
    defs, body = decorated("sock-" + colour, d, base, [heel, toe] + stripes)
    cuff_d = rrect_d(28, 10, 76, 38, 9)
    cuff_ribs = [line(x, 16, x, 42, darken(lighten(base, 0.5), 0.12), width=3) for x in range(40, 100, 12)]
    cdefs, cuff = decorated("cuff-" + colour, cuff_d, lighten(base, 0.5), cuff_ribs)
    return 176, 236, defs + cdefs, body + cuff


def pencil():
    eraser = rect(6, 14, 32, 36, PAL["rose"], rx=9)
    ferrule = rect(30, 11, 26, 42, PAL["steel"], rx=3)
    ridges = line(39, 13, 39, 51, darken(PAL["steel"], 0.15), width=3) + line(47, 13, 47, 51,
                                                                            darken(PAL["steel"], 0.15), width=3)
    wood = path("M220,12 L266,28 Q273,32 266,36 L220,52 Z", PAL["wood_l"])
    tip = path("M251,23 L267,29 Q272,32 267,35 L251,41 Z", PAL["charcoal"])
    body = rect(54, 12, 168, 40, PAL["mustard"], rx=3)
    facet = flat(rect, 56, 26, 164, 10, PAL["mustard_l"], cls="d")
    return 280, 64, "", eraser + ferrule + ridges + wood + tip + body + facet


def apple():
    c = "#D8705A"
    d = ("M90,54 C70,38 20,40 16,92 C12,142 50,182 78,178 C86,177 94,176 102,178 "
         "C130,182 168,142 164,92 C160,40 110,38 90,54 Z")
    shine = flat(ellipse, 52, 92, 14, 26, "#FFFFFF", opacity=0.35, transform="rotate(20 52 92)")
    defs, body = decorated("apple", d, c, [shine])
    stem = path("M85,56 L82,22 Q89,12 96,18 L95,56 Z", PAL["brown"])
    leaf = path("M96,32 C108,10 140,10 152,22 C138,40 112,44 96,32 Z", PAL["sage"])
    vein = line(102, 31, 140, 22, PAL["sage_d"], width=3)
    return 180, 190, defs, stem + body + leaf + vein


def banana():
    c = PAL["mustard_l"]
    d = ("M20,34 C24,106 96,134 160,128 C204,124 232,98 242,56 "
         "C222,68 196,80 154,80 C104,80 62,64 44,24 Z")
    ridge = el("path", None, d="M36,58 C60,96 110,108 160,106 C194,104 218,90 234,72", fill="none",
               stroke=PAL["mustard"], stroke_width=6, stroke_linecap="round")
    defs, body = decorated("banana", d, c, [ridge])
    tip = circle(30, 26, 9, PAL["brown"])
    stem = polygon([(230, 66), (242, 36), (253, 40), (246, 72)], PAL["wood_d"])
    return 262, 140, defs, stem + body + tip


def teddy_bear():
    c = PAL["caramel"]
    light = lighten(c, 0.45)
    ears = circle(62, 54, 28, c) + circle(178, 54, 28, c)
    inner_ears = flat(circle, 62, 54, 14, light, cls="d") + flat(circle, 178, 54, 14, light, cls="d")
    arms = (ellipse(50, 176, 22, 42, c, transform="rotate(28 50 176)") +
            ellipse(190, 176, 22, 42, c, transform="rotate(-28 190 176)"))
    legs = ellipse(84, 248, 36, 32, c) + ellipse(156, 248, 36, 32, c)
    pads = flat(ellipse, 84, 254, 18, 16, light, cls="d") + flat(ellipse, 156, 254, 18, 16, light, cls="d")
    body = ellipse(120, 190, 68, 70, c)
    belly = flat(ellipse, 120, 204, 38, 40, light, cls="d")
    head = circle(120, 98, 66, c)
    muzzle = ellipse(120, 122, 30, 22, light, cls="d", outline=darken(light, 0.12))
    nose = ellipse(120, 112, 10, 7, PAL["charcoal"], cls="d")
    mouth = polyline([(112, 130), (120, 124), (128, 130)], PAL["charcoal"], width=3)
    mouth += line(120, 118, 120, 124, PAL["charcoal"], width=3)
    eyes = circle(96, 88, 7, PAL["charcoal"], cls="d") + circle(144, 88, 7, PAL["charcoal"], cls="d")
    bow = (polygon([(120, 164), (94, 150), (94, 180)], PAL["terracotta"], cls="d") +
           polygon([(120, 164), (146, 150), (146, 180)], PAL["terracotta"], cls="d") +
           circle(120, 165, 8, PAL["terra_l"], cls="d"))
    parts = ears + inner_ears + arms + legs + pads + body + belly + head + muzzle + nose + mouth + eyes + bow
    return 240, 290, "", parts


def toy_car():
    c = PAL["terracotta"]
    cabin = path("M80,72 L106,28 Q110,20 120,20 L190,20 Q198,20 202,28 L228,72 Z", c)
    windows = (path("M98,68 L118,34 L150,34 L150,68 Z", PAL["blue_l"], cls="d") +
               path("M160,34 L190,34 L210,68 L160,68 Z", PAL["blue_l"], cls="d"))
    body = rect(14, 66, 262, 72, c, rx=26)
    door = line(155, 76, 155, 126, darken(c, 0.2), width=3) + line(168, 92, 180, 92, darken(c, 0.25), width=4)
    lamp = circle(258, 92, 9, PAL["mustard_l"], cls="d") + circle(30, 92, 7, PAL["rose"], cls="d")
    stripe = flat(rect, 16, 100, 258, 10, PAL["terra_l"], cls="d")
    wheels = circle(76, 138, 32, PAL["charcoal"]) + circle(214, 138, 32, PAL["charcoal"])
    hubs = circle(76, 138, 13, PAL["steel"], cls="d") + circle(214, 138, 13, PAL["steel"], cls="d")
    return 290, 180, "", cabin + body + stripe + windows + door + lamp + wheels + hubs


def ball():
    d = ellipse_d(95, 95, 88, 88)
    parts = [flat(rect, 95, 0, 100, 200, PAL["blue"]),
             flat(ellipse, 95, 95, 38, 96, PAL["paper"]),
             flat(ellipse, 95, 95, 14, 96, PAL["mustard"]),
             flat(ellipse, 60, 58, 16, 24, "#FFFFFF", opacity=0.45, transform="rotate(35 60 58)")]
    defs, body = decorated("ball", d, PAL["terra_l"], parts)
    seams = (el("ellipse", "d", cx=95, cy=95, rx=38, ry=88, fill="none", stroke=darken(PAL["paper"], 0.15),
                stroke_width=2.5))
    cap = circle(95, 12, 7, PAL["paper"], cls="d")
    return 190, 190, defs, body + seams + cap


def spoon():
    c = PAL["steel"]
    handle = path("M88,30 C130,26 200,22 234,24 Q246,24 246,36 Q246,48 234,48 C200,50 130,46 88,42 Z", c)
    bowl_ = ellipse(52, 36, 44, 28, c)
    hollow = flat(ellipse, 56, 38, 30, 17, lighten(c, 0.45), cls="d")
    return 250, 72, "", handle + bowl_ + hollow


def _fork_parts():
    c = PAL["steel"]
    tines = "".join(rect(10, y, 58, 9, c, rx=4.5) for y in (9, 24, 39, 54))
    head = path("M56,6 L70,6 C86,6 92,28 102,30 L102,42 C92,44 86,66 70,66 L56,66 Z", c)
    handle = path("M98,30 C138,26 202,22 234,24 Q246,24 246,36 Q246,48 234,48 C202,50 138,46 98,42 Z", c)
    return tines, head, handle


def fork():
    tines, head, handle = _fork_parts()
    return 250, 72, "", tines + handle + head


def fork_outline():
    """The fork with its tines merged into one block, so its target reads as one calm shape."""
    _, head, handle = _fork_parts()
    return 250, 72, "", rect(10, 8, 60, 56, PAL["steel"], rx=10) + handle + head


# ---- surfaces, furniture and containers ----

def table():
    apron = rect(40, 44, 920, 44, PAL["wood_d"], rx=6)
    top_d = rrect_d(4, 8, 992, 44, 14)
    grain = [flat(rect, 0, 8, 1000, 12, PAL["wood_l"])]
    grain += [line(x, 30, x + 90, 30, darken(PAL["wood"], 0.1), width=2.5) for x in (60, 300, 560, 800)]
    defs, top = decorated("table", top_d, PAL["wood"], grain)
    return 1000, 96, defs, apron + top


def table_leg():
    d = "M8,4 H52 V20 L46,470 Q46,476 40,476 H20 Q14,476 14,470 L8,20 Z"
    defs, body = decorated("table-leg", d, PAL["wood_d"], [flat(rect, 14, 0, 8, 480, PAL["wood"])])
    return 60, 480, defs, body


def shelf():
    d = rrect_d(4, 4, 812, 40, 9)
    details = [flat(rect, 0, 4, 820, 10, PAL["wood_l"])]
    details += [line(x, 28, x + 70, 28, darken(PAL["wood"], 0.1), width=2.5) for x in (70, 330, 590)]
    defs, body = decorated("shelf", d, PAL["wood"], details)
    return 820, 48, defs, body


def shelf_bracket():
    d = "M8,6 H62 V18 Q62,24 56,24 H30 Q26,24 26,28 V80 Q26,86 20,86 H14 Q8,86 8,80 Z"
    brace = path("M26,30 L52,24 L26,70 Z", darken(PAL["wood_d"], 0.05))
    return 70, 92, "", brace + path(d, PAL["wood_d"])


def drawer_front():
    c = PAL["wood_l"]
    d = rrect_d(6, 6, 488, 148, 14)
    inset = rect(28, 26, 444, 108, lighten(c, 0.15), rx=10, outline=darken(c, 0.12))
    defs, body = decorated("drawer-front", d, c, [inset])
    knob = ellipse(250, 80, 36, 15, PAL["mustard"])
    shine = flat(ellipse, 240, 75, 14, 4, "#FFFFFF", opacity=0.5, cls="d")
    return 500, 160, defs, body + knob + shine


def drawer_box():
    c = PAL["wood"]
    outer = rect(6, 6, 468, 288, c, rx=12)
    walls = rect(22, 22, 436, 270, darken(c, 0.28), rx=6, cls="d", outline=darken(c, 0.35))
    floor = polygon([(64, 72), (416, 72), (446, 290), (34, 290)], darken(c, 0.1), cls="d",
                    outline=darken(c, 0.3))
    planks = "".join(line(34 + 30 * i, 290, 64 + 23 * i, 72, darken(c, 0.18), width=2) for i in (4, 8, 12))
    return 480, 300, "", outer + walls + floor + planks


def cabinet():
    body_c = PAL["cream2"]
    legs = rect(44, 460, 30, 52, PAL["wood_d"], rx=6) + rect(526, 460, 30, 52, PAL["wood_d"], rx=6)
    body_d = rrect_d(24, 36, 552, 434, 12)
    opening = rect(50, 66, 500, 168, mix(PAL["wood_d"], PAL["charcoal"], 0.6), rx=10,
                   outline=darken(body_c, 0.3))
    doors = (rect(50, 258, 242, 186, lighten(body_c, 0.3), rx=10, outline=darken(body_c, 0.18)) +
             rect(308, 258, 242, 186, lighten(body_c, 0.3), rx=10, outline=darken(body_c, 0.18)) +
             circle(270, 352, 9, PAL["mustard"]) + circle(330, 352, 9, PAL["mustard"]))
    defs, body = decorated("cabinet", body_d, body_c, [opening, doors])
    top = rect(6, 8, 588, 40, PAL["wood"], rx=10)
    top_hi = flat(rect, 16, 12, 568, 9, PAL["wood_l"], rx=4, cls="d")
    return 600, 520, defs, legs + body + top + top_hi


def basket_back():
    c = PAL["wood_l"]
    rim = ellipse(190, 74, 176, 42, c)
    inside = ellipse(190, 76, 158, 32, darken(c, 0.35), cls="d", outline=darken(c, 0.45))
    weave = "".join(line(x, 50, x, 100, darken(c, 0.45), width=3) for x in range(60, 330, 26))
    return 380, 260, "", rim + inside + group(weave, cls="d", opacity=0.5)


def basket_front():
    c = PAL["wood_l"]
    d = "M14,74 A176,42 0 0,0 366,74 L336,238 Q332,252 316,252 L64,252 Q48,252 44,238 Z"
    rows = [flat(rect, 0, y, 380, 14, PAL["wood"]) for y in range(124, 252, 28)]
    stakes = [line(x, 90, x + (x - 190) * 0.1, 252, darken(c, 0.25), width=3) for x in range(58, 340, 34)]
    defs, body = decorated("basket-front", d, c, rows + stakes)
    rim = path("M14,74 A176,42 0 0,0 366,74 L362,94 A172,40 0 0,1 18,94 Z", PAL["wood"])
    return 380, 260, defs, body + rim


def toy_box_back():
    c = PAL["blue"]
    opening = polygon([(40, 30), (360, 30), (392, 96), (8, 96)], darken(c, 0.12))
    inner = polygon([(56, 42), (344, 42), (370, 96), (30, 96)], darken(c, 0.4), cls="d", outline=darken(c, 0.5))
    return 400, 280, "", opening + inner


def toy_box_front():
    c = PAL["blue"]
    d = rrect_d(8, 92, 384, 180, 12)
    stripe = [flat(rect, 0, 150, 400, 34, PAL["mustard_l"]),
              flat(rect, 0, 150, 400, 6, darken(PAL["mustard_l"], 0.12))]
    stars = [flat(circle, x, 167, 7, PAL["paper"]) for x in (60, 140, 220, 300, 360)]
    defs, body = decorated("toy-box-front", d, c, stripe + stars)
    rim = rect(4, 86, 392, 24, lighten(c, 0.25), rx=10)
    return 400, 280, defs, body + rim


def pencil_pot_back():
    c = PAL["sage"]
    # The pot's far rim and dark inside, drawn behind whatever stands in it.
    rim = ellipse(75, 30, 62, 16, darken(c, 0.05))
    inside = ellipse(75, 32, 52, 11, mix(c, PAL["charcoal"], 0.55), cls="d", outline=darken(c, 0.45))
    return 150, 170, "", rim + inside


def pencil_pot_front():
    c = PAL["sage"]
    d = "M13,30 A62,16 0 0,0 137,30 L130,150 Q129,162 116,162 L34,162 Q21,162 20,150 Z"
    band = [flat(rect, 0, 96, 150, 22, PAL["sage_l"]), flat(rect, 0, 96, 150, 5, darken(PAL["sage_l"], 0.1))]
    dots = [flat(circle, x, 107, 5, PAL["paper"]) for x in (38, 62, 88, 112)]
    shine = flat(rect, 30, 52, 10, 36, lighten(c, 0.4), rx=5, opacity=0.8)
    defs, body = decorated("pencil-pot", d, c, band + dots + [shine])
    lip = path("M13,30 A62,16 0 0,0 137,30 L136,40 A61,15 0 0,1 14,40 Z", lighten(c, 0.2))
    return 150, 170, defs, body + lip


def bookend():
    c = PAL["mustard"]
    # An L-shaped stand: the upright on the left, the foot running right under the books.
    d = "M10,12 Q10,6 16,6 H34 Q40,6 40,12 V196 H86 Q92,196 92,202 V214 Q92,220 86,220 H16 Q10,220 10,214 Z"
    stripe = flat(rect, 20, 6, 8, 190, PAL["mustard_l"])
    defs, body = decorated("bookend", d, c, [stripe])
    return 100, 228, defs, body


def dish_rack_back():
    wire = PAL["paper"]
    out = darken(PAL["grey"], 0.1)
    rail = rect(22, 54, 416, 14, wire, rx=7, outline=out)
    tines = "".join(rect(44 + 46 * i, 60, 12, 160, wire, rx=6, outline=out) for i in range(9))
    return 460, 280, "", tines + rail


def dish_rack_front():
    wire = PAL["paper"]
    out = darken(PAL["grey"], 0.1)
    tines = "".join(rect(66 + 46 * i, 134, 12, 96, wire, rx=6, outline=out) for i in range(8))
    rail = rect(40, 128, 380, 14, wire, rx=7, outline=out)
    tray = rect(8, 210, 444, 44, PAL["sage"], rx=14)
    lip = flat(rect, 20, 216, 420, 8, PAL["sage_l"], rx=4, cls="d")
    feet = rect(40, 250, 40, 22, PAL["sage_d"], rx=8) + rect(380, 250, 40, 22, PAL["sage_d"], rx=8)
    return 460, 280, "", feet + tines + rail + tray + lip


def floor_strip():
    w, h = 1200, 240
    parts = [el("rect", x=0, y=0, width=w, height=h, fill=PAL["wood"])]
    shades = [PAL["wood"], PAL["wood_l"], mix(PAL["wood"], PAL["wood_l"], 0.5)]
    joints = [(150, 560, 930), (340, 760, 1110), (60, 470, 860)]
    for row in range(3):
        y = 24 + row * 72
        parts.append(el("rect", x=0, y=y, width=w, height=72, fill=shades[row]))
        parts.append(el("rect", x=0, y=y, width=w, height=6, fill=lighten(shades[row], 0.25)))
        parts.append(el("line", x1=0, y1=y, x2=w, y2=y, stroke=darken(PAL["wood"], 0.25), stroke_width=3))
        for x in joints[row]:
            parts.append(el("line", x1=x, y1=y, x2=x, y2=y + 72, stroke=darken(PAL["wood"], 0.25),
                            stroke_width=3))
        for x in joints[row]:
            # Grain stops short of the tile's right edge, so the strip repeats without a cut line.
            parts.append(el("line", x1=x + 60, y1=y + 40, x2=min(x + 200, w - 20), y2=y + 40,
                            stroke=darken(shades[row], 0.1),
                            stroke_width=2.5, stroke_linecap="round"))
    # The skirting where floor meets wall.
    parts.append(el("rect", x=0, y=0, width=w, height=24, fill=PAL["paper"]))
    parts.append(el("line", x1=0, y1=24, x2=w, y2=24, stroke=darken(PAL["cream2"], 0.2), stroke_width=4))
    return w, h, "", "".join(parts)


def wall_tile():
    w = h = 400
    base = PAL["cream"]
    parts = [el("rect", x=0, y=0, width=w, height=h, fill=base)]
    petal = mix(base, PAL["peach"], 0.35)
    for cx, cy in ((100, 100), (300, 300)):
        for dx, dy in ((0, -14), (14, 0), (0, 14), (-14, 0)):
            parts.append(el("circle", cx=cx + dx, cy=cy + dy, r=10, fill=petal))
        parts.append(el("circle", cx=cx, cy=cy, r=7, fill=mix(base, PAL["mustard"], 0.45)))
    for cx, cy in ((300, 100), (100, 300)):
        parts.append(el("circle", cx=cx, cy=cy, r=6, fill=mix(base, PAL["sage"], 0.4)))
    # Dots on the edges are cut in half here and completed by the neighbouring tile.
    for cx, cy in ((200, 0), (200, 400), (0, 200), (400, 200)):
        parts.append(el("circle", cx=cx, cy=cy, r=4, fill=mix(base, PAL["blue"], 0.35)))
    return w, h, "", "".join(parts)
