"""The difficulty curve: how hard a level is, as a function of its number.

Each measure (tray letters, target words, share of rare targets, share of long
targets) is given at anchor levels and rises linearly between them, so there is
no step at a chapter boundary. A level gets whole numbers by dithering: the
fractional part of a measure decides, level by level, how often the next whole
number comes up, so every run of levels averages the curve.
"""

MEASURES = ("tray", "words", "rare", "long")

# One irrational step per measure: the sequences spread evenly over any run of
# levels and do not move in step with each other.
_STEPS = {"tray": 0.6180339887498949, "words": 0.41421356237309515,
          "rare": 0.7320508075688772, "long": 0.14159265358979312}


class Curve:
    def __init__(self, anchors):
        self.anchors = sorted(anchors, key=lambda a: a["level"])
        if not self.anchors:
            raise ValueError("the difficulty curve needs at least one anchor")

    def at(self, level):
        """The measures at a level, as fractions."""
        first, last = self.anchors[0], self.anchors[-1]
        if level <= first["level"]:
            return {m: float(first[m]) for m in MEASURES}
        for low, high in zip(self.anchors, self.anchors[1:]):
            if level <= high["level"]:
                f = (level - low["level"]) / (high["level"] - low["level"])
                return {m: low[m] + (high[m] - low[m]) * f for m in MEASURES}
        return {m: float(last[m]) for m in MEASURES}


def dithered(value, level, measure):
    """A whole number near `value` for this level: over a run of levels the
    numbers average `value`."""
    return int(value + (level * _STEPS[measure]) % 1.0)


def step_value(table, level, key):
    """The value of `key` in the last row of `table` whose fromLevel is <= level."""
    value = None
    for row in table:
        if row["fromLevel"] <= level:
            value = row[key]
    if value is None:
        raise ValueError("no row of the table covers level %d" % level)
    return value
