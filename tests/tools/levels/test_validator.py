import unittest

import levelsfixture
from wordloom_levels.generator import Generator
from wordloom_levels.output import CHAPTER_FILE, DAILY_FILE, LEVEL_FILE, render
from wordloom_levels.rules import DayLevelRule, Rules
from wordloom_levels.tablesource import parse_table
from wordloom_levels.validator import Validator, split_words
from wordloom_levels.wordfilter import WordFilter


def fixture_tables():
    generator = Generator(levelsfixture.config(),
                          levelsfixture.word_rules(levelsfixture.lexicon()), levelsfixture.rules())
    levels, chapters = generator.levels_and_chapters()
    texts = render(levels, chapters, generator.daily_puzzles())
    return [parse_table(texts[name]) for name in (LEVEL_FILE, CHAPTER_FILE, DAILY_FILE)]


def validate(tables, rules=None, word_filter=None, lexicon=None, words=None, **requirements):
    """words: keyword arguments of levelsfixture.word_rules (not_targets, sensitive, regional)."""
    req = dict(levelsfixture.REQUIREMENTS, **requirements)
    validator = Validator(req, levelsfixture.CONFIG["board"], rules or levelsfixture.rules(),
                          word_filter or WordFilter([]),
                          levelsfixture.word_rules(lexicon, **(words or {})))
    validator.run(*tables)
    return validator


def with_cell(tables, table, row, col, text):
    tables[table].rows[row][col] = text
    return tables


