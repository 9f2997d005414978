#!/usr/bin/env python3
"""Writes the definition card of a found word (ccbs/definition_layer.ccbi) in the shared
dialog style (docs/dialog-style.md): the word, the base form it is a form of, two rows of part
of speech and sense, the "No definition offline" line for words without an entry, the button
that opens the dictionary page in the browser and the close button.

Run from the repository root: python3 tools/dialogs/make_definition_screens.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_dialogs import INK, NAVY, write  # noqa: E402
from make_screens import (button, card, close_button, document, label,  # noqa: E402
                          pop_timelines, top)

WIDTH = 480
HEIGHT = 600
TEXT_WIDTH = 410
# Each sense row: the part of speech, then up to four lines of the sense under it.
ROWS = [196, 340]
SENSE_HEIGHT = 112
ORANGE = [214, 110, 20]


def sense_row(index, y):
    return [
        label("noun", 22, ORANGE, top("50%%-%d" % (TEXT_WIDTH // 2), y), "m_pPart%d" % index,
              anchor=[0, 0.5]),
        label("", 22, INK, top("50%", y + 18), "m_pSense%d" % index, bold=False,
              anchor=[0.5, 1], dimensions=[TEXT_WIDTH, SENSE_HEIGHT], hAlign="left",
              vAlign="top"),
    ]


def definition():
    children = [
        label("word", 40, NAVY, top("50%", 108), "m_pWord"),
        label("", 22, INK, top("50%", 150), "m_pBaseForm", bold=False),
        label("No definition offline", 26, INK, top("50%", 260), "m_pNone", bold=False),
    ]
    for index, y in enumerate(ROWS):
        children += sense_row(index, y)
    children += [
        button("web", "onWeb", "button_cancel", {"x": "50%", "y": 64}, [300, 76],
               "Look up online", 28),
        close_button(),
    ]
    return document("DefinitionLayer",
                    "The definition card: m_pWord, m_pBaseForm (hidden when the word is its own "
                    "base form), m_pPart0/1 and m_pSense0/1, or m_pNone alone; onWeb opens the "
                    "dictionary page.",
                    [card("Definition", WIDTH, HEIGHT, children)], pop_timelines())


def main():
    write("definition_layer", definition())


if __name__ == "__main__":
    main()
