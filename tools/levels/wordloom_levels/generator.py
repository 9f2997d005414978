"""Builds the level, chapter and daily-puzzle tables from a word list.

Every level is built around one tray of letters: a common word of the tray's
length, whose letters the game will show. The level's target words are common
words spelled from those letters (the tray word among them, so the tray the
game derives from the targets is exactly these letters); every other real word
spelled from them whose length some target has becomes an extra word. Trays are
never reused, neither between levels nor between daily puzzles.

The output is fixed by the configuration, the seed and the word list: all
choices come from one seeded random stream and every collection is walked in
sorted order.
"""

from . import layout
from .rng import Rng
from .rules import required_total


class GeneratorError(Exception):
    pass


class Level:
    def __init__(self, number, tray, targets, extras, bonus):
        self.number = number
        self.tray = tray
        self.targets = targets
        self.extras = extras
        self.bonus = bonus


class Chapter:
    def __init__(self, number, first, last, reward_buyer, reward_other):
        self.number = number
        self.first = first
        self.last = last
        self.reward_buyer = reward_buyer
        self.reward_other = reward_other


class DailyPuzzle:
    def __init__(self, number, tray, words):
        self.number = number
        self.tray = tray
        self.words = words


def target_order(words):
    """Board order of a level's targets: shorter words first, the longest (the
    bonus word) last."""
    return sorted(words, key=lambda w: (len(w), w))


class TrayPool:
    """Candidate trays of one size whose tray word is at most a given tier,
    easiest first: a common tray word, then many common words to find."""

    def __init__(self, lexicon, size, max_tier, not_targets):
        ranked = []
        self.supply = {}
        for key in lexicon.keys_of_length(size):
            roots = [w for w in lexicon.anagrams(key, max_tier) if not not_targets.blocks(w)]
            if not roots:
                continue
            root_tier = min(lexicon.tier(w) for w in roots)
            self.supply[key] = len([w for w in lexicon.spellable(key, max_tier)
                                    if not not_targets.blocks(w)])
            ranked.append((root_tier, -self.supply[key], key))
        ranked.sort()
        self.keys = [key for _, _, key in ranked]
        self._next = 0

    def candidates(self, used, rejected, window, min_supply):
        """Up to `window` trays, easiest first, that are neither used nor rejected
        and spell at least `min_supply` words of the pool's tier."""
        while self._next < len(self.keys) and self.keys[self._next] in used:
            self._next += 1
        found = []
        for key in self.keys[self._next:]:
            if key not in used and key not in rejected and self.supply[key] >= min_supply:
                found.append(key)
                if len(found) == window:
                    break
        return found


