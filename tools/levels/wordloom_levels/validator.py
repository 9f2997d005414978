"""Checks shipped level, chapter and daily-puzzle tables against the rules the game
and the players need, and summarises them.

Every problem is collected (not just the first) so one run shows all that is
wrong; the summary describes the content whether or not it passed.
"""

import re

from . import layout
from .curve import step_value
from .generator import LONG_WORD, target_order, tray_of
from .overlap import OverlapIndex, overlap_ratio
from .rules import c_int

_WORD = re.compile(r"[a-z]+")
MAX_LISTED = 25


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
    def __init__(self, requirements, board, rules, word_filter, words):
        """words: the WordRules of targets, daily and extra words. Its lexicon is the
        SCOWL word list when installed; without it the checks of how common the
        words are cannot run and are reported as skipped."""
        self.req = requirements
        self.board = board
        self.rules = rules
        self.word_filter = word_filter
        self.words = words
        self.lexicon = words.lexicon
        self.problems = []
        self.summary = []
        self._daily_incomplete = 0

    def problem(self, text):
        self.problems.append(text)

    # Entry point ----------------------------------------------------------------

    def run(self, level_table, chapter_table, daily_table):
        levels = self._check_levels(level_table)
        chapters = self._check_chapters(chapter_table, levels)
        self._check_difficulty(levels, chapters)
        self._check_overlap(levels)
        self._check_config(levels)
        self._check_daily(daily_table, {lv["tray"] for lv in levels.values()})
        return not self.problems

    def _target_tier(self, number):
        return step_value(self.req["tiers"], number, "target")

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
            self._check_word_class(where, word, what)
        if len(set(words)) != len(words):
            self.problem("%s: repeated %s" % (where, what))
        return ok

    def _check_word_class(self, where, word, what):
        words = self.words
        if what == "extra word":
            if not words.extra_ok(word):
                self.problem("%s: extra word %r is a regional word or a sensitive word not "
                             "accepted as an extra" % (where, word))
            return
        why = words.why_not_target(word) if what == "target" else \
            (None if words.daily_ok(word) else "not a daily word")
        if why is not None:
            self.problem("%s: %s %r is %s" % (where, what, word, why))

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
            trays.setdefault(tray, []).append(number)
            levels[number] = {"tray": tray, "targets": targets, "extras": extras}
        repeated = [numbers for numbers in trays.values() if len(numbers) > 1]
        self.summary.append("trays used by two levels or more: %d (the targets differ: see "
                            "overlap)" % len(repeated))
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
        self._check_chapter_steps(levels, chapters)
        self._check_trend(levels, chapters)
        self._check_commonness(levels)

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

    def _check_chapter_steps(self, levels, chapters):
        """Smooth at chapter boundaries: a chapter's average tray and word count
        differ from the chapter before by at most the configured step."""
        previous = None
        for chapter in chapters:
            chunk = self._chapter_levels(levels, chapter)
            if not chunk:
                continue
            means = {"tray": _mean(len(lv["tray"]) for lv in chunk),
                     "words": _mean(len(lv["targets"]) for lv in chunk)}
            if previous is not None:
                for what, limit in sorted(self.req["chapterStep"].items()):
                    if abs(means[what] - previous[what]) > limit:
                        self.problem("chapter %d: average %s %.2f jumps from %.2f"
                                     % (chapter[0], what, means[what], previous[what]))
            previous = means

    def _group_measures(self, chunk):
        targets = [w for lv in chunk for w in lv["targets"]]
        measures = {"tray": _mean(len(lv["tray"]) for lv in chunk),
                    "words": _mean(len(lv["targets"]) for lv in chunk),
                    "long": _mean(len(w) >= LONG_WORD for w in targets)}
        if self.lexicon is not None:
            tiers = [self.lexicon.tier(w) or 0 for w in targets]
            measures["rare"] = _mean(t > self.words.common_tier for t in tiers)
            measures["tier"] = _mean(tiers)
        return measures

    def _check_trend(self, levels, chapters):
        """Difficulty rises to the last level: averaged over each group of chapters,
        tray letters, words, the share of long targets and the share of rare
        targets never fall (beyond a rounding tolerance), and the last group is
        harder than the first in each."""
        size = self.req["trendChapters"]
        tolerance = self.req["trendTolerance"]
        groups = [chapters[i:i + size] for i in range(0, len(chapters), size)]
        previous = None
        first = None
        lines = []
        for group in groups:
            chunk = [lv for chapter in group for lv in self._chapter_levels(levels, chapter)]
            if not chunk:
                continue
            measures = self._group_measures(chunk)
            lines.append("  chapters %d-%d (levels %d-%d): tray %.2f, words %.2f, long %.0f%%%s"
                         % (group[0][0], group[-1][0], group[0][1], group[-1][2],
                            measures["tray"], measures["words"], 100 * measures["long"],
                            ", rare %.0f%%, mean tier %.1f" % (100 * measures["rare"],
                                                               measures["tier"])
                            if "rare" in measures else ""))
            for what in sorted(tolerance):
                if what in measures and previous is not None and \
                        measures[what] + tolerance[what] < previous[what]:
                    self.problem("chapters %d-%d: %s %.3f falls below the group before (%.3f)"
                                 % (group[0][0], group[-1][0], what, measures[what],
                                    previous[what]))
            first = first or measures
            previous = measures
        for what in sorted(tolerance):
            if first and what in first and previous[what] <= first[what]:
                self.problem("the last chapters are not harder than the first in %s" % what)
        self.summary.append("difficulty by groups of %d chapters:" % size)
        self.summary.extend(lines)

    def _check_commonness(self, levels):
        if self.lexicon is None:
            self.summary.append("word commonness and length coverage: skipped (SCOWL word "
                                "lists not installed)")
            return
        gaps = []
        for n in sorted(levels):
            lv = levels[n]
            limit = self._target_tier(n)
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
            spelled = self.lexicon.spellable(lv["tray"], limit)
            lengths = {len(t) for t in lv["targets"]}
            missing = [w for w in spelled if w not in lv["targets"] and w not in lv["extras"]
                       and len(w) in lengths and self.words.extra_ok(w)]
            if missing:
                self.problem("level %d: common words %s are neither targets nor extras"
                             % (n, ",".join(missing)))
            uncovered = sorted({len(w) for w in spelled if self.words.target_ok(w)} - lengths)
            if uncovered:
                gaps.append(n)
                self.problem("level %d: no target of %s letters, though the tray spells "
                             "common words of that length"
                             % (n, "/".join(str(x) for x in uncovered)))
        self.summary.append("levels rejecting a common word by its length: %d of %d"
                            % (len(gaps), len(levels)))
        self.summary.append("word commonness: targets within the SCOWL sizes of %s, extras "
                            "in size %d" % (", ".join("%d from level %d" % (r["target"],
                                                                            r["fromLevel"])
                                                      for r in self.req["tiers"]),
                                            self.req["extraTier"]))

    def _check_overlap(self, levels):
        """No two levels share more than `maxOverlap` of their combined targets."""
        index = OverlapIndex()
        limit = self.req["maxOverlap"]
        worst_by_level = {}
        over = []
        for n in sorted(levels):
            targets = levels[n]["targets"]
            for other, shared in sorted(index.shared_counts(targets).items()):
                ratio = overlap_ratio(shared, len(set(targets)), len(index.words_of(other)))
                worst_by_level[n] = max(worst_by_level.get(n, 0.0), ratio)
                worst_by_level[other] = max(worst_by_level.get(other, 0.0), ratio)
                if ratio > limit:
                    over.append((n, other, ratio))
            index.add(n, targets)
        for n, other, ratio in over:
            self.problem("levels %d and %d share %.0f%% of their targets" % (other, n, 100 * ratio))
        buckets = [0, 0, 0, 0]
        for ratio in worst_by_level.values():
            buckets[0 if ratio <= 0.25 else 1 if ratio <= 1 / 3 else 2 if ratio <= 0.5 else 3] += 1
        self.summary.append("overlap (shared / union of two levels' targets): largest %.2f; "
                            "pairs above %.2f: %d; levels by their largest overlap: <=1/4 %d, "
                            "<=1/3 %d, <=1/2 %d, above %d"
                            % (max(worst_by_level.values(), default=0.0), limit, len(over),
                               buckets[0], buckets[1], buckets[2], buckets[3]))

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
            self._check_daily_complete(where, index, tray, words)
        if self.lexicon is not None:
            self.summary.append("daily puzzles missing a word a player may swipe: %d rows"
                                % self._daily_incomplete)

    def _check_daily_complete(self, where, index, tray, words):
        """A daily puzzle rejects every word it does not list, so it lists every
        word of its tray (SCOWL size up to dailyTier, long enough) that is not
        excluded, and its tray spells no sensitive word it would have to reject."""
        if self.lexicon is None:
            return
        rule = self.rules.day_rule(index)
        spelled = [w for w in self.lexicon.spellable(tray, self.req["dailyTier"])
                   if len(w) >= rule.min_length]
        listed = set(words)
        missing = [w for w in spelled if self.words.daily_ok(w) and w not in listed]
        sensitive = [w for w in spelled if self.words.sensitive.blocks(w)]
        if missing or sensitive:
            self._daily_incomplete += 1
        if missing:
            self.problem("%s: words %s are missing" % (where, ",".join(missing)))
        if sensitive:
            self.problem("%s: the tray spells sensitive words %s" % (where, ",".join(sensitive)))
        rare = [w for w in words if (self.lexicon.tier(w) or 99) > self.req["dailyTier"]]
        if rare:
            self.problem("%s: words %s are not among SCOWL's size-%d words"
                         % (where, ",".join(rare), self.req["dailyTier"]))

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
        lines.append(self._sensitive_counts(levels, daily_table))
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

    def _sensitive_counts(self, levels, daily_table):
        sensitive = self.words.sensitive
        targets = sum(1 for _, t, _ in levels for w in t if sensitive.blocks(w))
        daily = sum(1 for r in daily_table.rows for w in split_words(r[2]) if sensitive.blocks(w))
        sections = {}
        for _, _, extras in levels:
            for w in extras:
                if sensitive.blocks(w):
                    sections[sensitive.section(w)] = sections.get(sensitive.section(w), 0) + 1
        regional = sum(1 for _, t, e in levels for w in t + e if self.words.regional.blocks(w))
        return ("sensitive words (%d listed): %d as targets, %d as daily words; accepted as "
                "extras: %s; regional words anywhere: %d"
                % (len(sensitive), targets, daily,
                   ", ".join("%s %d" % (k, sections[k]) for k in sorted(sections)) or "none",
                   regional))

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


def _mean(values):
    values = list(values)
    return sum(values) / len(values) if values else 0.0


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

