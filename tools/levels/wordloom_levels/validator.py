"""Checks shipped level, chapter and daily-puzzle tables against the rules the game
and the players need, and summarises them.

Every problem is collected (not just the first) so one run shows all that is
wrong; the summary describes the content whether or not it passed.
"""

import re

from . import layout
from .generator import target_order, tray_of
from .rules import c_int

_WORD = re.compile(r"[a-z]+")
MAX_LISTED = 25
TENTH_TOLERANCE = 0.02


def split_words(text):
    """A words column as the game splits it, empty pieces included (a trailing
    comma adds none); empty pieces are reported, not dropped."""
    if text == "":
        return []
    pieces = text.split(",")
    if pieces[-1] == "":
        pieces.pop()
    return pieces


class Validator:
    def __init__(self, requirements, board, rules, word_filter, not_targets, lexicon=None):
        """not_targets: words allowed only as extra words. lexicon: the SCOWL word
        list when installed; without it the checks of how common the words are
        cannot run and are reported as skipped."""
        self.req = requirements
        self.board = board
        self.rules = rules
        self.word_filter = word_filter
        self.not_targets = not_targets
        self.lexicon = lexicon
        self.problems = []
        self.summary = []

    def problem(self, text):
        self.problems.append(text)

    # Entry point ----------------------------------------------------------------

    def run(self, level_table, chapter_table, daily_table):
        levels = self._check_levels(level_table)
        chapters = self._check_chapters(chapter_table, levels)
        self._check_difficulty(levels, chapters)
        self._check_config(levels)
        self._check_daily(daily_table, {lv["tray"] for lv in levels.values()})
        return not self.problems

    # Levels -----------------------------------------------------------------------

    def _check_words(self, where, words, what):
        ok = True
        low, high = self.req["wordLength"]
        for word in words:
            if not _WORD.fullmatch(word):
                self.problem("%s: %s %r is not lowercase a-z" % (where, what, word))
                ok = False
            elif not low <= len(word) <= high:
                self.problem("%s: %s %r is not %d-%d letters" % (where, what, word, low, high))
            if self.word_filter.blocks(word):
                self.problem("%s: %s %r is on the offensive-word list" % (where, what, word))
            if what != "extra word" and self.not_targets.blocks(word):
                self.problem("%s: %s %r may only be an extra word" % (where, what, word))
        if len(set(words)) != len(words):
            self.problem("%s: repeated %s" % (where, what))
        return ok

    def _check_levels(self, table):
        levels = {}
        trays = {}
        for index, row in enumerate(table.rows):
            number = c_int(row[0])
            where = "level %d" % number
            if number != index + 1:
                self.problem("level row %d has id %d (levels must run 1, 2, 3, ...)"
                             % (index + 1, number))
            bonus = c_int(row[2])
            if bonus not in (0, 1, 2):
                self.problem("%s: bonus kind %d is not 0, 1 or 2" % (where, bonus))
            targets = split_words(row[3])
            extras = split_words(row[4])
            if not targets:
                self.problem("%s: no target words" % where)
                continue
            if not (self._check_words(where, targets, "target")
                    and self._check_words(where, extras, "extra word")):
                continue
            tray = tray_of(targets)
            self._check_level_words(where, tray, targets, extras)
            if tray in trays:
                self.problem("%s: same tray %r as level %d" % (where, tray, trays[tray]))
            trays.setdefault(tray, number)
            levels[number] = {"tray": tray, "targets": targets, "extras": extras}
        return levels

    def _check_level_words(self, where, tray, targets, extras):
        low, high = self.req["trayLetters"]
        if not low <= len(tray) <= high:
            self.problem("%s: tray %r has %d letters, not %d-%d" % (where, tray, len(tray), low, high))
        if targets != target_order(targets):
            self.problem("%s: targets not in board order (shorter first, longest last)" % where)
        lengths = {len(w) for w in targets}
        for word in extras:
            if word in targets:
                self.problem("%s: extra word %r is also a target" % (where, word))
            elif len(word) not in lengths:
                self.problem("%s: extra word %r has a length no target has" % (where, word))
            elif tray_of([word] + targets) != tray:
                self.problem("%s: extra word %r cannot be spelled from %r" % (where, word, tray))
        size = layout.box_size([len(w) for w in targets], self.board["width"], self.board["height"])
        if size < self.board["minBoxSize"]:
            self.problem("%s: boxes of %.1f points are below the readable %d"
                         % (where, size, self.board["minBoxSize"]))

    # Chapters ---------------------------------------------------------------------

    def _check_chapters(self, table, levels):
        chapters = []
        expected_first = 1
        for index, row in enumerate(table.rows):
            number, first, last = c_int(row[0]), c_int(row[1]), c_int(row[2])
            rewards = (c_int(row[3]), c_int(row[4]))
            if number != index + 1:
                self.problem("chapter row %d has id %d (chapters must run 1, 2, 3, ...)"
                             % (index + 1, number))
            if first != expected_first or last < first:
                self.problem("chapter %d covers %d-%d; expected it to start at %d"
                             % (number, first, last, expected_first))
            if min(rewards) <= 0:
                self.problem("chapter %d: rewards %s must be positive" % (number, rewards))
            chapters.append((number, first, last))
            expected_first = last + 1
        if not chapters:
            self.problem("no chapters")
            return chapters
        last_level = chapters[-1][2]
        if last_level != len(levels) or len(table.rows) == 0:
            self.problem("last chapter ends at level %d but the level table has %d levels"
                         % (last_level, len(levels)))
        if last_level < self.req["minLevels"]:
            self.problem("only %d levels, fewer than %d" % (last_level, self.req["minLevels"]))
        return chapters

    # Difficulty and word choice ---------------------------------------------------

    def _chapter_levels(self, levels, chapter):
        return [levels[n] for n in range(chapter[1], chapter[2] + 1) if n in levels]

    def _check_difficulty(self, levels, chapters):
        teach_low, teach_high = self.req["teachingWords"]
        for chapter in chapters[:self.req["teachingChapters"]]:
            for n, lv in zip(range(chapter[1], chapter[2] + 1), self._chapter_levels(levels, chapter)):
                if len(lv["tray"]) != self.req["teachingTray"] or \
                        not teach_low <= len(lv["targets"]) <= teach_high:
                    self.problem("level %d teaches: expected a %d-letter tray and %d-%d words"
                                 % (n, self.req["teachingTray"], teach_low, teach_high))
        self._check_trays_rise(levels, chapters)
        self._check_tenths_rise(levels, "words", lambda lv: len(lv["targets"]))
        self._check_tenths_rise(levels, "tray letters", lambda lv: len(lv["tray"]))
        self._check_commonness(levels, chapters)

    def _check_trays_rise(self, levels, chapters):
        """The largest tray of a chapter never falls, and no tray is more than one
        letter smaller than the smallest tray of an earlier chapter: an easier
        level may come as a breather, but the game never goes back a stage."""
        largest = 0
        floor = 0
        for chapter in chapters:
            sizes = [len(lv["tray"]) for lv in self._chapter_levels(levels, chapter)]
            if not sizes:
                continue
            if max(sizes) < largest:
                self.problem("chapter %d: largest tray %d letters, after %d before"
                             % (chapter[0], max(sizes), largest))
            if min(sizes) < floor - 1:
                self.problem("chapter %d: a %d-letter tray after chapters of %d letters and more"
                             % (chapter[0], min(sizes), floor))
            largest = max(largest, max(sizes))
            floor = max(floor, min(sizes))

    def _check_tenths_rise(self, levels, what, measure):
        """A measure of difficulty, averaged over each tenth of the game, never
        falls (by more than the rounding of a mix of sizes spread over a tenth)."""
        numbers = sorted(levels)
        if len(numbers) < 10:
            return
        tenth = len(numbers) // 10
        previous = 0.0
        for part in range(10):
            chunk = numbers[part * tenth:(part + 1) * tenth]
            average = sum(measure(levels[n]) for n in chunk) / len(chunk)
            if average + TENTH_TOLERANCE < previous:
                self.problem("levels %d-%d average %.2f %s, fewer than the tenth before (%.2f)"
                             % (chunk[0], chunk[-1], average, what, previous))
            previous = average

    def _check_commonness(self, levels, chapters):
        if self.lexicon is None:
            self.summary.append("word commonness: skipped (SCOWL word lists not installed)")
            return
        common_end = chapters[min(self.req["commonChapters"], len(chapters)) - 1][2] if chapters else 0
        for n in sorted(levels):
            lv = levels[n]
            limit = self.req["commonTier"] if n <= common_end else self.req["targetTier"]
            for word in lv["targets"]:
                tier = self.lexicon.tier(word)
                if tier is None or tier > limit:
                    self.problem("level %d: target %r is not among SCOWL's size-%d words"
                                 % (n, word, limit))
            for word in lv["extras"]:
                tier = self.lexicon.tier(word)
                if tier is None or tier > self.req["extraTier"]:
                    self.problem("level %d: extra word %r is not among SCOWL's size-%d words"
                                 % (n, word, self.req["extraTier"]))
            missing = [w for w in self.lexicon.spellable(lv["tray"], self.req["targetTier"])
                       if w not in lv["targets"] and w not in lv["extras"]
                       and len(w) in {len(t) for t in lv["targets"]}]
            if missing:
                self.problem("level %d: common words %s are neither targets nor extras"
                             % (n, ",".join(missing)))
        self.summary.append("word commonness: targets of levels 1-%d in SCOWL size %d, later "
                            "targets in size %d, extras in size %d"
                            % (common_end, self.req["commonTier"], self.req["targetTier"],
                               self.req["extraTier"]))

    # Configuration ------------------------------------------------------------------

    def _check_config(self, levels):
        last = len(levels)
        if not 1 <= self.rules.extra_begin_level <= last:
            self.problem("extraBeginLevel %d is outside levels 1-%d" % (self.rules.extra_begin_level, last))
        if not 1 <= self.rules.unlock_level <= last:
            self.problem("dailyChallengeUnlockLevel %d is outside levels 1-%d"
                         % (self.rules.unlock_level, last))
        for n, rule in enumerate(self.rules.day_rules, start=1):
            if rule.points <= 0:
                self.problem("day level %d: points to clear must be positive" % n)
            if rule.min_length < 2:
                self.problem("day level %d: minimum word length %d is below 2" % (n, rule.min_length))

    # Daily puzzles ------------------------------------------------------------------

    def _check_daily(self, table, level_trays):
        rows = table.rows
        if len(rows) % self.rules.DAY_LEVELS:
            self.problem("%d daily rows: not a multiple of %d, so day levels drift"
                         % (len(rows), self.rules.DAY_LEVELS))
        days = len(rows) // self.rules.DAY_LEVELS
        if days < self.req["minDays"]:
            self.problem("daily puzzles cover %d days, fewer than %d" % (days, self.req["minDays"]))
        ids = set()
        trays = {}
        for index, row in enumerate(rows):
            puzzle = c_int(row[0])
            where = "daily row %d (id %d)" % (index, puzzle)
            if puzzle in ids:
                self.problem("%s: repeated puzzle id" % where)
            ids.add(puzzle)
            words = split_words(row[2])
            if not words:
                self.problem("%s: no words" % where)
                continue
            if not self._check_words(where, words, "word"):
                continue
            tray = tray_of(words)
            if tray in trays or tray in level_trays:
                self.problem("%s: tray %r is used again" % (where, tray))
            trays.setdefault(tray, index)
            self._check_daily_words(where, index, tray, words)

    def _check_daily_words(self, where, index, tray, words):
        rule = self.rules.day_rule(index)
        longest = max(len(w) for w in words)
        if len(tray) > self.req["trayLetters"][1]:
            self.problem("%s: tray %r has more than %d letters" % (where, tray, self.req["trayLetters"][1]))
        if not 3 <= longest <= 7:
            self.problem("%s: longest word has %d letters, not 3-7" % (where, longest))
        if rule.min_length > longest:
            self.problem("%s: minimum length %d exceeds the longest word" % (where, rule.min_length))
        short = [w for w in words if len(w) < rule.min_length]
        if short:
            self.problem("%s: %s shorter than the day level's minimum %d"
                         % (where, ",".join(short), rule.min_length))
        unscored = sorted({len(w) for w in words if not self.rules.has_score(len(w))})
        if unscored:
            self.problem("%s: lengths %s have no dailyChallengeScores entry" % (where, unscored))
            return
        total = sum(self.rules.score(w) for w in words)
        if total < rule.points:
            self.problem("%s: words worth %d points cannot reach the %d needed"
                         % (where, total, rule.points))
        planned = self.rules.planned_board(words, rule.points)
        size = layout.box_size(planned, self.board["width"], self.board["height"])
        if size < self.board["minBoxSize"]:
            self.problem("%s: a full board has boxes of %.1f points, below the readable %d"
                         % (where, size, self.board["minBoxSize"]))

    # Summary --------------------------------------------------------------------------

    def describe(self, level_table, chapter_table, daily_table):
        lines = []
        levels = [(c_int(r[0]), split_words(r[3]), split_words(r[4])) for r in level_table.rows]
        counts = [len(t) for _, t, _ in levels]
        lines.append("levels: %d in %d chapters" % (len(levels), len(chapter_table.rows)))
        if counts:
            histogram = {}
            for c in counts:
                histogram[c] = histogram.get(c, 0) + 1
            lines.append("words per level: min %d, mean %.2f, max %d (%s)"
                         % (min(counts), sum(counts) / len(counts), max(counts),
                            ", ".join("%d words: %d" % (k, histogram[k]) for k in sorted(histogram))))
            extras = [len(e) for _, _, e in levels]
            lines.append("extra words per level: min %d, mean %.1f, max %d"
                         % (min(extras), sum(extras) / len(extras), max(extras)))
        lines.append("tray letters per chapter: " + self._tray_runs(levels, chapter_table))
        rows = daily_table.rows
        days = len(rows) // self.rules.DAY_LEVELS
        lines.append("daily puzzles: %d rows = %d days (%.1f years) of %d day levels"
                     % (len(rows), days, days / 365.0, self.rules.DAY_LEVELS))
        for n in range(self.rules.DAY_LEVELS):
            served = [split_words(r[2]) for i, r in enumerate(rows) if i % self.rules.DAY_LEVELS == n]
            if not served or not all(served):
                continue
            rule = self.rules.day_rules[n]
            sizes = [len(tray_of(w)) for w in served]
            totals = [sum(self.rules.score(x) for x in w if self.rules.has_score(len(x))) for w in served]
            lines.append("  day level %d: min length %d, %d points; trays %d-%d letters, %d-%d words, "
                         "worth %d-%d points" % (n + 1, rule.min_length, rule.points, min(sizes),
                                                 max(sizes), min(len(w) for w in served),
                                                 max(len(w) for w in served), min(totals), max(totals)))
        return lines + self.summary

    @staticmethod
    def _tray_runs(levels, chapter_table):
        """Chapters with the same tray sizes, as runs: "1: 3; 2-3: 4; 4-6: 5; ..."."""
        tray_by_level = {n: len(tray_of(t)) for n, t, _ in levels if t and all(t)}
        runs = []
        for row in chapter_table.rows:
            number, first, last = c_int(row[0]), c_int(row[1]), c_int(row[2])
            sizes = [tray_by_level[n] for n in range(first, last + 1) if n in tray_by_level]
            span = "%d" % min(sizes) if sizes and min(sizes) == max(sizes) else \
                ("%d-%d" % (min(sizes), max(sizes)) if sizes else "none")
            if runs and runs[-1][2] == span:
                runs[-1][1] = number
            else:
                runs.append([number, number, span])
        return "; ".join(("chapter %d" % a if a == b else "chapters %d-%d" % (a, b)) + ": " + s
                         for a, b, s in runs)


def report(validator, lines):
    out = list(lines)
    if validator.problems:
        out.append("%d problems:" % len(validator.problems))
        out.extend("  " + p for p in validator.problems[:MAX_LISTED])
        if len(validator.problems) > MAX_LISTED:
            out.append("  ... and %d more" % (len(validator.problems) - MAX_LISTED))
    else:
        out.append("all checks passed")
    return out

