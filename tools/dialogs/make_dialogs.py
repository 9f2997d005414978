#!/usr/bin/env python3
"""Writes the framework's scene files in the shared dialog style: the confirmation pop-ups,
the waiting layer and the tip layer.

Every confirmation is the same card: the panel (images/common/dialog_panel.png) centred on a
full-screen root, an orange title ribbon across its top edge, the message in the middle, a
green OK button and, where the question may be declined, a grey Cancel button and the round
close button at the top right. Screens reuse the same pieces (see docs/dialog-style.md).

Run from the repository root: python3 tools/dialogs/make_dialogs.py
"""

import json
import os

OUT = os.path.join("Resources", "respub", "ccbs")

# Titles and button captions, as on every other card and screen.
BOLD = "DejaVuSans-Bold"

NAVY = [43, 58, 99]
INK = [60, 70, 95]
WHITE = [255, 255, 255]

APP_MOVE = ("This app will not update, and we release the new app to replace it.\n"
            "Please download the new app, and all your current data will be synced to the new "
            "app.\nYou will gain %d coins after opening the new app for this inconvenience.\n"
            "After downloading the new app, please use it instead of the old one.")

# file, title, message shown until the code sets one, OK caption, cancel caption (None: the
# question cannot be declined), panel height, message size
CONFIRMS = [
    ("lock_dc_notice", "Daily Challenge", "Complete %d levels\n\nbefore trying Daily Challenge",
     "OK", None, 380, 30),
    ("version_force_update_layer", "Update Required",
     "A new version is available.\nPlease update to keep playing.", "Update", None, 400, 28),
    ("version_suggest_update_layer", "New Version",
     "A new version is available.\nUpdate now?", "Update", "Later", 400, 28),
    ("app_force_update_layer", "New App", APP_MOVE, "Download", None, 560, 22),
    ("app_suggest_update_layer", "New App", APP_MOVE, "Download", "Later", 560, 22),
    ("app_sync_fail_layer", "Sync Failed",
     "Sync failed. Please check your connection and try again.", "OK", None, 380, 28),
    ("turnon_notification_layer", "Notifications",
     "Turn on notifications to get your daily rewards?", "Turn On", "No, Thanks", 400, 28),
    ("donate_succ_layer", "Thank You", "Thank you for your support!", "OK", None, 360, 30),
]

PANEL_WIDTH = 460


def label(member, text, size, color, position, **extra):
    node = {"class": "Label", "member": member, "text": text, "fontSize": size, "color": color,
            "anchor": [0.5, 0.5], "position": position}
    node.update(extra)
    return node


def button(name, callback, image, x, caption_member, caption):
    return [
        {"class": "Button", "name": name, "callback": callback, "anchor": [0.5, 0.5],
         "position": {"x": x, "y": 64},
         "states": {"normal": {"background": "images/common/" + image + ".png",
                               "insets": [30, 30, 30, 30]}},
         "preferredSize": [180, 76]},
        label(caption_member, caption, 30, WHITE, {"x": x, "y": 68}, font=BOLD),
    ]


def confirm(title, message, ok, cancel, height, message_size):
    cancellable = cancel is not None
    children = [
        {"class": "NineSlice", "image": "images/common/dialog_panel.png",
         "insets": [36, 36, 36, 36], "preferredSize": ["100%", "100%"], "anchor": [0, 0]},
        {"class": "NineSlice", "image": "images/common/dialog_title.png",
         "insets": [24, 24, 24, 24], "preferredSize": [300, 64], "anchor": [0.5, 0.5],
         "position": {"x": "50%", "y": 0, "from": "topLeft"}},
        label("m_pTitleText", title, 32, WHITE, {"x": "50%", "y": -2, "from": "topLeft"},
              fitWidth=270, font=BOLD),
        label("m_pText", message, message_size, INK, {"x": "50%", "y": "55%"},
              dimensions=[PANEL_WIDTH - 60, height - 200], hAlign="center", vAlign="center"),
    ]
    if cancellable:
        children += button("cancel", "onCancel", "button_cancel", "27%", "m_pButtonCancel",
                           cancel)
        children += button("ok", "onOK", "button_ok", "73%", "m_pButtonOK", ok)
        children.append(
            {"class": "Menu", "size": ["100%", "100%"], "children": [
                {"class": "MenuItem", "name": "close", "callback": "onClose",
                 "normal": "images/common/button_close.png", "anchor": [0.5, 0.5],
                 "position": {"x": 14, "y": 14, "from": "topRight"}}]})
    else:
        children += button("ok", "onOK", "button_ok", "50%", "m_pButtonOK", ok)
    return children


