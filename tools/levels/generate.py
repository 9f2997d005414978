#!/usr/bin/env python3
"""Generates the level, chapter and daily-puzzle table sources from SCOWL.

    tools/levels/generate.py            write Resources/tables/{level,chapter,daily_challenge_level}.tsv
                                        and record their hashes in tools/levels/golden.sha256
    tools/levels/generate.py --check    regenerate in memory and compare with the shipped
                                        sources and the recorded hashes (exit 77 without SCOWL)
    tools/levels/generate.py --verify-shipped
                                        compare the shipped sources with the recorded hashes only
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from wordloom_levels.generator import Generator, GeneratorError  # noqa: E402
from wordloom_levels.lexicon import Lexicon  # noqa: E402
from wordloom_levels.output import FILES, digest, render  # noqa: E402
from wordloom_levels.rules import Rules  # noqa: E402
from wordloom_levels.wordfilter import WordFilter  # noqa: E402
from wordloom_levels.wordrules import load_word_rules  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SKIPPED = 77
WORD_LISTS = "scowl-word-lists"


def parse_args():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--config", default=os.path.join(HERE, "levels.json"))
    p.add_argument("--tables", default=os.path.join(ROOT, "Resources", "tables"),
                   help="folder of the table sources (read for the rules, written with the output)")
    p.add_argument("--golden", default=os.path.join(HERE, "golden.sha256"),
                   help="hashes of the three sources and of the word lists they came from")
    p.add_argument("--seed", type=int, help="override the configured seed")
    p.add_argument("--scowl", help="override the SCOWL folder")
    p.add_argument("--no-offensive-filter", action="store_true",
                   help="keep the words of offensive-words.txt (for inspection only)")
    mode = p.add_mutually_exclusive_group()
    mode.add_argument("--check", action="store_true")
    mode.add_argument("--verify-shipped", action="store_true")
    return p.parse_args()


def read_golden(path):
    recorded = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                hexdigest, name = line.split()
                recorded[name] = hexdigest
    return recorded


def shipped_text(tables, name):
    with open(os.path.join(tables, name), encoding="utf-8", newline="") as f:
        return f.read()


def generate(args):
    with open(args.config, encoding="utf-8") as f:
        config = json.load(f)
    if args.seed is not None:
        config["seed"] = args.seed
    words = config["wordList"]
    directory = args.scowl or words["directory"]
    if not os.path.isdir(directory):
        return None
    word_filter = (WordFilter([]) if args.no_offensive_filter
                   else WordFilter.from_file(os.path.join(HERE, "offensive-words.txt")))
    lexicon = Lexicon.from_scowl(directory, words["variants"], words["sizes"], word_filter,
                                 *words["wordLength"])
    rules = Rules.load(os.path.join(args.tables, "game_config.tsv"),
                       os.path.join(args.tables, "daily_challenge.tsv"))
    generator = Generator(config, load_word_rules(HERE, config, lexicon), rules)
    levels, chapters = generator.levels_and_chapters()
    puzzles = generator.daily_puzzles()
    return render(levels, chapters, puzzles), lexicon.fingerprint


def check(texts, fingerprint, args):
    recorded = read_golden(args.golden)
    ok = True
    if fingerprint != recorded.get(WORD_LISTS):
        print("the installed SCOWL lists differ from those the shipped sources were made from; "
              "regenerate with tools/levels/generate.py and commit the result")
        ok = False
    for name in FILES:
        if digest(texts[name]) != recorded.get(name):
            print("%s: generated content differs from the recorded hash" % name)
            ok = False
        if shipped_text(args.tables, name) != texts[name]:
            print("%s: shipped source differs from the generated one" % name)
            ok = False
    if ok:
        print("generated tables match the shipped sources and the recorded hashes")
    return 0 if ok else 1


def verify_shipped(args):
    recorded = read_golden(args.golden)
    ok = True
    for name in FILES:
        if digest(shipped_text(args.tables, name)) != recorded.get(name):
            print("%s: shipped source does not match the recorded hash "
                  "(edited by hand? regenerate with tools/levels/generate.py)" % name)
            ok = False
    if ok:
        print("shipped sources match the recorded hashes")
    return 0 if ok else 1


def write(texts, fingerprint, args):
    for name in FILES:
        with open(os.path.join(args.tables, name), "w", encoding="utf-8", newline="") as f:
            f.write(texts[name])
    with open(args.golden, "w", encoding="utf-8") as f:
        for name in FILES:
            f.write("%s  %s\n" % (digest(texts[name]), name))
        f.write("%s  %s\n" % (fingerprint, WORD_LISTS))
    print("wrote %s" % ", ".join(FILES))
    return 0


def main():
    args = parse_args()
    if args.verify_shipped:
        return verify_shipped(args)
    try:
        generated = generate(args)
    except GeneratorError as e:
        print("generate: %s" % e, file=sys.stderr)
        return 1
    if generated is None:
        print("SCOWL word lists not installed (run scripts/setup); nothing generated")
        return SKIPPED if args.check else 1
    return check(*generated, args) if args.check else write(*generated, args)


if __name__ == "__main__":
    sys.exit(main())
