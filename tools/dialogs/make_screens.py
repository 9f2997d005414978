#!/usr/bin/env python3
"""Writes the scene files of the screens that end or interrupt a puzzle, in the shared dialog
style (docs/dialog-style.md): the level-clear and chapter-clear screens (full screen, over the
evening backdrop), the pause menus of a regular level and of a daily challenge, the transition
curtain, the extra-word jar and the settings.

Pop-ups over the puzzle are cards as the confirmations are (tools/dialogs/make_dialogs.py):
panel, title ribbon, close button at the top right. Every button is named, so the keyboard's
Enter and Esc can press it (CCBDialogManager).

Run from the repository root: python3 tools/dialogs/make_screens.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_dialogs import INK, NAVY, WHITE, write  # noqa: E402

CREAM = [251, 246, 234]
GOLD = [255, 212, 92]
SHADOW = [20, 28, 58]
BOLD = "DejaVuSans-Bold"

COMMON = "images/common/"
# A card title's room on its ribbon (300 wide, rounded ends).
TITLE_ROOM = 270
SCREENS = "images/screens/"
HUD = "images/hud/"


def top(x, y):
    """A point measured from the parent's top left corner (y downwards)."""
    return {"x": x, "y": y, "from": "topLeft"}


def centre(x, y):
    return {"x": x, "y": y, "from": "center"}


def label(text, size, color, position, member=None, bold=True, **extra):
    node = {"class": "Label", "text": text, "fontSize": size, "color": color,
            "anchor": [0.5, 0.5], "position": position}
    if bold:
        node["font"] = BOLD
    if member:
        node["member"] = member
    node.update(extra)
    return node


def shadowed(text, size, color, x, y, member=None):
    """A headline on the dark backdrop: the text over a dark copy of itself, 3 points lower."""
    return [label(text, size, SHADOW, centre(x, y - 3)),
            label(text, size, color, centre(x, y), member)]


def sprite(image, position, member=None, **extra):
    node = {"class": "Sprite", "image": image, "position": position}
    if member:
        node["member"] = member
    node.update(extra)
    return node


def button(name, callback, image, position, size, caption, caption_size=30, icon=None,
           size_group=None):
    """A nine-slice button with its caption (and an icon left of the caption) as labels over
    it. The caption and icon are children of the button, so they go where it goes. Buttons of
    one `size_group` show their captions at one size."""
    width, height = size
    # The caption may grow (larger text sizes) up to the icon, or to the button's rounded ends.
    room = width - 104 if icon is not None else width - 24
    children = [label(caption, caption_size, WHITE, {"x": "50%" if icon is None else "50%+18",
                                                      "y": "50%+3"}, fitWidth=room,
                      **({"fitGroup": size_group} if size_group else {}))]
    if icon is not None:
        children.append(sprite(SCREENS + "icon_" + icon + ".png",
                               {"x": 48, "y": "50%+3"}))
    return {"class": "Button", "name": name, "callback": callback, "anchor": [0.5, 0.5],
            "position": position,
            "states": {"normal": {"background": COMMON + image + ".png",
                                  "insets": [30, 30, 30, 30]}},
            "preferredSize": [width, height], "children": children}


def round_button(name, callback, image, position):
    return {"class": "Menu", "size": ["100%", "100%"], "children": [
        {"class": "MenuItem", "name": name, "callback": callback, "normal": image,
         "anchor": [0.5, 0.5], "position": position}]}


def close_button():
    return round_button("close", "onClose", COMMON + "button_close.png",
                        {"x": 14, "y": 14, "from": "topRight"})


def card(title, width, height, children, title_size=32):
    """The panel node of a pop-up: card, ribbon, title and the given content."""
    return {"class": "Node", "id": "panel", "size": [width, height], "anchor": [0.5, 0.5],
            "position": centre(0, 0), "cascadeOpacity": True, "children": [
                {"class": "NineSlice", "image": COMMON + "dialog_panel.png",
                 "insets": [36, 36, 36, 36], "preferredSize": ["100%", "100%"],
                 "anchor": [0, 0]},
                {"class": "NineSlice", "image": COMMON + "dialog_title.png",
                 "insets": [24, 24, 24, 24], "preferredSize": [300, 64], "anchor": [0.5, 0.5],
                 "position": top("50%", 0)},
                label(title, title_size, WHITE, top("50%", -2), fitWidth=TITLE_ROOM)] + children}


