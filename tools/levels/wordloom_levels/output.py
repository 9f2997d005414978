"""The generated tables as table-source text, one file per table."""

import hashlib

from .tablesource import format_table

LEVEL_FILE = "level.tsv"
CHAPTER_FILE = "chapter.tsv"
DAILY_FILE = "daily_challenge_level.tsv"
FILES = (LEVEL_FILE, CHAPTER_FILE, DAILY_FILE)


def render(levels, chapters, puzzles):
    """File name -> source text."""
    return {
        LEVEL_FILE: format_table(
            ["int", "description", "int", "string", "string"],
            ["level", "tray", "bonus", "words", "extraWords"],
            ["level number", "tray letters (derived by the game)",
             "0 none, 1 one-word bonus, 2 line bonus", "target words in board order",
             "accepted extra words"],
            [[lv.number, lv.tray, lv.bonus, ",".join(lv.targets), ",".join(lv.extras)]
             for lv in levels]),
        CHAPTER_FILE: format_table(
            ["int", "int", "int", "int", "int"],
            ["chapter", "firstLevel", "endLevel", "rewardBought", "rewardNotBought"],
            ["chapter id", "first level", "last level", "reward for a buyer",
             "reward for a player who never bought"],
            [[c.number, c.first, c.last, c.reward_buyer, c.reward_other] for c in chapters]),
        DAILY_FILE: format_table(
            ["int", "description", "string"],
            ["puzzle", "tray", "words"],
            ["puzzle id; row r serves day level r mod 5 + 1", "tray letters (derived by the game)",
             "words, longest first"],
            [[p.number, p.tray, ",".join(p.words)] for p in puzzles]),
    }


def digest(text):
    return hashlib.sha256(text.encode("utf-8")).hexdigest()
