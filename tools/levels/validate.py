#!/usr/bin/env python3
"""Validates the shipped level, chapter and daily-puzzle table sources and prints a
summary. Exit status 0 when every check passes, 1 otherwise.

The checks on how common the words are need Debian's SCOWL lists; without them
they are reported as skipped and the other checks still run.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from wordloom_levels.lexicon import Lexicon  # noqa: E402
from wordloom_levels.output import CHAPTER_FILE, DAILY_FILE, LEVEL_FILE  # noqa: E402
from wordloom_levels.rules import Rules  # noqa: E402
from wordloom_levels.tablesource import read_table  # noqa: E402
from wordloom_levels.validator import Validator, report  # noqa: E402
from wordloom_levels.wordfilter import WordFilter  # noqa: E402
from wordloom_levels.wordrules import load_word_rules  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--config", default=os.path.join(HERE, "levels.json"))
    p.add_argument("--tables", default=os.path.join(ROOT, "Resources", "tables"))
    p.add_argument("--scowl", help="override the SCOWL folder")
    args = p.parse_args()

    with open(args.config, encoding="utf-8") as f:
        config = json.load(f)
    words = config["wordList"]
    requirements = dict(config["requirements"], wordLength=words["wordLength"],
                        tiers=config["tiers"], dailyTier=config["daily"]["wordTier"],
                        maxOverlap=config["maxOverlap"])
    word_filter = WordFilter.from_file(os.path.join(HERE, "offensive-words.txt"))
    directory = args.scowl or words["directory"]
    lexicon = None
    if os.path.isdir(directory):
        lexicon = Lexicon.from_scowl(directory, words["variants"], words["sizes"], word_filter,
                                     *words["wordLength"])
    rules = Rules.load(os.path.join(args.tables, "game_config.tsv"),
                       os.path.join(args.tables, "daily_challenge.tsv"))
    tables = [read_table(os.path.join(args.tables, name))
              for name in (LEVEL_FILE, CHAPTER_FILE, DAILY_FILE)]

    validator = Validator(requirements, config["board"], rules, word_filter,
                          load_word_rules(HERE, config, lexicon))
    passed = validator.run(*tables)
    print("\n".join(report(validator, validator.describe(*tables))))
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