def pop_timelines(node="panel", callbacks=None):
    """The pop-up's appear (scale from 0.7 with a small overshoot, fade in) and Disappear."""
    appear = {"name": "appear", "length": 0.25, "tracks": [
        {"node": node, "property": "scale",
         "keys": [{"time": 0, "value": 0.7, "ease": "backOut"}, {"time": 0.25, "value": 1}]},
        {"node": node, "property": "opacity",
         "keys": [{"time": 0, "value": 0}, {"time": 0.125, "value": 255}]},
        {"node": node, "property": "visible", "keys": [{"time": 0, "value": True}]}]}
    if callbacks:
        appear["callbacks"] = callbacks
        appear["length"] = max(appear["length"], max(c["time"] for c in callbacks))
    disappear = {"name": "Disappear", "length": 0.25, "tracks": [
        {"node": node, "property": "scale",
         "keys": [{"time": 0, "value": 1, "ease": "easeIn"}, {"time": 0.25, "value": 0.8}]},
        {"node": node, "property": "opacity",
         "keys": [{"time": 0, "value": 255}, {"time": 0.25, "value": 0}]},
        {"node": node, "property": "visible", "keys": [{"time": 0.25, "value": False}]}]}
    return [appear, disappear]


def document(root_class, comment, children, timelines, auto_play="appear"):
    doc = {"scene": 1, "comment": comment,
           "root": {"class": root_class, "size": ["100%", "100%"], "children": children},
           "timelines": timelines}
    if auto_play:
        doc["autoPlay"] = auto_play
    return doc


# ---- level end -------------------------------------------------------------------------------

def backdrop():
    return {"class": "NineSlice", "image": SCREENS + "backdrop.png", "insets": [1, 1, 1, 1],
            "preferredSize": ["100%", "100%"], "anchor": [0, 0]}


def cash_counter():
    """The player's cash at the top right, where a reward's coin flies to (the puzzle's own
    counter is hidden with the puzzle)."""
    return {"class": "File", "file": "ccbs/items/user_cash_node.ccbi", "name": "cash_counter",
            "position": {"x": 100, "y": 56, "from": "topRight"}}


def end_screen(root_class, comment, badge, headline, subline, extra, confirm, callbacks=None):
    content = {"class": "Node", "id": "content", "size": ["100%", "100%"],
               "anchor": [0.5, 0.5], "position": centre(0, 0), "cascadeOpacity": True,
               "children": [sprite(SCREENS + "rays.png", centre(0, 170)),
                            sprite(SCREENS + badge + ".png", centre(0, 170))]
               + shadowed(headline, 46, WHITE, 0, 10)
               + [label(subline, 26, CREAM, centre(0, -40), bold=False, dimensions=[500, 40],
                        hAlign="center", vAlign="center")]
               + extra
               + [button("confirm", "onConfirm", "button_ok", centre(0, -250), [320, 96],
                         confirm, 36)]}
    children = [backdrop(), content]
    if callbacks:
        children.append(cash_counter())
    return document(root_class, comment, children, pop_timelines("content", callbacks))


def level_clear():
    return end_screen(
        "LevelClearLayer",
        "After a solved level: onConfirm (Enter) starts the next level.",
        "star_badge", "Level Complete!", "Well done! The next puzzle is waiting.", [],
        "Next Level")


def reward_pill(y):
    """The paid reward on an end screen: coin (where the flying coin starts) and "+%d"."""
    return {"class": "Node", "member": "m_pRewardNode", "size": [240, 70],
            "anchor": [0.5, 0.5], "position": centre(0, y), "children": [
                {"class": "NineSlice", "image": SCREENS + "bar_track.png",
                 "insets": [16, 16, 16, 16], "preferredSize": ["100%", "100%"],
                 "anchor": [0, 0], "opacity": 200},
                sprite(HUD + "coin.png", {"x": 44, "y": "50%"}, "m_pCoin", scale=1.3),
                # Grows up to a gap after the coin.
                label("+0", 38, GOLD, {"x": "50%+24", "y": "50%"}, "m_pRewardCash",
                      fitWidth=136)]}


