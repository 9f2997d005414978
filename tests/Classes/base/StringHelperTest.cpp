/*
 * Checks the text helpers mostly through tables of input and expected output. Two formatters are
 * covered: FormatStr follows printf, while stringWithFormat fills markers by position and takes
 * the type from the argument. The rest covers digit grouping and two splitters that differ in how
 * they treat empty pieces.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/StringHelper.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(FormatStr, FormatsPrintfStyle) {
    EXPECT_EQ(FormatStr("%4d%02d%02d", 2024, 3, 9), "20240309");
    EXPECT_EQ(FormatStr("images/chars/%c.png", 'q'), "images/chars/q.png");
    EXPECT_EQ(FormatStr("%s=%.2f", "ratio", 0.5), "ratio=0.50");
    EXPECT_EQ(FormatStr("plain"), "plain");
}

TEST(FormatStr, CutsResultsAtTheBufferSize) {
    const std::string longText(20000, 'x');
    const std::string result = FormatStr("<%s>", longText.c_str());
    // The full result would have 20002 characters, but 16383 fit beside the terminator. The cut
    // takes the end, so the closing ">" is lost and an x comes last.
    ASSERT_EQ(result.size(), 16 * 1024 - 1u);
    EXPECT_EQ(result.front(), '<');
    EXPECT_EQ(result.back(), 'x');
}

TEST(StringWithFormat, ReplacesEachMarkerWithTheNextArgument) {
    EXPECT_EQ(stringWithFormat("%d + %s = %f", 1, std::string("two"), 3.5), "1 + two = 3.5");
    // The character after "%" is not interpreted.
    EXPECT_EQ(stringWithFormat("%s%d", 12, "ab"), "12ab");
    // The argument's own type decides the output, so true prints as 1 in the test's last case.
    EXPECT_EQ(stringWithFormat("IapId:%d", 3), "IapId:3");
    EXPECT_EQ(stringWithFormat("[%c]", 'z'), "[z]");
    EXPECT_EQ(stringWithFormat("%d", true), "1");
}

// A doubled percent sign gives one and uses no argument: "%%%d%%" with 7 reads as "%", 7, "%".
// Markers without an argument stay as they are, surplus arguments are ignored and a lone "%" at
// the end is kept.
TEST(StringWithFormat, PercentSignsAndLeftoverMarkers) {
    const struct {
        std::string result;
        const char* expected;
    } cases[] = {
        {stringWithFormat("100%%"), "100%"},
        {stringWithFormat("%%%d%%", 7), "%7%"},
        {stringWithFormat("%d and %d", 1), "1 and %d"},
        {stringWithFormat("%d", 1, 2, 3), "1"},
        {stringWithFormat("no markers", 5), "no markers"},
        {stringWithFormat("50%", 1), "50%"},
        {stringWithFormat("%"), "%"},
        {stringWithFormat(""), ""},
        {stringWithFormat("%%d", 9), "%d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.expected);
    }
}

// LLONG_MIN is the hard case, because its magnitude is one more than LLONG_MAX and can't be had by
// negating the number. The 999 and -999 rows check that no separator lands in front of the first
// group.
TEST(NumberWithThousandSep, GroupsDigitsInThrees) {
    const struct {
        long long number;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {123456, "123,456"},
        {1000000, "1,000,000"},
        {-1234567, "-1,234,567"},
        {LLONG_MAX, "9,223,372,036,854,775,807"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberWithThousandSep(c.number), c.text) << c.number;
    }
}

TEST(SplitString, DropsEmptyPieces) {
    const struct {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"a,,b,", {"a", "b"}}, {",a,b", {"a", "b"}},     {"abc", {"abc"}}, {"", {}},
        {",,,", {}},           {"one two", {"one two"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitString(c.text, ','), c.pieces) << c.text;
    }
    // A null pointer counts as text without pieces.
    EXPECT_EQ(SplitString(nullptr, ','), Pieces{});
    EXPECT_EQ(SplitString("1|2||3", '|'), (Pieces{"1", "2", "3"}));
}

// Only one empty piece at the very end is dropped, so "a,b,," still gives a, b and one empty
// piece, and "," gives a single empty piece.
TEST(Split, KeepsEmptyPiecesButNotATrailingOne) {
    const struct {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"a,,b,", {"a", "", "b"}}, {",a", {"", "a"}},         {"a", {"a"}}, {"", {}}, {",", {""}},
        {",,", {"", ""}},          {"a,b,,", {"a", "b", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split(c.text, ','), c.pieces) << c.text;
    }
    EXPECT_EQ(split("x\ty", '\t'), (Pieces{"x", "y"}));
}

}  // namespace
