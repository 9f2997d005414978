#!/usr/bin/env python3
"""Writes the scene files of the shop and offer screens in the shared dialog style
(docs/dialog-style.md): the cash shop (six packs, and its variant with the offer banner on top
while an offer runs), its pack row and offer banner items, the offer pop-up, the offer badge,
the donation pop-up and its follow-up, and the hint-discount notice.

Pack rows are items (ccbs/items/iap_shop_node.ccbi) embedded six times; the shop wires their
buy buttons itself, so the rows carry no callbacks. The shop's orange ring m_pCursor marks the
row the keyboard has selected (Up/Down move it, Enter buys). Art: tools/art/svg/shop/ (rendered
into images/shop/), coins are the puzzle's images/hud/coin.png.

Run from the repository root: python3 tools/dialogs/make_shop_screens.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_dialogs import INK, NAVY, WHITE, write  # noqa: E402
from make_screens import (BOLD, COMMON, CREAM, GOLD, HUD, button, card, centre,  # noqa: E402
                          close_button, document, label, pop_timelines, sprite, top)

SHOP = "images/shop/"
RED = [226, 87, 76]
ORANGE = [255, 159, 67]
DARK_GOLD = [160, 106, 20]

# A pack row and the shop card it sits in.
CELL_WIDTH = 440
CELL_HEIGHT = 100
CARD_WIDTH = 480
CARD_HEIGHT = 810
# The card's centre below the screen's, so that its top clears the puzzle's top bar (112).
CARD_DROP = 45
# Rows of the plain shop: first centre and step, from the card's top.
ROW_TOP = 112
ROW_STEP = 106
# The offer shop: the banner, then smaller rows.
OFFER_TOP = 112
OFFER_HEIGHT = 150
OFFER_ROW_TOP = 238
OFFER_ROW_STEP = 91
OFFER_ROW_SCALE = 0.88
# How far the cursor ring reaches beyond a row.
CURSOR_MARGIN = 12
# The donation pop-up's height (its follow-up takes the same card).
DONATE_HEIGHT = 480
# The offer pop-up's bonus burst (112 high) from the card's top: under the description line.
BURST_Y = 200


def nine(image, insets, size, position, member=None, anchor=None, **extra):
    node = {"class": "NineSlice", "image": image, "insets": insets, "preferredSize": size,
            "position": position, "anchor": anchor or [0.5, 0.5]}
    if member:
        node["member"] = member
    node.update(extra)
    return node


def strike(width, position):
    """A red line through an old amount."""
    return {"class": "ColorLayer", "size": [width, 4], "color": RED, "anchor": [0.5, 0.5],
            "position": position}


def buy_button(member, width, height, position, price_member, price="$0.99"):
    """A green buy button with its price on it. No callback: the screen wires it."""
    return {"class": "Button", "member": member, "anchor": [0.5, 0.5], "position": position,
            "states": {"normal": {"background": COMMON + "button_ok.png",
                                  "insets": [30, 30, 30, 30]},
                       "disabled": {"background": COMMON + "button_cancel.png",
                                    "insets": [30, 30, 30, 30]}},
            "preferredSize": [width, height],
            "children": [label(price, 28, WHITE, {"x": "50%", "y": "50%+3"}, price_member)]}


def time_left(member, position, colour=NAVY, size=24):
    """The count-down: the clock mark and "hh:mm:ss"."""
    return {"class": "Node", "position": position, "children": [
        sprite(SHOP + "clock.png", [-58, 0]),
        label("00:00:00", size, colour, [-38, 0], member, anchor=[0, 0.5])]}


# ---- items -----------------------------------------------------------------------------------

def pack_cell():
    middle = "50%"
    children = [
        nine(SHOP + "cell.png", [22, 22, 22, 22], ["100%", "100%"], [0, 0], anchor=[0, 0]),
        nine(SHOP + "cell_popular.png", [22, 22, 22, 22], ["100%", "100%"], [0, 0],
             "m_pPopularBG", anchor=[0, 0]),
        nine(SHOP + "cell_best.png", [22, 22, 22, 22], ["100%", "100%"], [0, 0], "m_pBestBG",
             anchor=[0, 0]),
        nine(SHOP + "cell_donate.png", [22, 22, 22, 22], ["100%", "100%"], [0, 0],
             "m_pDonateBG", anchor=[0, 0]),
    ]
    children += [sprite(SHOP + "pack_%d.png" % i, {"x": 58, "y": middle}, "m_pPicNode%d" % i)
                 for i in range(6)]
    children += [
        sprite(HUD + "coin.png", {"x": 122, "y": "50%+12"}, "m_pGem", scale=0.8),
        # Coins and bonus stop short of the buy button.
        label("0", 32, NAVY, {"x": 142, "y": "50%+12"}, "m_pCashNum", anchor=[0, 0.5],
              fitWidth=140),
        label("0% More", 20, ORANGE, {"x": 112, "y": "50%-22"}, "m_pMoreNum", anchor=[0, 0.5],
              fitWidth=170),
        # The no-ads mark is a sticker on the picture's top right corner, clear of the coin.
        sprite(SHOP + "noads.png", top(84, 28), "m_pNoAd", scale=0.7, z=2),
        {"class": "Node", "member": "m_pPopularNode", "position": top(82, 2), "children": [
            sprite(SHOP + "tag_popular.png", [0, 0]),
            label("POPULAR", 16, WHITE, [0, 1], fitWidth=96)]},
        {"class": "Node", "member": "m_pBestDealNode", "position": top(82, 2), "children": [
            sprite(SHOP + "tag_best.png", [0, 0]),
            label("BEST DEAL", 16, WHITE, [0, 1], fitWidth=96)]},
        {"class": "Button", "member": "m_pBuy", "anchor": [0.5, 0.5],
         "position": {"x": 80, "y": middle, "from": "bottomRight"},
         "states": {"normal": {"background": COMMON + "button_ok.png",
                               "insets": [30, 30, 30, 30]}},
         "preferredSize": [140, 66],
         "children": [label("$0.99", 28, WHITE, {"x": "50%", "y": "50%+3"}, "m_pPrice"),
                      label("Donate $0.99", 17, WHITE, {"x": "50%", "y": "50%+3"},
                            "m_pDonatePrice", visible=False, fitWidth=124)]},
    ]
    root = {"class": "IAPShopNode", "size": [CELL_WIDTH, CELL_HEIGHT], "anchor": [0.5, 0.5],
            "children": children}
    return {"scene": 1,
            "comment": "A pack row of the shop: picture m_pPicNode<index>, coins m_pCashNum "
                       "(m_pGem is where the coin flight starts), bonus m_pMoreNum, badges, "
                       "the no-ads mark and the buy button m_pBuy with m_pPrice (or "
                       "m_pDonatePrice on a donation row over m_pDonateBG).",
            "root": root, "timelines": []}


def offer_cell():
    children = [
        nine(SHOP + "offer_banner.png", [30, 30, 30, 30], ["100%", "100%"], [0, 0],
             anchor=[0, 0]),
        # The title stops short of the time left beside it.
        label("Special Offer", 24, NAVY, top(100, 28), fitWidth=180),
        sprite(SHOP + "pack_4.png", top(62, 88), scale=1.1),
        sprite(HUD + "coin.png", top(130, 86), "m_pGem", scale=0.9),
        # Old and new coins grow (larger text sizes) only up to the buy button.
        label("0", 24, INK, top(152, 70), "m_pOldCashNum", anchor=[0, 0.5], fitWidth=64),
        strike(64, top(184, 70)),
        label("0", 38, NAVY, top(152, 104), "m_pNewCashNum", anchor=[0, 0.5], fitWidth=135),
        sprite(SHOP + "noads.png", top(88, 66), "m_pNoAd", scale=0.7, z=2),
        time_left("m_pLeftTime", top(290, 28), NAVY, 22),
        buy_button("m_pBuy", 130, 66, {"x": 78, "y": 52, "from": "bottomRight"}, "m_pPrice"),
    ]
    root = {"class": "IAPShopOfferNode", "size": [CELL_WIDTH, OFFER_HEIGHT],
            "anchor": [0.5, 0.5], "children": children}
    return {"scene": 1,
            "comment": "The running offer at the top of the offer shop: old and new coins, "
                       "price, the time left; m_pBuy is disabled once the time is up.",
            "root": root, "timelines": []}


def offer_badge():
    root = {"class": "OfferNode", "size": [120, 110], "anchor": [0.5, 0.5], "children": [
        {"class": "Menu", "size": ["100%", "100%"], "children": [
            {"class": "MenuItem", "name": "offer", "callback": "onShowOffer",
             "normal": SHOP + "burst.png", "anchor": [0.5, 0.5],
             "position": {"x": "50%", "y": "50%+8"}}]},
        label("OFFER", 20, NAVY, {"x": "50%", "y": "50%+10"}),
        {"class": "Node", "position": {"x": "50%", "y": 8}, "children": [
            nine("images/hud/pill.png", [24, 24, 24, 24], [110, 30], [0, 0]),
            label("00:00:00", 18, WHITE, [0, 0], "m_pLeftTime")]}]}
    return {"scene": 1,
            "comment": "The offer badge other screens embed: shown while an offer runs, with "
                       "its time left; a tap opens the offer.",
            "root": root, "timelines": []}


# ---- the shop --------------------------------------------------------------------------------

def cash_counter():
    """The shop's own cash counter where the puzzle's sits, so coins fly to the same place."""
    return {"class": "File", "file": "ccbs/items/user_cash_node.ccbi", "member": "m_pGemNode",
            "position": {"x": 112, "y": 56, "from": "topRight"}}


def shop_rows(first, step, scale):
    rows = []
    for i in range(6):
        row = {"class": "File", "file": "ccbs/items/iap_shop_node.ccbi",
               "member": "m_pIAPShopNode%d" % i, "position": top("50%", first + step * i)}
        if scale != 1:
            row["scale"] = scale
        rows.append(row)
    return rows


def cursor(height, y):
    return nine(SHOP + "cursor.png", [24, 24, 24, 24],
                [CELL_WIDTH + CURSOR_MARGIN, height + CURSOR_MARGIN], top("50%", y),
                "m_pCursor")


def ad_note(y):
    return {"class": "Node", "member": "m_pAdNode", "position": top("50%", y), "children": [
        label("Every purchase also removes the ads.", 22, INK, [0, 0], bold=False,
              fitWidth=CELL_WIDTH)]}


def shop(offer):
    if offer:
        children = [{"class": "File", "file": "ccbs/items/iap_shop_offer_node.ccbi",
                     "member": "m_pIAPShopOfferNode",
                     "position": top("50%", OFFER_TOP + 8)}]
        children += shop_rows(OFFER_ROW_TOP, OFFER_ROW_STEP, OFFER_ROW_SCALE)
        children.append(ad_note(OFFER_ROW_TOP + 5 * OFFER_ROW_STEP + 72))
        comment_extra = " The running offer's banner m_pIAPShopOfferNode is on top."
    else:
        children = shop_rows(ROW_TOP, ROW_STEP, 1)
        children.append(ad_note(ROW_TOP + 5 * ROW_STEP + 94))
        comment_extra = ""
    children.append(close_button())
    # The ring goes under the rows, so it frames the selected one without hiding its tag.
    children.insert(0, cursor(CELL_HEIGHT, OFFER_ROW_TOP if offer else ROW_TOP))
    panel = card("Shop", CARD_WIDTH, CARD_HEIGHT, children)
    panel["position"] = centre(0, -CARD_DROP)
    effect = {"class": "Node", "member": "m_pEffect", "size": ["100%", "100%"], "z": 20}
    return document("IAPShopLayer",
                    "The cash shop: six pack rows m_pIAPShopNode0-5, whose buy buttons the "
                    "screen wires to onBuy; m_pCursor marks the keyboard's row; the cash "
                    "counter m_pGemNode receives the coins of a purchase; onClose (Esc) "
                    "closes." + comment_extra,
                    [panel, cash_counter(), effect], pop_timelines())


# ---- the offer pop-up ------------------------------------------------------------------------

def offer_layer():
    children = [
        # Titles and lines keep inside the card's rim at larger text sizes.
        label("Welcome Offer!", 34, NAVY, top("50%", 84), "m_pBeginnerTitle", fitWidth=400),
        label("Flash Sale!", 34, NAVY, top("50%", 84), "m_pSaleTitle", fitWidth=400),
        label("A one-time pack to start your journey.", 22, INK, top("50%", 124),
              "m_pBeginnerDesc", bold=False, fitWidth=410),
        label("A limited-time deal, just for you.", 22, INK, top("50%", 124), "m_pSaleDesc",
              bold=False, fitWidth=410),
        sprite(SHOP + "pack_5.png", top("50%", 222), scale=1.7),
        # The bonus burst and the no-ads mark beside the pack, below the description; the
        # burst's two lines stay inside its points.
        {"class": "Node", "position": top("50%+150", BURST_Y), "children": [
            sprite(SHOP + "burst.png", [0, 0]),
            label("+0%", 24, NAVY, [0, 9], "m_pExtra", fitWidth=72),
            label("MORE", 16, NAVY, [0, -19], fitWidth=56)]},
        sprite(SHOP + "noads.png", top("50%-160", BURST_Y), "m_pNoAd", scale=1.2),
        sprite(HUD + "coin.png", top("50%-92", 328), "m_pCoin", scale=1.1),
        # The old amount stops short of the new one, the new one of the card's rim.
        label("0", 28, INK, top("50%-62", 328), "m_pOldCash", anchor=[0, 0.5], fitWidth=76),
        strike(72, top("50%-28", 328)),
        label("0", 44, DARK_GOLD, top("50%+24", 328), "m_pNewCash", anchor=[0, 0.5],
              fitWidth=170),
        time_left("m_pLeftTime", top("50%+18", 392), NAVY, 26),
        button("buy", "onBuy", "button_ok", {"x": "50%", "y": 72}, [260, 88], "$0.99", 34),
        close_button(),
    ]
    doc = document("OfferLayer",
                   "A running offer: the beginner or sale title and line, old and new coins, "
                   "the bonus, the time left (the pop-up closes itself when it runs out); "
                   "onBuy (Enter) buys it, onClose (Esc) closes.",
                   [card("Special Offer", 460, 620, children)], pop_timelines())
    # The price is the buy button's caption.
    buy = children[-2]
    buy["children"][0]["member"] = "m_pPrice"
    return doc


# ---- donations -------------------------------------------------------------------------------

def donate_layer():
    children = [
        cursor(CELL_HEIGHT, 270),
        sprite(SHOP + "heart.png", top("50%", 110)),
        label("Enjoying Wordloom? A small thank-you keeps the puzzles coming.", 20, INK,
              top("50%", 184), bold=False, dimensions=[420, 72], hAlign="center",
              vAlign="center"),
        {"class": "File", "file": "ccbs/items/iap_shop_node.ccbi", "member": "m_pIAPShopNode0",
         "position": top("50%", 270)},
        {"class": "File", "file": "ccbs/items/iap_shop_node.ccbi", "member": "m_pIAPShopNode1",
         "position": top("50%", 376)},
        close_button(),
    ]
    panel = card("Support Us", CARD_WIDTH, DONATE_HEIGHT, children)
    effect = {"class": "Node", "member": "m_pEffect", "size": ["100%", "100%"], "z": 20}
    return document("DonateLayer",
                    "The donation pop-up: two donation rows (their buy buttons wired to "
                    "onBuy by the screen, m_pCursor marks the keyboard's row); the cash "
                    "counter m_pGemNode shows once a donation pays; onClose (Esc) asks again.",
                    [panel, cash_counter(), effect], pop_timelines())


def donate_reject_layer():
    children = [
        sprite(SHOP + "heart.png", top("50%", 120)),
        label("Even a little helps us make more puzzles.\nWould you like to donate?", 24, INK,
              top("50%", 240), bold=False, dimensions=[400, 120], hAlign="center",
              vAlign="center"),
        button("reject", "onReject", "button_cancel", {"x": "27%", "y": 64}, [180, 76],
               "No, Thanks", 26),
        # The screen puts the price in the caption ("Donate $1.99").
        button("donate", "onDonate", "button_ok", {"x": "73%", "y": 64}, [180, 76], "Donate",
               20),
        close_button(),
    ]
    doc = document("DonateRejectLayer",
                   "The donation follow-up: onDonate buys the first donation, onReject "
                   "closes both pop-ups, onClose (Esc) only this one.",
                   # The donation's own size, so that it covers the donation beneath it.
                   [card("Support Us", CARD_WIDTH, DONATE_HEIGHT, children)], pop_timelines())
    children[3]["children"][0]["member"] = "m_pDonatePrice"
    return doc


# ---- hint discount ---------------------------------------------------------------------------

def hint_discount_layer():
    children = [
        {"class": "Node", "position": top("50%", 150), "children": [
            # The number and "% OFF" grow (larger text sizes) only as far as the burst holds
            # them apart.
            sprite(SHOP + "burst.png", [0, 0], scale=1.3),
            label("0", 34, NAVY, [0, 14], "m_pPercentOff", fitWidth=64),
            label("% OFF", 18, NAVY, [0, -26], fitWidth=72)]},
        label("Hints are cheaper for a while!", 26, INK, top("50%", 246), bold=False,
              fitWidth=400),
        sprite(HUD + "coin.png", top("50%-100", 300)),
        # The old price stops short of the new one, the new one of the card's rim.
        label("0", 30, INK, top("50%-76", 300), "m_pOldPrice", anchor=[0, 0.5], fitWidth=86),
        strike(56, top("50%-52", 300)),
        label("0", 40, DARK_GOLD, top("50%+20", 300), "m_pNewPrice", anchor=[0, 0.5],
              fitWidth=150),
        time_left("m_pLeftTime", top("50%+18", 352), NAVY, 26),
        button("confirm", "onConfirm", "button_ok", {"x": "50%", "y": 64}, [220, 78], "OK"),
    ]
    return document("HintDiscountLayer",
                    "The hint discount notice: old and new hint price, percent off and the "
                    "time left; onConfirm (Enter) closes.",
                    [card("Hint Sale", 460, 520, children)], pop_timelines())


def main():
    write("items/iap_shop_node", pack_cell())
    write("items/iap_shop_offer_node", offer_cell())
    write("items/offer_node", offer_badge())
    write("iap_shop_layer", shop(False))
    write("iap_shop_offer_layer", shop(True))
    write("offer_layer", offer_layer())
    write("donate_layer", donate_layer())
    write("donate_reject_layer", donate_reject_layer())
    write("hint_discount_layer", hint_discount_layer())


if __name__ == "__main__":
    main()
