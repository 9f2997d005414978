"""The offensive-word filter: a checked-in list of whole words never used in levels."""


class WordFilter:
    def __init__(self, words):
        self._blocked = frozenset(words)

    @classmethod
    def from_file(cls, path):
        with open(path, encoding="utf-8") as f:
            words = [line.strip() for line in f]
        return cls(w for w in words if w and not w.startswith("#"))

    def blocks(self, word):
        return word in self._blocked

    def __len__(self):
        return len(self._blocked)
