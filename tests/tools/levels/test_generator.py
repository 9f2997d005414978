import unittest

import levelsfixture
from wordloom_levels.generator import Generator, GeneratorError, tray_of
from wordloom_levels.output import CHAPTER_FILE, DAILY_FILE, LEVEL_FILE, render
from wordloom_levels.overlap import overlap_ratio


def generate(config, **word_rules):
    lexicon = levelsfixture.lexicon()
    generator = Generator(config, levelsfixture.word_rules(lexicon, **word_rules),
                          levelsfixture.rules())
    levels, chapters = generator.levels_and_chapters()
    return levels, chapters, generator.daily_puzzles()


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.levels, self.chapters, self.daily = generate(levelsfixture.config())

    def test_same_seed_gives_the_same_bytes(self):
        first = render(self.levels, self.chapters, self.daily)
        second = render(*generate(levelsfixture.config()))
        self.assertEqual(first, second)

    def test_another_seed_gives_other_levels(self):
        config = levelsfixture.config()
        outputs = set()
        for seed in range(6):
            config["seed"] = seed
            outputs.add(render(*generate(config))[LEVEL_FILE])
        self.assertGreater(len(outputs), 1)

    def test_levels_follow_the_curve_and_chapters(self):
        self.assertEqual([lv.number for lv in self.levels], [1, 2, 3, 4])
        self.assertEqual([len(lv.tray) for lv in self.levels], [3, 3, 4, 4])
        self.assertEqual([len(lv.targets) for lv in self.levels[:2]], [2, 2])
        self.assertEqual([(c.first, c.last) for c in self.chapters], [(1, 2), (3, 4)])
        self.assertEqual([(c.reward_buyer, c.reward_other) for c in self.chapters],
                         [(40, 50), (50, 60)])
        self.assertEqual([lv.bonus for lv in self.levels[:2]], [0, 0])

    def test_targets_spell_the_tray_cover_every_length_and_extras_are_the_rest(self):
        lexicon = levelsfixture.lexicon()
        for lv in self.levels:
            with self.subTest(level=lv.number):
                self.assertEqual(tray_of(lv.targets), lv.tray)
                self.assertEqual(lv.targets, sorted(lv.targets, key=lambda w: (len(w), w)))
                common = lexicon.spellable(lv.tray, 20)
                self.assertEqual({len(w) for w in lv.targets}, {len(w) for w in common})
                lengths = {len(w) for w in lv.targets}
                everything = {w for w in lexicon.spellable(lv.tray, 60) if len(w) in lengths}
                self.assertEqual(set(lv.targets) | set(lv.extras), everything)
                self.assertFalse(set(lv.targets) & set(lv.extras))
                self.assertTrue(all(lexicon.tier(w) <= 20 for w in lv.targets))

    def test_no_two_levels_share_more_than_half_their_targets(self):
        for a in self.levels:
            for b in self.levels:
                if a.number < b.number:
                    shared = len(set(a.targets) & set(b.targets))
                    self.assertLessEqual(overlap_ratio(shared, len(a.targets), len(b.targets)),
                                         0.5, (a.targets, b.targets))

    def test_kept_levels_come_out_word_for_word(self):
        config = levelsfixture.config()
        config["keptLevels"] = [{"words": "arm,ram", "bonus": 2}]
        levels, _, daily = generate(config)
        self.assertEqual((levels[0].targets, levels[0].tray, levels[0].bonus),
                         (["arm", "ram"], "amr", 2))
        self.assertNotIn("amr", [lv.tray for lv in levels[1:]] + [p.tray for p in daily])

    def test_kept_level_out_of_board_order_or_too_big_for_the_board_is_refused(self):
        for words in ["ram,arm,team", ",".join(["meat"] * 40)]:
            with self.subTest(words=words[:20]):
                config = levelsfixture.config()
                config["keptLevels"] = [{"words": words, "bonus": 0}]
                with self.assertRaises(GeneratorError):
                    generate(config)

    def test_daily_rows_list_every_word_of_their_tray_and_reach_their_points(self):
        lexicon = levelsfixture.lexicon()
        rules = levelsfixture.rules()
        self.assertEqual(len(self.daily), 5)
        for row in self.daily:
            self.assertGreaterEqual(sum(rules.score(w) for w in row.words), 5)  # 3 x margin 1.5
            self.assertEqual(sorted(row.words), lexicon.spellable(row.tray, 35))
        trays = [lv.tray for lv in self.levels] + [p.tray for p in self.daily]
        self.assertEqual(len(trays), len(set(trays)))

    def assert_only_extras(self, levels, words):
        """No level asks for `words`; each is an extra word wherever its tray spells
        it at a target's length, and that happens at least once."""
        lexicon = levelsfixture.lexicon()
        spelled = 0
        for lv in levels:
            self.assertFalse(words & set(lv.targets), lv.targets)
            lengths = {len(w) for w in lv.targets}
            for word in words & set(lexicon.spellable(lv.tray, 60)):
                spelled += len(word) in lengths
                self.assertEqual(word in lv.extras, len(word) in lengths, (word, lv.tray))
        self.assertGreater(spelled, 0)

    def test_words_kept_from_targets_become_extra_words(self):
        levels, _, daily = generate(levelsfixture.config(), not_targets=["eat", "tea"])
        self.assert_only_extras(levels, {"eat", "tea"})
        self.assertFalse(any({"eat", "tea"} & set(p.words) for p in daily))

    def test_sensitive_words_are_never_asked_for_and_only_mild_ones_are_extras(self):
        sensitive = {"mild": ["eat", "era"], "strong": ["tea", "ran"]}
        levels, _, daily = generate(levelsfixture.config(), sensitive=sensitive)
        words = {"eat", "era", "tea", "ran"}
        self.assert_only_extras(levels, {"eat", "era"})
        for lv in levels:
            self.assertFalse({"tea", "ran"} & set(lv.targets + lv.extras), lv.targets)
        for row in daily:  # a daily tray never spells a word its list would have to reject
            self.assertFalse(words & set(levelsfixture.lexicon().spellable(row.tray, 35)))

    def test_regional_words_are_used_nowhere(self):
        levels, _, daily = generate(levelsfixture.config(), regional=["eat", "ate"])
        for lv in levels:
            self.assertFalse({"eat", "ate"} & set(lv.targets + lv.extras))
        for row in daily:
            self.assertFalse({"eat", "ate"} & set(row.words))

    def test_a_tray_comes_back_only_when_reuse_allows_it(self):
        config = levelsfixture.config()
        config["chapters"][1]["levelsPerChapter"] = 9
        with self.assertRaises(GeneratorError):
            generate(config)
        config["reuse"] = {"fromLevel": 3, "gap": 1, "maxUses": 3}
        config["daily"]["days"] = 0
        levels, _, _ = generate(config)
        trays = [lv.tray for lv in levels]
        self.assertLess(len(set(trays)), len(trays))

    def test_board_too_small_for_the_words_rejects_the_tray(self):
        config = levelsfixture.config()
        config["board"]["minBoxSize"] = 1000
        with self.assertRaises(GeneratorError):
            generate(config)

    def test_rendered_sources_have_the_header_and_one_row_per_item(self):
        texts = render(self.levels, self.chapters, self.daily)
        level_lines = texts[LEVEL_FILE].splitlines()
        self.assertEqual(level_lines[0], "int\tdescription\tint\tstring\tstring")
        self.assertTrue(level_lines[4].startswith("#"))
        self.assertEqual(len(level_lines), 5 + 4)
        self.assertEqual(len(texts[CHAPTER_FILE].splitlines()), 5 + 2)
        self.assertEqual(len(texts[DAILY_FILE].splitlines()), 5 + 5)
        self.assertTrue(all(text.endswith("\n") and "\r" not in text for text in texts.values()))


if __name__ == "__main__":
    unittest.main()
