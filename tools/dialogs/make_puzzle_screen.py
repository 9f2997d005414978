#!/usr/bin/env python3
"""Writes the puzzle screen's scene files: the screen itself (ccbs/puzzle_layer.ccbi), its
counters (cash, hint button, extra-word jar, daily score bar), the five praise words and the
three flying pieces (a letter into the jar, a coin, a daily point).

The screen, top to bottom: a bar with the pause button, the level title and the cash counter
with the shop's "+"; the crossword board on a soft panel; the word strip; the letter tray on
its plate, with shuffle and the jar on the left and the hint button and the video button on
the right. The art comes from tools/art/svg/hud (see docs/dialog-style.md, "The puzzle
screen").

Run from the repository root: python3 tools/dialogs/make_puzzle_screen.py
"""

import json
import os

from make_dialogs import WHITE
from make_dialogs import label as dialog_label

OUT = os.path.join("Resources", "respub", "ccbs")

BOLD = "DejaVuSans-Bold"
CREAM = [251, 246, 234]
GOLD = [246, 195, 67]
SHADOW = [15, 22, 48]

HUD = "images/hud/"

# Where the pieces stand, in design points from the bottom (the screen is 960 high).
BOARD_Y, BOARD_HEIGHT = 502, 340
DISPLAY_Y = 450
# The letters stand on a circle through the tray node's edges, so the plate is drawn wider
# than the node: a letter's tile (a third of the node at most) stays on the plate's face.
TRAY_Y, TRAY_SIZE, TRAY_PLATE_SCALE = 225, 230, 0.54
SIDE_BUTTON_Y, SIDE_UPPER_Y = 95, 300
TITLE_POSITION = {"x": "50%-44", "y": 56, "from": "topLeft"}
# The title's widest text: between the pause button and the cash counter on the narrowest
# screen, with a gap to each.
TITLE_ROOM = 232

# The verdicts in the order of the display members, with each one's look and mark.
VERDICTS = [
    ("m_pDisplayBGNormal", "display_normal", None),
    ("m_pDisplayBGFail", "display_fail", "mark_fail"),
    ("m_pDisplayBGSucc", "display_succ", "mark_succ"),
    ("m_pDisplayBGRepeat", "display_repeat", "mark_repeat"),
    ("m_pDisplayBGExtra", "display_extra", "mark_extra"),
]

# Praise words: file suffix, text, ribbon tint.
PRAISES = [
    ("good", "Good!", [76, 179, 90]),
    ("great", "Great!", [52, 140, 219]),
    ("amazing", "Amazing!", [142, 84, 220]),
    ("awesome", "Awesome!", [240, 138, 36]),
    ("excellent", "Excellent!", [229, 70, 90]),
]


def label(member, text, size, color, position, **extra):
    """A label; `member` None leaves it unnamed."""
    node = dialog_label(member, text, size, color, position, **extra)
    if member is None:
        del node["member"]
    return node


def sprite(image, position, **extra):
    node = {"class": "Sprite", "image": HUD + image + ".png", "position": position}
    node.update(extra)
    return node


def nine_slice(image, insets, size, position, **extra):
    node = {"class": "NineSlice", "image": HUD + image + ".png", "insets": insets,
            "preferredSize": size, "position": position}
    node.update(extra)
    return node


def round_button(callback, icon, position, **extra):
    """A tool button: the round base takes the touch, the icon sits on it (a sprite never
    takes touches)."""
    node = {"class": "Node", "size": [84, 84], "anchor": [0.5, 0.5], "position": position,
            "children": [
                {"class": "Button", "callback": callback, "anchor": [0, 0],
                 "states": {"normal": {"background": HUD + "button_round.png",
                                       "insets": [38, 38, 38, 38]}},
                 "preferredSize": [84, 84]},
                sprite(icon, {"x": "50%", "y": "50%+2"})]}
    node.update(extra)
    return node


def document(root, timelines=(), auto_play=None, comment=None):
    doc = {"scene": 1}
    if comment:
        doc["comment"] = comment
    doc["root"] = root
    if auto_play:
        doc["autoPlay"] = auto_play
    doc["timelines"] = list(timelines)
    return doc


def track(node, prop, *keys):
    return {"node": node, "property": prop,
            "keys": [dict(time=t, value=v, **({"ease": e} if e else {})) for t, v, e in keys]}


# [SECTION] the screen

