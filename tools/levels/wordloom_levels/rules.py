"""The game settings that level content must agree with.

They come from the shipped configuration and daily-challenge rule tables, so
the generator and the validator always judge words by the values the game
will use.
"""

import math

from .tablesource import read_config, read_table


def c_int(text):
    """Decimal text to int the way the game's configuration reader converts it:
    leading blanks and a sign allowed, digits up to the first other character,
    0 when there are none."""
    text = text.lstrip()
    sign = 1
    if text[:1] in ("+", "-"):
        sign = -1 if text[0] == "-" else 1
        text = text[1:]
    digits = ""
    for ch in text:
        if not ch.isdigit():
            break
        digits += ch
    return sign * int(digits) if digits else 0


def int_list(text):
    """A configuration int list: comma pieces, a trailing comma adds nothing."""
    if text == "":
        return []
    pieces = text.split(",")
    if pieces[-1] == "":
        pieces.pop()
    return [c_int(p) for p in pieces]


class DayLevelRule:
    def __init__(self, min_length, points):
        self.min_length = min_length
        self.points = points


class Rules:
    DAY_LEVELS = 5

    def __init__(self, extra_begin_level, unlock_level, scores, day_rules):
        self.extra_begin_level = extra_begin_level
        self.unlock_level = unlock_level
        self.scores = scores
        self.day_rules = day_rules

    @classmethod
    def load(cls, game_config_path, daily_rules_path):
        config = read_config(game_config_path)
        for key in ("extraBeginLevel", "dailyChallengeUnlockLevel", "dailyChallengeScores"):
            if key not in config:
                raise ValueError("%s lacks the key %s" % (game_config_path, key))
        by_id = {}
        for row in read_table(daily_rules_path).rows:
            by_id[c_int(row[0])] = DayLevelRule(c_int(row[1]), c_int(row[2]))
        missing = [n for n in range(1, cls.DAY_LEVELS + 1) if n not in by_id]
        if missing:
            raise ValueError("%s lacks rule rows %s" % (daily_rules_path, missing))
        return cls(c_int(config["extraBeginLevel"]), c_int(config["dailyChallengeUnlockLevel"]),
                   int_list(config["dailyChallengeScores"]),
                   [by_id[n] for n in range(1, cls.DAY_LEVELS + 1)])

    def has_score(self, length):
        return 2 <= length and length - 2 < len(self.scores)

    def score(self, word):
        return self.scores[len(word) - 2]

    def day_rule(self, row_number):
        """The rule of the day level that a puzzle row serves (rows come in runs of five)."""
        return self.day_rules[row_number % self.DAY_LEVELS]

    def planned_board(self, words, points):
        """Word lengths of a full daily board: the daily board reserves room for the
        words found so far plus the unfound words still needed to reach the points.
        The crowded case is a player who found the lowest-scoring words first and
        then finishes with the longest one; returned in the board's order, shorter
        words first."""
        ranked = sorted(words, key=lambda w: (self.score(w), w))
        chosen = []
        total = 0
        for word in ranked:
            if total >= points:
                break
            chosen.append(word)
            total += self.score(word)
        longest = max(words, key=lambda w: (len(w), w))
        if not chosen:
            chosen = [longest]
        elif longest not in chosen:
            chosen[-1] = longest
        return sorted(len(w) for w in chosen)


def required_total(points, margin):
    return math.ceil(points * margin)
