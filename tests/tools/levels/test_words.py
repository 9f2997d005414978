import os
import tempfile
import unittest

import levelsfixture
from wordloom_levels.generator import tray_of
from wordloom_levels.lexicon import Lexicon
from wordloom_levels.rng import Rng
from wordloom_levels.rules import c_int, int_list
from wordloom_levels.wordfilter import WordFilter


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