def top_bar():
    return [
        nine_slice("top_bar", [20, 20, 20, 20], ["100%", 112], {"x": 0, "y": 0, "from": "topLeft"},
                   anchor=[0, 1]),
        round_button("onPause", "icon_pause", {"x": 52, "y": 56, "from": "topLeft"}),
        # The title stands left of the middle, clear of the cash counter up to "Level 1200".
        {"class": "Node", "member": "m_pLevelNode", "position": TITLE_POSITION,
         "children": [
             label("m_pLevelShadow", "Level 1", 36, SHADOW, [2, -3], font=BOLD, opacity=150,
                   fitWidth=TITLE_ROOM),
             label("m_pLevel", "Level 1", 36, WHITE, [0, 0], font=BOLD, fitWidth=TITLE_ROOM)]},
        {"class": "Node", "member": "m_pDCLevelNode", "visible": False,
         "position": TITLE_POSITION,
         "children": [
             label(None, "Daily Challenge", 20, GOLD, [0, 22], font=BOLD, fitWidth=TITLE_ROOM),
             label("m_pDCLevel", "1/5", 34, WHITE, [0, -12], font=BOLD, fitWidth=TITLE_ROOM)]},
        {"class": "File", "file": "ccbs/items/user_cash_node.ccbi", "member": "m_pUserCashNode",
         "position": {"x": 112, "y": 56, "from": "topRight"}},
        {"class": "Button", "callback": "onIAPShop", "anchor": [0.5, 0.5],
         "position": {"x": 34, "y": 56, "from": "topRight"},
         "states": {"normal": {"background": HUD + "button_plus.png",
                               "insets": [18, 18, 18, 18]}},
         "preferredSize": [40, 40]},
        {"class": "File", "file": "ccbs/items/puzzle_dc_progress_node.ccbi",
         "member": "m_pDCProgress", "visible": False,
         "position": {"x": "50%", "y": 142, "from": "topLeft"}},
    ]


def board():
    return [
        nine_slice("board_panel", [28, 28, 28, 28], ["100%-24", BOARD_HEIGHT + 24],
                   {"x": "50%", "y": BOARD_Y + BOARD_HEIGHT / 2}, member="m_pBoxTop",
                   anchor=[0.5, 0.5]),
        {"class": "Node", "member": "m_pBoxNode", "size": ["100%-40", BOARD_HEIGHT],
         "position": [20, BOARD_Y]},
        # The daily explanation's tip, under the score bar at the top of the board; the rows
        # of the explanation share the board below it.
        label("m_pDCTip", "", 22, CREAM, {"x": "50%", "y": BOARD_Y + BOARD_HEIGHT - 74},
              visible=False, dimensions=[480, 54], hAlign="center", vAlign="center"),
    ]


def display_strip():
    strips = []
    for member, image, mark in VERDICTS:
        strip = nine_slice(image, [30, 30, 30, 30], [0, 60], {"x": "50%", "y": DISPLAY_Y},
                           member=member, anchor=[0.5, 0.5], visible=member == VERDICTS[0][0])
        if mark:
            strip["children"] = [sprite(mark, {"x": -8, "y": "50%"}, anchor=[1, 0.5])]
        strips.append(strip)
    strips.append({"class": "Node", "member": "m_pDisplayNode", "scale": 0.5,
                   "position": {"x": "50%", "y": DISPLAY_Y}})
    return strips


def tray_area():
    return [
        nine_slice("board_panel", [28, 28, 28, 28], ["100%-24", 392], {"x": "50%", "y": 208},
                   member="m_pBoxBottom", anchor=[0.5, 0.5], opacity=150),
        {"class": "Sprite", "image": "images/puzzle/tray.png", "scale": TRAY_PLATE_SCALE,
         "position": {"x": "50%", "y": TRAY_Y}},
        {"class": "Node", "member": "m_pTrayNode", "size": [TRAY_SIZE, TRAY_SIZE],
         "anchor": [0.5, 0.5], "position": {"x": "50%", "y": TRAY_Y}},
        round_button("onShuffle", "icon_shuffle", {"x": 58, "y": SIDE_BUTTON_Y}),
        {"class": "Node", "member": "m_pExtraNode", "size": [84, 100], "anchor": [0.5, 0.5],
         "position": {"x": 58, "y": SIDE_UPPER_Y},
         "children": [
             {"class": "Button", "callback": "onExtraWord", "anchor": [0, 0],
              "preferredSize": [84, 100]},
             {"class": "File", "file": "ccbs/items/extra_word_node.ccbi",
              "member": "m_pExtraWordNode", "position": {"x": "50%", "y": "50%"}}]},
        {"class": "File", "file": "ccbs/items/hint_node.ccbi", "member": "m_pHintNode",
         "position": {"x": 60, "y": SIDE_BUTTON_Y + 10, "from": "bottomRight"}},
        round_button("onRewardedVideo", "icon_video",
                     {"x": 58, "y": SIDE_UPPER_Y, "from": "bottomRight"},
                     member="m_pRewardedVideoNode", visible=False),
    ]


