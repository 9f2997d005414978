#!/usr/bin/env python3
"""Writes the scene files of the prompts the game raises between puzzles and the guide, in the
shared dialog style (docs/dialog-style.md): the daily bonus, the two rating invitations (with
and without the reward shown), the rating reward, the new app's reward and the guide pages.

Reward pop-ups share one card: a picture, a line of text, the reward pill (the coin that flies
to the cash counter, "m_pCoin", and the amount, "m_pCashNum") and one green button. The guide
shows one page at a time: every page is a child of m_pRes tagged with its resource id in the
guide table (Resources/tables/guide.tsv), with its art from images/guide/ and a caption.

Run from the repository root: python3 tools/dialogs/make_prompt_screens.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_dialogs import INK, NAVY, write  # noqa: E402
from make_screens import (COMMON, HUD, button, card, close_button, document,  # noqa: E402
                          label, pop_timelines, sprite, top)

PROMPTS = "images/prompts/"
GUIDE = "images/guide/"
HUB = "images/hub/"

# The guide's pages: resource id (the guide table's column), art, caption.
GUIDE_PAGES = [
    (1, "page_1", "Swipe across the letters on the tray to link a word."),
    (2, "page_2", "A word of the puzzle fills its boxes on the board."),
    (3, "page_3", "Words beyond the puzzle's own fill the jar. A full jar pays coins!"),
    (4, "page_4", "A new puzzle every day: earn stars and medals in the Daily Challenge."),
]


def text(caption, y, width=400):
    return label(caption, 24, INK, top("50%", y), bold=False, dimensions=[width, 70],
                 hAlign="center", vAlign="center")


def reward_pill(y):
    """The coin and the amount, side by side, centred on the card."""
    return [sprite(HUD + "coin.png", top("50%-40", y), "m_pCoin", scale=1.3),
            label("0", 38, NAVY, top("50%-8", y), "m_pCashNum", anchor=[0, 0.5])]


def reward_card(root_class, comment, title, picture, caption, callback, caption_button,
                name, closable=False):
    children = ([sprite(PROMPTS + picture + ".png", top("50%", 150)), text(caption, 268)]
                + reward_pill(340)
                + [button(name, callback, "button_ok", {"x": "50%", "y": 64}, [240, 80],
                          caption_button)])
    if closable:
        children.append(close_button())
    return document(root_class, comment, [card(title, 460, 520, children)], pop_timelines())


def daily_bonus():
    return reward_card(
        "DailyBonusLayer",
        "The daily bonus: m_pCashNum shows today's amount; onClaim (Enter, and Esc: the only "
        "way out) pays it and flies the coin from m_pCoin.",
        "Daily Bonus", "gift", "Welcome back! Here is your bonus for today.", "onClaim",
        "Claim", "claim")


def rate_reward():
    return reward_card(
        "RateRewardLayer",
        "Thanks for rating: onCollect (Enter, Esc) pays m_pCashNum and flies the coin.",
        "Thank You!", "stars", "Thanks for rating Wordloom! Here is your reward.",
        "onCollect", "Collect", "collect")


def app_update_reward():
    return reward_card(
        "AppUpdateRewardLayer",
        "In the new app, once the player's data arrived: onCollect (Enter, Esc) pays "
        "m_pCashNum.",
        "Welcome!", "phone", "Your progress moved to the new app. Thanks for coming along!",
        "onCollect", "Collect", "collect")


def rate(with_reward):
    """The rating invitation: Later (Esc) on the left, Rate (Enter) on the right."""
    children = [sprite(PROMPTS + "stars.png", top("50%", 140))]
    if with_reward:
        children += [text("Enjoying Wordloom? Rate us and get a reward:", 240)]
        children += reward_pill(316)
    else:
        children += [text("Enjoying Wordloom?\nTake a moment to rate us!", 262)]
    children += [button("later", "onClose", "button_cancel", {"x": "27%", "y": 64}, [180, 76],
                        "Later"),
                 button("rate", "onRate", "button_ok", {"x": "73%", "y": 64}, [180, 76],
                        "Rate"),
                 close_button()]
    comment = ("The rating invitation" + (" with its reward (m_pCashNum)" if with_reward else "")
               + ": onRate (Enter) opens the store's rating page, onClose (Esc) declines.")
    return document("RateLayer", comment, [card("Rate Us", 460, 480, children)],
                    pop_timelines())


def guide_page(res_id, art, caption):
    return {"class": "Node", "tag": res_id, "size": [380, 360], "anchor": [0.5, 0.5],
            "position": {"x": "50%", "y": "50%"}, "visible": False, "children": [
                sprite(GUIDE + art + ".png", top("50%", 135)),
                # Three lines fit between the art and the page dots.
                label(caption, 24, INK, top("50%", 318), bold=False, dimensions=[380, 84],
                      hAlign="center", vAlign="center")]}


def arrow(member, name, callback, icon, x):
    """A round paging button beside the page, in its own node that the code shows and hides."""
    return {"class": "Node", "member": member, "size": ["100%", "100%"], "children": [
        {"class": "Button", "name": name, "callback": callback, "anchor": [0.5, 0.5],
         "position": top(x, 211),
         "states": {"normal": {"background": COMMON + "button_cancel.png",
                               "insets": [30, 30, 30, 30]}},
         "preferredSize": [64, 76], "children": [
             sprite(HUB + icon + ".png", {"x": "50%", "y": "50%"})]}]}


def guide():
    dots = {"class": "Node", "member": "m_pDotNode", "position": top("50%", 468), "children": [
        sprite(GUIDE + "spots_1.png", [-15, 0], "m_pDot0"),
        sprite(GUIDE + "spots_1.png", [15, 0], "m_pDot1")]}
    pages = {"class": "Node", "member": "m_pRes", "size": [380, 360], "anchor": [0.5, 0.5],
             "position": top("50%", 256),
             "children": [guide_page(*page) for page in GUIDE_PAGES]}
    confirm = {"class": "Node", "member": "m_pConfirmNode", "size": ["100%", "100%"],
               "children": [button("confirm", "onClose", "button_ok", {"x": "50%", "y": 64},
                                   [240, 80], "Got It!")]}
    children = [pages,
                arrow("m_pPrev", "prev", "onPrev", "icon_prev", 30),
                arrow("m_pNext", "next", "onNext", "icon_next", "100%-30"),
                dots, confirm, close_button()]
    return document("GuideLayer",
                    "The guide: m_pRes holds one page per guide-table resource id (its tag); "
                    "the code shows one, draws the dots in m_pDotNode (m_pDot0/m_pDot1 give "
                    "their spacing), shows the arrows and, on the last page of an automatic "
                    "guide, m_pConfirmNode. Left/Right page, Enter goes on, Esc closes.",
                    [card("How to Play", 480, 600, children)], pop_timelines())


def main():
    write("daily_bonus_layer", daily_bonus())
    write("rate_layer", rate(True))
    write("rate_nocash_layer", rate(False))
    write("rate_reward_layer", rate_reward())
    write("app_update_reward_layer", app_update_reward())
    write("guide_layer", guide())


if __name__ == "__main__":
    main()
