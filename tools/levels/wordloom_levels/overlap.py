"""How much two levels' target sets overlap: shared words over the union."""

from collections import Counter


def overlap_ratio(shared, size_a, size_b):
    union = size_a + size_b - shared
    return shared / union if union else 0.0


class OverlapIndex:
    """The target sets of levels so far, indexed by word, to find the levels that
    share too many targets with a new set without comparing every pair."""

    def __init__(self):
        self._levels = {}
        self._by_word = {}

    def add(self, number, words):
        self._levels[number] = frozenset(words)
        for word in words:
            self._by_word.setdefault(word, []).append(number)

    def words_of(self, number):
        return self._levels[number]

    def shared_counts(self, words):
        """level -> number of `words` among its targets (levels sharing none left out)."""
        counts = Counter()
        for word in set(words):
            counts.update(self._by_word.get(word, ()))
        return counts

    def closest(self, words, limit, skip=()):
        """The earlier level whose overlap with `words` is largest above `limit`,
        as (ratio, level), or None."""
        size = len(set(words))
        worst = None
        for number, shared in self.shared_counts(words).items():
            if number in skip:
                continue
            ratio = overlap_ratio(shared, size, len(self._levels[number]))
            if ratio > limit and (worst is None or (ratio, -number) > (worst[0], -worst[1])):
                worst = (ratio, number)
        return worst