def puzzle_layer():
    children = [
        # The code puts the chapter's backdrop here (the daily challenge keeps this one).
        nine_slice("background", [0, 0, 0, 0], ["100%", "100%"], [0, 0], anchor=[0, 0],
                   member="m_pBackground"),
        # Under everything: a touch anywhere restarts the hint button's idle time and goes
        # on to whatever lies below (the code makes the button let touches through).
        {"class": "Button", "member": "m_pHintCancel", "callback": "onHintCancel",
         "anchor": [0, 0], "preferredSize": ["100%", "100%"], "swallow": False},
    ]
    children += board() + display_strip() + tray_area() + top_bar()
    children.append({"class": "Node", "member": "m_pPraiseNode", "z": 50,
                     "position": {"x": "50%", "y": BOARD_Y + BOARD_HEIGHT / 2}})
    return document(
        {"class": "PuzzleLayer", "size": ["100%", "100%"], "children": children},
        timelines=[{"name": "Disappear", "length": 0}],
        comment="The puzzle screen. Never pushed on the dialog stack; its \"Disappear\" is "
                "there only because every screen class closes by it.")


# [SECTION] counters

def user_cash_node():
    root = {"class": "UserCashNode", "size": [156, 50], "anchor": [0.5, 0.5], "children": [
        nine_slice("pill", [24, 24, 24, 24], ["100%", "100%"], [0, 0], anchor=[0, 0]),
        sprite("coin", {"x": 24, "y": "50%"}, id="coin"),
        # The number grows to the left, up to a gap before the coin.
        label("m_pCash", "0", 26, WHITE, {"x": 36, "y": "50%", "from": "bottomRight"},
              font=BOLD, anchor=[1, 0.5], fitWidth=70)]}
    pulse = track("coin", "scale", (0, 1, "easeOut"), (0.2, 1.35, "easeIn"), (0.4, 1, None))
    return document(root, [{"name": "AddExp", "length": 0.4, "tracks": [pulse]}],
                    comment="The cash counter: coins fly to m_pCash; \"AddExp\" pulses the "
                            "coin when they arrive.")


def hint_node():
    root = {"class": "HintNode", "size": [100, 128], "anchor": [0.5, 0.5], "children": [
        {"class": "Button", "member": "m_pHintBtn", "id": "btn", "anchor": [0.5, 0.5],
         "position": {"x": "50%", "y": 78},
         "states": {"normal": {"background": HUD + "button_hint.png",
                               "insets": [40, 40, 40, 40]}},
         "preferredSize": [96, 96]},
        {"class": "Node", "position": {"x": "50%", "y": 18}, "children": [
            nine_slice("pill", [24, 24, 24, 24], [88, 38], [0, 0], anchor=[0.5, 0.5]),
            sprite("coin", [-22, 0], scale=0.75),
            # The price may grow (larger text sizes) until it reaches the coin.
            label("m_pHintCash", "50", 24, WHITE, [12, 0], font=BOLD, fitWidth=38)]},
        label("m_pDiscountLeftTime", "00:00", 18, GOLD, {"x": "50%", "y": 134}, font=BOLD,
              visible=False)]}
    wobble = [
        track("btn", "scale", (0, 1, "easeOut"), (0.15, 1.18, "easeInOut"), (0.35, 0.94, None),
              (0.55, 1.08, "easeInOut"), (0.8, 1, None)),
        track("btn", "rotation", (0, 0, None), (0.15, -8, None), (0.35, 8, None),
              (0.55, -4, None), (0.8, 0, None)),
    ]
    return document(root, [{"name": "hint", "length": 0.8, "tracks": wobble}],
                    comment="The hint button: m_pHintBtn buys a hint (wired in code), "
                            "m_pHintCash is the price; \"hint\" nudges an idle player.")


