"""A small hand-made word list, rules and configuration for the level tool's tests."""

import copy
import os
import sys

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "levels")
sys.path.insert(0, os.path.abspath(TOOL))

from wordloom_levels.lexicon import Lexicon  # noqa: E402
from wordloom_levels.rules import DayLevelRule, Rules  # noqa: E402
from wordloom_levels.wordfilter import WordFilter  # noqa: E402
from wordloom_levels.wordrules import SensitiveWords, WordRules  # noqa: E402

# word -> SCOWL size. Enough trays for two 3-letter levels, two 4-letter levels and
# one day of five 4-letter daily puzzles, with a few to spare.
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
    "tape": 10, "peat": 20, "pate": 35, "ape": 10, "pea": 20, "pet": 10, "pat": 10, "tap": 10,
    "apt": 20, "part": 10, "trap": 10, "art": 10, "rat": 10, "tar": 20,
    "note": 10, "tone": 10, "one": 10, "ten": 10, "net": 10, "toe": 20, "ton": 20,
}

CONFIG = {
    "seed": 7,
    "board": {"width": 500, "height": 400, "minBoxSize": 36},
    "trayChoiceWindow": 3,
    "maxTray": 7,
    "fewerWords": 1,
    "maxOverlap": 0.5,
    "reuse": {"fromLevel": 99, "gap": 1, "maxUses": 1},
    "bonus": {"fromLevel": 3, "oneWordPercent": 50, "linePercent": 25},
    "wordRules": {"commonTier": 20, "sensitiveExtraSections": ["mild"]},
    "tiers": [{"fromLevel": 1, "target": 20, "extra": 50},
              {"fromLevel": 3, "target": 20, "extra": 60}],
    "curve": [{"level": 1, "tray": 3, "words": 2, "rare": 0, "long": 0},
              {"level": 2, "tray": 3, "words": 2, "rare": 0, "long": 0},
              {"level": 3, "tray": 4, "words": 3, "rare": 0, "long": 0},
              {"level": 4, "tray": 4, "words": 4, "rare": 0, "long": 0}],
    "chapters": [{"chapters": 1, "levelsPerChapter": 2, "reward": [40, 50]},
                 {"chapters": 1, "levelsPerChapter": 2, "reward": [50, 60]}],
    "keptLevels": [],
    "daily": {"days": 1, "scoreMargin": 1.5, "wordTier": 35,
              "levels": [{"tray": [4], "minWords": 3}] * 5},
}

REQUIREMENTS = {
    "minLevels": 4, "minDays": 1, "trayLetters": [3, 7], "wordLength": [3, 7],
    "teachingChapters": 1, "teachingTray": 3, "teachingWords": [2, 3],
    "extraTier": 60, "maxOverlap": 0.5,
    "trendChapters": 1, "trendTolerance": {"tray": 0.03, "words": 0.05},
    "chapterStep": {"tray": 1.0, "words": 2.0},
    "tiers": CONFIG["tiers"], "dailyTier": 35,
}


def lexicon(word_filter=None):
    blocked = word_filter or WordFilter([])
    return Lexicon({w: t for w, t in WORDS.items() if not blocked.blocks(w)}, 3, 7)


def rules():
    return Rules(extra_begin_level=2, unlock_level=2, scores=[1, 2, 3, 5, 8, 13],
                 day_rules=[DayLevelRule(3, 3)] * 5)


def word_rules(lexicon_=None, not_targets=(), sensitive=None, regional=()):
    """Word rules over the fixture list; sensitive: {section: words}, where the
    section "mild" may still give extra words."""
    return WordRules(lexicon_, WordFilter(not_targets),
                     SensitiveWords(sensitive or {}, ["mild"] if sensitive else []),
                     WordFilter(regional), 20)


def config():
    return copy.deepcopy(CONFIG)
