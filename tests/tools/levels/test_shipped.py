"""The first levels of the shipped table are the ones players learn the game on:
they keep their trays, bonus kinds and words as configured (end-to-end scripts
type their words), with a target of every common length the tray spells."""

import json
import os
import unittest

import levelsfixture
from wordloom_levels.tablesource import read_table
from wordloom_levels.validator import split_words

ROOT = os.path.join(levelsfixture.TOOL, "..", "..")

# level: (tray, bonus kind, targets)
PINNED = {
    1: ("amr", 0, ["arm", "ram"]),
    2: ("acr", 0, ["arc", "car"]),
    7: ("ader", 0, ["are", "red", "dare"]),
    12: ("opst", 0, ["top", "post", "spot", "stop"]),
    18: ("aept", 0, ["ate", "eat", "tap", "tape"]),
    29: ("aemnt", 1, ["met", "net", "team", "meant"]),
    30: ("abelt", 1, ["eat", "able", "table"]),
}


class ShippedLevelsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        table = read_table(os.path.join(ROOT, "Resources", "tables", "level.tsv"))
        cls.rows = {int(row[0]): row for row in table.rows}
        with open(os.path.join(levelsfixture.TOOL, "levels.json"), encoding="utf-8") as f:
            cls.kept = json.load(f)["keptLevels"]

    def test_pinned_levels_keep_their_tray_bonus_and_targets(self):
        for number, (tray, bonus, targets) in PINNED.items():
            with self.subTest(level=number):
                row = self.rows[number]
                self.assertEqual((row[1], int(row[2]), split_words(row[3])),
                                 (tray, bonus, targets))

    def test_every_kept_level_is_shipped_as_configured(self):
        self.assertEqual(len(self.kept), 30)
        for number, entry in enumerate(self.kept, start=1):
            row = self.rows[number]
            self.assertEqual((row[3], int(row[2])), (entry["words"], entry["bonus"]), number)


if __name__ == "__main__":
    unittest.main()