class Generator:
    def __init__(self, config, lexicon, rules, not_targets):
        """not_targets: real words never used as targets (they may be extra words)."""
        self.config = config
        self.lexicon = lexicon
        self.rules = rules
        self.not_targets = not_targets
        self.rng = Rng(config["seed"])
        board = config["board"]
        self.board = (board["width"], board["height"], board["minBoxSize"])
        self.window = config["trayChoiceWindow"]
        self.used = set()
        self._pools = {}

    def _pool(self, size, max_tier):
        if (size, max_tier) not in self._pools:
            self._pools[(size, max_tier)] = TrayPool(self.lexicon, size, max_tier,
                                                     self.not_targets)
        return self._pools[(size, max_tier)]

    def fits(self, lengths):
        width, height, min_box = self.board
        return layout.box_size(lengths, width, height) >= min_box

    # Regular levels -----------------------------------------------------------

    def levels_and_chapters(self):
        rng = self.rng.fork("levels")
        levels = []
        chapters = []
        bonus = self.config["bonus"]
        for group in self.config["levelGroups"]:
            rejected = set()
            group_levels = group["chapters"] * group["levelsPerChapter"]
            for position in range(group_levels):
                number = len(levels) + 1
                wanted = self._wanted_words(group, position, group_levels)
                size = self._tray_size(group, position)
                level = self._make_level(number, group, size, wanted, rejected, rng)
                level.bonus = self._bonus_kind(number, bonus, rng)
                levels.append(level)
            first = len(levels) - group_levels + 1
            for c in range(group["chapters"]):
                start = first + c * group["levelsPerChapter"]
                chapters.append(Chapter(len(chapters) + 1, start,
                                        start + group["levelsPerChapter"] - 1,
                                        group["reward"][0], group["reward"][1]))
        return levels, chapters

    @staticmethod
    def _dither(position):
        """A fraction in [0, 1) that spreads evenly over any run of positions (the
        golden-ratio sequence): neighbouring levels differ, while every stretch of
        levels gets its fair share of each choice."""
        return (position * 0.6180339887498949) % 1.0

    def _wanted_words(self, group, position, group_levels):
        """Word count for a level: rises evenly from the group's low to its high end."""
        low, high = group["words"]
        steady = low + (high - low) * position / max(1, group_levels - 1)
        return min(high, int(steady + self._dither(position)))

    def _tray_size(self, group, position):
        """The group's tray sizes in proportion to how often each is listed."""
        sizes = group["tray"]
        return sizes[int(self._dither(position) * len(sizes))]

    @staticmethod
    def _bonus_kind(number, bonus, rng):
        if number < bonus["fromLevel"]:
            return 0
        roll = rng.below(100)
        if roll < bonus["oneWordPercent"]:
            return 1
        if roll < bonus["oneWordPercent"] + bonus["linePercent"]:
            return 2
        return 0

    def _make_level(self, number, group, size, wanted, rejected, rng):
        """A level of `wanted` words, or fewer down to the group's minimum when no
        unused tray spells that many. rejected: trays whose words the board cannot
        show readably."""
        pool = self._pool(size, group["targetTier"])
        for count in range(wanted, group["words"][0] - 1, -1):
            while True:
                candidates = pool.candidates(self.used, rejected, self.window, count)
                if not candidates:
                    break
                key = candidates[rng.below(len(candidates))]
                targets = self._pick_targets(key, group["targetTier"], count, rng)
                if targets is None:
                    rejected.add(key)
                    continue
                self.used.add(key)
                extras = self._extras(key, targets, group["extraTier"])
                return Level(number, key, targets, extras, 0)
        raise GeneratorError("level %d: no unused %d-letter tray with %d common words"
                             % (number, size, group["words"][0]))

    def _target_words(self, key, tier):
        return [w for w in self.lexicon.spellable(key, tier) if not self.not_targets.blocks(w)]

    def _pick_targets(self, key, tier, count, rng):
        """The tray word plus the most common other words, `count` in all; None
        when the board cannot show them readably."""
        roots = [w for w in self.lexicon.anagrams(key, tier) if not self.not_targets.blocks(w)]
        root = min(roots, key=lambda w: (self.lexicon.tier(w), w))
        others = [w for w in self._target_words(key, tier) if w != root]
        draws = {w: rng.next_u64() for w in others}
        others.sort(key=lambda w: (self.lexicon.tier(w), draws[w]))
        targets = target_order([root] + others[:count - 1])
        return targets if self.fits([len(w) for w in targets]) else None

    def _extras(self, key, targets, extra_tier):
        lengths = {len(w) for w in targets}
        chosen = set(targets)
        return target_order(w for w in self.lexicon.spellable(key, extra_tier)
                            if w not in chosen and len(w) in lengths)

    # Daily puzzles ------------------------------------------------------------

    def _daily_fit(self, words, rule, needed):
        """A daily word list is playable: every length scores, the words are worth
        the level's points with a margin, and the fullest board stays readable."""
        if not words or not all(self.rules.has_score(len(w)) for w in words):
            return False
        if sum(self.rules.score(w) for w in words) < needed:
            return False
        return self.fits(self.rules.planned_board(words, rule.points))

    def daily_puzzles(self):
        rng = self.rng.fork("daily")
        daily = self.config["daily"]
        puzzles = []
        rejected = [set() for _ in daily["levels"]]
        for day in range(daily["days"]):
            for day_level, setting in enumerate(daily["levels"]):
                number = day * len(daily["levels"]) + day_level
                puzzles.append(self._make_daily(number, setting, daily["scoreMargin"],
                                                rejected[day_level], rng))
        return puzzles

    def _make_daily(self, number, setting, margin, rejected, rng):
        """A row of at least the setting's number of words. rejected: trays already
        found unfit for this day level."""
        rule = self.rules.day_rule(number)
        size = setting["tray"][rng.below(len(setting["tray"]))]
        pool = self._pool(size, setting["targetTier"])
        needed = required_total(rule.points, margin)
        while True:
            candidates = pool.candidates(self.used, rejected, self.window, 1)
            if not candidates:
                break
            key = candidates[rng.below(len(candidates))]
            words = [w for w in self._target_words(key, setting["targetTier"])
                     if len(w) >= rule.min_length]
            if len(words) < setting["minWords"] or not self._daily_fit(words, rule, needed):
                rejected.add(key)
                continue
            self.used.add(key)
            return DailyPuzzle(number + 1, key, sorted(words, key=lambda w: (-len(w), w)))
        raise GeneratorError("daily row %d: no unused %d-letter tray worth %d points"
                             % (number, size, needed))


def tray_of(words):
    """The tray letters the game derives from a word list: each letter as often as
    it occurs in the single word that holds it most, in ascending order."""
    most = {}
    for word in words:
        for letter in set(word):
            most[letter] = max(most.get(letter, 0), word.count(letter))
    return "".join(letter * most[letter] for letter in sorted(most))