def dialog_document(root_class, comment, panel_size, children):
    return {
        "scene": 1,
        "comment": comment,
        "root": {"class": root_class, "size": ["100%", "100%"], "children": [
            {"class": "Node", "id": "panel", "size": panel_size, "anchor": [0.5, 0.5],
             "position": {"x": 0, "y": 0, "from": "center"}, "cascadeOpacity": True,
             "children": children}]},
        "autoPlay": "appear",
        "timelines": [
            {"name": "appear", "length": 0.25, "tracks": [
                {"node": "panel", "property": "scale",
                 "keys": [{"time": 0, "value": 0.7, "ease": "backOut"},
                          {"time": 0.25, "value": 1}]},
                {"node": "panel", "property": "opacity",
                 "keys": [{"time": 0, "value": 0}, {"time": 0.125, "value": 255}]},
                {"node": "panel", "property": "visible", "keys": [{"time": 0, "value": True}]}]},
            {"name": "Disappear", "length": 0.25, "tracks": [
                {"node": "panel", "property": "scale",
                 "keys": [{"time": 0, "value": 1, "ease": "easeIn"}, {"time": 0.25, "value": 0.8}]},
                {"node": "panel", "property": "opacity",
                 "keys": [{"time": 0, "value": 255}, {"time": 0.25, "value": 0}]},
                {"node": "panel", "property": "visible",
                 "keys": [{"time": 0.25, "value": False}]}]},
        ],
    }


def waiting_layer():
    return {
        "scene": 1,
        "comment": "Blocks input while the game waits (a store transaction). Hidden until "
                   "shown; the spinner turns for ever, which is fine here: it has no buttons.",
        "root": {"class": "QXWaitingLayer", "size": ["100%", "100%"], "children": [
            {"class": "ColorLayer", "size": ["100%", "100%"], "color": [0, 0, 0], "opacity": 120},
            {"class": "Sprite", "id": "spinner", "image": "images/common/spinner.png",
             "position": {"x": 0, "y": 30, "from": "center"}},
            {"class": "Label", "text": "Please wait...", "fontSize": 28, "color": [251, 246, 234],
             "anchor": [0.5, 0.5], "position": {"x": 0, "y": -50, "from": "center"}}]},
        "autoPlay": "spin",
        "timelines": [
            {"name": "spin", "length": 1, "next": "spin", "tracks": [
                {"node": "spinner", "property": "rotation",
                 "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 360}]}]}],
    }


def tip_layer():
    return {
        "scene": 1,
        "comment": "A short message over everything. \"show\" is the whole appearance: in, "
                   "hold, out, and it ends invisible, because the code never hides the layer.",
        "root": {"class": "TipLayer", "size": ["100%", "100%"], "children": [
            {"class": "Node", "id": "bubble", "size": [480, 120], "anchor": [0.5, 0.5],
             "position": {"x": "50%", "y": "62%"}, "cascadeOpacity": True, "visible": False,
             "children": [
                 {"class": "NineSlice", "image": "images/common/tip_bubble.png",
                  "insets": [28, 28, 28, 28], "preferredSize": ["100%", "100%"],
                  "anchor": [0, 0]},
                 {"class": "Label", "member": "m_pMsg", "text": "", "fontSize": 26,
                  "color": [251, 246, 234], "dimensions": [440, 100], "hAlign": "center",
                  "vAlign": "center", "anchor": [0.5, 0.5],
                  "position": {"x": "50%", "y": "50%"}}]}]},
        "timelines": [
            {"name": "show", "length": 2.2, "tracks": [
                {"node": "bubble", "property": "visible",
                 "keys": [{"time": 0, "value": True}, {"time": 2.2, "value": False}]},
                {"node": "bubble", "property": "opacity",
                 "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 255},
                          {"time": 1.8, "value": 255}, {"time": 2.2, "value": 0}]},
                {"node": "bubble", "property": "scale",
                 "keys": [{"time": 0, "value": 0.8, "ease": "backOut"},
                          {"time": 0.2, "value": 1}]}]},
            {"name": "Disappear", "length": 0.2, "tracks": [
                {"node": "bubble", "property": "opacity",
                 "keys": [{"time": 0, "value": 255}, {"time": 0.2, "value": 0}]},
                {"node": "bubble", "property": "visible",
                 "keys": [{"time": 0.2, "value": False}]}]}],
    }


def write(name, document):
    with open(os.path.join(OUT, name + ".ccbi"), "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1, ensure_ascii=False)
        out.write("\n")


def main():
    for name, title, message, ok, cancel, height, size in CONFIRMS:
        comment = ("Confirmation pop-up: m_pText is the message, onOK answers yes"
                   + (", onCancel and onClose answer no." if cancel else
                      "; it cannot be declined."))
        write(name, dialog_document("QXConfirmLayer", comment, [PANEL_WIDTH, height],
                                    confirm(title, message, ok, cancel, height, size)))
    write("waiting_layer", waiting_layer())
    write("tip_layer", tip_layer())


if __name__ == "__main__":
    main()
