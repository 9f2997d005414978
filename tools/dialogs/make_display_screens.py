#!/usr/bin/env python3
"""Writes the display settings card (ccbs/display_setting_layer.ccbi) and the keys help card
(ccbs/keys_help_layer.ccbi), in the shared dialog style (docs/dialog-style.md).

The display settings are rows as the settings screen's are (row.png, a dark icon, a 28-point
caption, one invisible button over the whole row): where a found word's dictionary press leads
("In game" or "Browser"), the high-contrast palette, the text size ("100 %", "125 %",
"150 %") and reduced motion. A row's letter key flips it too (D, C, T, R); K opens the keys.

Run from the repository root: python3 tools/dialogs/make_display_screens.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_dialogs import INK, NAVY, confirm, dialog_document, write  # noqa: E402
from make_screens import (SCREENS, button, card, close_button, document, label,  # noqa: E402
                          pop_timelines, sprite, top)

ROW_WIDTH = 380

KEYS = ("Every screen: Tab and Shift+Tab (or the arrows, where a screen does not use them) "
        "ring the buttons in turn; Enter or Space presses the ringed one. Without a ring Enter "
        "presses the main button; Esc closes or goes back.\n"
        "Puzzle: type letters to link, Backspace unlinks, Enter submits, Space shuffles, Tab "
        "buys a hint, ? defines the last word (Left/Right: the other found words), Esc pauses; "
        "the arrows ring its buttons.\n"
        "Main screen: Enter or P plays, D daily challenge, S shop, O settings, R rate, "
        "Esc leaves.\n"
        "Level list and calendar: arrows choose, Enter plays, PageUp/PageDown page.\n"
        "Shop: Up/Down choose a pack, Enter buys. Guide: Left/Right turn pages.\n"
        "Pause: S settings, H how to play, L levels (C calendar), M main screen.\n"
        "Settings: M music, S sound, N notifications, Y analytics, C contact us, R rate us, "
        "A display & access, K keys.\n"
        "Display & access: D definitions, C contrast, T text size, R motion, K keys.\n"
        "Store question, ads: Enter buys or plays on, Esc cancels or closes.\n"
        "Anywhere: F11 fullscreen, Ctrl+M sound.")


def row(y, icon, caption, callback, member, value=None):
    """A row with its current value at the right (`value`), or with a switch (no value)."""
    children = [
        {"class": "NineSlice", "image": SCREENS + "row.png", "insets": [20, 20, 20, 20],
         "preferredSize": [ROW_WIDTH, 72], "anchor": [0.5, 0.5], "position": top("50%", y)},
        sprite(SCREENS + "icon_" + icon + ".png", top("50%-152", y)),
        label(caption, 22, INK, top("50%-122", y), anchor=[0, 0.5], fitWidth=176,
              fitGroup="captions"),
    ]
    if value is None:
        children += [
            sprite(SCREENS + "toggle_on.png", top("50%+136", y), "m_p" + member + "On"),
            sprite(SCREENS + "toggle_off.png", top("50%+136", y), "m_p" + member + "Off")]
    else:
        children.append(label(value, 24, NAVY, top("50%+170", y), "m_p" + member + "Value",
                              anchor=[1, 0.5], fitWidth=96, fitGroup="values"))
    children.append(
        {"class": "Button", "name": member.lower(), "callback": callback, "anchor": [0.5, 0.5],
         "position": top("50%", y),
         "states": {"normal": {"background": "images/puzzle/clear.png",
                               "insets": [2, 2, 2, 2]}},
         "preferredSize": [ROW_WIDTH, 72]})
    return children


def display_setting():
    children = (row(116, "book", "Definitions", "onDictionary", "Dictionary", "In game")
                + row(204, "contrast", "High contrast", "onContrast", "Contrast")
                + row(292, "text", "Text size", "onTextSize", "TextSize", "100 %")
                + row(380, "motion", "Reduced motion", "onMotion", "Motion")
                + [button("keys", "onKeys", "button_cancel", top("50%", 480), [ROW_WIDTH, 74],
                          "Keys", 28, "keys"),
                   button("done", "onClose", "button_ok", {"x": "50%", "y": 60}, [220, 78],
                          "Done"),
                   close_button()])
    return document("DisplaySettingLayer",
                    "Display and accessibility settings: m_pDictionaryValue and "
                    "m_pTextSizeValue show their values, each switch m_p*On or m_p*Off; tapping "
                    "a row changes it.",
                    [card("Display & Access", 460, 640, children, title_size=28)], pop_timelines())


def keys_help():
    height = 760
    children = confirm("Keys", KEYS, "OK", None, height, 16) + [close_button()]
    # A list of one paragraph per screen reads down its left edge.
    for node in children:
        if node.get("member") == "m_pText":
            node["hAlign"] = "left"
    return dialog_document("QXConfirmLayer", "The keys of every screen; OK or Esc closes it.",
                           [500, height], children)


def main():
    write("display_setting_layer", display_setting())
    write("keys_help_layer", keys_help())


if __name__ == "__main__":
    main()
