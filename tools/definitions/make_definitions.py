#!/usr/bin/env python3
"""Writes the game's offline definitions table from the WordNet database.

Only the words the game accepts are kept: the target and extra words of every level and the
words of every daily puzzle, read from the table sources. Each word gets at most two short
senses, each with its part of speech: the first sense of its two most used parts of speech, or
the first two senses when it has only one. An inflected word ("walked", "mice") is looked up
through WordNet's exception lists and ending rules and shows the senses of its base form.

Output: one line per word with a definition, sorted by word,
    word <TAB> base form <TAB> part of speech <TAB> sense [<TAB> part of speech <TAB> sense]
where the base form is empty when it is the word itself. Lines starting with "#" are comments.

    make_definitions.py --wordnet /usr/share/wordnet --levels level.tsv \
        --daily daily_challenge_level.tsv --out definitions.tsv [--coverage]
"""

import argparse
import os
import re
import sys

PARTS = [("n", "noun", "noun"), ("v", "verb", "verb"), ("a", "adj", "adjective"),
         ("r", "adv", "adverb")]
PART_NAMES = {letter: name for letter, _, name in PARTS}
PART_FILES = {letter: suffix for letter, suffix, _ in PARTS}

# WordNet's detachment rules: an ending to drop and what to put back, per part of speech.
ENDINGS = {
    "n": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"),
          ("shes", "sh"), ("men", "man"), ("ies", "y")],
    "v": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""),
          ("ing", "e"), ("ing", "")],
    "a": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "r": [],
}

MAX_SENSE = 100
SENSES = 2


class WordNet:
    """The index, exception lists and data files of one WordNet database folder."""

    def __init__(self, folder):
        self.folder = folder
        self.index = {}
        self.exceptions = {}
        self.data = {}
        for letter, suffix, _ in PARTS:
            self.index[letter] = self._read_index(os.path.join(folder, "index." + suffix))
            self.exceptions[letter] = self._read_exceptions(os.path.join(folder, suffix + ".exc"))
            with open(os.path.join(folder, "data." + suffix), "rb") as data:
                self.data[letter] = data.read()

    @staticmethod
    def _read_index(path):
        entries = {}
        with open(path, encoding="latin-1") as index:
            for line in index:
                if line.startswith(" "):
                    continue
                cells = line.split()
                pointers = int(cells[3])
                tagged = int(cells[5 + pointers])
                offsets = [int(cell) for cell in cells[6 + pointers:]]
                entries[cells[0]] = (tagged, offsets)
        return entries

    @staticmethod
    def _read_exceptions(path):
        bases = {}
        with open(path, encoding="latin-1") as exceptions:
            for line in exceptions:
                cells = line.split()
                if len(cells) >= 2:
                    bases.setdefault(cells[0], cells[1])
        return bases

    def base_forms(self, word, part):
        """The lemmas of `word` in `part` in WordNet's order: the word itself, its exception
        entry, then every ending rule that yields a lemma."""
        forms = []
        candidates = [word]
        if word in self.exceptions[part]:
            candidates.append(self.exceptions[part][word])
        for ending, replacement in ENDINGS[part]:
            if word.endswith(ending) and len(word) > len(ending):
                candidates.append(word[:-len(ending)] + replacement)
        for candidate in candidates:
            if candidate in self.index[part] and candidate not in forms:
                forms.append(candidate)
        return forms

    def gloss(self, part, offset):
        data = self.data[part]
        end = data.index(b"\n", offset)
        line = data[offset:end].decode("latin-1")
        return line.split("| ", 1)[1] if "| " in line else ""


def short_sense(gloss):
    """The definition part of a gloss (examples dropped); a long one is cut after a clause or
    at a word boundary, and a cut inside a clause ends in an ellipsis."""
    text = re.split(r';\s*"', gloss, maxsplit=1)[0]
    text = text.split('"', 1)[0].strip().rstrip(";").strip()
    if len(text) > MAX_SENSE:
        cut = text[:MAX_SENSE]
        if "; " in cut:
            text = cut[:cut.rindex("; ")]
        else:
            text = cut[:cut.rindex(" ")].rstrip(" ,;") + "\u2026"
    return text


def define(wordnet, word):
    """(base form, [(part name, sense)]) or None when WordNet has no entry."""
    found = []  # (tagged count, part order, part, lemma, offsets)
    for order, (part, _, _) in enumerate(PARTS):
        forms = wordnet.base_forms(word, part)
        if forms:
            tagged, offsets = wordnet.index[part][forms[0]]
            found.append((tagged, -order, part, forms[0], offsets))
    if not found:
        return None
    found.sort(reverse=True)
    picks = [(entry[2], entry[3], entry[4][0]) for entry in found[:SENSES]]
    if len(picks) < SENSES and len(found[0][4]) > 1:
        picks.append((found[0][2], found[0][3], found[0][4][1]))
    senses = []
    for part, _, offset in picks:
        text = short_sense(wordnet.gloss(part, offset))
        if text:
            senses.append((PART_NAMES[part], text))
    if not senses:
        return None
    base = found[0][3]
    return ("" if base == word else base), senses


def table_words(path, columns):
    """The ","-separated words of the given columns (from 0) of a table source's data rows."""
    words = set()
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source):
            cells = line.rstrip("\r\n").split("\t")
            if number < 4 or not cells[0] or cells[0].startswith("#"):
                continue
            for column in columns:
                if column < len(cells):
                    words.update(piece for piece in cells[column].split(",") if piece)
    return words


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--wordnet", default="/usr/share/wordnet")
    parser.add_argument("--levels", required=True)
    parser.add_argument("--daily", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--coverage", action="store_true",
                        help="print the share of target and extra words with a definition")
    args = parser.parse_args()

    targets = table_words(args.levels, [3]) | table_words(args.daily, [2])
    extras = table_words(args.levels, [4]) - targets
    wordnet = WordNet(args.wordnet)
    lines = []
    defined = set()
    for word in sorted(targets | extras):
        entry = define(wordnet, word)
        if entry is None:
            continue
        base, senses = entry
        cells = [word, base]
        for part, text in senses:
            cells += [part, text.replace("\t", " ")]
        lines.append("\t".join(cells))
        defined.add(word)

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as out:
        out.write("# word\tbase form\tpart\tsense[\tpart\tsense]; from WordNet 3.0, "
                  "Copyright 2006 by Princeton University (licence: definitions-LICENSE.txt)\n")
        out.write("\n".join(lines) + "\n")
    if args.coverage:
        for name, words in (("target", targets), ("extra", extras)):
            have = len(words & defined)
            print("%s words: %d of %d defined (%.1f %%)"
                  % (name, have, len(words), 100.0 * have / max(len(words), 1)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
