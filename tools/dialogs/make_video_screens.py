#!/usr/bin/env python3
"""Writes the scene files of the rewarded video's two pop-ups, in the shared dialog style
(docs/dialog-style.md): the offer (watch a video for coins, or decline) and the reward paid
once the video was watched to its end.

Both are cards over the puzzle or the shop: a picture (images/screens/video_offer.png and
video_done.png, from tools/art/svg/screens), a line of text and the buttons. The offer's Watch
(onWatch) is what Enter presses and No Thanks or the close button (onClose) what Esc presses;
the reward shows the coin that flies to the cash counter (m_pCoin) beside the amount
(m_pCashNum), and its one Collect button (onCollect) is pressed by Enter and by Esc.

Run from the repository root: python3 tools/dialogs/make_video_screens.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_dialogs import INK, NAVY, write  # noqa: E402
from make_screens import (HUD, SCREENS, button, card, close_button, document,  # noqa: E402
                          label, pop_timelines, sprite, top)


def text(caption, y):
    return label(caption, 24, INK, top("50%", y), bold=False, dimensions=[400, 70],
                 hAlign="center", vAlign="center")


def offer():
    children = [sprite(SCREENS + "video_offer.png", top("50%", 142)),
                text("Watch a short video and get free coins!", 262),
                button("reject", "onClose", "button_cancel", {"x": "27%", "y": 64}, [180, 76],
                       "No Thanks", caption_size=26),
                button("watch", "onWatch", "button_ok", {"x": "73%", "y": 64}, [180, 76],
                       "Watch"),
                close_button()]
    return document("RewardedVideoLayer",
                    "The rewarded-video offer: onWatch (Enter) plays the video, onClose (Esc, "
                    "No Thanks or the close button) declines.",
                    [card("Free Coins", 460, 440, children)], pop_timelines())


def reward():
    children = [sprite(SCREENS + "video_done.png", top("50%", 142)),
                text("Thanks for watching! Here is your reward.", 256),
                sprite(HUD + "coin.png", top("50%-40", 322), "m_pCoin", scale=1.3),
                label("0", 38, NAVY, top("50%-8", 322), "m_pCashNum", anchor=[0, 0.5]),
                button("collect", "onCollect", "button_ok", {"x": "50%", "y": 64}, [240, 80],
                       "Collect")]
    return document("RewardedVideoDoneLayer",
                    "The rewarded video's reward: m_pCashNum shows it; onCollect (Enter, and "
                    "Esc: the only way out) pays it and flies the coin from m_pCoin.",
                    [card("Well Done!", 460, 500, children)], pop_timelines())


def main():
    write("rewarded_video_layer", offer())
    write("rewarded_video_done_layer", reward())


if __name__ == "__main__":
    main()
