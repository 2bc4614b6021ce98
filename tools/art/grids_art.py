"""Art of the grid and cover levels: a spice rack and its jars, a kitchen cupboard, an open suitcase with
folded clothes that stretch to any block, and a wall's stain and crack with the pictures that hide them.

Each drawing function returns (width, height, defs, body) in pixels at 200 pixels per unit.
"""

from svgkit import PAL, darken, lighten, mix, rect, circle, ellipse, path, flat, line, group, rrect_d, decorated

SPICES = {"paprika": PAL["terracotta"], "turmeric": PAL["mustard"], "herbs": PAL["sage_d"]}
CLOTHES = {"blue": PAL["blue_l"], "sage": PAL["sage_l"], "peach": PAL["peach"], "mustard": PAL["mustard_l"],
           "rose": PAL["rose"], "grey": PAL["grey_l"]}


def spice_jar(kind):
    c = SPICES[kind]
    glass = lighten(PAL["sky"], 0.3)
    body_d = rrect_d(22, 44, 106, 128, 22)
    fill = flat(rect, 0, 78, 150, 110, c)
    shine = flat(rect, 36, 58, 12, 96, "#FFFFFF", opacity=0.45, rx=6)
    label = rect(34, 100, 82, 44, PAL["paper"], rx=8, outline=darken(PAL["cream2"], 0.1))
    dots = [flat(circle, x, 122, 6, c) for x in (56, 75, 94)]
    defs, body = decorated("jar-" + kind, body_d, glass, [fill, shine, label] + dots)
    lid = rect(30, 12, 90, 38, PAL["wood"], rx=10)
    lid_band = line(34, 36, 116, 36, PAL["wood_d"], width=3)
    return 150, 180, defs, body + lid + lid_band


def _cabinet(w, h, cols, rows, frame, wood, back):
    """A wooden frame around cols × rows compartments; each row has a shelf board along its bottom."""
    d = rrect_d(4, 4, w - 8, h - 8, 18)
    inner_w, inner_h = w - 2 * frame, h - 2 * frame
    parts = [flat(rect, frame, frame, inner_w, inner_h, back)]
    for r in range(rows):
        y = frame + inner_h * (r + 1) / rows
        parts.append(flat(rect, frame, y - 12, inner_w, 12, wood))
        parts.append(line(frame, y - 12, frame + inner_w, y - 12, darken(wood, 0.15), width=3))
    for col in range(1, cols):
        x = frame + inner_w * col / cols
        parts.append(line(x, frame, x, frame + inner_h, darken(back, 0.08), width=4))
    defs, body = decorated("cabinet-%dx%d" % (cols, rows), d, wood, parts)
    return w, h, defs, body


def spice_rack():
    return _cabinet(640, 640, 3, 3, 20, PAL["wood"], lighten(PAL["wood_l"], 0.3))


def kitchen_cupboard():
    return _cabinet(920, 670, 4, 3, 20, PAL["wood_d"], lighten(PAL["cream2"], 0.2))


def suitcase_open():
    c = PAL["blue_d"]
    d = rrect_d(4, 4, 852, 532, 40)
    lining = flat(rect, 30, 30, 800, 480, lighten(PAL["blue_l"], 0.35), rx=14)
    stitches = [line(x, 40, x + 14, 40, PAL["blue_l"], width=3) for x in range(50, 810, 30)]
    corners = [flat(rect, x, y, 44, 44, PAL["mustard"], rx=10) for x in (0, 816) for y in (0, 496)]
    defs, body = decorated("suitcase", d, c, corners + [lining] + stitches)
    return 860, 540, defs, body


def folded_clothes(colour):
    """Stretched to a block by 9-slicing: the 40 px border keeps the rounded corners and the folds."""
    c = CLOTHES[colour]
    d = rrect_d(3, 3, 154, 154, 22)
    fold = flat(rect, 0, 26, 160, 10, darken(c, 0.08))
    hem = line(14, 142, 146, 142, lighten(c, 0.4), width=4)
    defs, body = decorated("clothes-" + colour, d, c, [fold, hem])
    return 160, 160, defs, body


