#!/usr/bin/env python3
"""Writes the scene files of the daily challenge's screens in the shared dialog style
(docs/dialog-style.md): the calendar with its day cells, day panel, medals and medal tip, the
invitation to today's challenge, the one-time announcement, and the screens after a cleared
day level and after the day's last level.

The calendar stands on the evening sky like the other hub screens; the month's days sit on a
cream card, the selected day's panel under it and its play button at the bottom. Every length
across the screen is relative, so one file serves design widths from 540 to 720.

Run from the repository root: python3 tools/dialogs/make_daily_screens.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_dialogs import INK, NAVY, WHITE, write  # noqa: E402
from make_hub import HUB, clear_button, hub_backdrop, icon_button  # noqa: E402
from make_screens import (COMMON, CREAM, GOLD, HUD, SCREENS, backdrop, button, card,  # noqa: E402
                          cash_counter, centre, close_button, document, label, pop_timelines,
                          reward_pill, round_button, shadowed, sprite, top)

DAILY = "images/daily/"
ORANGE = [230, 120, 30]
GREY = [150, 158, 176]

# The calendar's month card: its top edge, the weekday row, and the 7 × 6 grid under it.
CARD_TOP = 300
CARD_HEIGHT = 400
GRID_HEIGHT = 318
CELL = [60, 54]
WEEKDAYS = "SMTWTFS"
MEDAL_Y = 255


# ---- calendar cell ---------------------------------------------------------------------------

def calendar_node():
    """A day of the grid. The screen shows one day label (past, today, future) or the stars
    the day earned, and the today and selection marks; it wires m_pClickBtn."""
    def day_label(member, color, bold=True, size=24):
        return label("1", size, color, {"x": "50%", "y": "50%+1"}, member, bold=bold)
    root = {"class": "DailyChallengeCalendarNode", "size": CELL, "anchor": [0.5, 0.5],
            "children": [
                sprite(DAILY + "cell_today.png", {"x": "50%", "y": "50%"}, "m_pTodayBG"),
                sprite(DAILY + "cell_select.png", {"x": "50%", "y": "50%"}, "m_pSelectBG"),
                sprite(DAILY + "stars_1.png", {"x": "50%", "y": "50%"}, "m_p1Star"),
                sprite(DAILY + "stars_2.png", {"x": "50%", "y": "50%"}, "m_p2Star"),
                sprite(DAILY + "stars_3.png", {"x": "50%", "y": "50%"}, "m_p3Star"),
                {"class": "Node", "member": "m_pDayNode", "size": ["100%", "100%"], "children": [
                    day_label("m_pPastDay", INK),
                    day_label("m_pTodayDay", ORANGE, size=26),
                    day_label("m_pFutureDay", GREY, bold=False)]},
                day_label("m_pSelectDay", NAVY, size=26),
                clear_button("day", "", CELL, {"x": "50%", "y": "50%"}, "m_pClickBtn",
                             swallow=False)]}
    del root["children"][-1]["callback"]
    return {"scene": 1,
            "comment": "A day of the calendar grid: m_pPastDay/m_pTodayDay/m_pFutureDay/"
                       "m_pSelectDay '%d', m_p1Star-m_p3Star the day's stars, m_pTodayBG and "
                       "m_pSelectBG the marks; the screen wires m_pClickBtn (tag = day).",
            "root": root, "timelines": []}


# ---- day panel and its marks -----------------------------------------------------------------

def mark_timelines(names_shown, pop):
    """Timelines of a mark with the nodes "off" and "on": each name shows "on" or not; the
    ones in `pop` make "on" pop in. Every timeline keys the same properties (the mark is
    reused by every update of its panel)."""
    timelines = []
    for name, shown in names_shown:
        tracks = [{"node": "off", "property": "visible", "keys": [{"time": 0, "value": True}]},
                  {"node": "on", "property": "visible", "keys": [{"time": 0, "value": shown}]}]
        if name in pop:
            tracks.append({"node": "on", "property": "scale", "keys": [
                {"time": 0, "value": 0}, {"time": 0.3, "value": 0, "ease": "backOut"},
                {"time": 0.65, "value": 1}]})
            length = 0.65
        else:
            tracks.append({"node": "on", "property": "scale", "keys": [{"time": 0, "value": 1}]})
            length = 0.1
        timelines.append({"name": name, "length": length, "tracks": tracks})
    return timelines


def mark_file(comment, size, off, on, names_shown, pop):
    return {"scene": 1, "comment": comment,
            "root": {"class": "CCBAnimNode", "size": size, "anchor": [0.5, 0.5], "children": [
                sprite(DAILY + off + ".png", {"x": "50%", "y": "50%"}, id="off"),
                sprite(DAILY + on + ".png", {"x": "50%", "y": "50%"}, id="on")]},
            "timelines": mark_timelines(names_shown, pop)}


def day_star():
    return mark_file("A star slot of the day panel: not_played, played, appear_before (the star "
                     "just earned pops in).", [52, 52], "star_off", "star_on",
                     [("not_played", False), ("played", True), ("appear_before", True)],
                     {"appear_before"})


def day_level(star):
    names = [("not_played", False), ("not_played_star", False), ("played", True),
             ("appear", True), ("appear_star", True)]
    kind = "a level that earns a star" if star else "a level"
    return mark_file("The mark of %s on the day panel: not_played(_star), played, "
                     "appear(_star) (the level just cleared pops in)." % kind, [30, 30],
                     "mark_star_off" if star else "mark_off",
                     "mark_star_on" if star else "mark_on", names, {"appear", "appear_star"})


def day_node():
    """The day's panel: its date (m_pDate0 over a lighter copy m_pDate1), three star slots and
    five level marks. "calendar" is its look on the calendar (a little smaller)."""
    marks = []
    for i in range(5):
        star = i in (0, 2, 4)
        marks.append({"class": "File", "member": "m_pLevel%d" % i,
                      "file": "ccbs/items/challenge_day_level%s.ccbi" % ("_star" if star else ""),
                      "position": {"x": 44 + 44 * i, "y": 36}})
    stars = [{"class": "File", "member": "m_pStar%d" % i,
              "file": "ccbs/items/challenge_day_star.ccbi",
              "position": {"x": 290 + 54 * i, "y": 60}} for i in range(3)]
    body = {"class": "Node", "id": "body", "size": ["100%", "100%"], "anchor": [0.5, 0.5],
            "position": centre(0, 0), "children": [
                {"class": "NineSlice", "image": DAILY + "grid.png", "insets": [30, 30, 30, 30],
                 "preferredSize": ["100%", "100%"], "anchor": [0, 0]},
                # Up to the first star slot.
                label("March 1", 28, [214, 205, 186], {"x": 25, "y": 83}, "m_pDate1",
                      anchor=[0, 0.5], fitWidth=232),
                label("March 1", 28, NAVY, {"x": 24, "y": 85}, "m_pDate0", anchor=[0, 0.5],
                      fitWidth=232),
                {"class": "Node", "size": [224, 4], "anchor": [0, 0.5],
                 "position": {"x": 44, "y": 36}, "children": [
                     {"class": "ColorLayer", "size": [176, 4], "color": [200, 205, 218]}]}]
            + marks + stars}
    scale = {"name": "calendar", "length": 0.1, "tracks": [
        {"node": "body", "property": "scale", "keys": [{"time": 0, "value": 0.95}]}]}
    return {"scene": 1,
            "comment": "The panel of one day: m_pDate0/m_pDate1 '%B %e', m_pStar0-2 star slots, "
                       "m_pLevel0-4 level marks (nested files). Timeline 'calendar': the "
                       "calendar's look.",
            "root": {"class": "DailyChallengeDayNode", "size": [440, 116], "anchor": [0.5, 0.5],
                     "children": [body]},
            "timelines": [scale]}


# ---- medals ----------------------------------------------------------------------------------

def medal(index):
    return {"scene": 1, "comment": "Medal %d of the month, shown once earned." % index,
            "root": {"class": "CCBAnimNode", "size": [70, 80], "anchor": [0.5, 0.5],
                     "children": [sprite(DAILY + "medal_%d.png" % index,
                                         {"x": "50%", "y": "50%"})]},
            "timelines": []}


def medal_tip():
    """The bubble under a medal not earned yet: the medal, what it asks for, the progress."""
    bubble = {"class": "Node", "size": [320, 112], "anchor": [0.5, 1],
              "position": {"x": 0, "y": -44}, "children": [
                  {"class": "NineSlice", "image": COMMON + "tip_bubble.png",
                   "insets": [28, 28, 28, 28], "preferredSize": ["100%", "100%"],
                   "anchor": [0, 0]}]
              + [sprite(DAILY + "medal_%d.png" % i, {"x": 50, "y": "50%"}, "m_pMedal%d" % i,
                        scale=0.8) for i in range(3)]
              + [label("Collect this month's stars to win it!", 19, CREAM,
                       {"x": 96, "y": 76}, "m_pUnearnedTitle", bold=False, anchor=[0, 0.5],
                       dimensions=[210, 50], hAlign="left", vAlign="center"),
                 label("Medal won!", 22, CREAM, {"x": 96, "y": 76}, "m_pEarnedTitle",
                       anchor=[0, 0.5], visible=False),
                 sprite(DAILY + "stars_1.png", {"x": 116, "y": 32}, scale=0.6),
                 label("0/30", 24, GOLD, {"x": 138, "y": 32}, "m_pStarProgress",
                       anchor=[0, 0.5])]}
    return {"scene": 1,
            "comment": "The tip of a medal not earned yet: m_pMedal0-2 (only this medal shows), "
                       "m_pStarProgress '%d/%d' (the month's stars and the medal's threshold).",
            "root": {"class": "DCMedalTipNode", "anchor": [0.5, 0.5], "children": [bubble]},
            "timelines": []}


# ---- calendar --------------------------------------------------------------------------------

def pager(name, callback, member, icon, x):
    return {"class": "Button", "name": name, "callback": callback, "member": member,
            "anchor": [0.5, 0.5], "position": top(x, 170),
            "states": {"normal": {"background": HUB + "button_icon.png",
                                  "insets": [40, 40, 40, 40]},
                       "disabled": {"background": HUB + "button_locked.png",
                                    "insets": [40, 40, 40, 40]}},
            "preferredSize": [76, 76],
            "children": [sprite(HUB + icon + ".png", {"x": "50%", "y": "50%+3"})]}


def medals():
    nodes = []
    for i, x in enumerate(("32%", "50%", "68%")):
        nodes.append(sprite(DAILY + "medal_slot.png", top(x, MEDAL_Y)))
        nodes.append({"class": "File", "member": "m_pMedal%d" % i,
                      "file": "ccbs/items/challenge_medal_%d.ccbi" % i,
                      "position": top(x, MEDAL_Y)})
        tap = clear_button("medal%d" % i, "onMedal", [76, 84], top(x, MEDAL_Y))
        tap["tag"] = i
        nodes.append(tap)
    return nodes


def month_card():
    width = "100%-30"
    header = [label(day, 22, NAVY if i not in (0, 6) else ORANGE,
                    {"x": "%.4f%%" % ((i + 0.5) * 100 / 7), "y": "50%"}, bold=True)
              for i, day in enumerate(WEEKDAYS)]
    return {"class": "Node", "size": [width, CARD_HEIGHT], "anchor": [0.5, 1],
            "position": top("50%", CARD_TOP), "children": [
                {"class": "NineSlice", "image": DAILY + "grid.png", "insets": [30, 30, 30, 30],
                 "preferredSize": ["100%", "100%"], "anchor": [0, 0]},
                {"class": "Node", "size": ["100%-30", 30], "anchor": [0.5, 0.5],
                 "position": top("50%", 47), "children": header},
                {"class": "Node", "member": "m_pCalendar", "size": ["100%-30", GRID_HEIGHT],
                 "anchor": [0.5, 0], "position": {"x": "50%", "y": 22}}]}


def play_buttons():
    y = {"x": "50%", "y": 78}
    play = {"class": "Node", "member": "m_pPlayNode", "size": ["100%", "100%"], "children": [
        button("play", "onPlay", "button_ok", y, [300, 92], "Play", 38, "play")]}
    buy = button("play_expire", "onPlayExpire", "button_ok", y, [300, 92], "Play", 38)
    buy["states"]["normal"]["background"] = DAILY + "button_buy.png"
    # "Play", the coin and the price side by side: each may grow only up to the next.
    buy["children"][0]["position"] = {"x": "50%-44", "y": "50%+3"}
    buy["children"][0]["fitWidth"] = 96
    buy["children"] += [sprite(HUD + "coin.png", {"x": "50%+36", "y": "50%+3"}),
                        label("100", 32, WHITE, {"x": "50%+56", "y": "50%+3"}, "m_pExpireCash",
                              anchor=[0, 0.5], fitWidth=76)]
    expire = {"class": "Node", "member": "m_pPlayExpireNode", "size": ["100%", "100%"],
              "children": [buy]}
    solved = {"class": "Node", "member": "m_pSolvedNode", "size": ["100%", "100%"], "children": [
        {"class": "NineSlice", "image": SCREENS + "bar_track.png", "insets": [16, 16, 16, 16],
         "preferredSize": [300, 80], "anchor": [0.5, 0.5], "position": y, "opacity": 210},
        sprite(DAILY + "stars_3.png", {"x": "50%-92", "y": 78}),
        # Between the stars and the bar's right end.
        label("Completed!", 26, GOLD, {"x": "50%+40", "y": 78}, fitWidth=170)]}
    return [play, expire, solved]


def calendar_layer():
    bar = {"class": "Node", "size": ["100%", 100], "anchor": [0, 1], "position": top(0, 0),
           "children": [
               {"class": "NineSlice", "image": HUB + "title_bar.png", "insets": [24, 24, 24, 24],
                "preferredSize": ["100%", "100%"], "anchor": [0, 0]},
               icon_button("close", "onClose", "button_icon", SCREENS + "icon_home.png",
                           {"x": 60, "y": "50%"}),
               # Between the home and help buttons.
               label("Daily Challenge", 32, GOLD, {"x": "50%", "y": "50%"}, fitWidth=320),
               round_button("help", "onHelp", SCREENS + "button_help.png",
                            {"x": 60, "y": "50%", "from": "bottomRight"})]}
    content = {"class": "Node", "id": "content", "size": ["100%", "100%"], "anchor": [0.5, 0.5],
               "position": centre(0, 0), "cascadeOpacity": True, "children": [
                   bar,
                   pager("prev", "onPrevMonth", "m_pPrevMonth", "icon_prev", "12%"),
                   pager("next", "onNextMonth", "m_pNextMonth", "icon_next", "88%")]
               + [label("March", 40, WHITE, top("50%", 170), "m_pMonth")]
               + medals() + [month_card(),
                             {"class": "File", "member": "m_pDay",
                              "file": "ccbs/items/challenge_day_node.ccbi",
                              "position": top("50%", 772)}]
               + play_buttons()}
    # The catcher that closes a medal's tip: over everything, letting every tap through.
    catcher = clear_button("medal_cancel", "onMedalCancel", ["100%", "100%"], [0, 0],
                           "m_pMedalCancel", swallow=False, anchor=[0, 0])
    catcher["z"] = 100
    return document(
        "DailyChallengeCalendarLayer",
        "The daily challenge's calendar: m_pMonth '%B', m_pPrevMonth/m_pNextMonth page the "
        "month, m_pMedal0-2 the month's medals (onMedal opens a tip, tag = medal), m_pCalendar "
        "the 7 x 6 grid of day cells, m_pDay the selected day, one of m_pPlayNode (onPlay), "
        "m_pPlayExpireNode (onPlayExpire, m_pExpireCash the price) and m_pSolvedNode; "
        "m_pMedalCancel closes a tip. onClose goes home, onHelp shows the guide.",
        [hub_backdrop(), content, catcher], pop_timelines("content"))


# ---- prompts ---------------------------------------------------------------------------------

def prompt(root_class, comment, title, text, later, go):
    children = [sprite(DAILY + "calendar_badge.png", top("50%", 170), scale=0.8),
                label(text, 25, INK, top("50%", 320), bold=False, dimensions=[390, 110],
                      hAlign="center", vAlign="center"),
                button("later", "onClose", "button_cancel", {"x": "27%", "y": 64}, [180, 76],
                       later),
                button("go", "onGo", "button_ok", {"x": "73%", "y": 64}, [180, 76], go),
                close_button()]
    return document(root_class, comment, [card(title, 460, 500, children)], pop_timelines())


def start_layer():
    return prompt("DCStartLayer",
                  "The invitation to today's challenge: onGo (Enter) starts it, onClose (Esc) "
                  "goes on with the level.",
                  "Daily Challenge", "Today's puzzle is waiting! Clear its levels for stars "
                  "and coins.", "Later", "Play!")


def feature_layer():
    return prompt("DCNewFeatureLayer",
                  "The announcement that the daily challenge has opened: onGo (Enter) starts "
                  "today's challenge, onClose (Esc) goes on with the level.",
                  "New Challenge!", "A new puzzle every day: five levels, three stars and a "
                  "medal each month!", "Later", "Let's go!")


# ---- day clear -------------------------------------------------------------------------------

def clear_screen(comment, headline, subline, buttons):
    reward = reward_pill(-170)
    # The headline and its shadow keep a margin to the screen's sides at larger text sizes.
    title = shadowed(headline, 46, WHITE, 0, 80)
    for line in title:
        line["fitWidth"] = 480
    content = {"class": "Node", "id": "content", "size": ["100%", "100%"],
               "anchor": [0.5, 0.5], "position": centre(0, 0), "cascadeOpacity": True,
               "children": [sprite(SCREENS + "rays.png", centre(0, 230)),
                            sprite(DAILY + "calendar_badge.png", centre(0, 230))]
               + title
               + [label(subline, 22, CREAM, centre(0, 24), bold=False, dimensions=[500, 56],
                        hAlign="center", vAlign="center"),
                  {"class": "File", "member": "m_pDay",
                   "file": "ccbs/items/challenge_day_node.ccbi", "position": centre(0, -60)},
                  reward] + buttons}
    return document("DCLevelClearLayer", comment, [backdrop(), content, cash_counter()],
                    pop_timelines("content", [{"time": 0.5, "name": "onFlyCash"}]))


def level_clear_layer():
    return clear_screen(
        "After a cleared level of the daily challenge: m_pDay plays the level appearing, "
        "m_pRewardNode (m_pRewardCash '+%d') shows for today's challenge only; onConfirm "
        "(Enter) plays the day's next level, onBack (Esc) opens the calendar.",
        "Level Cleared!", "On to the next level of the day.",
        [button("calendar", "onBack", "button_cancel", {"x": "27%", "y": 180}, [220, 90],
                "Calendar", 32),
         button("next", "onConfirm", "button_ok", {"x": "73%", "y": 180}, [220, 90], "Next", 34,
                "play")])


def all_clear_layer():
    return clear_screen(
        "After the day's fifth level: m_pDay shows all five, m_pRewardNode as the level-clear "
        "screen; onBack (Enter, Esc) opens the calendar on the day.",
        "Day Complete!", "Come back tomorrow!",
        [button("calendar", "onBack", "button_ok", centre(0, -300), [320, 96], "Calendar", 36)])


def main():
    write("challenge_calendar_layer", calendar_layer())
    write("items/challenge_calendar_node", calendar_node())
    write("items/challenge_calendar_medal_tip", medal_tip())
    write("items/challenge_day_node", day_node())
    write("items/challenge_day_star", day_star())
    write("items/challenge_day_level", day_level(False))
    write("items/challenge_day_level_star", day_level(True))
    for i in range(3):
        write("items/challenge_medal_%d" % i, medal(i))
    write("challenge_start_layer", start_layer())
    write("challenge_feature_layer", feature_layer())
    write("challenge_level_clear_layer", level_clear_layer())
    write("challenge_all_clear_layer", all_clear_layer())


if __name__ == "__main__":
    main()
