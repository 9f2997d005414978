#!/usr/bin/env python3
"""Writes the scene files of the hub screens in the shared dialog style (docs/dialog-style.md):
the main screen, the level list with its chapter menu, the two level-list cells and the
main screen's exit question.

Every length that spans the screen is relative ("50%", "100%-40"), so one file serves design
widths from 540 to 720: the main screen's buttons spread out and the level grid's columns
widen on a wide screen, while cells and buttons keep their size.

Run from the repository root: python3 tools/dialogs/make_hub.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_dialogs import INK, NAVY, WHITE, write  # noqa: E402
from make_screens import (BOLD, COMMON, CREAM, GOLD, HUD, SCREENS, button, card,  # noqa: E402
                          centre, document, label, pop_timelines, shadowed, sprite, top)

HUB = "images/hub/"
CLEAR = "images/puzzle/clear.png"

# Level grid: five columns 17 % of the width apart, rows 112 points apart; the first cell's
# centre 330 points below the top.
GRID_COLUMN_STEP = 17
GRID_ROW_STEP = 112
GRID_TOP = 330
# Height of one chapter row of the chapter menu, and how many rows the menu shows.
CHAPTER_HEIGHT = 76
CHAPTER_ROWS_SHOWN = 9


def hub_backdrop(member=None):
    node = {"class": "NineSlice", "image": HUB + "backdrop_1.png", "insets": [1, 1, 1, 1],
            "preferredSize": ["100%", "100%"], "anchor": [0, 0]}
    if member:
        node["member"] = member
    return node


def clear_button(name, callback, size, position, member=None, swallow=True, anchor=None):
    """An invisible button over a cell or a whole area."""
    node = {"class": "Button", "name": name, "callback": callback,
            "anchor": anchor or [0.5, 0.5], "position": position,
            "states": {"normal": {"background": CLEAR, "insets": [2, 2, 2, 2]}},
            "preferredSize": size}
    if member:
        node["member"] = member
    if not swallow:
        node["swallow"] = False
    return node


def icon_button(name, callback, face, icon, position, caption=None, member=None):
    """A round icon button (face and white glyph) with its caption under it; the node named
    `member` holds all three."""
    children = [
        {"class": "Menu", "size": [96, 96], "anchor": [0.5, 0.5], "position": centre(0, 0),
         "children": [{"class": "MenuItem", "name": name, "callback": callback,
                       "normal": HUB + face + ".png", "anchor": [0.5, 0.5],
                       "position": centre(0, 0)}]},
        sprite(icon, centre(0, 3)),
    ]
    if caption:
        children.append(label(caption, 22, CREAM, centre(0, -62)))
    node = {"class": "Node", "size": [96, 96], "anchor": [0.5, 0.5], "position": position,
            "children": children}
    if member:
        node["member"] = member
    return node


# ---- main screen -----------------------------------------------------------------------------

def main_layer():
    daily = icon_button("daily", "onDailyChallenge", "button_daily",
                        SCREENS + "icon_calendar.png", centre(0, 0), "Daily")
    daily["children"].append(
        {"class": "Node", "member": "m_pDCNotStarted", "size": [30, 30], "anchor": [0.5, 0.5],
         "position": {"x": 84, "y": 86}, "children": [
             sprite(HUB + "icon_tick.png", centre(0, 0), opacity=0),
             label("!", 26, WHITE, centre(0, 0))]})
    dc_node = {"class": "Node", "member": "m_pDCNode", "size": [96, 96], "anchor": [0.5, 0.5],
               "position": {"x": "28%", "y": "50%-190"}, "children": [daily]}
    dc_node["children"][0]["position"] = {"x": "50%", "y": "50%"}
    locked = icon_button("daily_locked", "onLockedDailyChallenge", "button_locked",
                         HUB + "icon_lock.png", {"x": "50%", "y": "50%"}, "Daily")
    lock_node = {"class": "Node", "member": "m_pLockDCNode", "size": [96, 96],
                 "anchor": [0.5, 0.5], "position": {"x": "28%", "y": "50%-190"}, "children": [locked]}
    content = {"class": "Node", "id": "content", "size": ["100%", "100%"], "anchor": [0.5, 0.5],
               "position": centre(0, 0), "cascadeOpacity": True, "children": [
                   sprite(HUB + "logo.png", top("50%", 200)),
                   label("Weave letters into words", 24, CREAM, top("50%", 300), bold=False),
                   button("play", "onPlay", "button_ok", centre(0, 10), [320, 110], "Play", 44,
                          "play"),
                   dc_node, lock_node,
                   icon_button("shop", "onIAPShop", "button_icon", HUB + "icon_shop.png",
                               {"x": "72%", "y": "50%-190"}, "Shop"),
                   # The running offer's badge on the shop button's corner (hidden without one).
                   {"class": "File", "file": "ccbs/items/offer_node.ccbi", "scale": 0.75,
                    "position": {"x": "72%+58", "y": "50%-140"}},
                   icon_button("settings", "onSetting", "button_icon",
                               SCREENS + "icon_gear.png", {"x": "32%", "y": "50%-340"}, "Settings"),
                   icon_button("rate", "onRate", "button_icon", SCREENS + "icon_star.png",
                               {"x": "68%", "y": "50%-340"}, "Rate", "m_pRate"),
                   icon_button("contact", "onContact", "button_icon", SCREENS + "icon_mail.png",
                               {"x": "50%", "y": "50%-340"}, "Contact", "m_pContact")]}
    cash = {"class": "File", "file": "ccbs/items/user_cash_node.ccbi", "name": "cash_counter",
            "position": {"x": 100, "y": 56, "from": "topRight"}}
    return document(
        "MainLayer",
        "The main screen: onPlay (Enter) starts the current level, the daily button shows "
        "m_pDCNode once the challenge is open (m_pDCNotStarted: today not started) and "
        "m_pLockDCNode before; shop, settings, rate (m_pRate) and contact (m_pContact).",
        [hub_backdrop(), content, cash], pop_timelines("content"))


# ---- level list ------------------------------------------------------------------------------

def grid():
    """The chapter's frame, the cells' container, the two placeholders the screen measures
    (first cell, and the cell one column right and one row down) and the key cursor."""
    first_x = 50 - 2 * GRID_COLUMN_STEP
    return {"class": "Node", "id": "grid", "size": ["100%", "100%"], "children": [
        {"class": "NineSlice", "member": "m_pChapterFrame", "image": HUB + "frame.png",
         "insets": [30, 30, 30, 30], "preferredSize": ["100%-40", GRID_ROW_STEP + 28],
         "anchor": [0.5, 1], "position": top("50%", GRID_TOP - GRID_ROW_STEP // 2 - 14)},
        {"class": "Node", "member": "m_pChapterNode", "size": ["100%", "100%"]},
        {"class": "Node", "member": "m_pLevelNode0", "position": top("%d%%" % first_x, GRID_TOP)},
        {"class": "Node", "member": "m_pLevelNode1",
         "position": top("%d%%" % (first_x + GRID_COLUMN_STEP), GRID_TOP + GRID_ROW_STEP)},
        sprite(HUB + "cell_cursor.png", top("%d%%" % first_x, GRID_TOP), "m_pLevelCursor",
               z=1)]}


def chapter_menu():
    height = CHAPTER_HEIGHT * CHAPTER_ROWS_SHOWN
    panel = {"class": "Node", "member": "m_pChapterLayer", "size": [460, height + 90],
             "anchor": [0.5, 0.5], "position": centre(0, -20), "children": [
                 {"class": "NineSlice", "image": HUB + "title_bar.png", "insets": [24, 24, 24, 24],
                  "preferredSize": ["100%", "100%"], "anchor": [0, 0]},
                 label("CHAPTER 1", 30, GOLD, top("50%", 40), "m_pChpaterId3"),
                 {"class": "Node", "member": "m_pScrollNode", "size": [440, height],
                  "anchor": [0.5, 0], "position": {"x": "50%", "y": 10}}]}
    return [
        {"class": "ColorLayer", "member": "m_pChapterMusk", "size": ["100%", "100%"],
         "color": [0, 0, 0], "opacity": 150},
        clear_button("chapter_click_musk", "onChapterMenu", ["100%", "100%"], [0, 0],
                     "m_pChapterClickMusk", anchor=[0, 0]),
        panel]


def chapter_pager():
    def pager(name, callback, member, icon, x):
        return {"class": "Button", "name": name, "callback": callback, "member": member,
                "anchor": [0.5, 0.5], "position": top(x, 200),
                "states": {"normal": {"background": HUB + "button_icon.png",
                                      "insets": [40, 40, 40, 40]},
                           "disabled": {"background": HUB + "button_locked.png",
                                        "insets": [40, 40, 40, 40]}},
                "preferredSize": [84, 84],
                "children": [sprite(HUB + icon + ".png", {"x": "50%", "y": "50%+3"})]}
    return [pager("prev", "onPrevChapter", "m_pPrevChapterBtn", "icon_prev", "12%"),
            pager("next", "onNextChapter", "m_pNextChapterBtn", "icon_next", "88%")] + \
        shadowed("CHAPTER 1", 40, WHITE, 0, 0, "m_pChpaterId2")


def level_list_layer():
    title_shadow, title = chapter_pager()[2:]
    for node in (title_shadow, title):
        node["position"] = top("50%", 200 + (3 if node is title_shadow else 0))
        node["fitWidth"] = 300  # between the pager buttons
    bar = {"class": "Node", "size": ["100%", 100], "anchor": [0, 1],
           "position": top(0, 0), "children": [
               {"class": "NineSlice", "image": HUB + "title_bar.png",
                "insets": [24, 24, 24, 24], "preferredSize": ["100%", "100%"], "anchor": [0, 0]},
               icon_button("home", "onHome", "button_icon", SCREENS + "icon_home.png",
                           {"x": 60, "y": "50%"}),
               # Between the home and chapter-menu buttons.
               label("CHAPTER 1", 30, GOLD, {"x": "50%", "y": "50%"}, "m_pChpaterId1",
                     fitWidth=320),
               icon_button("chapters", "onChapterMenu", "button_icon",
                           SCREENS + "icon_levels.png", {"x": 60, "y": "50%", "from":
                                                         "bottomRight"})]}
    content = {"class": "Node", "id": "content", "size": ["100%", "100%"], "anchor": [0.5, 0.5],
               "position": centre(0, 0), "cascadeOpacity": True,
               "children": [bar] + chapter_pager()[:2] + [title_shadow, title, grid()]
               + chapter_menu()}
    return document(
        "LevelListLayer",
        "The level list: a chapter's level cells in rows of five inside m_pChapterFrame "
        "(laid out for one row of five); m_pLevelNode0/1 give the first cell and the step one "
        "column right and one row down; the chapter menu (m_pChapterMusk, "
        "m_pChapterClickMusk, m_pChapterLayer) holds the scroll view in m_pScrollNode.",
        [hub_backdrop("m_pBackground"), content], pop_timelines("content"))


# ---- cells -----------------------------------------------------------------------------------

def state_timelines(shown, extra_tracks=None):
    """"finish", "current" and "lock": each shows its own nodes and hides the others' (a
    pooled cell keeps its last look otherwise). `shown` maps state → node ids."""
    every = sorted({node for nodes in shown.values() for node in nodes})
    timelines = []
    for state, nodes in shown.items():
        tracks = [{"node": node, "property": "visible",
                   "keys": [{"time": 0, "value": node in nodes}]} for node in every]
        tracks += (extra_tracks or {}).get(state, [])
        timelines.append({"name": state, "length": 0.4, "tracks": tracks})
    return timelines


def lock_wiggle(node):
    """The locked feedback: the lock mark shakes; the other states hold it still."""
    still = [{"node": node, "property": "rotation", "keys": [{"time": 0, "value": 0}]}]
    shake = [{"node": node, "property": "rotation", "keys": [
        {"time": 0, "value": 0}, {"time": 0.1, "value": -14}, {"time": 0.2, "value": 14},
        {"time": 0.3, "value": -8}, {"time": 0.4, "value": 0}]}]
    return {"finish": still, "current": still, "lock": shake}


def level_node():
    def look(state):
        return sprite(HUB + "cell_" + state + ".png", {"x": "50%", "y": "50%"}, id="bg_" + state)
    ink_dark = {"class": "Node", "id": "ink_dark", "size": ["100%", "100%"], "children": [
        # Within the cell's face.
        label("Level 1", 15, NAVY, {"x": "50%", "y": 64}, "m_pLevel", fitWidth=70),
        label("4 words", 15, INK, {"x": "50%", "y": 45}, "m_pWordNum", bold=False, fitWidth=70)]}
    root = {"class": "LevelListLevelNode", "size": [84, 96], "anchor": [0.5, 0.5], "children": [
        sprite(HUB + "cell_line.png", {"x": 92, "y": 50}, "m_pLine", z=-1),
        look("finish"), look("current"), look("lock"), ink_dark,
        # A badge on the corner, clear of the level's name.
        sprite(HUB + "icon_tick.png", {"x": 78, "y": 92}, id="tick"),
        sprite(HUB + "icon_lock.png", {"x": "50%", "y": 22}, id="lock_mark", scale=0.6),
        clear_button("play", "", [84, 96], {"x": "50%", "y": "50%"}, "m_pPlayBtn"),
        clear_button("replay", "", [84, 96], {"x": "50%", "y": "50%"}, "m_pReplayBtn")]}
    for node in root["children"]:
        if node.get("class") == "Button":
            del node["callback"]
            node["id"] = node["name"]
    shown = {"finish": ["bg_finish", "tick", "replay"],
             "current": ["bg_current", "play"],
             "lock": ["bg_lock", "lock_mark", "play"]}
    return {"scene": 1,
            "comment": "A level cell: m_pLevel 'Level %d', m_pWordNum '%d words', m_pLine the "
                       "connector to the next cell; the screen wires m_pPlayBtn and "
                       "m_pReplayBtn. Timelines finish/current/lock.",
            "root": root, "timelines": state_timelines(shown, lock_wiggle("lock_mark"))}


def chapter_node():
    def look(state):
        return {"class": "NineSlice", "id": "bg_" + state, "image": HUB + "chapter_" + state +
                ".png", "insets": [20, 20, 20, 20], "preferredSize": [420, 64],
                "anchor": [0.5, 0.5], "position": {"x": "50%", "y": "50%"}}

    def titles(first, color, state):
        return [label("Chapter 1", 26, color, {"x": 70, "y": "50%"}, "m_pChapter%d" % first,
                      anchor=[0, 0.5], id="title_%s_a" % state),
                label("Chapter 1", 26, color, {"x": 70, "y": "50%"}, "m_pChapter%d" % (first + 1),
                      anchor=[0, 0.5], id="title_%s_b" % state, opacity=0)]
    root = {"class": "LevelListChapterNode", "size": [440, CHAPTER_HEIGHT], "anchor": [0.5, 0.5],
            "children": [look("finish"), look("current"), look("lock")]
            + titles(0, NAVY, "finish") + titles(2, NAVY, "current") + titles(4, WHITE, "lock")
            + [label("0 / 0", 22, INK, {"x": 400, "y": "50%"}, "m_pProgressInfo",
                     anchor=[1, 0.5], id="progress"),
               label("0 / 0", 22, WHITE, {"x": 400, "y": "50%"}, "m_pProgressInfo2",
                     anchor=[1, 0.5], id="progress_lock"),
               sprite(HUB + "icon_tick.png", {"x": 40, "y": "50%"}, id="tick"),
               sprite(HUB + "icon_lock.png", {"x": 40, "y": "50%"}, id="lock_mark", scale=0.8),
               sprite(SCREENS + "icon_play.png", {"x": 40, "y": "50%"}, id="play_mark",
                      color=list(NAVY)),
               clear_button("click", "", [420, 64], {"x": "50%", "y": "50%"}, "m_pClickBtn",
                            swallow=False)]}
    del root["children"][-1]["callback"]
    shown = {"finish": ["bg_finish", "title_finish_a", "title_finish_b", "progress", "tick"],
             "current": ["bg_current", "title_current_a", "title_current_b", "progress",
                         "play_mark"],
             "lock": ["bg_lock", "title_lock_a", "title_lock_b", "progress_lock", "lock_mark"]}
    return {"scene": 1,
            "comment": "A chapter row of the chapter menu: m_pChapter0-5 'Chapter %d' (two per "
                       "state look), m_pProgressInfo/2 '%d / %d'; the screen wires m_pClickBtn "
                       "(it lets touches through, so a drag scrolls the menu).",
            "root": root, "timelines": state_timelines(shown)}


# ---- exit question ---------------------------------------------------------------------------

def exit_layer():
    def choice(name, callback, image, x, caption):
        return {"class": "Button", "name": name, "callback": callback, "anchor": [0.5, 0.5],
                "position": {"x": x, "y": 64},
                "states": {"normal": {"background": COMMON + image + ".png",
                                      "insets": [30, 30, 30, 30]}},
                "preferredSize": [180, 76],
                "children": [label(caption, 30, WHITE, {"x": "50%", "y": "50%+3"})]}
    children = [label("Do you want to leave the game?", 28, INK, top("50%", 130), bold=False,
                      dimensions=[380, 90], hAlign="center", vAlign="center"),
                choice("no", "TapNo", "button_cancel", "27%", "Stay"),
                choice("yes", "TapYes", "button_ok", "73%", "Leave")]
    return document("QXExitLayer",
                    "Esc on the main screen: TapYes (Enter) ends the game, TapNo (Esc) stays.",
                    [card("Leave Wordloom?", 440, 320, children)], pop_timelines())


def main():
    write("main_layer", main_layer())
    write("level_list_layer", level_list_layer())
    write("items/level_list_level_node", level_node())
    write("items/level_list_chapter_node", chapter_node())
    write("exit_layer", exit_layer())


if __name__ == "__main__":
    main()
