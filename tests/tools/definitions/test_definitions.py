import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("WORDLOOM_SOURCE_DIR",
                        os.path.join(os.path.dirname(__file__), "..", "..", ".."))
TOOL = os.path.join(SOURCE, "tools", "definitions", "make_definitions.py")
spec = importlib.util.spec_from_file_location("make_definitions", TOOL)
tool = importlib.util.module_from_spec(spec)
spec.loader.exec_module(tool)

# part file suffix -> [(lemma, tagged count, [gloss, ...])], in WordNet's sense order
SYNSETS = {
    "noun": [("walk", 6, ["the act of traveling by foot; \"it was a short walk\""]),
             ("mouse", 9, ["any of numerous small rodents", "a hand-operated pointing device"]),
             ("tea", 2, ["a beverage made by steeping tea leaves in water", "a light meal"]),
             ("long", 0, ["a word " + "very " * 40 + "long"])],
    "verb": [("walk", 8, ["use one's feet to advance; advance by steps", "accompany"]),
             ("run", 12, ["move fast by using one's feet"])],
    "adj": [("quick", 3, ["moving fast"])],
    "adv": [],
}
EXCEPTIONS = {"noun": "mice mouse\n", "verb": "ran run\n", "adj": "", "adv": ""}


def write_wordnet(folder):
    for suffix, entries in SYNSETS.items():
        data = "  1 licence line\n"
        index = "  1 licence line\n"
        offsets = {}
        for lemma, tagged, glosses in entries:
            for gloss in glosses:
                offset = len(data.encode("latin-1"))
                offsets.setdefault(lemma, []).append(offset)
                data += "%08d 00 n 01 %s 0 000 | %s  \n" % (offset, lemma, gloss)
        for lemma, tagged, _ in sorted(entries):
            cells = [lemma, suffix[0], str(len(offsets[lemma])), "1", "@",
                     str(len(offsets[lemma])), str(tagged)]
            index += " ".join(cells + ["%08d" % o for o in offsets[lemma]]) + "  \n"
        with open(os.path.join(folder, "data." + suffix), "w", encoding="latin-1") as out:
            out.write(data)
        with open(os.path.join(folder, "index." + suffix), "w", encoding="latin-1") as out:
            out.write(index)
        with open(os.path.join(folder, suffix + ".exc"), "w", encoding="latin-1") as out:
            out.write(EXCEPTIONS[suffix])


def write_table(path, header_columns, rows):
    lines = ["\t".join(["int"] * header_columns)] * 3 + ["constraints"]
    lines.append("# a comment row")
    lines += ["\t".join(row) for row in rows]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


class DefinitionsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.wordnet = os.path.join(self.dir.name, "wordnet")
        os.mkdir(self.wordnet)
        write_wordnet(self.wordnet)
        self.levels = os.path.join(self.dir.name, "level.tsv")
        self.daily = os.path.join(self.dir.name, "daily.tsv")
        write_table(self.levels, 5, [["1", "x", "0", "walk,mice", "walked,zzz"],
                                     ["2", "x", "0", "tea", "quicker"]])
        write_table(self.daily, 3, [["1", "x", "ran,long"]])
        self.out = os.path.join(self.dir.name, "out", "definitions.tsv")

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self):
        result = subprocess.run(
            [sys.executable, "-B", TOOL, "--wordnet", self.wordnet, "--levels", self.levels,
             "--daily", self.daily, "--out", self.out, "--coverage"],
            capture_output=True, text=True, check=True)
        with open(self.out, encoding="utf-8") as table:
            rows = [line.rstrip("\n").split("\t") for line in table
                    if not line.startswith("#")]
        return result.stdout, {row[0]: row[1:] for row in rows}

    def test_entries_of_accepted_words_only_in_word_order(self):
        _, rows = self.run_tool()
        self.assertEqual(sorted(rows), ["long", "mice", "quicker", "ran", "tea", "walk",
                                        "walked"])
        with open(self.out, encoding="utf-8") as table:
            words = [line.split("\t")[0] for line in table if not line.startswith("#")]
        self.assertEqual(words, sorted(words))

    def test_senses_by_use_with_base_forms(self):
        _, rows = self.run_tool()
        cases = {
            # two parts of speech: the first sense of each, the more used part first
            "walk": ["", "verb", "use one's feet to advance; advance by steps", "noun",
                     "the act of traveling by foot"],
            # one part: its first two senses; examples after the gloss are dropped
            "tea": ["", "noun", "a beverage made by steeping tea leaves in water", "noun",
                    "a light meal"],
            # exception lists and ending rules lead to the base form
            "mice": ["mouse", "noun", "any of numerous small rodents", "noun",
                     "a hand-operated pointing device"],
            "ran": ["run", "verb", "move fast by using one's feet"],
            "walked": ["walk", "verb", "use one's feet to advance; advance by steps", "verb",
                       "accompany"],
            "quicker": ["quick", "adjective", "moving fast"],
        }
        for word, expected in cases.items():
            with self.subTest(word=word):
                self.assertEqual(rows[word], expected)

    def test_a_long_sense_is_cut_at_a_word_with_an_ellipsis(self):
        _, rows = self.run_tool()
        sense = rows["long"][2]
        self.assertLessEqual(len(sense), tool.MAX_SENSE + 1)
        self.assertTrue(sense.endswith("very\u2026"), sense)

    def test_coverage_counts_targets_and_extras_apart(self):
        stdout, _ = self.run_tool()
        # targets: walk, mice, tea, ran, long (all defined); extras: walked, quicker, zzz
        self.assertIn("target words: 5 of 5 defined (100.0 %)", stdout)
        self.assertIn("extra words: 2 of 3 defined (66.7 %)", stdout)

    def test_short_sense_keeps_whole_clauses(self):
        cases = [
            ("plain words", "plain words"),
            ('a gloss; "an example"', "a gloss"),
            ("first; second " + "x" * 120, "first"),
        ]
        for gloss, expected in cases:
            with self.subTest(gloss=gloss):
                self.assertEqual(tool.short_sense(gloss), expected)


if __name__ == "__main__":
    unittest.main()
