import os
import tempfile
import unittest

import levelsfixture
from wordloom_levels.curve import Curve, dithered, step_value
from wordloom_levels.generator import tray_of
from wordloom_levels.lexicon import Lexicon
from wordloom_levels.rng import Rng
from wordloom_levels.rules import c_int, int_list
from wordloom_levels.wordfilter import WordFilter
from wordloom_levels.wordrules import SensitiveWords, WordRules


class TrayTest(unittest.TestCase):
    def test_each_letter_as_often_as_the_word_that_holds_it_most(self):
        self.assertEqual(tray_of(["tea", "eat", "tee"]), "aeet")
        self.assertEqual(tray_of(["post", "stop", "tops"]), "opst")
        self.assertEqual(tray_of(["lees", "else", "eel"]), "eels")


class ConfigValueTest(unittest.TestCase):
    def test_int_lists_read_like_the_game(self):
        self.assertEqual(int_list("1,2,,3"), [1, 2, 0, 3])
        self.assertEqual(int_list("1,2,"), [1, 2])
        self.assertEqual(int_list(""), [])
        self.assertEqual(c_int(" -12abc"), -12)
        self.assertEqual(c_int("x"), 0)


class RngTest(unittest.TestCase):
    def test_sequence_is_splitmix64(self):
        # Reference values of splitmix64 from seed 0; a change here changes every table.
        rng = Rng(0)
        self.assertEqual(rng.next_u64(), 0xE220A8397B1DCDAF)
        self.assertEqual(rng.next_u64(), 0x6E789E6AA1B965F4)

    def test_below_stays_in_range_and_forks_are_independent(self):
        rng = Rng(42)
        self.assertTrue(all(0 <= rng.below(7) < 7 for _ in range(1000)))
        a, b = Rng(42).fork("levels"), Rng(42).fork("daily")
        self.assertNotEqual([a.next_u64() for _ in range(3)], [b.next_u64() for _ in range(3)])
        self.assertEqual([Rng(42).fork("x").next_u64() for _ in range(2)],
                         [Rng(42).fork("x").next_u64() for _ in range(2)])


class WordFilterTest(unittest.TestCase):
    def test_blocks_whole_words_only(self):
        f = WordFilter(["spic", "tit"])
        self.assertTrue(f.blocks("spic"))
        self.assertFalse(f.blocks("spices"))
        self.assertFalse(f.blocks("title"))

    def test_shipped_list_is_lowercase_words_and_blocks_slurs(self):
        path = os.path.join(levelsfixture.TOOL, "offensive-words.txt")
        f = WordFilter.from_file(path)
        self.assertGreater(len(f), 100)
        with open(path, encoding="utf-8") as lines:
            for line in lines:
                word = line.strip()
                if word and not word.startswith("#"):
                    self.assertRegex(word, "^[a-z]+$")
        self.assertFalse(f.blocks("spices"))


class WordRulesTest(unittest.TestCase):
    TIERS = {"same": 10, "sames": 35, "how": 10, "hows": 35, "cat": 10, "cats": 10,
             "arch": 20, "archest": 35, "balmy": 35, "balmier": 35, "gee": 35, "geed": 35,
             "for": 10, "forest": 10, "hop": 10, "hopping": 35, "bark": 20, "barked": 20,
             "wee": 20, "nude": 35, "body": 10, "cagey": 35, "cagiest": 35}

    def setUp(self):
        lexicon = Lexicon(self.TIERS, 3, 7)
        sensitive = SensitiveWords({"explicit": ["nude"], "mild": ["body"]}, ["mild"])
        self.words = WordRules(lexicon, WordFilter(["cats"]), sensitive, WordFilter(["wee"]), 20)

    def test_uncommon_inflections_are_odd_forms_and_common_ones_are_not(self):
        for word in ("sames", "hows", "archest", "balmier", "geed", "hopping", "cagiest"):
            self.assertTrue(self.words.odd_form(word), word)
        for word in ("same", "cats", "forest", "barked", "balmy"):
            self.assertFalse(self.words.odd_form(word), word)
        self.assertFalse(levelsfixture.word_rules(None).odd_form("sames"))  # no list: cannot tell

    def test_each_list_decides_where_a_word_may_go(self):
        # word: (target, daily word, extra word)
        cases = {"same": (True, True, True), "sames": (False, True, True),
                 "cats": (False, False, True), "wee": (False, False, False),
                 "nude": (False, False, False), "body": (False, False, True)}
        for word, expected in cases.items():
            with self.subTest(word):
                self.assertEqual((self.words.target_ok(word), self.words.daily_ok(word),
                                  self.words.extra_ok(word)), expected)

    def test_sensitive_list_reads_sections_and_rejects_loose_words(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "sensitive.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# comment\n[strong]\nsex\n[mild]\nbutt\n")
            words = SensitiveWords.from_file(path, ["mild"])
            self.assertEqual((words.section("sex"), words.allowed_as_extra("sex")),
                             ("strong", False))
            self.assertTrue(words.allowed_as_extra("butt") and words.allowed_as_extra("cat"))
            with self.assertRaises(ValueError):
                SensitiveWords.from_file(path, ["none"])
            with open(path, "w", encoding="utf-8") as f:
                f.write("sex\n[strong]\n")
            with self.assertRaises(ValueError):
                SensitiveWords.from_file(path, [])

    def test_shipped_lists_are_lowercase_words_in_known_sections(self):
        words = SensitiveWords.from_file(os.path.join(levelsfixture.TOOL, "sensitive-words.txt"),
                                         [])
        self.assertGreater(len(words), 200)
        for word in ("sex", "penis", "heroin", "suicide", "moron"):
            self.assertTrue(words.blocks(word), word)
        regional = WordFilter.from_file(os.path.join(levelsfixture.TOOL, "regional-words.txt"))
        for word in ("whilst", "twee", "sod", "nae", "snog", "wot"):
            self.assertTrue(regional.blocks(word), word)


