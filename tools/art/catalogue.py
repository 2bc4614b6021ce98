"""The list of every image the game ships: where it goes, how it is drawn and what it is for."""

import objects as o
import scenes as sc
import ui as u
import grids_art
import home_scenes_art

FOLDER_TITLES = {
    "objects": "Objects the player moves",
    "furniture": "Surfaces, furniture and containers",
    "cleaning": "Wiping levels",
    "backgrounds": "Walls, floors and room backgrounds",
    "skins": "Level-box skins",
    "ui": "User interface",
    "fx": "Effects",
    "app": "App icon",
}


class Entry:
    """One image of the catalogue; draggable objects also get a target outline and a shadow."""

    def __init__(self, name, folder, drawing, use, label=None, target=False, shadow=False, border=None,
                 outline_drawing=None):
        self.name = name
        self.folder = folder
        self.drawing = drawing
        self.use = use
        self.label = label or "the " + name.replace("_", " ")
        self.target = target
        self.shadow = shadow
        self.border = border
        # A simpler drawing of the same size whose silhouette makes a calmer target outline.
        self.outline_drawing = outline_drawing


def movable(name, drawing, use, label=None, outline_drawing=None):
    return Entry(name, "objects", drawing, use, label=label, target=True, shadow=True,
                 outline_drawing=outline_drawing)


