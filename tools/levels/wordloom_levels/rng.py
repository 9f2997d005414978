"""A small seeded random source whose sequence is fixed by this file alone.

Python's own generator may change between releases; the level tables must come
out byte for byte the same for a given seed on any machine, so the generator
draws from this splitmix64 sequence instead.
"""

_MASK = (1 << 64) - 1


class Rng:
    def __init__(self, seed):
        self._state = seed & _MASK

    def next_u64(self):
        self._state = (self._state + 0x9E3779B97F4A7C15) & _MASK
        z = self._state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & _MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & _MASK
        return z ^ (z >> 31)

    def below(self, n):
        """A uniform integer in [0, n)."""
        if n <= 0:
            raise ValueError("empty range")
        limit = _MASK - (_MASK + 1) % n
        while True:
            v = self.next_u64()
            if v <= limit:
                return v % n

    def between(self, low, high):
        """A uniform integer in [low, high]."""
        return low + self.below(high - low + 1)

    def chance(self, numerator, denominator):
        return self.below(denominator) < numerator

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]

    def fork(self, label):
        """An independent stream for one part of the output, so that changing one
        part (say the daily puzzles) leaves the others as they were."""
        h = self._state
        for ch in label.encode("ascii"):
            h = ((h ^ ch) * 0x100000001B3) & _MASK
        return Rng(h)