def chapter_clear():
    reward = reward_pill(-120)
    return end_screen(
        "ChapterClearLayer",
        "After the last level of a chapter. m_pRewardNode (the paid reward, m_pRewardCash "
        "'+%d') shows only when the chapter pays now; onFlyCash sends the coin from m_pCoin.",
        "chest", "Chapter Complete!", "A new chapter opens!", [reward],
        "Continue", [{"time": 0.5, "name": "onFlyCash"}])


def transition():
    curtain = {"class": "ColorLayer", "id": "curtain", "size": ["100%", "100%"],
               "color": [39, 56, 107], "opacity": 0}
    caption = label("Next puzzle...", 34, CREAM, centre(0, 0), opacity=0)
    caption["id"] = "caption"
    cover = {"name": "cover", "length": 0.8, "tracks": [
        {"node": "curtain", "property": "opacity",
         "keys": [{"time": 0, "value": 0, "ease": "easeOut"}, {"time": 0.3, "value": 255}]},
        {"node": "caption", "property": "opacity",
         "keys": [{"time": 0.2, "value": 0}, {"time": 0.4, "value": 255}]}]}
    disappear = {"name": "Disappear", "length": 0.2, "tracks": [
        {"node": "curtain", "property": "opacity",
         "keys": [{"time": 0, "value": 255}, {"time": 0.2, "value": 0}]},
        {"node": "caption", "property": "visible", "keys": [{"time": 0, "value": False}]}]}
    return document("TransitionLayer",
                    "A curtain between two puzzles; the end of its animation starts the next "
                    "level (once per opening).", [curtain, caption], [cover, disappear], "cover")


# ---- pause -----------------------------------------------------------------------------------

def pause(help_callback, way_out):
    """The pause card: continue, settings, help, the way back to the puzzle's list, home."""
    rows = [("continue", "onClose", "button_ok", "Continue", "play"),
            ("settings", "onSetting", "button_cancel", "Settings", "gear"),
            ("help", help_callback, "button_cancel", "How to Play", "help"),
            way_out,
            ("home", "onHome", "button_cancel", "Home", "home")]
    children = [button(name, callback, image, top("50%", 116 + 90 * i), [330, 78], caption,
                       30, icon, "menu")
                for i, (name, callback, image, caption, icon) in enumerate(rows)]
    children.append(close_button())
    return document("PauseLayer",
                    "The pause menu: Continue (and Esc, Enter) closes it; the others leave "
                    "for their screens.", [card("Paused", 440, 590, children)], pop_timelines())


# ---- jar and settings ------------------------------------------------------------------------

def extra_word():
    bar_y = 318
    children = [
        round_button("help", "onHelp", SCREENS + "button_help.png", top(14, 14)),
        sprite(SCREENS + "jar.png", top("50%", 140)),
        label("Find words beyond the puzzle's own to fill the jar. A full jar pays coins!",
              22, INK, top("50%", 262), bold=False, dimensions=[400, 60], hAlign="center",
              vAlign="center"),
        {"class": "NineSlice", "image": SCREENS + "bar_track.png", "insets": [16, 16, 16, 16],
         "preferredSize": [320, 36], "anchor": [0.5, 0.5], "position": top("50%", bar_y)},
        sprite(SCREENS + "bar_fill.png", top("50%-152", bar_y), "m_pProgressBar",
               anchor=[0, 0.5]),
        label("0/0", 22, WHITE, top("50%", bar_y), "m_pProgressInfo"),
        sprite(HUD + "coin.png", top("50%-34", 376), "m_pCoin", scale=1.3),
        label("0", 34, NAVY, top("50%-2", 376), "m_pRewardCash", anchor=[0, 0.5]),
        {"class": "Node", "member": "m_pCloseNode", "size": ["100%", "100%"], "children": [
            button("close_jar", "onClose", "button_cancel", {"x": "50%", "y": 64}, [220, 78],
                   "Close")]},
        {"class": "Node", "member": "m_pCollectNode", "size": ["100%", "100%"], "children": [
            button("collect", "onCollect", "button_ok", {"x": "50%", "y": 64}, [220, 78],
                   "Collect")]},
        close_button(),
    ]
    return document("ExtraWordLayer",
                    "The extra-word jar: m_pProgressBar is scaled 0-1 from its left end; "
                    "m_pCloseNode shows until the jar is full, then m_pCollectNode.",
                    [card("Word Jar", 460, 560, children)], pop_timelines())