def entries():
    e = []
    e.append(movable("cup", o.cup(), "teacup, dusty blue with cream dots"))
    e.append(movable("mug", o.mug(), "terracotta mug with a cream band"))
    e.append(movable("plate", o.plate(), "dinner plate seen from the front; stands in the dish rack"))
    e.append(movable("bowl", o.bowl(), "peach bowl, side view"))
    for colour in o.BOOK_COLOURS:
        e.append(movable("book_" + colour, o.book(colour), "%s book, cover view" % colour,
                         label="the %s book" % colour))
        e.append(movable("book_spine_" + colour, o.book_spine(colour),
                         "%s book standing on a shelf, spine view" % colour, label="the %s book spine" % colour))
    for colour in o.SOCK_COLOURS:
        e.append(movable("sock_" + colour, o.sock(colour),
                         "%s sock; two make a pair (flip one in x for the other foot)" % colour,
                         label="the %s sock" % colour))
    e.append(movable("pencil", o.pencil(), "yellow pencil, lying flat"))
    e.append(movable("apple", o.apple(), "red apple with a leaf"))
    e.append(movable("banana", o.banana(), "banana"))
    e.append(movable("teddy_bear", o.teddy_bear(), "teddy bear with a bow"))
    e.append(movable("toy_car", o.toy_car(), "toy car, side view"))
    e.append(movable("ball", o.ball(), "beach ball"))
    e.append(movable("spoon", o.spoon(), "spoon, bowl to the left"))
    e.append(movable("fork", o.fork(), "fork, tines to the left", outline_drawing=o.fork_outline()))

    f = "furniture"
    e.append(Entry("table", f, o.table(), "table top with its apron; objects rest on the top edge"))
    e.append(Entry("table_leg", f, o.table_leg(), "table leg, placed under the table's apron"))
    e.append(Entry("shelf", f, o.shelf(), "long thin shelf plank"))
    e.append(Entry("shelf_bracket", f, o.shelf_bracket(), "bracket under a shelf end (flip in x for the other)"))
    e.append(Entry("drawer_front", f, o.drawer_front(), "drawer front with its knob; fits the cabinet opening"))
    e.append(Entry("drawer_box", f, o.drawer_box(), "inside of a pulled-out drawer, drawn behind its contents"))
    e.append(Entry("cabinet", f, o.cabinet(), "chest with a dark opening for one drawer, 0.55 units above its centre"))
    e.append(Entry("basket_back", f, o.basket_back(), "basket rim and inside, behind the contents"))
    e.append(Entry("basket_front", f, o.basket_front(), "woven front of the basket, in front of the contents"))
    e.append(Entry("toy_box_back", f, o.toy_box_back(), "toy box opening, behind the contents"))
    e.append(Entry("toy_box_front", f, o.toy_box_front(), "toy box front panel, in front of the contents"))
    e.append(Entry("pencil_pot_back", f, o.pencil_pot_back(), "pencil pot rim and inside, behind the pencils"))
    e.append(Entry("pencil_pot_front", f, o.pencil_pot_front(), "sage pencil pot, in front of the pencils"))
    e.append(Entry("bookend", f, o.bookend(), "mustard bookend, foot to the right (flip in x for the other end)"))
    e.append(Entry("dish_rack_back", f, o.dish_rack_back(), "dish rack back tines and rail, behind the plates"))
    e.append(Entry("dish_rack_front", f, o.dish_rack_front(), "dish rack front tines and tray, in front"))

    b = "backgrounds"
    e.append(Entry("floor", b, o.floor_strip(), "wooden floor strip with skirting; tiles in x"))
    e.append(Entry("wall_tile", b, o.wall_tile(), "soft flowered wallpaper tile; tiles in x and y"))
    for i, (key, use) in enumerate(sc.ROOMS.items()):
        drawing = sc.ROOM_DRAWINGS[key]()
        e.append(Entry("bg_" + key, b, drawing, "background skin %d, full screen; %s" % (i, use)))
        e.append(Entry("bg_%s_icon" % key, b, sc.thumbnail(drawing), "small picture of bg_%s for the skins list" % key))

    k = "skins"
    for i, (key, use) in enumerate(sc.BOX_SKINS.items()):
        e.append(Entry("box_" + key, k, sc.box_skin(key), "box skin %d (id %d): %s" % (i, 1000 + i, use)))

    c = "cleaning"
    e.append(Entry("window_pane", c, sc.window_pane(), "clean window, four panes"))
    e.append(Entry("dirt_window", c, sc.dirt_window(), "smears over the window panes; same canvas as window_pane"))
    e.append(Entry("plate_large", c, sc.plate_large(), "big clean plate for a wiping level"))
    e.append(Entry("dirt_plate", c, sc.dirt_plate(), "stains over plate_large; same canvas"))
    e.append(Entry("dirt_stain", c, sc.dirt_stain(), "a loose blotchy stain for any surface"))
    e.append(Entry("sponge", c, sc.sponge(), "sponge wiper (yellow with a green scrub side)", shadow=True))
    e.append(Entry("cloth", c, sc.cloth(), "cloth wiper, blue check", shadow=True))

    g = "ui"
    e.append(Entry("panel", g, u.panel(), "cream card behind every panel", border=(80, 80, 80, 80)))
    e.append(Entry("panel_inset", g, u.panel_inset(), "sunken area inside a panel (lists, grids)",
                   border=(48, 48, 48, 48)))
    for colour in u.BUTTON_COLOURS:
        e.append(Entry("button_" + colour, g, u.button(colour), "%s button, label drawn on top" % colour,
                       border=(60, 60, 60, 60)))
    icon_uses = {"home": "back to the menu", "settings": "open the settings", "hint": "show a hint (lightbulb)",
                 "skip": "skip the level", "replay": "replay the level", "close": "close a panel"}
    for kind, use in icon_uses.items():
        e.append(Entry("btn_" + kind, g, u.icon_button(kind), "round button: " + use))
    for kind in ("sound", "music", "vibration"):
        e.append(Entry("btn_%s_on" % kind, g, u.icon_button(kind), "round button: %s on" % kind))
        e.append(Entry("btn_%s_off" % kind, g, u.icon_button(kind, off=True),
                       "round button: %s off (grey, struck through)" % kind))
    e.append(Entry("badge_video", g, u.video_badge(), "play badge on a button that needs a rewarded video"))
    e.append(Entry("coin", g, u.coin(), "coin, for counters and the coin flight"))
    e.append(Entry("lock", g, u.lock(), "padlock over a locked level or skin"))
    e.append(Entry("star_filled", g, u.star(True), "lit star (rate-us prompt)"))
    e.append(Entry("star_empty", g, u.star(False), "unlit star"))
    e.append(Entry("level_icon", g, u.level_icon(), "level list frame; white, tinted by the level's colour",
                   border=(64, 64, 64, 64)))
    e.append(Entry("progress_back", g, u.progress_back(), "progress bar groove", border=(32, 32, 32, 32)))
    e.append(Entry("progress_fill", g, u.progress_fill(), "progress bar fill, drawn over the groove at its size",
                   border=(32, 32, 32, 32)))
    e.append(Entry("toggle_on", g, u.toggle(True), "settings switch, on (knob right)"))
    e.append(Entry("toggle_off", g, u.toggle(False), "settings switch, off (knob left)"))
    for key in u.MULTIPLIER_COLOURS:
        e.append(Entry("multiplier_" + key, g, u.multiplier_segment(key),
                       "multiplier slot for %s; the game draws the number" % key))
    e.append(Entry("multiplier_frame", g, u.multiplier_frame(), "bar behind the multiplier slots",
                   border=(50, 50, 50, 50)))
    e.append(Entry("multiplier_needle", g, u.multiplier_needle(), "marker sliding along the slots, tip down"))
    e.append(Entry("gift_closed", g, u.gift(False), "box-progress reward, closed"))
    e.append(Entry("gift_open", g, u.gift(True), "box-progress reward, opened, lid in the air"))
    e.append(Entry("tick", g, u.tick(), "check mark on a finished level"))
    e.append(Entry("hand_pointer", g, u.hand_pointer(),
                   "guide hand pointing up; the fingertip is at (-0.08, +0.51) units from the centre"))
    e.append(Entry("ribbon", g, u.ribbon(), "band behind a praise word", border=(150, 40, 150, 40)))

    x = "fx"
    for colour in u.CONFETTI_COLOURS:
        e.append(Entry("confetti_" + colour, x, u.confetti(colour), "%s confetti piece" % colour))
    e.append(Entry("firework_spark", x, u.firework_spark(), "glowing spark for fireworks and word tails"))
    e.append(Entry("shadow_soft", x, u.shadow_soft(), "generic soft ellipse shadow; tint to the shadow opacity"))

    e += grids_art.entries(Entry, movable)

    e.append(Entry("app_icon", "app", sc.app_icon(), "launcher icon, full bleed (the launcher rounds it)"))
    e.extend(__import__("household_art").entries())
    e += home_scenes_art.entries(Entry, movable)
    return e
