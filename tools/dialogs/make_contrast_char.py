#!/usr/bin/env python3
"""Adds the high-contrast palette to the letter tile ccbs/items/char.ccbi: every timeline gets a
twin named "HC_<name>" that differs only in the colours of the five states a player must tell
apart (the game plays the twins while the high-contrast setting is on, so one pooled tile
serves both palettes and changes palette by playing its state again):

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

Running it again replaces the twins. Run from the repository root:
python3 tools/dialogs/make_contrast_char.py
"""

import copy
import json
import os

FILE = os.path.join("Resources", "respub", "ccbs", "items", "char.ccbi")
PREFIX = "HC_"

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


def twin(timeline):
    contrast = copy.deepcopy(timeline)
    contrast["name"] = PREFIX + timeline["name"]
    if timeline.get("next"):
        contrast["next"] = PREFIX + timeline["next"]
    for track in contrast["tracks"]:
        if track["property"] == "color":
            for key in track["keys"]:
                key["value"] = PALETTE.get(tuple(key["value"]), key["value"])
    return contrast


def add_twins(document):
    standard = [t for t in document["timelines"] if not t["name"].startswith(PREFIX)]
    document["timelines"] = standard + [twin(t) for t in standard]
    return document


def main():
    with open(FILE, encoding="utf-8") as source:
        document = json.load(source)
    with open(FILE, "w", encoding="utf-8") as out:
        json.dump(add_twins(document), out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
