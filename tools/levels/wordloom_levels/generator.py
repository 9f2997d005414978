"""Builds the level, chapter and daily-puzzle tables from a word list.

Every level is built around one tray of letters: a common word of the tray's
length, whose letters the game will show. The level's targets are that word
plus other words spelled from those letters, chosen by the difficulty curve
(how many, how many rare, how many long) with one target of every length for
which the tray spells a word that may be a target; every other real word
spelled from the letters whose length some target has becomes an extra word.
The first levels are kept as configured, word for word.

Late in the game a good tray may come back for a second level with other
targets; no two levels share more than the configured share of their combined
targets. Daily puzzles use trays no level uses, and list every word of their
tray that a player may swipe.

The output is fixed by the configuration, the seed and the word list: all
choices come from one seeded random stream and every collection is walked in
sorted order.
"""

import itertools
from collections import Counter

from . import layout
from .curve import Curve, dithered, step_value
from .overlap import OverlapIndex
from .rng import Rng
from .rules import required_total

LONG_WORD = 5
RETRIES = 3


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


def split_list(text):
    return [w for w in text.split(",") if w]


class TrayPool:
    """Candidate trays of one size whose tray word passes `allowed` at a tier,
    best first: a common tray word, then many allowed words to find."""

    def __init__(self, lexicon, size, tier, allowed):
        ranked = []
        self.supply = {}
        self.long_supply = {}
        for key in lexicon.keys_of_length(size):
            roots = [w for w in lexicon.anagrams(key, tier) if allowed(w)]
            if not roots:
                continue
            words = [w for w in lexicon.spellable(key, tier) if allowed(w)]
            self.supply[key] = len(words)
            self.long_supply[key] = sum(1 for w in words if len(w) >= LONG_WORD)
            ranked.append((min(lexicon.tier(w) for w in roots), -self.supply[key], key))
        ranked.sort()
        self.keys = [key for _, _, key in ranked]
        self._dead = set()
        self._next = 0

    def retire(self, key):
        """The tray can never be used again."""
        self._dead.add(key)

    def candidates(self, usable, rejected, window, min_supply, min_long=0):
        """Up to `window` trays, best first, that are usable, not rejected and
        spell at least `min_supply` allowed words, `min_long` of them long."""
        while self._next < len(self.keys) and self.keys[self._next] in self._dead:
            self._next += 1
        found = []
        for key in self.keys[self._next:]:
            if key in self._dead or key in rejected or self.supply[key] < min_supply \
                    or self.long_supply[key] < min_long:
                continue
            if usable(key):
                found.append(key)
                if len(found) == window:
                    break
        return found


