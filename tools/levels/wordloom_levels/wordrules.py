"""Which words may be targets, daily-puzzle words and extra words.

A target is a word a casual American player knows and a family game may ask
for. SCOWL ranks how common words are but cannot tell an odd inflection from a
plain word, so beyond the tier the rules take:

- offensive words: out of the lexicon altogether;
- sensitive words (sexual, body, drugs, violence, insults): never targets or
  daily words; the sections named as extra sections are still accepted as extra
  words, the others are not;
- regional words (British-only, dialect, dated): never used at all;
- not-targets (letter plurals, Latin, clipped forms): extra words only;
- odd forms: a word outside the common lists (size above `common_tier`) that is
  another known word plus an inflection ending (sames, hows, geed, archest,
  balmier) is never a target; such forms are targets only when SCOWL counts
  them among its most common words. They stay valid extra and daily words.
"""

import os

from .wordfilter import WordFilter

_ENDINGS = ("s", "es", "ed", "d", "ing", "er", "r", "est", "st")


class SensitiveWords:
    """A word list in [section] blocks; `extra_sections` may still be extra words."""

    def __init__(self, sections, extra_sections):
        self._section = {}
        for name, words in sections.items():
            for word in words:
                self._section[word] = name
        self._extra_sections = frozenset(extra_sections)

    @classmethod
    def from_file(cls, path, extra_sections):
        sections = {}
        current = None
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                if line.startswith("[") and line.endswith("]"):
                    current = sections.setdefault(line[1:-1], [])
                elif current is None:
                    raise ValueError("%s: word %r before the first [section]" % (path, line))
                else:
                    current.append(line)
        unknown = set(extra_sections) - set(sections)
        if unknown:
            raise ValueError("%s has no sections %s" % (path, sorted(unknown)))
        return cls(sections, extra_sections)

    def blocks(self, word):
        return word in self._section

    def allowed_as_extra(self, word):
        section = self._section.get(word)
        return section is None or section in self._extra_sections

    def section(self, word):
        return self._section.get(word)

    def __len__(self):
        return len(self._section)


class WordRules:
    def __init__(self, lexicon, not_targets, sensitive, regional, common_tier):
        """not_targets, regional: WordFilter; sensitive: SensitiveWords. Without a
        lexicon (SCOWL not installed) odd forms cannot be told and pass."""
        self.lexicon = lexicon
        self.not_targets = not_targets
        self.sensitive = sensitive
        self.regional = regional
        self.common_tier = common_tier
        self._target_ok = {}

    def odd_form(self, word):
        """An uncommon word that is a known word plus an inflection ending."""
        if self.lexicon is None:
            return False
        tier = self.lexicon.tier(word)
        if tier is None or tier <= self.common_tier:
            return False
        return any(base != word and self.lexicon.tier(base) is not None
                   for base in _bases(word))

    def why_not_target(self, word):
        """The reason a word may not be a target, or None."""
        if self.regional.blocks(word):
            return "a regional or dated word"
        if self.sensitive.blocks(word):
            return "a sensitive word"
        if self.not_targets.blocks(word):
            return "allowed only as an extra word"
        if self.odd_form(word):
            return "an odd inflection outside the common lists"
        return None

    def target_ok(self, word):
        if word not in self._target_ok:
            self._target_ok[word] = self.why_not_target(word) is None
        return self._target_ok[word]

    def daily_ok(self, word):
        """Daily words: every real, fitting word (odd forms included: daily puzzles
        reject every word not listed, so a player's plain inflection must be there)."""
        return not (self.regional.blocks(word) or self.sensitive.blocks(word)
                    or self.not_targets.blocks(word))

    def extra_ok(self, word):
        return not self.regional.blocks(word) and self.sensitive.allowed_as_extra(word)


def _bases(word):
    """Words `word` could be an inflection of: cut one ending, then undo the
    spelling changes (y or ey to i, a doubled last consonant, a dropped e)."""
    for ending in _ENDINGS:
        stem = word[:-len(ending)]
        if not word.endswith(ending) or len(stem) < 2:
            continue
        yield stem
        if stem.endswith("i"):
            yield stem[:-1] + "y"
            yield stem[:-1] + "ey"
        if len(stem) >= 3 and stem[-1] == stem[-2]:
            yield stem[:-1]
        if ending in ("ing", "ed", "er", "est"):
            yield stem + "e"


def load_word_rules(folder, config, lexicon):
    """The word rules from the lists checked in next to the configuration."""
    settings = config["wordRules"]
    return WordRules(lexicon, WordFilter.from_file(os.path.join(folder, "not-targets.txt")),
                     SensitiveWords.from_file(os.path.join(folder, "sensitive-words.txt"),
                                              settings["sensitiveExtraSections"]),
                     WordFilter.from_file(os.path.join(folder, "regional-words.txt")),
                     settings["commonTier"])
