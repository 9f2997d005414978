#!/usr/bin/env python3
"""Writes ccbs/items/char_contrast.ccbi: the letter tile of ccbs/items/char.ccbi with the
high-contrast palette. Every timeline stays as it is; only the colours of the five states a
player must tell apart change:

    state         where                   standard         high contrast
    found         board tile (B_show)     cream            light yellow
    hinted        board tile (B_hint)     light blue       pale sky blue
    linked        tray disc (T_link)      orange           near-black ink
    wrong         tray disc (T_wrong)     red              vermillion
    right         tray disc (T_right)     green            blue

The high-contrast colours stay far apart (CIE76 distance 36 or more) for normal vision and
under simulated protanopia, deuteranopia and tritanopia, where the standard ones come within
12 of each other; tests/Classes/view/ccb_items/ContrastPaletteTest.cpp checks it on rendered
tiles. The bonus words' found and hinted tiles take the same colours as the plain ones.

Run from the repository root: python3 tools/dialogs/make_contrast_char.py
"""

import json
import os

ITEMS = os.path.join("Resources", "respub", "ccbs", "items")

# standard colour -> high-contrast colour
PALETTE = {
    (255, 241, 205): [255, 236, 120],  # found
    (206, 226, 255): [170, 220, 255],  # hinted
    (196, 72, 0): [40, 40, 40],  # linked
    (200, 30, 40): [213, 94, 0],  # wrong
    (20, 130, 60): [0, 114, 178],  # right
    # The bonus words' found and hinted tiles take the same two colours; their empty tiles
    # keep their tint, so the bonus word still shows before it is found.
    (255, 205, 90): [255, 236, 120],  # found, gold bonus
    (140, 215, 125): [255, 236, 120],  # found, green bonus
    (255, 226, 160): [170, 220, 255],  # hinted, gold bonus
    (195, 240, 185): [170, 220, 255],  # hinted, green bonus
}


def recolour(document):
    for timeline in document["timelines"]:
        for track in timeline["tracks"]:
            if track["property"] != "color":
                continue
            for key in track["keys"]:
                key["value"] = PALETTE.get(tuple(key["value"]), key["value"])
    document["comment"] = ("The letter tile of char.ccbi in the high-contrast palette (written by "
                           "tools/dialogs/make_contrast_char.py). " + document["comment"])
    return document


def main():
    with open(os.path.join(ITEMS, "char.ccbi"), encoding="utf-8") as source:
        document = json.load(source)
    with open(os.path.join(ITEMS, "char_contrast.ccbi"), "w", encoding="utf-8") as out:
        json.dump(recolour(document), out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