def wall_damp_stain():
    c = mix(PAL["grey"], PAL["brown"], 0.35)
    d = ("M40,70 C30,30 90,10 130,28 C170,8 238,30 228,84 C256,118 232,184 178,180 "
         "C150,214 84,208 70,178 C24,176 10,118 40,70 Z")
    inner = flat(path, "M80,90 C90,60 150,56 170,86 C196,110 170,150 132,146 C100,160 66,126 80,90 Z",
                 darken(c, 0.12), opacity=0.6)
    return 260, 220, "", group([path(d, c, opacity=0.75), inner])


def wall_crack():
    d = "M60,6 L44,60 L70,96 L40,150 L66,196 L46,246 L58,294 L66,246 L86,196 L60,150 L92,96 L66,60 Z"
    return 120, 300, "", path(d, PAL["charcoal"], outline=darken(PAL["charcoal"], 0.2))


def _frame(uid, w, h, picture):
    d = rrect_d(4, 4, w - 8, h - 8, 10)
    mat = flat(rect, 26, 26, w - 52, h - 52, PAL["paper"])
    defs, body = decorated(uid, d, PAL["wood"], [mat] + picture)
    hook = circle(w / 2, 16, 5, PAL["steel"], cls="d")
    return w, h, defs, body + hook


def picture_frame_sunset():
    w, h = 340, 280
    sky = flat(rect, 40, 40, w - 80, h - 80, PAL["peach_l"])
    sun = flat(circle, 170, 150, 38, PAL["mustard"])
    hills = flat(path, "M40,200 C100,150 150,170 200,190 C240,160 280,170 300,180 L300,240 L40,240 Z",
                 PAL["sage"])
    return _frame("frame-sunset", w, h, [sky, sun, hills])


def picture_frame_flower():
    w, h = 260, 320
    back = flat(rect, 40, 40, w - 80, h - 80, PAL["blue_l"])
    stem = line(130, 170, 130, 270, PAL["sage_d"], width=8)
    leaf = flat(ellipse, 150, 230, 24, 10, PAL["sage"], transform="rotate(-30 150 230)")
    petals = [flat(circle, 130 + dx, 140 + dy, 24, PAL["rose"]) for dx, dy in ((0, -26), (26, 0), (0, 26), (-26, 0))]
    heart = flat(circle, 130, 140, 16, PAL["mustard"])
    return _frame("frame-flower", w, h, [back, stem, leaf] + petals + [heart])


def entries(Entry, movable):
    """The catalogue entries of this file."""
    e = []
    for kind in SPICES:
        e.append(movable("spice_jar_" + kind, spice_jar(kind), "%s jar with a cork lid" % kind,
                         label="the %s jar" % kind))
    e.append(Entry("spice_rack", "furniture", spice_rack(),
                   "spice rack of 3 × 3 compartments of 1 unit, inside a 0.1 unit frame"))
    e.append(Entry("kitchen_cupboard", "furniture", kitchen_cupboard(),
                   "open cupboard of 4 × 3 compartments of 1.1 × 1.05 units, inside a 0.1 unit frame"))
    e.append(Entry("suitcase_open", "furniture", suitcase_open(),
                   "open suitcase; its lining is 4 × 2.4 units, centred"))
    for colour in CLOTHES:
        e.append(Entry("folded_clothes_" + colour, "objects", folded_clothes(colour),
                       "folded %s clothes; 9-sliced to the size of a block" % colour, border=(40, 40, 40, 40)))
    e.append(Entry("wall_damp_stain", "cleaning", wall_damp_stain(), "damp stain on a wall, to be covered"))
    e.append(Entry("wall_crack", "cleaning", wall_crack(), "crack in a wall, to be covered"))
    e.append(movable("picture_frame_sunset", picture_frame_sunset(), "framed sunset picture, landscape"))
    e.append(movable("picture_frame_flower", picture_frame_flower(), "framed flower picture, portrait"))
    return e