class ValidatorTest(unittest.TestCase):
    def test_generated_fixture_passes_with_and_without_the_word_list(self):
        for lexicon in (None, levelsfixture.lexicon()):
            with self.subTest(lexicon=lexicon is not None):
                validator = validate(fixture_tables(), lexicon=lexicon)
                self.assertEqual(validator.problems, [])
        text = "\n".join(validator.summary)
        self.assertIn("levels rejecting a common word by its length: 0 of 4", text)
        self.assertIn("pairs above 0.50: 0", text)
        self.assertIn("daily puzzles missing a word a player may swipe: 0 rows", text)

    def test_each_broken_rule_is_reported(self):
        # (what is broken, table index, row, column, new cell, expected text in a problem)
        cases = [
            ("extra not spellable", 0, 2, 4, "+zeta", "cannot be spelled"),
            ("extra of a missing length", 0, 0, 4, "+cats", "length no target has"),
            ("extra repeats a target", 0, 2, 4, "+{t0}", "also a target"),
            ("repeated target", 0, 3, 3, "{t0},{t0},{rest}", "repeated target"),
            ("capital letter", 0, 3, 3, "Rest,{rest}", "not lowercase"),
            ("empty piece", 0, 3, 3, "{t0},,{rest}", "not lowercase"),
            ("no target words", 0, 3, 3, "", "no target words"),
            ("targets out of board order", 0, 3, 3, "{rest},{t0}", "board order"),
            ("bonus kind", 0, 1, 2, "3", "bonus kind"),
            ("level number gap", 0, 3, 0, "7", "levels must run"),
            ("too many words for the board", 0, 3, 3,
             "ate,eat,sat,sea,set,tea,east,eats,sate,seat,teas,etas,seas,sets,teat,test",
             "readable"),
            ("teaching tray too big", 0, 0, 3, "east,seat", "teaches"),
            ("chapter gap", 1, 1, 1, "4", "expected it to start at 3"),
            ("last chapter short of the last level", 1, 1, 2, "3", "level table has"),
            ("chapter reward", 1, 0, 3, "0", "must be positive"),
            ("daily row below its points", 2, 0, 2, "tea", "cannot reach"),
            ("daily tray reused", 2, 1, 2, "{d0}", "used again"),
            ("daily repeated id", 2, 1, 0, "1", "repeated puzzle id"),
        ]
        for name, table, row, col, cell, expected in cases:
            with self.subTest(name):
                tables = fixture_tables()
                original = tables[table].rows[row][col]
                targets = split_words(tables[0].rows[row][3]) if table == 0 else []
                cell = cell.format(t0=targets[0] if targets else "",
                                   rest=",".join(targets[1:]),
                                   d0=tables[2].rows[0][2])
                if cell.startswith("+"):
                    cell = ",".join(filter(None, [original, cell[1:]]))
                tables[table].rows[row][col] = cell
                problems = validate(tables).problems
                self.assertTrue(any(expected in p for p in problems), problems)

    def test_daily_rows_must_come_in_runs_of_five_and_cover_the_days(self):
        tables = fixture_tables()
        tables[2].rows.pop()
        problems = validate(tables).problems
        self.assertTrue(any("not a multiple of 5" in p for p in problems), problems)
        self.assertTrue(any("fewer than 1" in p for p in problems), problems)

    def test_daily_words_must_score_and_meet_the_minimum_length(self):
        short_scores = Rules(2, 2, [1, 2], [DayLevelRule(3, 3)] * 5)
        problems = validate(fixture_tables(), rules=short_scores).problems
        self.assertTrue(any("no dailyChallengeScores entry" in p for p in problems), problems)
        long_minimum = Rules(2, 2, [1, 2, 3, 5], [DayLevelRule(4, 3)] * 5)
        problems = validate(fixture_tables(), rules=long_minimum).problems
        self.assertTrue(any("shorter than the day level's minimum" in p for p in problems), problems)

    def test_configuration_outside_the_levels_is_reported(self):
        rules = Rules(99, 0, [1, 2, 3, 5], [DayLevelRule(3, 0)] * 5)
        problems = validate(fixture_tables(), rules=rules).problems
        for expected in ("extraBeginLevel 99", "dailyChallengeUnlockLevel 0", "must be positive"):
            self.assertTrue(any(expected in p for p in problems), (expected, problems))

    def test_offensive_words_are_reported(self):
        tables = fixture_tables()
        word = split_words(tables[0].rows[0][3])[0]
        problems = validate(tables, word_filter=WordFilter([word])).problems
        self.assertTrue(any("offensive" in p for p in problems), problems)

    def test_words_on_the_lists_are_reported_where_they_may_not_be(self):
        tables = fixture_tables()
        target = split_words(tables[0].rows[0][3])[0]
        daily = split_words(tables[2].rows[0][2])[-1]
        asked = {w for r in tables[0].rows for w in split_words(r[3])} | \
            {w for r in tables[2].rows for w in split_words(r[2])}
        extra = min(w for r in tables[0].rows for w in split_words(r[4]) if w not in asked)
        # (word lists, expected text in a problem)
        cases = [
            ({"not_targets": [target]}, "allowed only as an extra word"),
            ({"sensitive": {"strong": [target]}}, "%r is a sensitive word" % target),
            ({"sensitive": {"strong": [daily]}}, "word %r is not a daily word" % daily),
            ({"sensitive": {"strong": [extra]}}, "not accepted as an extra"),
            ({"regional": [target]}, "regional"),
            ({"regional": [extra]}, "extra word %r is a regional word" % extra),
        ]
        for words, expected in cases:
            with self.subTest(expected):
                problems = validate(fixture_tables(), words=words).problems
                self.assertTrue(any(expected in p for p in problems), problems)
        mild = validate(fixture_tables(), words={"sensitive": {"mild": [extra]}}).problems
        self.assertEqual(mild, [])

    def test_a_level_missing_a_length_its_tray_spells_is_reported(self):
        tables = fixture_tables()
        row = tables[0].rows[3]
        longest = [w for w in split_words(row[3]) if len(w) == 4]
        row[3] = ",".join(longest)
        row[4] = ",".join(w for w in split_words(row[4]) if len(w) == 4)
        problems = validate(tables, lexicon=levelsfixture.lexicon()).problems
        self.assertTrue(any("no target of 3 letters" in p for p in problems), problems)

    def test_levels_sharing_most_targets_are_reported(self):
        tables = fixture_tables()
        tables[0].rows[3][3] = tables[0].rows[2][3]
        tables[0].rows[3][4] = tables[0].rows[2][4]
        problems = validate(tables).problems
        self.assertTrue(any("levels 3 and 4 share 100%" in p for p in problems), problems)

    def test_daily_row_missing_a_word_of_its_tray_is_reported(self):
        tables = fixture_tables()
        words = split_words(tables[2].rows[0][2])
        tables[2].rows[0][2] = ",".join(words[:-1])
        problems = validate(tables, lexicon=levelsfixture.lexicon()).problems
        self.assertTrue(any("words %s are missing" % words[-1] in p for p in problems), problems)

    def test_difficulty_that_stops_rising_or_jumps_is_reported(self):
        tables = fixture_tables()
        flat = with_cell(with_cell(fixture_tables(), 0, 2, 3, "east,seat"), 0, 3, 3, "post,spot")
        flat[0].rows[2][4] = flat[0].rows[3][4] = ""
        problems = validate(flat).problems
        self.assertTrue(any("not harder than the first in words" in p for p in problems), problems)
        problems = validate(tables, chapterStep={"words": 0.5}).problems
        self.assertTrue(any("chapter 2: average words" in p for p in problems), problems)

    def test_rare_targets_early_and_missing_common_words_need_the_word_list(self):
        tables = fixture_tables()
        row = tables[0].rows[2]
        targets = split_words(row[3])
        extras = split_words(row[4])
        common = [w for w in extras if levelsfixture.WORDS[w] <= 35]
        self.assertTrue(common, "fixture level 3 should have a common extra word")
        row[4] = ",".join(w for w in extras if w != common[0])
        problems = validate(tables, lexicon=levelsfixture.lexicon()).problems
        self.assertTrue(any("neither targets nor extras" in p for p in problems), problems)
        self.assertEqual(validate(tables).problems, [])  # without the list it cannot tell
        self.assertTrue(targets)

    def test_too_few_levels_is_reported(self):
        problems = validate(fixture_tables(), minLevels=5000).problems
        self.assertTrue(any("fewer than 5000" in p for p in problems), problems)

    def test_summary_names_counts_trays_and_days(self):
        tables = fixture_tables()
        validator = validate(tables)
        text = "\n".join(validator.describe(*tables))
        self.assertIn("levels: 4 in 2 chapters", text)
        self.assertIn("chapter 1: 3; chapter 2: 4", text)
        self.assertIn("5 rows = 1 days", text)
        self.assertIn("word commonness and length coverage: skipped", text)
        self.assertIn("sensitive words (0 listed): 0 as targets", text)
        self.assertIn("chapters 2-2 (levels 3-4): tray 4.00", text)


if __name__ == "__main__":
    unittest.main()
