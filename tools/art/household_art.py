"""Art of the container, drawer and wiping levels: a toy-box lid, an orange, a key and its lock plate, a
desk top that drawers slide out from under, and a bathroom mirror with its smears."""

import catalogue as cat
from svgkit import PAL, circle, darken, decorated, el, ellipse, flat, lighten, line, mix, path, rect, rrect_d


def toy_box_lid():
    c = PAL["blue"]
    d = rrect_d(4, 6, 392, 40, 14)
    band = [flat(rect, 0, 26, 400, 8, PAL["mustard_l"])]
    defs, body = decorated("toy-box-lid", d, c, band)
    knob = rect(176, 0, 48, 14, PAL["mustard"], rx=6)
    return 400, 52, defs, knob + body


def orange():
    c = "#EE9B4A"
    d = "M90,28 C140,28 172,64 172,104 C172,146 136,178 90,178 C44,178 8,146 8,104 C8,64 40,28 90,28 Z"
    pores = [flat(circle, x, y, 3, darken(c, 0.12)) for x, y in ((60, 80), (112, 70), (130, 120), (70, 140),
                                                                 (96, 110), (44, 112))]
    shine = flat(ellipse, 56, 72, 12, 20, "#FFFFFF", opacity=0.35, transform="rotate(30 56 72)")
    defs, body = decorated("orange", d, c, pores + [shine])
    leaf = path("M92,30 C100,8 128,4 142,12 C130,30 108,36 92,30 Z", PAL["sage"])
    stalk = rect(84, 18, 10, 16, PAL["brown"], rx=4)
    return 180, 184, defs, stalk + body + leaf


def key():
    c = PAL["mustard"]
    d = ("M52,12 C78,12 96,32 96,56 C96,76 84,92 66,98 L66,104 L176,104 Q184,104 184,112 L184,122 "
         "L168,122 L168,138 L152,138 L152,122 L136,122 L136,142 L120,142 L120,122 L66,122 L66,104 "
         "L66,98 C44,104 8,84 8,56 C8,32 26,12 52,12 Z")
    hole = flat(circle, 52, 54, 16, mix(c, PAL["charcoal"], 0.5))
    defs, body = decorated("key", d, c, [hole])
    return 190, 150, defs, body


def lock_plate():
    c = PAL["steel"]
    plate = rect(6, 6, 108, 148, c, rx=18)
    hole = circle(60, 60, 18, PAL["charcoal"]) + path("M52,66 L68,66 L74,112 L46,112 Z", PAL["charcoal"])
    return 120, 160, "", plate + hole


def desk():
    c = PAL["wood_l"]
    # The top plank, then the apron the drawers hide behind when they are pushed in.
    apron = rect(20, 70, 1000, 284, darken(c, 0.06), rx=14)
    panels = "".join(rect(x, 100, 280, 220, lighten(c, 0.12), rx=12, cls="d", outline=darken(c, 0.14))
                     for x in (60, 380, 700))
    top = rect(6, 6, 1028, 80, c, rx=16)
    grain = "".join(line(x, 30, x + 160, 30, darken(c, 0.08), width=3) for x in (60, 420, 760))
    return 1040, 360, "", apron + panels + top + grain


def desk_side():
    c = PAL["wood"]
    return 120, 460, "", rect(6, 6, 108, 448, c, rx=12) + rect(24, 30, 72, 400, lighten(c, 0.12), rx=8, cls="d")


def mirror():
    frame = PAL["caramel"]
    outer = rect(6, 6, 488, 588, frame, rx=40)
    glass = rect(34, 34, 432, 532, PAL["sky"], rx=26, outline=darken(frame, 0.2))
    glints = (flat(path, "M90,120 L150,70 L170,90 L110,140 Z", "#FFFFFF", opacity=0.6) +
              flat(path, "M90,190 L210,90 L222,104 L102,204 Z", "#FFFFFF", opacity=0.4))
    return 500, 600, "", outer + glass + glints


def dirt_mirror():
    grime = "#B49A78"
    spots = [(130, 180, 90, 60), (300, 150, 110, 70), (210, 300, 140, 80), (120, 430, 90, 70),
             (340, 420, 100, 90), (250, 500, 120, 50)]
    body = "".join(el("ellipse", None, cx=x, cy=y, rx=rx, ry=ry, fill=grime, opacity=0.75)
                   for x, y, rx, ry in spots)
    streaks = "".join(el("path", None, d="M%d,%d q40,30 80,0" % (x, y), fill="none", stroke=darken(grime, 0.15),
                         stroke_width=14, stroke_linecap="round", opacity=0.6)
                      for x, y in ((90, 250), (260, 230), (150, 360), (300, 330)))
    return 500, 600, "", body + streaks


def entries():
    f, c = "furniture", "cleaning"
    return [
        cat.Entry("toy_box_lid", f, toy_box_lid(), "toy box lid, hinged at its left end; swings shut over the box"),
        cat.movable("orange", orange(), "orange with a leaf"),
        cat.movable("key", key(), "brass key, bit to the right"),
        cat.Entry("lock_plate", f, lock_plate(), "keyhole plate on a locked drawer; the key goes over it"),
        cat.Entry("desk", f, desk(), "desk top and apron seen from the front; drawers slide out from under it"),
        cat.Entry("desk_side", f, desk_side(), "desk side panel standing under the desk top"),
        cat.Entry("mirror", c, mirror(), "bathroom mirror in a caramel frame"),
        cat.Entry("dirt_mirror", c, dirt_mirror(), "grime and streaks over mirror; same canvas"),
    ]
