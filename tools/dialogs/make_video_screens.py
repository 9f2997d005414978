#!/usr/bin/env python3
"""Writes the scene files of the rewarded video's two pop-ups, in the shared dialog style
(docs/dialog-style.md): the offer (watch a video for coins, or decline) and the reward paid
once the video was watched to its end.

Both are cards over the puzzle or the shop with a picture (images/prompts/video_offer.png and
video_done.png, from tools/art/svg/prompts). The offer's Watch (onWatch) is what Enter presses;
No Thanks and the close button (onClose) are what Esc presses. The reward is the prompts'
reward card (tools/dialogs/make_prompt_screens.py): the coin that flies to the cash counter
(m_pCoin), the amount (m_pCashNum) and one Collect button (onCollect), pressed by Enter and
by Esc.

Run from the repository root: python3 tools/dialogs/make_video_screens.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_dialogs import write  # noqa: E402
from make_prompt_screens import PROMPTS, reward_card, text  # noqa: E402
from make_screens import (button, card, close_button, document, pop_timelines,  # noqa: E402
                          sprite, top)


def offer():
    children = [sprite(PROMPTS + "video_offer.png", top("50%", 142)),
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
    return reward_card(
        "RewardedVideoDoneLayer",
        "The rewarded video's reward: m_pCashNum shows it; onCollect (Enter, and Esc: the only "
        "way out) pays it and flies the coin from m_pCoin.",
        "Well Done!", "video_done", "Thanks for watching! Here is your reward.", "onCollect",
        "Collect", "collect")


def main():
    write("rewarded_video_layer", offer())
    write("rewarded_video_done_layer", reward())


if __name__ == "__main__":
    main()