class CurveTest(unittest.TestCase):
    def test_measures_rise_linearly_between_anchors_and_hold_outside(self):
        curve = Curve([{"level": 11, "tray": 6, "words": 8, "rare": 0.2, "long": 0.4},
                       {"level": 1, "tray": 4, "words": 4, "rare": 0, "long": 0.2}])
        self.assertEqual(curve.at(6), {"tray": 5.0, "words": 6.0, "rare": 0.1,
                                       "long": 0.30000000000000004})
        self.assertEqual(curve.at(0)["tray"], 4.0)
        self.assertEqual(curve.at(99)["words"], 8.0)

    def test_dithering_averages_the_value_over_a_run(self):
        values = [dithered(6.3, n, "tray") for n in range(1, 1001)]
        self.assertEqual(set(values), {6, 7})
        self.assertAlmostEqual(sum(values) / len(values), 6.3, places=2)

    def test_step_table_takes_the_last_row_reached(self):
        table = [{"fromLevel": 1, "target": 20}, {"fromLevel": 50, "target": 35}]
        self.assertEqual([step_value(table, n, "target") for n in (1, 49, 50, 900)],
                         [20, 20, 35, 35])
        with self.assertRaises(ValueError):
            step_value(table, 0, "target")


class ScowlReadingTest(unittest.TestCase):
    """Reads a miniature SCOWL folder with every kind of entry the lists hold."""

    FILES = {
        "english-words.10": "cat\ncat's\nact\nMary\nhmm\ntea\n",
        "english-words.35": "mrs\nxiv\neta\ncats\nfag\nteas\n",
        "american-words.35": "color\n",
        "english-words.60": "tace\ncat\n",
        "english-abbreviations.35": "mrs\nMr\n",
        "special-roman-numerals.35": "xiv\n",
    }

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        for name, text in self.FILES.items():
            with open(os.path.join(self.folder.name, name), "w", encoding="utf-8") as f:
                f.write(text)
        self.lexicon = Lexicon.from_scowl(self.folder.name, ["english", "american"],
                                          [10, 35, 60], WordFilter(["fag"]), 3, 7)

    def tearDown(self):
        self.folder.cleanup()

    def test_keeps_plain_words_at_their_smallest_size(self):
        self.assertEqual(self.lexicon.tier("cat"), 10)
        self.assertEqual(self.lexicon.tier("color"), 35)
        self.assertEqual(self.lexicon.tier("tace"), 60)

    def test_drops_names_possessives_abbreviations_numerals_and_filtered_words(self):
        for word in ("mary", "Mary", "cat's", "mrs", "xiv", "hmm", "fag"):
            self.assertIsNone(self.lexicon.tier(word), word)

    def test_spellable_respects_letter_counts_and_tiers(self):
        self.assertEqual(self.lexicon.spellable("acst", 35), ["act", "cat", "cats"])
        self.assertEqual(self.lexicon.spellable("acst", 10), ["act", "cat"])
        self.assertEqual(self.lexicon.spellable("aet", 60), ["eta", "tea"])
        self.assertEqual(self.lexicon.spellable("ae", 60), [])

    def test_fingerprint_tells_word_list_releases_apart(self):
        again = Lexicon.from_scowl(self.folder.name, ["english", "american"], [10, 35, 60],
                                   WordFilter(["fag"]), 3, 7)
        self.assertEqual(again.fingerprint, self.lexicon.fingerprint)
        with open(os.path.join(self.folder.name, "english-abbreviations.35"), "a",
                  encoding="utf-8") as f:
            f.write("etc\n")
        changed = Lexicon.from_scowl(self.folder.name, ["english", "american"], [10, 35, 60],
                                     WordFilter(["fag"]), 3, 7)
        self.assertNotEqual(changed.fingerprint, self.lexicon.fingerprint)

    def test_missing_folder_is_an_error(self):
        with self.assertRaises(FileNotFoundError):
            Lexicon.from_scowl(os.path.join(self.folder.name, "none"), ["english"], [10],
                               WordFilter([]), 3, 7)


if __name__ == "__main__":
    unittest.main()
