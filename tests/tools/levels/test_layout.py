import unittest

import levelsfixture  # noqa: F401  (puts the tool on the path)
from wordloom_levels import layout


class BoardLayoutTest(unittest.TestCase):
    def test_rows_and_box_size_follow_the_game(self):
        cases = [
            # word lengths, area, expected rows, expected box size (None: not checked)
            ([3, 3, 3, 3], (500, 400), 2, 65.96),
            ([2, 2, 3, 3, 3, 4, 4], (500, 400), 4, None),
            ([7], (500, 400), 1, None),
            ([3] * 5, (200, 1000), 3, None),   # one column would win; five words get two
            ([3] * 4, (200, 1000), 4, None),
        ]
        for lengths, (w, h), rows, box in cases:
            with self.subTest(lengths=lengths, area=(w, h)):
                self.assertEqual(layout.best_row_count(lengths, w, h), rows)
                if box is not None:
                    self.assertAlmostEqual(layout.box_size(lengths, w, h), box, places=2)

    def test_column_widths_take_the_longest_word_of_each_column(self):
        self.assertEqual(layout.column_widths([2, 2, 3, 3, 3, 4, 4], 4, 2), [3, 4])
        self.assertEqual(layout.column_widths([3, 5], 2, 2), [5, 0])

    def test_more_words_make_smaller_boxes(self):
        few = layout.box_size([3, 4, 5, 7], 500, 400)
        many = layout.box_size([3, 3, 3, 4, 4, 4, 5, 5, 6, 7, 7, 7], 500, 400)
        self.assertLess(many, few)


if __name__ == "__main__":
    unittest.main()
