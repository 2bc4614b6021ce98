"""Small helpers for writing the game's flat vector art as SVG text.

Every drawing is made in pixels at 200 pixels per world unit. Shapes carry a fill and an outline a
little darker than the fill; `cls="d"` marks a detail that stays out of the silhouette used for
targets and shadows.
"""

import math

PPU = 200  # pixels per world unit
OUTLINE = 3.5  # outline width in pixels

# The soft warm palette every drawing picks from.
PAL = {
    "cream": "#F7EDDC",
    "cream2": "#EFDDC3",
    "paper": "#FBF6EE",
    "peach": "#F2B58E",
    "peach_l": "#F8D2B6",
    "terracotta": "#C96A4B",
    "terra_l": "#DB8A69",
    "rose": "#E5A7A1",
    "sage": "#9DB58F",
    "sage_l": "#BFD0B2",
    "sage_d": "#7F9973",
    "blue": "#8FA9C4",
    "blue_l": "#B9CCDD",
    "blue_d": "#6F8BA8",
    "mustard": "#E2B24C",
    "mustard_l": "#EDCB7C",
    "wood": "#C99A6B",
    "wood_l": "#DDB88D",
    "wood_d": "#A87C53",
    "brown": "#8C6548",
    "caramel": "#D29E6C",
    "grey": "#BDB5AA",
    "grey_l": "#DAD4CB",
    "steel": "#CFCCC6",
    "charcoal": "#6E5D51",
    "white": "#FFFFFF",
    "sky": "#CFE1EC",
}


def hex_to_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def darken(c, amount=0.22):
    """The outline colour of a fill: the same hue, a step darker."""
    r, g, b = hex_to_rgb(c)
    k = 1.0 - amount
    return rgb_to_hex((r * k, g * k * 0.98, b * k * 0.96))


def lighten(c, amount=0.35):
    r, g, b = hex_to_rgb(c)
    return rgb_to_hex((r + (255 - r) * amount, g + (255 - g) * amount, b + (255 - b) * amount))


def mix(a, b, t):
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def fmt(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def el(tag, cls=None, inner=None, **attrs):
    """One SVG element; attribute names use _ for - (stroke_width -> stroke-width)."""
    parts = [tag]
    if cls:
        parts.append('class="%s"' % cls)
    for k, v in attrs.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if name == "href":
            name = "xlink:href"
        parts.append('%s="%s"' % (name, fmt(v)))
    if inner is None:
        return "<%s/>" % " ".join(parts)
    return "<%s>%s</%s>" % (" ".join(parts), inner, tag)


def paint(fill, outline=None, width=OUTLINE):
    """Fill plus its darker outline, as element attributes."""
    return {
        "fill": fill,
        "stroke": outline if outline else darken(fill),
        "stroke_width": width,
        "stroke_linejoin": "round",
        "stroke_linecap": "round",
    }


def rect(x, y, w, h, fill, rx=0, cls=None, outline=None, width=OUTLINE, **kw):
    a = paint(fill, outline, width) if fill != "none" or outline else {"fill": fill}
    a.update(kw)
    return el("rect", cls, x=x, y=y, width=w, height=h, rx=rx if rx else None, **a)


def circle(cx, cy, r, fill, cls=None, outline=None, width=OUTLINE, **kw):
    a = paint(fill, outline, width)
    a.update(kw)
    return el("circle", cls, cx=cx, cy=cy, r=r, **a)


def ellipse(cx, cy, rx, ry, fill, cls=None, outline=None, width=OUTLINE, **kw):
    a = paint(fill, outline, width)
    a.update(kw)
    return el("ellipse", cls, cx=cx, cy=cy, rx=rx, ry=ry, **a)


def path(d, fill, cls=None, outline=None, width=OUTLINE, **kw):
    a = paint(fill, outline, width)
    a.update(kw)
    return el("path", cls, d=d, **a)


def flat(tag_fn, *args, **kw):
    """A shape without outline (highlights, shading, pattern marks)."""
    kw.setdefault("width", 0)
    kw["outline"] = "none"
    return tag_fn(*args, **kw)


def line(x1, y1, x2, y2, colour, width=OUTLINE, cls="d", **kw):
    return el("line", cls, x1=x1, y1=y1, x2=x2, y2=y2, stroke=colour, stroke_width=width,
              stroke_linecap="round", **kw)


def polyline(points, colour, width=OUTLINE, cls="d", fill="none", **kw):
    pts = " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in points)
    return el("polyline", cls, points=pts, fill=fill, stroke=colour, stroke_width=width,
              stroke_linecap="round", stroke_linejoin="round", **kw)


def polygon(points, fill, cls=None, outline=None, width=OUTLINE, **kw):
    a = paint(fill, outline, width)
    a.update(kw)
    pts = " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in points)
    return el("polygon", cls, points=pts, **a)


def group(inner, cls=None, **kw):
    return el("g", cls, inner="".join(inner) if isinstance(inner, (list, tuple)) else inner, **kw)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r_out, r_in, n=5, rounding=0.18):
    """A star whose points are softened with quadratic curves."""
    pts = star_points(cx, cy, r_out, r_in, n)
    d = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * rounding, p1[1] + (p0[1] - p1[1]) * rounding)
        b = (p1[0] + (p2[0] - p1[0]) * rounding, p1[1] + (p2[1] - p1[1]) * rounding)
        d.append(("M" if i == 0 else "L") + "%.2f,%.2f" % a)
        d.append("Q%.2f,%.2f %.2f,%.2f" % (p1[0], p1[1], b[0], b[1]))
    return " ".join(d) + " Z"


