"""A small hand-made word list, rules and configuration for the level tool's tests."""

import copy
import os
import sys

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "levels")
sys.path.insert(0, os.path.abspath(TOOL))

from wordloom_levels.lexicon import Lexicon  # noqa: E402
from wordloom_levels.rules import DayLevelRule, Rules  # noqa: E402
from wordloom_levels.wordfilter import WordFilter  # noqa: E402

# word -> SCOWL size. Enough trays for two 3-letter levels, two 4-letter levels and
# one day of five 4-letter daily puzzles.
WORDS = {
    "act": 10, "cat": 10, "arm": 10, "ram": 20, "own": 10, "now": 10, "won": 10,
    "opt": 20, "pot": 20, "top": 10,
    "east": 10, "eats": 20, "seat": 10, "sat": 10, "set": 10, "sea": 10, "tea": 10,
    "eat": 10, "ate": 10, "teas": 20, "sate": 50,
    "post": 10, "pots": 20, "spot": 10, "stop": 10, "tops": 10,
    "mate": 20, "meat": 10, "team": 10, "tame": 20, "met": 10, "mat": 10, "tam": 60,
    "earn": 10, "near": 10, "are": 10, "ear": 10, "era": 20, "ran": 10,
    "dear": 10, "read": 10, "dare": 10, "red": 10,
    "live": 10, "evil": 10, "vile": 20, "veil": 20, "lie": 10,
    "rest": 10, "tree": 20, "tees": 35, "tee": 35, "steer": 35, "reset": 35,
    "lost": 10, "lots": 10, "slot": 20, "lot": 10,
}

CONFIG = {
    "seed": 7,
    "board": {"width": 500, "height": 400, "minBoxSize": 36},
    "trayChoiceWindow": 3,
    "bonus": {"fromLevel": 3, "oneWordPercent": 50, "linePercent": 25},
    "levelGroups": [
        {"chapters": 1, "levelsPerChapter": 2, "tray": [3], "words": [2, 2],
         "targetTier": 20, "extraTier": 50, "reward": [40, 50]},
        {"chapters": 1, "levelsPerChapter": 2, "tray": [4], "words": [3, 4],
         "targetTier": 20, "extraTier": 60, "reward": [50, 60]},
    ],
    "daily": {"days": 1, "scoreMargin": 1.5,
              "levels": [{"tray": [4], "targetTier": 35, "minWords": 3}] * 5},
}

REQUIREMENTS = {
    "minLevels": 4, "minDays": 1, "trayLetters": [3, 7], "wordLength": [3, 7],
    "teachingChapters": 1, "teachingTray": 3, "teachingWords": [2, 3],
    "commonChapters": 1, "commonTier": 20, "targetTier": 35, "extraTier": 60,
}


def lexicon(word_filter=None):
    blocked = word_filter or WordFilter([])
    return Lexicon({w: t for w, t in WORDS.items() if not blocked.blocks(w)}, 3, 7)


def rules():
    return Rules(extra_begin_level=2, unlock_level=2, scores=[1, 2, 3, 5, 8, 13],
                 day_rules=[DayLevelRule(3, 3)] * 5)


def config():
    return copy.deepcopy(CONFIG)
