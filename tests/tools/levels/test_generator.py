import unittest

import levelsfixture
from wordloom_levels.generator import Generator, GeneratorError, tray_of
from wordloom_levels.output import CHAPTER_FILE, DAILY_FILE, LEVEL_FILE, render
from wordloom_levels.wordfilter import WordFilter


def generate(config, not_targets=None):
    generator = Generator(config, levelsfixture.lexicon(), levelsfixture.rules(),
                          not_targets or WordFilter([]))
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

    def test_levels_follow_the_groups(self):
        self.assertEqual([lv.number for lv in self.levels], [1, 2, 3, 4])
        self.assertEqual([len(lv.tray) for lv in self.levels], [3, 3, 4, 4])
        self.assertEqual([len(lv.targets) for lv in self.levels[:2]], [2, 2])
        self.assertEqual([(c.first, c.last) for c in self.chapters], [(1, 2), (3, 4)])
        self.assertEqual([(c.reward_buyer, c.reward_other) for c in self.chapters],
                         [(40, 50), (50, 60)])
        self.assertEqual([lv.bonus for lv in self.levels[:2]], [0, 0])

    def test_targets_spell_the_tray_and_extras_are_the_other_words(self):
        lexicon = levelsfixture.lexicon()
        for lv in self.levels:
            with self.subTest(level=lv.number):
                self.assertEqual(tray_of(lv.targets), lv.tray)
                self.assertEqual(lv.targets, sorted(lv.targets, key=lambda w: (len(w), w)))
                lengths = {len(w) for w in lv.targets}
                everything = {w for w in lexicon.spellable(lv.tray, 60) if len(w) in lengths}
                self.assertEqual(set(lv.targets) | set(lv.extras), everything)
                self.assertFalse(set(lv.targets) & set(lv.extras))
                self.assertTrue(all(lexicon.tier(w) <= 20 for w in lv.targets))

    def test_daily_rows_reach_their_points_and_trays_are_never_reused(self):
        rules = levelsfixture.rules()
        self.assertEqual(len(self.daily), 5)
        for row in self.daily:
            self.assertGreaterEqual(sum(rules.score(w) for w in row.words), 5)  # 3 x margin 1.5
        trays = [lv.tray for lv in self.levels] + [p.tray for p in self.daily]
        self.assertEqual(len(trays), len(set(trays)))

    def test_words_kept_from_targets_become_extra_words(self):
        levels, _, daily = generate(levelsfixture.config(), WordFilter(["eat", "tea"]))
        for lv in levels:
            self.assertFalse({"eat", "tea"} & set(lv.targets), lv.targets)
        self.assertTrue(any("eat" in lv.extras for lv in levels))
        self.assertFalse(any({"eat", "tea"} & set(p.words) for p in daily))

    def test_too_few_trays_is_reported(self):
        config = levelsfixture.config()
        config["levelGroups"][0]["levelsPerChapter"] = 9
        with self.assertRaises(GeneratorError):
            generate(config)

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