def gear_path(cx, cy, r_out, r_in, teeth=8, hole=0.0):
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for da, r in ((-0.30, r_in), (-0.17, r_out), (0.17, r_out), (0.30, r_in)):
            pts.append((cx + r * math.cos(a + da * step * 1.6), cy + r * math.sin(a + da * step * 1.6)))
    d = "M" + " L".join("%.2f,%.2f" % p for p in pts) + " Z"
    if hole > 0:
        d += " M%.2f,%.2f a%.2f,%.2f 0 1,0 %.2f,0 a%.2f,%.2f 0 1,0 %.2f,0 Z" % (
            cx - hole, cy, hole, hole, 2 * hole, hole, hole, -2 * hole)
    return d


def ring_path(cx, cy, r_out, r_in):
    """An annulus as one even-odd path."""
    return ("M%.2f,%.2f a%.2f,%.2f 0 1,0 %.2f,0 a%.2f,%.2f 0 1,0 %.2f,0 Z "
            "M%.2f,%.2f a%.2f,%.2f 0 1,0 %.2f,0 a%.2f,%.2f 0 1,0 %.2f,0 Z") % (
        cx - r_out, cy, r_out, r_out, 2 * r_out, r_out, r_out, -2 * r_out,
        cx - r_in, cy, r_in, r_in, 2 * r_in, r_in, r_in, -2 * r_in)


# Styles that turn an object's own drawing into its target outline and its silhouette.
TARGET_STYLE = """
.tgt * { fill: none; stroke: #7C6A58; stroke-width: 7; stroke-dasharray: 16 11; stroke-linecap: round; }
.sil * { fill: #FFFFFF; stroke: #FFFFFF; }
.tgt .d, .sil .d, .shd .d { display: none; }
.shd * { stroke: #000000; fill: #000000; }
"""


def svg_doc(w, h, inner, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n') % (
        w, h, w, h, ("<defs>%s</defs>\n" % defs) if defs else "", inner)


def target_doc(w, h, body, defs="", pad=8):
    """The soft outline that shows where an object belongs: a pale fill and a dashed edge."""
    W, H = w + 2 * pad, h + 2 * pad
    flt = ('<filter id="ring" x="-5%" y="-5%" width="110%" height="110%" color-interpolation-filters="sRGB">'
           '<feMorphology in="SourceAlpha" operator="dilate" radius="6" result="a"/>'
           '<feMorphology in="SourceAlpha" operator="erode" radius="6" result="b"/>'
           '<feComposite in="a" in2="b" operator="out" result="r"/>'
           '<feFlood flood-color="#FFFFFF"/><feComposite in2="r" operator="in"/></filter>')
    style = "<style>%s</style>" % TARGET_STYLE
    inner = ('<g transform="translate(%d,%d)">' % (pad, pad) +
             '<g class="sil" opacity="0.38">%s</g>' % body +
             '</g>' +
             '<g mask="url(#edge)"><g transform="translate(%d,%d)"><g class="tgt" opacity="0.8">%s</g></g></g>'
             % (pad, pad, body))
    # The mask lives in the padded frame, so the body is shifted into it as well.
    mask = ('<mask id="edge" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
            '<g transform="translate(%d,%d)"><g class="sil" filter="url(#ring)">%s</g></g></mask>') % (
        W, H, pad, pad, body)
    return svg_doc(W, H, inner, style + defs + flt + mask), W, H


def shadow_doc(w, h, body, defs="", blur=7.0):
    """A black silhouette of the object with soft edges; the game tints it to the shadow opacity."""
    pad = int(math.ceil(blur * 3))
    W, H = w + 2 * pad, h + 2 * pad
    flt = ('<filter id="soft" x="-30%%" y="-30%%" width="160%%" height="160%%">'
           '<feGaussianBlur stdDeviation="%s"/></filter>') % fmt(blur)
    style = "<style>%s</style>" % TARGET_STYLE
    inner = '<g filter="url(#soft)"><g transform="translate(%d,%d)"><g class="shd">%s</g></g></g>' % (
        pad, pad, body)
    return svg_doc(W, H, inner, style + defs + flt), W, H


def rrect_d(x, y, w, h, r):
    """Path data of a rounded rectangle, for even-odd cut-outs and clip paths."""
    r = min(r, w / 2.0, h / 2.0)
    return ("M%.2f,%.2f H%.2f A%.2f,%.2f 0 0,1 %.2f,%.2f V%.2f A%.2f,%.2f 0 0,1 %.2f,%.2f H%.2f "
            "A%.2f,%.2f 0 0,1 %.2f,%.2f V%.2f A%.2f,%.2f 0 0,1 %.2f,%.2f Z") % (
        x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h, x + r,
        r, r, x, y + h - r, y + r, r, r, x + r, y)


def ellipse_d(cx, cy, rx, ry):
    return "M%.2f,%.2f a%.2f,%.2f 0 1,0 %.2f,0 a%.2f,%.2f 0 1,0 %.2f,0 Z" % (
        cx - rx, cy, rx, ry, 2 * rx, rx, ry, -2 * rx)


def decorated(uid, d, fill, details, outline=None, width=OUTLINE):
    """A shape with its details clipped inside it and its outline drawn again on top.

    Returns (defs, body). The details and the redrawn outline are marked as details, so the
    silhouette stays the plain shape.
    """
    cid = "clip-" + uid
    defs = '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d)
    body = (path(d, fill, outline=outline, width=width) +
            group(details, cls="d", clip_path="url(#%s)" % cid) +
            path(d, "none", cls="d", outline=outline if outline else darken(fill), width=width))
    return defs, body