# The settings' switches, top to bottom: icon, caption, callback, member base (the file's
# m_p<base>On / m_p<base>Off; the row's button is named <base> in lower case). A new switch is
# one more entry here and one in SettingLayer's switch table; the card grows with the list.
SETTING_SWITCHES = [
    ("music", "Music", "onMusic", "Music"),
    ("sound", "Sound", "onSound", "Sound"),
    ("bell", "Notifications", "onNotification", "Notification"),
    ("chart", "Analytics", "onAnalytics", "Analytics"),
]
SETTING_FIRST_ROW = 116
SETTING_ROW_STEP = 84
# A row caption's room: from its left end to just short of the switch.
ROW_CAPTION_ROOM = 196


def setting_row(y, icon, caption, callback, member):
    return [
        {"class": "NineSlice", "image": SCREENS + "row.png", "insets": [20, 20, 20, 20],
         "preferredSize": [380, 72], "anchor": [0.5, 0.5], "position": top("50%", y)},
        sprite(SCREENS + "icon_" + icon + ".png", top("50%-152", y)),
        label(caption, 28, INK, top("50%-122", y), anchor=[0, 0.5], fitWidth=ROW_CAPTION_ROOM,
              fitGroup="rows"),
        sprite(SCREENS + "toggle_on.png", top("50%+136", y), "m_p" + member + "On"),
        sprite(SCREENS + "toggle_off.png", top("50%+136", y), "m_p" + member + "Off"),
        {"class": "Button", "name": member.lower(), "callback": callback, "anchor": [0.5, 0.5],
         "position": top("50%", y),
         "states": {"normal": {"background": "images/puzzle/clear.png",
                               "insets": [2, 2, 2, 2]}},
         "preferredSize": [380, 72]},
    ]


def setting():
    children = []
    y = SETTING_FIRST_ROW
    for icon, caption, callback, member in SETTING_SWITCHES:
        children += setting_row(y, icon, caption, callback, member)
        y += SETTING_ROW_STEP
    # Contact and rating side by side under the switches, the display and accessibility
    # settings under them, Done at the card's foot; the keys help at the top left.
    links_y = y + 10
    display_y = links_y + 88
    children += [button("contact", "onContact", "button_cancel", top("27%+6", links_y),
                        [186, 74], "Contact Us", 26, size_group="links"),
                 button("rate", "onRate", "button_cancel", top("73%-6", links_y), [186, 74],
                        "Rate Us", 26, size_group="links"),
                 button("display", "onDisplay", "button_cancel", top("50%", display_y),
                        [380, 74], "Display & Access", 26, "contrast_white"),
                 round_button("help", "onHelp", SCREENS + "button_help.png", top(14, 14)),
                 button("done", "onClose", "button_ok", {"x": "50%", "y": 60}, [220, 78],
                        "Done"),
                 close_button()]
    height = display_y + 37 + 24 + 100 + 36
    return document("SettingLayer",
                    "Settings: each switch shows m_p*On or m_p*Off; tapping a row flips it. "
                    "Rows come from SETTING_SWITCHES in tools/dialogs/make_screens.py.",
                    [card("Settings", 460, height, children)], pop_timelines())


def main():
    write("level_clear_layer", level_clear())
    write("chapter_clear_layer", chapter_clear())
    write("transition_layer", transition())
    write("pause_layer", pause("onHelp", ("levels", "onChapter", "button_cancel", "Levels",
                                          "levels")))
    write("dc_pause_layer", pause("onHelpDC", ("calendar", "onDailyChallenge", "button_cancel",
                                               "Calendar", "calendar")))
    write("extra_word_layer", extra_word())
    write("setting_layer", setting())


if __name__ == "__main__":
    main()
