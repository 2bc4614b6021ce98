#!/usr/bin/env python3
"""Writes the menu and panel templates under assets/UI/ (run from the repository root).

The layouts are authored for a 1080 x 1920 portrait reference; every canvas expands to keep all of it on
screen (a taller screen adds height, a wider one width), so pieces anchored to the sides follow the edges,
and panel cards grow with the aspect on screens wider than 9:16.
"""
import json
import os

OUT = "assets/UI"
BROWN = "#6B4F3FFF"
CREAM = "#F4ECDFFF"
WHITE = "#FFFFFFFF"
DIM = "#3B2A2099"
SHADOW_TEXT = "#8A6E5CFF"
# What keeps a piece clear of the bottom banner while one shows (the space goes back when none does).
BANNER_INSET = {"type": "BannerInset"}
BANNER_INSET_WHOLE = {"type": "BannerInset", "moveWhole": True}
# A backdrop or dimmer that covers the bands beside a wide window's column too.
WINDOW_FILL = {"type": "WindowFill"}


def listed_levels():
    """How many levels the level manager of the main scene lists."""
    def find(node):
        for c in node.get("components", []):
            if c.get("type") == "LevelManager":
                return len(c.get("LevelInterfaces", []))
        for child in node.get("children", []):
            n = find(child)
            if n is not None:
                return n
        return None
    scene = json.load(open("assets/scenes/Main.json"))
    return next((n for n in map(find, scene["objects"]) if n is not None), 0)


# The picture of each tidied level, by level number - 1, up to the first level without one
# (tools/level_pictures.sh makes them).
HINT_PICTURES = []
for _n in range(1, listed_levels() + 1):
    if not os.path.exists("assets/UI/hints/level%d.png" % _n):
        break
    HINT_PICTURES.append("UI/hints/level%d" % _n)


def rect(size=None, pos=None, amin=None, amax=None, pivot=None, omin=None, omax=None):
    r = {}
    if amin is not None:
        r["anchorMin"] = amin
    if amax is not None:
        r["anchorMax"] = amax
    if pivot is not None:
        r["pivot"] = pivot
    if size is not None:
        r["sizeDelta"] = size
    if pos is not None:
        r["anchoredPosition"] = pos
    if omin is not None:
        r["offsetMin"] = omin
    if omax is not None:
        r["offsetMax"] = omax
    return r


def fill(l=0, b=0, r=0, t=0):
    return rect(amin=[0, 0], amax=[1, 1], omin=[l, b], omax=[-r, -t])


def node(name, r=None, comps=None, children=None, active=True, template=None, override=None):
    n = {"name": name}
    if template:
        n = {"template": template, "name": name}
        if override:
            n["override"] = override
    if not active:
        n["active"] = False
    n["rect"] = r if r is not None else {}
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, sliced=False, raycast=True, aspect=False, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    if aspect:
        c["preserveAspect"] = True
    c.update(extra)
    return c