class Generator:
    def __init__(self, config, words, rules):
        """words: the WordRules deciding which words may be targets and extras."""
        self.config = config
        self.words = words
        self.lexicon = words.lexicon
        self.rules = rules
        self.rng = Rng(config["seed"])
        board = config["board"]
        self.board = (board["width"], board["height"], board["minBoxSize"])
        self.window = config["trayChoiceWindow"]
        self.curve = Curve(config["curve"])
        self.max_overlap = config["maxOverlap"]
        self.tray_uses = {}
        self.word_uses = {}
        self.overlap = OverlapIndex()
        self.daily_trays = set()
        self._pools = {}
        self._spelled = {}
        self._profile_cache = {}
        self._mix_cache = {}
        self._ready = {}

    def _pool(self, size, tier, allowed):
        key = (size, tier, allowed.__name__)
        if key not in self._pools:
            self._pools[key] = TrayPool(self.lexicon, size, tier, allowed)
        return self._pools[key]

    def fits(self, lengths):
        width, height, min_box = self.board
        return layout.box_size(lengths, width, height) >= min_box

    def _tier(self, level, key):
        return step_value(self.config["tiers"], level, key)

    # Regular levels -----------------------------------------------------------

    def levels_and_chapters(self):
        rng = self.rng.fork("levels")
        levels = [self._kept_level(n, entry)
                  for n, entry in enumerate(self.config["keptLevels"], start=1)]
        chapters = []
        for group in self.config["chapters"]:
            for _ in range(group["chapters"]):
                first = chapters[-1].last + 1 if chapters else 1
                last = first + group["levelsPerChapter"] - 1
                chapters.append(Chapter(len(chapters) + 1, first, last, *group["reward"]))
        for number in range(len(levels) + 1, chapters[-1].last + 1):
            levels.append(self._new_level(number, rng))
        return levels, chapters

    def _record(self, number, targets):
        key = tray_of(targets)
        uses = self.tray_uses.setdefault(key, [])
        uses.append(number)
        reuse = self.config["reuse"]
        self._ready[key] = (max(reuse["fromLevel"], number + reuse["gap"])
                            if len(uses) < reuse["maxUses"] else float("inf"))
        self.overlap.add(number, targets)
        for word in targets:
            self.word_uses[word] = self.word_uses.get(word, 0) + 1

    def _kept_level(self, number, entry):
        targets = split_list(entry["words"])
        if targets != target_order(targets) or not self.fits([len(w) for w in targets]):
            raise GeneratorError("kept level %d: %s are not in board order or do not fit "
                                 "the board" % (number, entry["words"]))
        self._record(number, targets)
        tray = tray_of(targets)
        return Level(number, tray, targets, self._extras(tray, targets, number), entry["bonus"])

    def _new_level(self, number, rng):
        point = self.curve.at(number)
        size = min(self.config["maxTray"], dithered(point["tray"], number, "tray"))
        wanted = dithered(point["words"], number, "words")
        quota = (dithered(point["rare"] * wanted, number, "rare"),
                 dithered(point["long"] * wanted, number, "long"))
        tier = self._tier(number, "target")
        pool = self._pool(size, tier, self.words.target_ok)
        rejected = set()
        for count, long_min in self._fallbacks(wanted, quota[1]):
            while True:
                # A tray is free, or (late enough, long enough after its last level,
                # and not used up) may come back with other targets.
                candidates = pool.candidates(lambda k: self._ready.get(k, 0) <= number, rejected,
                                             self.window, count, long_min)
                if not candidates:
                    break
                key = candidates[rng.below(len(candidates))]
                targets = self._pick_targets(key, tier, count, quota, rng)
                if targets is None:
                    rejected.add(key)
                    continue
                self._record(number, targets)
                if len(self.tray_uses[key]) >= self.config["reuse"]["maxUses"]:
                    pool.retire(key)
                bonus = self._bonus_kind(number, rng)
                return Level(number, key, targets, self._extras(key, targets, number), bonus)
        raise GeneratorError("level %d: no usable %d-letter tray with %d words"
                             % (number, size, wanted))

    def _fallbacks(self, wanted, long_wanted):
        """What a level settles for when no tray has what it wants: first fewer
        long words, then a word fewer, down to the configured number fewer."""
        for count in range(wanted, max(1, wanted - self.config["fewerWords"]) - 1, -1):
            for long_min in range(min(long_wanted, count), -1, -1):
                yield count, long_min

    def _bonus_kind(self, number, rng):
        bonus = self.config["bonus"]
        if number < bonus["fromLevel"]:
            return 0
        roll = rng.below(100)
        if roll < bonus["oneWordPercent"]:
            return 1
        if roll < bonus["oneWordPercent"] + bonus["linePercent"]:
            return 2
        return 0

    def _spellable(self, key, tier):
        if (key, tier) not in self._spelled:
            self._spelled[(key, tier)] = self.lexicon.spellable(key, tier)
        return self._spelled[(key, tier)]

    def _pick_targets(self, key, tier, count, quota, rng):
        """The tray word plus other words, `count` in all (more when the tray has
        words of more lengths), that the board can show and that no earlier level
        shares too much of; None when there are none. When the words do not fit
        the board, fewer long words are tried."""
        lexicon = self.lexicon
        words = [w for w in self._spellable(key, tier) if self.words.target_ok(w)]
        draws = {w: rng.next_u64() for w in words}
        early = tier <= self.words.common_tier

        def rank(w):
            return (lexicon.tier(w) if early else 0, self.word_uses.get(w, 0), draws[w])

        roots = [w for w in words if len(w) == len(key)]
        root = min(roots, key=lambda w: (lexicon.tier(w), self.word_uses.get(w, 0), draws[w]))
        lengths = {len(w) for w in words}
        banned = set()
        for _ in range(RETRIES):
            chosen = self._fitting_choice([w for w in words if w not in banned], root, count,
                                          quota, rank)
            if chosen is None or {len(w) for w in chosen} != lengths:
                return None
            close = self.overlap.closest(chosen, self.max_overlap)
            if close is None:
                return target_order(chosen)
            shared = [w for w in chosen if w != root and w in self.overlap.words_of(close[1])]
            if not shared:
                return None
            banned.add(max(shared, key=lambda w: (self.word_uses.get(w, 0), w)))
        return None

    def _profiles(self, size, count):
        """Every mix of word lengths (3 to `size`, `count` words) the board shows
        readably, as (lengths present, {length: words}, long words)."""
        if (size, count) not in self._profile_cache:
            found = []
            for combo in itertools.combinations_with_replacement(range(3, size + 1), count):
                if self.fits(list(combo)):
                    mix = Counter(combo)
                    found.append((frozenset(mix), mix, sum(1 for k in combo if k >= LONG_WORD)))
            self._profile_cache[(size, count)] = found
        return self._profile_cache[(size, count)]

    def _profile(self, words, size, count, long_wanted):
        """The length mix for a level: a word of every length the tray spells, as
        many words as wanted (or fewer, but never fewer than the lengths), the
        number of long words nearest to the wanted one; None when nothing fits."""
        available = Counter(len(w) for w in words)
        # Only how many words of each length there are, up to the count, matters.
        key = (size, count, long_wanted,
               tuple(min(available[k], count) for k in range(3, size + 1)))
        if key not in self._mix_cache:
            self._mix_cache[key] = self._best_mix(available, size, count, long_wanted)
        return self._mix_cache[key]

    def _best_mix(self, available, size, count, long_wanted):
        present = frozenset(available)
        for n in range(max(count, len(present)), len(present) - 1, -1):
            usable = [(mix, long) for lengths, mix, long in self._profiles(size, n)
                      if lengths == present and all(mix[k] <= available[k] for k in mix)]
            if usable:
                return min(usable, key=lambda m: (abs(m[1] - long_wanted), m[0][size],
                                                  sorted(m[0].items())))[0]
        return None

    def _fitting_choice(self, words, root, count, quota, rank):
        """The words of the chosen length mix: the root, then for each place the
        best word, preferring rare or common words as the level still lacks."""
        rare_wanted, long_wanted = quota
        profile = self._profile(words, len(root), count, long_wanted)
        if profile is None:
            return None
        common_tier = self.words.common_tier
        need = Counter(profile)
        need[len(root)] -= 1
        chosen = [root]
        rare = int(self.lexicon.tier(root) > common_tier)
        rest = [w for w in words if w != root]
        while sum(need.values()):
            best = min((w for w in rest if need[len(w)] > 0),
                       key=lambda w: ((self.lexicon.tier(w) > common_tier) != (rare < rare_wanted),
                                      rank(w)))
            chosen.append(best)
            rest.remove(best)
            need[len(best)] -= 1
            rare += self.lexicon.tier(best) > common_tier
        return chosen

    def _extras(self, key, targets, number):
        lengths = {len(w) for w in targets}
        chosen = set(targets)
        return target_order(w for w in self._spellable(key, self._tier(number, "extra"))
                            if w not in chosen and len(w) in lengths and self.words.extra_ok(w))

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
                puzzles.append(self._make_daily(number, setting, rejected[day_level], rng))
        return puzzles

    def daily_words(self, key, min_length):
        """The daily list of a tray: every word a player may swipe that is long
        enough; None when the tray spells a sensitive word the list cannot hold."""
        spelled = [w for w in self.lexicon.spellable(key, self.config["daily"]["wordTier"])
                   if len(w) >= min_length]
        if any(self.words.sensitive.blocks(w) for w in spelled):
            return None
        return sorted((w for w in spelled if self.words.daily_ok(w)), key=lambda w: (-len(w), w))

    def _make_daily(self, number, setting, rejected, rng):
        """A row of at least the setting's number of words. rejected: trays already
        found unfit for this day level."""
        daily = self.config["daily"]
        rule = self.rules.day_rule(number)
        size = setting["tray"][rng.below(len(setting["tray"]))]
        pool = self._pool(size, daily["wordTier"], self.words.daily_ok)
        needed = required_total(rule.points, daily["scoreMargin"])

        def usable(key):
            return key not in self.tray_uses and key not in self.daily_trays

        while True:
            candidates = pool.candidates(usable, rejected, self.window, setting["minWords"])
            if not candidates:
                break
            key = candidates[rng.below(len(candidates))]
            words = self.daily_words(key, rule.min_length)
            if (words is None or len(words) < setting["minWords"] or tray_of(words) != key
                    or not self._daily_fit(words, rule, needed)):
                rejected.add(key)
                continue
            self.daily_trays.add(key)
            pool.retire(key)
            return DailyPuzzle(number + 1, key, words)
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