def extra_word_node():
    root = {"class": "ExtraWordNode", "size": [80, 96], "anchor": [0.5, 0.5], "children": [
        sprite("jar", {"x": "50%", "y": "50%"}, id="jar"),
        sprite("jar_full", {"x": "50%", "y": "50%"}, id="full", visible=False)]}
    looks = lambda full: [track("jar", "visible", (0, not full, None)),
                          track("full", "visible", (0, full, None))]
    timelines = [
        {"name": "default", "length": 0,
         "tracks": looks(False) + [track("jar", "scale", (0, 1, None))]},
        {"name": "add", "length": 0.4,
         "tracks": [track("jar", "scale", (0, 1, "easeOut"), (0.15, 1.22, "easeIn"),
                          (0.4, 1, None))],
         "callbacks": [{"time": 0.4, "name": "onAddFinished"}]},
        {"name": "add2full", "length": 0.6,
         "tracks": looks(True) + [track("full", "scale", (0, 0.8, "backOut"), (0.3, 1.15, None),
                                        (0.6, 1, None))]},
    ]
    return document(root, timelines, auto_play="default",
                    comment="The extra-word jar: \"add\" when a word goes in (then "
                            "onAddFinished), \"add2full\" when full, \"default\" when emptied.")


def dc_progress_node():
    """The score as "5/8" at the left, the bar after it, the star it fills towards at the
    right."""
    root = {"class": "PuzzleDCProgressNode", "size": [300, 44], "anchor": [0.5, 0.5],
            "children": [
                label("m_pCurNum", "0", 20, WHITE, [26, 22], font=BOLD, anchor=[1, 0.5]),
                label(None, "/", 20, WHITE, [32, 22], font=BOLD),
                label("m_pTotalNum", "0", 20, WHITE, [38, 22], font=BOLD, anchor=[0, 0.5]),
                nine_slice("progress_track", [12, 12, 12, 12], [206, 24], [64, 10],
                           anchor=[0, 0]),
                nine_slice("progress_fill", [8, 8, 8, 8], [198, 16], [68, 14], anchor=[0, 0],
                           member="m_pProgressBar", scale=[0, 1]),
                {"class": "Node", "member": "m_pFlyTarget", "position": [284, 22]},
                sprite("fly_star", [284, 22], scale=0.9)]}
    return document(root, comment="The daily challenge's score bar: m_pProgressBar is scaled "
                                  "from its left end, points fly to m_pFlyTarget.")


# [SECTION] praise words and flying pieces

def praise(text, tint):
    width = 60 + 26 * len(text)
    root = {"class": "CCBAnimNode", "children": [
        {"class": "Node", "id": "badge", "cascadeOpacity": True, "opacity": 0, "children": [
            {"class": "NineSlice", "image": HUD + "praise_badge.png", "insets": [40, 20, 40, 20],
             "preferredSize": [width, 84], "anchor": [0.5, 0.5], "color": tint},
            label(None, text, 42, WHITE, [0, 2], font=BOLD),
        ]}]}
    gen = {"name": "gen", "length": 1.3, "tracks": [
        track("badge", "scale", (0, 0.2, "backOut"), (0.3, 1.1, "easeOut"), (0.45, 1, None)),
        track("badge", "opacity", (0, 0, None), (0.1, 255, None), (0.95, 255, "easeIn"),
              (1.3, 0, None)),
        track("badge", "position", (0, [0, -20], "easeOut"), (0.3, [0, 0], None),
              (1.3, [0, 30], None))]}
    return document(root, [gen], comment="A praise word; \"gen\" pops it up and fades it out.")


def flying_piece(image, tint=None):
    piece = sprite(image, [0, 0])
    if tint:
        piece["color"] = tint
    # Hidden at every hand-out: the flight shows it once its delay has passed.
    root = {"class": "CCBAnimNode", "id": "root", "visible": False, "children": [piece]}
    return document(root, [{"name": "idle", "length": 0,
                            "tracks": [track("root", "visible", (0, False, None))]}],
                    auto_play="idle")


def write(name, doc):
    path = os.path.join(OUT, name + ".ccbi")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(doc, out, indent=1, ensure_ascii=False)
        out.write("\n")


def main():
    write("puzzle_layer", puzzle_layer())
    write("items/user_cash_node", user_cash_node())
    write("items/hint_node", hint_node())
    write("items/extra_word_node", extra_word_node())
    write("items/puzzle_dc_progress_node", dc_progress_node())
    for suffix, text, tint in PRAISES:
        write("items/puzzle_" + suffix, praise(text, tint))
    write("gfx/extra_fly", flying_piece("fly_star"))
    write("gfx/cash", flying_piece("coin"))
    write("gfx/dc_score_fly", flying_piece("fly_star", [140, 220, 255]))


if __name__ == "__main__":
    main()
