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
            ["level number from 1", "tray letters, for people (the game derives them)",
             "bonus kind of the last word: 1 bonusOneCash, 2 bonusLineCash, else none",
             "target words in board order, \",\"-separated",
             "accepted extra words, \",\"-separated (from extraBeginLevel on)"],
            ["a row for every level up to the last chapter's end", "", "",
             "shorter words first; the tray word (longest) last",
             "spellable from the tray, of a length some target word has"],
            [[lv.number, lv.tray, lv.bonus, ",".join(lv.targets), ",".join(lv.extras)]
             for lv in levels]),
        CHAPTER_FILE: format_table(
            ["int", "int", "int", "int", "int"],
            ["id", "firstLevel", "endLevel", "rewardBuyer", "rewardNonBuyer"],
            ["chapter id", "first level", "last level", "reward for a player who has bought",
             "reward for a player who has not"],
            ["1 to N without gaps, in level order", "ranges follow each other from level 1",
             "the last row ends the game", "", ""],
            [[c.number, c.first, c.last, c.reward_buyer, c.reward_other] for c in chapters]),
        DAILY_FILE: format_table(
            ["int", "description", "string"],
            ["id", "tray", "words"],
            ["puzzle id", "tray letters, for people (the game derives them)",
             "the puzzle's words, longest first, \",\"-separated"],
            ["unique", "rows come in runs of five: row r serves day level r mod 5 + 1",
             "at least the day level's shortest length; their scores reach its points"],
            [[p.number, p.tray, ",".join(p.words)] for p in puzzles]),
    }


def digest(text):
    return hashlib.sha256(text.encode("utf-8")).hexdigest()
