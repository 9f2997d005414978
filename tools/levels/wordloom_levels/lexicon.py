"""English words from Debian's SCOWL lists, ranked by how common they are.

SCOWL sorts words into size lists: size 10 and 20 hold the most common words,
35 the common ones, 50 to 70 ever rarer ones. A word's tier is the smallest
size list it appears in. Only plain lowercase words are kept: proper names,
abbreviations, contractions and possessives live in other SCOWL lists or carry
capitals and apostrophes, and interjections without a vowel ("hmm", "brr") are
dropped too.
"""

import glob
import hashlib
import itertools
import os
import re

_PLAIN = re.compile(r"[a-z]+")
_VOWELS = set("aeiouy")


def letters_key(word):
    """The word's letters in ascending order: words with the same key are anagrams."""
    return "".join(sorted(word))


class Lexicon:
    def __init__(self, tiers, min_length, max_length, fingerprint=""):
        """tiers: word -> SCOWL size; words outside [min_length, max_length] are ignored.
        fingerprint: a hash of the list files read, to tell one SCOWL release from another."""
        self.fingerprint = fingerprint
        self.min_length = min_length
        self.max_length = max_length
        self._tier = {w: t for w, t in tiers.items() if min_length <= len(w) <= max_length}
        self._by_key = {}
        for word in sorted(self._tier):
            self._by_key.setdefault(letters_key(word), []).append(word)

    @classmethod
    def from_scowl(cls, directory, variants, sizes, word_filter, min_length, max_length):
        digest = hashlib.sha256()
        excluded = _excluded_words(directory, digest)
        tiers = {}
        for size in sorted(sizes):
            for variant in variants:
                path = os.path.join(directory, "%s-words.%d" % (variant, size))
                if not os.path.exists(path):
                    continue
                for line in _read_lines(path, digest):
                    word = line.strip()
                    if word in tiers or not _PLAIN.fullmatch(word):
                        continue
                    if not _VOWELS & set(word) or word in excluded:
                        continue
                    if word_filter.blocks(word):
                        continue
                    tiers[word] = size
        if not tiers:
            raise FileNotFoundError("no SCOWL word lists found in " + directory)
        return cls(tiers, min_length, max_length, digest.hexdigest())

    def tier(self, word):
        """The word's SCOWL size, or None when the word is not known."""
        return self._tier.get(word)

    def keys_of_length(self, length):
        return sorted(k for k in self._by_key if len(k) == length)

    def anagrams(self, key, max_tier):
        return [w for w in self._by_key.get(key, []) if self._tier[w] <= max_tier]

    def spellable(self, tray, max_tier):
        """Every known word of tier <= max_tier spelled from the tray's letters,
        each letter used at most as often as the tray holds it; sorted."""
        tray = letters_key(tray)
        found = []
        seen = set()
        for n in range(self.min_length, len(tray) + 1):
            for combo in itertools.combinations(tray, n):
                key = "".join(combo)
                if key in seen:
                    continue
                seen.add(key)
                found.extend(self.anagrams(key, max_tier))
        return sorted(found)


def _read_lines(path, digest):
    """The lines of a list file; its name and bytes join the fingerprint."""
    with open(path, "rb") as f:
        data = f.read()
    digest.update(os.path.basename(path).encode("utf-8") + b"\0" + data + b"\0")
    return data.decode("utf-8", errors="replace").splitlines()


def _excluded_words(directory, digest):
    """Lowercase entries of SCOWL's abbreviation and roman-numeral lists: some of
    them look like plain words ("mrs", "xiv") and must not be mistaken for one."""
    excluded = set()
    for pattern in ("*-abbreviations.*", "special-roman-numerals.*"):
        for path in sorted(glob.glob(os.path.join(directory, pattern))):
            excluded.update(line.strip() for line in _read_lines(path, digest))
    return excluded