def text(value, size, color=BROWN, bold=True, align="MiddleCenter", **extra):
    # A text too long for its box (a big coin total, a long level name) shrinks to fit rather than spill out.
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False, "horizontalOverflow": "Overflow", "resizeTextForBestFit": True,
         "resizeTextMinSize": max(12, size // 2), "resizeTextMaxSize": size}
    if bold:
        c["fontStyle"] = "Bold"
    c.update(extra)
    return c


def group(alpha=1, interactable=True, blocks=True):
    return {"type": "CanvasGroup", "alpha": alpha, "interactable": interactable, "blocksRaycasts": blocks}


def canvas(order):
    return [{"type": "Canvas", "sortingOrder": order},
            {"type": "CanvasScaler", "screenMatchMode": "Expand", "referencePixelsPerUnit": 200}]


def label(name, value, size, r=None, color=BROWN, **extra):
    return node(name, r if r is not None else fill(), [text(value, size, color, **extra)])


def round_button(name, sprite, size, pos, amin=None, amax=None, children=None):
    return node(name, rect([size, size], pos, amin, amax), [image(sprite, aspect=True), {"type": "Button"}],
                children)


def wide_button(name, sprite, size, pos, caption, caption_size=56, children=None, amin=None, amax=None):
    kids = [label("Label", caption, caption_size, color=WHITE)] + (children or [])
    return node(name, rect(size, pos, amin, amax), [image(sprite, sliced=True), {"type": "Button"}], kids)


def coin_pill(name, pos, text_name, amin, amax, pivot, value="0", counting=False, width=300):
    comps = [text(value, 52, align="MiddleLeft")]
    if counting:
        comps.append({"type": "CountingNumber", "changeType": "Easeout"})
    return node(name, rect([width, 100], pos, amin, amax, pivot), [image("art/ui/panel_inset", sliced=True,
                                                                          raycast=False)], [
        node("Coin", rect([84, 86], [60, 0], [0, 0.5], [0, 0.5]), [image("art/ui/coin", raycast=False, aspect=True)]),
        node(text_name, rect(amin=[0, 0], amax=[1, 1], omin=[116, 0], omax=[-16, 0]), comps),
    ])


def card(w, h, title, children, title_size=72, top=None):
    # A card with a top margin hangs from the top of the screen, leaving the lower part to the ad banners.
    r = rect([w, h], [0, 0]) if top is None else rect([w, h], [0, -top], [0.5, 1], [0.5, 1], [0.5, 1])
    return node("PanelUi", r, [image("art/ui/panel", sliced=True)],
                [label("Title", title, title_size, rect([0, 120], [0, -70], [0, 1], [1, 1], [0.5, 1]))] + children)


def panel(name, comp, w, h, title, children, close=True, dim=True, top=None):
    kids = []
    if dim:
        kids.append(node("Dim", fill(), [image(color=DIM), WINDOW_FILL]))
    body = list(children)
    if close:
        body.append(round_button("CloseButton", "art/ui/btn_close", 130, [-20, -20], [1, 1], [1, 1]))
    kids.append(card(w, h, title, body, top=top))
    c = dict(comp)
    c.setdefault("panelUi", name + "/PanelUi")
    if close:
        c.setdefault("backButton", name + "/PanelUi/CloseButton:Button")
    return node(name, fill(), [group(0, True, False), c], kids)


def prefix(path, root):
    return root + "/" + path


def write(name, doc):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---------------------------------------------------------------- list items and the flying coin

def level_icon():
    return node("LevelIcon", rect([280, 320]), [image("art/ui/level_icon", sliced=True, color="#FFFFFFFF"),
                                                {"type": "Button"},
                                                {"type": "LevelIcon", "m_icon": "Icon:Image",
                                                 "selfButton": ".:Button", "m_name": "Name:Text",
                                                 "m_bgImage": ".:Image", "m_unlockObject": "Lock",
                                                 "m_finishIcon": "Finished"}], [
        # The level's own picture (its interface's UnlockedIcon, tools/level_pictures.sh).
        node("Icon", rect([160, 225], [0, 38]), [image(raycast=False, aspect=True)]),
        label("Name", "LEVEL", 36, rect([0, 60], [0, 14], [0, 0], [1, 0], [0.5, 0])),
        node("Lock", fill(8, 8, 8, 8), [image("art/ui/level_icon", sliced=True, color="#3B2A2088", raycast=False)],
             [node("Padlock", rect([110, 132], [0, 20]), [image("art/ui/lock", raycast=False, aspect=True)])]),
        node("Finished", rect([104, 96], [-6, -6], [1, 1], [1, 1], [1, 1]),
             [image("art/ui/tick", raycast=False, aspect=True)], active=False),
    ])


def skin_item():
    return node("SkinItem", rect([230, 330]), [image("art/ui/panel_inset", sliced=True), {"type": "Button"},
                                               {"type": "SkinItem", "m_icon": "Icon:Image", "m_choseIcon": "Chosen",
                                                "m_adUnlockButton": "AdButton:Button",
                                                "m_coinsUnlockButton": "CoinsButton:Button",
                                                "m_cointsCountTex": "CoinsButton/Price:Text",
                                                "m_levelUnlockButton": "LevelButton:Button",
                                                "m_levelTex": "LevelButton/Label:Text"}], [
        node("Icon", rect([190, 230], [0, 30]), [image(raycast=False, aspect=True)]),
        node("Chosen", rect([90, 84], [-4, -4], [1, 1], [1, 1], [1, 1]), [image("art/ui/tick", raycast=False,
                                                                                 aspect=True)], active=False),
        node("CoinsButton", rect([210, 84], [0, 10], [0.5, 0], [0.5, 0], [0.5, 0]),
             [image("art/ui/button_green", sliced=True, pixelsPerUnitMultiplier=1.6), {"type": "Button"}], [
                 node("Coin", rect([56, 58], [32, 0], [0, 0.5], [0, 0.5]), [image("art/ui/coin", raycast=False,
                                                                                  aspect=True)]),
                 node("Price", rect(amin=[0, 0], amax=[1, 1], omin=[62, 0], omax=[-8, 0]),
                      [text("300", 40, WHITE)])]),
        node("AdButton", rect([210, 84], [0, 10], [0.5, 0], [0.5, 0], [0.5, 0]),
             [image("art/ui/button_orange", sliced=True, pixelsPerUnitMultiplier=1.6), {"type": "Button"}], [
                 node("Badge", rect([84, 64], [0, 0]), [image("art/ui/badge_video", raycast=False, aspect=True)])]),
        node("LevelButton", rect([210, 84], [0, 10], [0.5, 0], [0.5, 0], [0.5, 0]),
             [image("art/ui/button_grey", sliced=True, pixelsPerUnitMultiplier=1.6), {"type": "Button"}],
             [label("Label", "Level 4", 36, color=WHITE)]),
    ])


def flying_coin():
    return node("FlyingCoin", rect([0, 0]), [{"type": "FlyControl", "coin": "Coin"}], [
        node("Coin", rect([96, 99]), [image("art/ui/coin", raycast=False, aspect=True)])])


# ---------------------------------------------------------------- the menu

def main_canvas():
    level_page = node("LevelPage", fill(0, 230, 0, 0), [group(), BANNER_INSET], [
        label("Title", "Neatly", 120, rect([0, 170], [0, -170], [0, 1], [1, 1], [0.5, 1])),
        label("Subtitle", "tidy up, one room at a time", 44, rect([0, 70], [0, -300], [0, 1], [1, 1], [0.5, 1]),
              color=SHADOW_TEXT, bold=False),
        node("List", rect(amin=[0, 0], amax=[1, 1], omin=[60, 40], omax=[-60, -400]),
             [image("art/ui/panel_inset", sliced=True), {"type": "RectMask2D"},
              {"type": "ScrollRect", "content": "LevelPage/List/Content", "horizontal": False, "vertical": True}], [
                 node("Content", rect([0, 1200], [0, 0], [0, 1], [1, 1], [0.5, 1]),
                      [{"type": "GridLayoutGroup", "cellSize": [280, 320], "spacing": [40, 40],
                        "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter",
                        "padding": {"left": 0, "right": 0, "top": 50, "bottom": 50}},
                       {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])]),
    ])
    skins = skins_page()
    return node("MainCanvas", {}, canvas(0) + [group()], [
        node("Background", fill(), [image(color=CREAM), WINDOW_FILL]),
        level_page,
        skins,
        coin_pill("CoinBar", [-40, -50], "Coins", [1, 1], [1, 1], [1, 1]),
    ])


def skins_page():
    bg_items = node("BgTab", rect(amin=[0, 0], amax=[1, 0], pivot=[0.5, 0], size=[-80, 600], pos=[0, 0]),
                    [group(1, True, True)], [
                        node("Content", fill(), [{"type": "GridLayoutGroup", "cellSize": [230, 330],
                                                  "spacing": [24, 24], "constraint": "FixedColumnCount",
                                                  "constraintCount": 4, "childAlignment": "UpperCenter",
                                                  "padding": {"left": 0, "right": 0, "top": 20, "bottom": 0}}])])
    box_items = json.loads(json.dumps(bg_items))
    box_items["name"] = "BoxTab"
    box_items["components"] = [group(0, False, False)]
    preview_boxes = []
    for i, box in enumerate(["box_stripes", "box_dots", "box_gingham", "box_flowers"]):
        preview_boxes.append(node("Box%d" % i, rect([204, 156], [0, -150]), [image("art/skins/" + box,
                                                                                  raycast=False, aspect=True)],
                                  active=False))
    tabs = node("Tabs", rect([760, 110], [0, 630], [0.5, 0], [0.5, 0], [0.5, 0]), None, [
        node("BgTabButton", rect([360, 110], [-190, 0]), [image("art/ui/button_grey", sliced=True),
                                                          {"type": "Button"}], [
            node("Normal", fill(), [image("art/ui/button_grey", sliced=True, raycast=False)], active=False),
            node("High", fill(), [image("art/ui/button_blue", sliced=True, raycast=False)]),
            label("Label", "Rooms", 50, color=WHITE)]),
        node("BoxTabButton", rect([360, 110], [190, 0]), [image("art/ui/button_grey", sliced=True),
                                                          {"type": "Button"}], [
            node("Normal", fill(), [image("art/ui/button_grey", sliced=True, raycast=False)]),
            node("High", fill(), [image("art/ui/button_blue", sliced=True, raycast=False)], active=False),
            label("Label", "Boxes", 50, color=WHITE)]),
    ])
    root = "SkinsPage"
    return node("SkinsPage", fill(0, 230, 0, 0), [
        group(0, False, False), BANNER_INSET,
        {"type": "SkinsCanvas", "m_coinsTex": "CoinBar/Coins:Text", "m_sceneBG": "SkinsPage/Preview:Image",
         "m_skinBgItemPrefab": "UI/SkinItem", "m_skinBoxItemPrefab": "UI/SkinItem",
         "m_BgContent": "SkinsPage/BgTab/Content", "m_BoxContent": "SkinsPage/BoxTab/Content",
         "m_BgCanvas": "SkinsPage/BgTab:CanvasGroup", "m_BoxCanvas": "SkinsPage/BoxTab:CanvasGroup",
         "m_BgNormalIcon": "SkinsPage/Tabs/BgTabButton/Normal", "m_BgHightIcon": "SkinsPage/Tabs/BgTabButton/High",
         "m_BoxNormalIcon": "SkinsPage/Tabs/BoxTabButton/Normal",
         "m_BoxHightIcon": "SkinsPage/Tabs/BoxTabButton/High",
         "boxObjectsArray": ["SkinsPage/Preview/Box%d" % i for i in range(4)],
         "m_bgTabButton": "SkinsPage/Tabs/BgTabButton:Button",
         "m_boxTabButton": "SkinsPage/Tabs/BoxTabButton:Button"}], [
        node("Backdrop", fill(), [image(color=CREAM)]),
        label("Title", "Skins", 96, rect([0, 150], [0, -60], [0, 1], [1, 1], [0.5, 1])),
        node("Preview", rect([300, 533], [0, -210], [0.5, 1], [0.5, 1], [0.5, 1]),
             [image("art/backgrounds/bg_living", color=WHITE)], preview_boxes),
        tabs, bg_items, box_items,
    ])


def bottom_canvas():
    def tab(name, caption, icon, on, page, move):
        return node(name, rect([420, 170], [(-230 if name == "LevelButton" else 230), 0]),
                    [image("art/ui/button_grey" if not on else "art/ui/button_blue", sliced=True),
                     {"type": "Toggle", "isOn": on, "group": "Bar:ToggleGroup"},
                     {"type": "BottomToggleFun", "content": "Bar/%s/Content" % name,
                      "icon": "Bar/%s/Content/Icon" % name, "nameText": "Bar/%s/Content/Name" % name,
                      "back_Sprite": "art/ui/button_grey",
                      "hightBack_Sprite": "art/ui/button_blue", "doMoveValue": move}], [
                        node("Content", rect([420, 170], [0, 0]), None, [
                            node("Icon", rect([130, 130], [0, 0]), [image(icon, raycast=False, aspect=True)],
                                 active=not on),
                            node("Name", rect([420, 170], [0, 0]), [text(caption, 54, WHITE)], active=on)])])
    return node("BottomCanvas", {}, canvas(5) + [group(), {"type": "BottomManager"}], [
        # Clear of the banner strip at the bottom of the screen.
        node("Bar", rect([0, 230], [0, 0], [0, 0], [1, 0], [0.5, 0]),
             [image("art/ui/panel", sliced=True, color="#FFFFFFFF"), {"type": "ToggleGroup"}, BANNER_INSET_WHOLE], [
                 tab("LevelButton", "Levels", "art/ui/star_filled", True, None, 6),
                 tab("SkinButton", "Skins", "art/ui/gift_closed", False, None, 6)])])


# ---------------------------------------------------------------- the in-level interface

def game_canvas():
    def badge(name, pos):
        return node(name, rect([110, 84], pos, [1, 1], [1, 1], [1, 1]), [image("art/ui/badge_video", raycast=False,
                                                                               aspect=True)])
    return node("GameCanvas", {}, canvas(10) + [group(0, False, False)], [
        node("TopBar", rect([0, 200], [0, -30], [0, 1], [1, 1], [0.5, 1]), None, [
            round_button("HomeButton", "art/ui/btn_home", 150, [110, 0], [0, 0.5], [0, 0.5]),
            label("LevelLabel", "LEVEL 1", 72, rect([600, 120], [0, 0])),
            round_button("SettingButton", "art/ui/btn_settings", 150, [-110, 0], [1, 0.5], [1, 0.5]),
        ]),
        coin_pill("CoinBar", [40, -275], "Coins", [0, 1], [0, 1], [0, 1]),
        # The praise word over the ribbon of the world's praise effect, which moves it.
        node("PraiseWord", rect([560, 160], [0, 0]), [text("Nice!", 64, WHITE)], active=False),
        # Hint and skip sit under the top bar, so the floor of the room stays free to play on.
        node("ActionBar", rect([0, 170], [0, -240], [0, 1], [1, 1], [0.5, 1]), None, [
            node("HintPictureButton", rect([150, 150], [-470, 0], [1, 0.5], [1, 0.5]),
                 [image("art/ui/button_blue", sliced=True, pixelsPerUnitMultiplier=1.2), {"type": "Button"}],
                 [label("Label", "?", 96, color=WHITE)]),
            round_button("SkipButton", "art/ui/btn_skip", 150, [-290, 0], [1, 0.5], [1, 0.5],
                         [badge("VideoBadge", [24, 14])]),
            round_button("HintButton", "art/ui/btn_hint", 150, [-110, 0], [1, 0.5], [1, 0.5], [
                badge("VideoBadge", [24, 14]),
                node("Count", rect([100, 60], [14, -8], [1, 0], [1, 0], [1, 0]),
                     [image("art/ui/panel_inset", sliced=True, raycast=False, pixelsPerUnitMultiplier=2)],
                     [label("Text", "x3", 38)])]),
        ]),
    ])


# ---------------------------------------------------------------- pop-up panels

def completed_panel():
    root = "CompletedPanel"
    slots = []
    for i, m in enumerate([2, 3, 5, 3, 2]):
        slots.append(node("Slot%d" % i, rect([150, 90], [-320 + i * 160, 0]),
                          [image("art/ui/multiplier_x%d" % min(max(m, 2), 5), raycast=False),
                           {"type": "MultipleItem", "m_Multiple": m}],
                          [label("Label", "x%d" % m, 44, color=WHITE)]))
    waypoints = [node("Point%d" % (i + 1), rect([10, 10], [-320 + i * 160, 96])) for i in range(5)]
    children = [
        coin_pill("CoinBar", [0, -190], "Coins", [0.5, 1], [0.5, 1], [0.5, 1], counting=True),
        node("LevelPicture", rect([220, 220], [0, 150]), [image(raycast=False, aspect=True)]),
        node("Earned", rect([420, 110], [0, -5]), None, [
            node("Coin", rect([96, 99], [-120, 0]), [image("art/ui/coin", raycast=False, aspect=True)]),
            node("Amount", rect([260, 110], [60, 0]), [text("+120", 80, align="MiddleLeft")])]),
        node("Multiplier", rect([820, 200], [0, -150]), None, [
            node("Frame", rect([840, 120], [0, 0]), [image("art/ui/multiplier_frame", sliced=True, raycast=False)]),
        ] + slots + waypoints + [
            node("Needle", rect([64, 83], [-320, 96]), [image("art/ui/multiplier_needle", raycast=False,
                                                              aspect=True)])]),
        node("GetButton", rect([560, 130], [0, -295]), [image("art/ui/button_orange", sliced=True),
                                                        {"type": "Button"}], [
            node("Badge", rect([90, 68], [-200, 0]), [image("art/ui/badge_video", raycast=False, aspect=True)]),
            node("Multiplier", rect([240, 140], [-40, 0]), [text("GET x2", 48, WHITE)]),
            node("Coins", rect([180, 140], [150, 0]), [text("240", 48, WHITE)])]),
        round_button("HomeButton", "art/ui/btn_home", 140, [-320, -440]),
        wide_button("NextButton", "art/ui/button_green", [380, 140], [0, -440], "Next"),
        round_button("ReplayButton", "art/ui/btn_replay", 140, [320, -440]),
        node("CoinFlight", rect([10, 10], [0, 0]), [{"type": "CoinEffect", "Coin": "UI/FlyingCoin", "num": 10,
                                                     "targetPos": root + "/PanelUi/CoinBar/Coin"}]),
        node("CoinFlightDouble", rect([10, 10], [0, -295]),
             [{"type": "CoinEffect", "Coin": "UI/FlyingCoin", "num": 16,
               "targetPos": root + "/PanelUi/CoinBar/Coin"}]),
    ]
    p = root + "/PanelUi/"
    comp = {"type": "CompletedPanel", "panelUi": "%s/PanelUi" % root,
            "revolvingMultiple": p + "Multiplier:RevolvingMultiple", "m_icon": p + "LevelPicture:Image",
            "m_curCoinsTex": p + "CoinBar/Coins:Text", "getBegin_CoinEffect": p + "CoinFlight:CoinEffect",
            "doubleGetBegin_CoinEffect": p + "CoinFlightDouble:CoinEffect", "m_coinsTex": p + "Earned/Amount:Text",
            "m_getMu": p + "GetButton/Multiplier:Text", "m_getCoinsTex": p + "GetButton/Coins:Text",
            "m_backHomeButton": p + "HomeButton:Button", "m_replayButton": p + "ReplayButton:Button",
            "m_nextButton": p + "NextButton:Button", "m_getButton": p + "GetButton:Button"}
    n = panel(root, comp, 960, 1060, "Level Complete!", children, close=False, top=50)
    multiplier = n["children"][1]["children"][4]
    multiplier["components"] = [{"type": "RevolvingMultiple",
                                 "multipleItems": [p + "Multiplier/Slot%d" % i for i in range(5)],
                                 "targetArrow": p + "Multiplier/Needle",
                                 **{"object%d" % (i + 1): p + "Multiplier/Point%d" % (i + 1) for i in range(5)},
                                 "moveDuration": 0.45}]
    return n


def box_progress_panel():
    root = "BoxProgressPanel"
    p = root + "/PanelUi/"
    children = [
        node("Glow", rect([640, 640], [0, 110]), [image("art/fx/firework_spark", color="#FFE6A8AA", raycast=False),
                                                  {"type": "Animation", "clip": "spin", "playAutomatically": True,
                                                   "clips": [{"name": "spin", "wrapMode": "Loop", "length": 6,
                                                              "tracks": [{"path": "", "property": "rotation",
                                                                          "keys": [{"time": 0, "value": 0,
                                                                                    "ease": "linear"},
                                                                                   {"time": 6, "value": 360,
                                                                                    "ease": "linear"}]}]}]}],
             active=False),
        node("Box", rect([440, 337], [0, 110]), [image("art/skins/box_gingham", color="#6B4F3F55", raycast=False,
                                                       aspect=True)], [
            node("Fill", fill(), [image("art/skins/box_gingham", raycast=False, aspect=True, imageType="Filled",
                                        fillMethod="Vertical", fillAmount=0)])]),
        node("Bar", rect([740, 84], [0, -150]), [image("art/ui/progress_back", sliced=True, raycast=False)], [
            node("Fill", rect([20, 64], [10, 0], [0, 0.5], [0, 0.5], [0, 0.5]),
                 [image("art/ui/progress_fill", sliced=True, raycast=False)])]),
        label("Percent", "0%", 64, rect([300, 90], [0, -245])),
        label("Caption", "Keep tidying to win a new box!", 44, rect([800, 70], [0, 20], [0.5, 1], [0.5, 1]),
              color=SHADOW_TEXT, bold=False),
        wide_button("NextButton", "art/ui/button_green", [420, 140], [0, -400], "Next"),
        wide_button("GetButton", "art/ui/button_orange", [420, 140], [0, -400], "Get it!"),
    ]
    # Below the title (its box ends 190 units down), clear of the box picture.
    children[4]["rect"] = rect([860, 70], [0, -208], [0.5, 1], [0.5, 1])
    comp = {"type": "BoxProgressPanel", "panelUi": p[:-1], "m_boxIndex3Size": [440, 337],
            "m_boxIndex5Size": [440, 337], "m_box3Sprite": "art/skins/box_gingham",
            "m_box5Sprite": "art/skins/box_flowers", "m_box3SkinId": 1002, "m_box5SkinId": 1003,
            "m_boxProgressBg": p + "Box:Image", "m_boxProgress": p + "Box/Fill:Image", "BgEffect": p + "Glow",
            "m_progress": p + "Bar/Fill:Image", "m_progressText": p + "Percent:Text",
            "m_nextButton": p + "NextButton:Button", "m_getButton": p + "GetButton:Button"}
    return panel(root, comp, 960, 1060, "Box Progress", children, close=False, top=50)


def setting_panel():
    root = "SetingPanel"
    p = root + "/PanelUi/"
    rows = []
    for i, (name, caption, icon) in enumerate([("Music", "Music", "music"), ("Sound", "Sound effects", "sound"),
                                               ("Vibration", "Vibration", "vibration")]):
        rows.append(node(name, rect([800, 170], [0, 230 - i * 210]),
                         [image("art/ui/panel_inset", sliced=True, raycast=False)], [
                             label("Label", caption, 56, rect([440, 170], [-140, 0]), align="MiddleLeft"),
                             node("Switch", rect([150, 150], [-110, 0], [1, 0.5], [1, 0.5]),
                                  [image("art/ui/btn_%s_on" % icon), {"type": "Toggle", "isOn": False,
                                                                       "graphic": p + name + "/Switch/Muted:Image"}],
                                  [node("Muted", fill(), [image("art/ui/btn_%s_off" % icon, raycast=False)])])]))
    rows.append(label("Caption", "Tap a switch to mute it", 40, rect([800, 70], [0, -420]), color=SHADOW_TEXT,
                      bold=False))
    comp = {"type": "SetingPanel", "panelUi": p[:-1], "backButton": p + "CloseButton:Button",
            "m_musicToggle": p + "Music/Switch:Toggle", "m_soundToggle": p + "Sound/Switch:Toggle",
            "m_vibrateToggle": p + "Vibration/Switch:Toggle"}
    return panel(root, comp, 940, 1100, "Settings", rows)


def guide_panel():
    root = "GuidePanel"
    p = root + "/"
    bob = {"type": "Animation", "clip": "bob", "playAutomatically": True,
           "clips": [{"name": "bob", "wrapMode": "PingPong", "length": 0.6,
                      "tracks": [{"path": "", "property": "position.y",
                                  "keys": [{"time": 0, "value": -200, "ease": "easeInOutSine"},
                                           {"time": 0.6, "value": -170, "ease": "easeInOutSine"}]}]}]}
    return node(root, fill(), [group(0, True, False), {"type": "GuidePanel", "aperture": p + "Aperture",
                                                        "canvasTran": ".", "hintTrans": p + "Aperture/Hand"}], [
        node("Tip", rect([760, 190], [-90, -470], [0.5, 1], [0.5, 1]), [image("art/ui/panel", sliced=True,
                                                                            raycast=False)],
             [label("Text", "Drag each thing to its place.\nStuck? Tap the bulb!", 46, horizontalOverflow="Wrap")]),
        # Over the hint button of the in-level interface.
        node("Aperture", rect([170, 170], [-110, -325], [1, 1], [1, 1]), None, [
            node("Hand", rect([150, 183], [-10, -200]), [image("art/ui/hand_pointer", raycast=False, aspect=True),
                                                         bob])]),
    ])


def hint_panel():
    root = "HintPanel"
    p = root + "/PanelUi/"
    children = [node("Picture", rect([700, 1000], [0, -40]), [image(raycast=False, aspect=True)]),
                wide_button("OkButton", "art/ui/button_green", [360, 140], [0, -640], "OK")]
    comp = {"type": "HintPanel", "panelUi": p[:-1], "backButton": p + "CloseButton:Button",
            "hintSprites": HINT_PICTURES,
            "m_hintImg": p + "Picture:Image", "m_closeButton": p + "OkButton:Button"}
    return panel(root, comp, 900, 1440, "Hint", children)


def rate_us_panel():
    root = "RateUsPanel"
    p = root + "/PanelUi/"
    stars = []
    for i in range(5):
        pop = {"type": "Animation", "clip": "light",
               "clips": [{"name": "light", "wrapMode": "Once", "length": 0.3, "tracks": [
                   {"path": "Lit", "property": "alpha", "keys": [{"time": 0, "value": 0, "ease": "linear"},
                                                                  {"time": 0.15, "value": 1, "ease": "linear"}]},
                   {"path": "Lit", "property": "scale", "keys": [{"time": 0, "value": 0.4, "ease": "easeOutBack"},
                                                                  {"time": 0.3, "value": 1, "ease": "easeOutBack"}]}]}]}
        stars.append(node("Star%d" % i, rect([150, 150], [-340 + i * 170, -40]),
                          [image("art/ui/star_empty"), {"type": "Button"}, pop],
                          [node("Lit", fill(), [image("art/ui/star_filled", raycast=False, color="#FFFFFF00")])]))
    children = [label("Question", "Enjoying Neatly?\nTap a star to rate us.", 52, rect([800, 200], [0, 180]),
                      horizontalOverflow="Wrap", bold=False)] + stars
    comp = {"type": "RateUsPanel", "panelUi": p[:-1], "backButton": p + "CloseButton:Button",
            "starHightArray": [p + "Star%d" % i for i in range(5)]}
    return panel(root, comp, 960, 760, "Rate Us", children)


def unlock_level_panel():
    root = "UnlockLevelPanel"
    p = root + "/PanelUi/"
    children = [node("Padlock", rect([150, 180], [0, 110]), [image("art/ui/lock", raycast=False, aspect=True)]),
                label("Text", "Watch a short video to unlock this level.", 46, rect([760, 140], [0, -60]),
                      horizontalOverflow="Wrap", bold=False),
                wide_button("WatchButton", "art/ui/button_orange", [480, 150], [0, -250], "     Unlock", children=[
                    node("Badge", rect([90, 68], [-150, 0]), [image("art/ui/badge_video", raycast=False,
                                                                    aspect=True)])])]
    comp = {"type": "UnlockLevelPanel", "panelUi": p[:-1], "backButton": p + "CloseButton:Button",
            "m_watchAdButton": p + "WatchButton:Button"}
    return panel(root, comp, 900, 760, "Locked Level", children)


def unlock_tip_panel():
    root = "UnlockTipPanel"
    p = root + "/PanelUi/"
    children = [node("Gift", rect([200, 238], [0, 90]), [image("art/ui/gift_closed", raycast=False, aspect=True)]),
                label("Text", "", 46, rect([760, 160], [0, -130]), horizontalOverflow="Wrap", bold=False)]
    comp = {"type": "UnlockTipPanel", "panelUi": p[:-1], "backButton": p + "CloseButton:Button",
            "m_desText": p + "Text:Text"}
    return panel(root, comp, 900, 640, "How to unlock", children)


def toast():
    show = {"type": "Animation", "clip": "toast",
            "clips": [{"name": "toast", "wrapMode": "Once", "length": 1.6, "tracks": [
                {"path": "", "property": "alpha", "keys": [{"time": 0, "value": 0, "ease": "linear"},
                                                           {"time": 0.15, "value": 1, "ease": "linear"},
                                                           {"time": 1.3, "value": 1, "ease": "linear"},
                                                           {"time": 1.6, "value": 0, "ease": "linear"}]},
                {"path": "", "property": "active", "keys": [{"time": 0, "value": 1, "ease": "linear"},
                                                            {"time": 1.6, "value": 0, "ease": "linear"}]}]}]}
    return node("Toast", rect([700, 130], [0, 420]), [group(1, False, False), show], [
        node("Back", fill(), [image("art/ui/panel", sliced=True, color="#FFFFFFFF", raycast=False,
                                    pixelsPerUnitMultiplier=1.6)]),
        label("Text", "Not enough coins!", 54)], active=False)


def panel_canvas():
    panels = [guide_panel(), completed_panel(), box_progress_panel(), unlock_level_panel(), unlock_tip_panel(),
              hint_panel(), setting_panel(), rate_us_panel(), toast()]
    # The small pop-ups pop as they open; the level-complete and box panels have fanfares of their own.
    for p in panels:
        if p["name"] in ("UnlockLevelPanel", "UnlockTipPanel", "HintPanel", "SetingPanel", "RateUsPanel"):
            next(c for c in p["components"] if "panelUi" in c)["openSound"] = "pop"
    return node("PanelCanvas", {}, canvas(20), panels)


def loading_canvas():
    return node("LoadingCanvas", {}, canvas(30) + [group(1, True, True),
                                                    {"type": "LoadingPanel",
                                                     "loadingBarImg": "Bar/Fill"}], [
        node("Background", fill(), [image(color=CREAM), WINDOW_FILL]),
        node("Icon", rect([420, 420], [0, 240]), [image("art/app/app_icon", raycast=False, aspect=True)]),
        label("Title", "Neatly", 120, rect([800, 170], [0, -110])),
        node("Bar", rect([760, 64], [0, -340]), [image("art/ui/progress_back", sliced=True, raycast=False)], [
            node("Fill", rect([70, 42], [11, 0], [0, 0.5], [0, 0.5], [0, 0.5]),
                 [image("art/ui/progress_fill", sliced=True, raycast=False, pixelsPerUnitMultiplier=1.6)])]),
        label("Loading", "Loading...", 44, rect([400, 70], [0, -430]), color=SHADOW_TEXT, bold=False),
    ])


def cool_effect():
    word = {"type": "Animation", "clips": [
        {"name": name, "wrapMode": "Once", "length": 1.0, "tracks": [
            {"path": "Word", "property": "scale", "keys": [{"time": 0, "value": 0.2, "ease": "easeOutBack"},
                                                           {"time": 0.35, "value": s, "ease": "linear"},
                                                           {"time": 1.0, "value": s, "ease": "linear"}]},
            {"path": "Word", "property": "alpha", "keys": [{"time": 0, "value": 1, "ease": "linear"},
                                                           {"time": 0.7, "value": 1, "ease": "linear"},
                                                           {"time": 1.0, "value": 0, "ease": "linear"}]},
            {"path": "Word", "property": "position.y", "keys": [{"time": 0, "value": 0.6, "ease": "easeOutQuad"},
                                                               {"time": 1.0, "value": 1.1, "ease": "easeOutQuad"}]}]}
        for name, s in [("nice word1", 1.0), ("nice word2", 1.15)]]}
    spark = {"sprite": "art/fx/firework_spark", "looping": False, "playOnAwake": False, "duration": 0.6,
             "rateOverTime": 0, "maxParticles": 60}
    return {"name": "CoolEffect", "active": False, "components": [
        dict(word, **{}),
        {"type": "CoolEffect", "anima": ".:Animation", "pfxFirework": "Firework:ParticleSystem",
         "pfxWordTail": "Tail:ParticleSystem", "wordRenderer": "Word:SpriteRenderer", "coolWorldSprites": [],
         "praiseWords": ["Nice!", "Great!", "Neat!", "Perfect!", "Tidy!"]}],
        "children": [
            {"name": "Word", "position": [0, 0.6], "components": [
                {"type": "SpriteRenderer", "sprite": "art/ui/ribbon", "sortingLayerName": "Foreground",
                 "sortingOrder": 500}]},
            {"name": "Firework", "components": [dict(spark, type="ParticleSystem", startLifetime=[0.5, 0.8],
                                                     startSpeed=[2.0, 3.6], simulationSpace="World", startSize=[0.35, 0.35],
                                                     startColors=["#FFD36BFF", "#F49A7AFF", "#8DBE6EFF",
                                                                  "#7FB2E0FF"],
                                                     bursts=[{"time": 0, "count": 28, "cycles": 1,
                                                              "interval": 0.01}])]},
            {"name": "Tail", "position": [0, 0.6], "components": [dict(spark, type="ParticleSystem",
                                                                       startLifetime=[0.3, 0.6], startSpeed=[0.4, 1.0],
                                                                       startSize=[0.2, 0.2], radius=0.6,
                                                                       bursts=[{"time": 0, "count": 14,
                                                                                "cycles": 1,
                                                                                "interval": 0.01}])]}]}


def confetti(name, x, angle):
    return {"name": name, "position": [x, 5.2], "rotation": angle, "active": False, "components": [
        {"type": "ParticleSystem", "looping": False, "playOnAwake": True, "duration": 1.0, "rateOverTime": 0,
         "startLifetime": [1.8, 2.6], "startSpeed": [4, 7], "startSize": [0.12, 0.2], "gravity": [0, -6],
         "angle": [240, 300], "drag": 0.6, "startRotation": [0, 360], "angularVelocity": [-360, 360],
         "maxParticles": 120, "sprite": "art/fx/confetti_peach", "sortingLayerName": "Foreground",
         "sortingOrder": 900,
         "startColors": ["#F49A7AFF", "#8DBE6EFF", "#7FB2E0FF", "#F2C25BFF", "#FFFFFFFF"],
         "bursts": [{"time": 0, "count": 70, "cycles": 1, "interval": 0.01}]}]}


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("LevelIcon", level_icon())
    write("SkinItem", skin_item())
    write("FlyingCoin", flying_coin())
    write("MainCanvas", main_canvas())
    write("BottomCanvas", bottom_canvas())
    write("GameCanvas", game_canvas())
    write("PanelCanvas", panel_canvas())
    write("LoadingCanvas", loading_canvas())
    write("CoolEffect", cool_effect())
    write("Confetti", {"name": "Confetti", "children": [confetti("Left", -2.4, -30), confetti("Right", 2.4, 30)]})
