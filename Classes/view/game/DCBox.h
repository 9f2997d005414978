#pragma once

#include <string>
#include <vector>

#include "view/game/Box.h"

namespace eg {
class TextNode;
}

// The board of a daily-challenge puzzle. A daily puzzle has many target words and no fixed
// crossword: the board shows the words found so far (shortest first), the word being hinted,
// and empty room for enough of the remaining words to reach the level's required score. Before
// the first word it explains what earns points instead.
class DCBox : public Box {
public:
    // The day level's rules: the shortest word it accepts, the points that clear it, and the
    // points of a word by its length.
    struct Rules {
        int minLength = 0;
        int requiredScore = 0;
        std::function<int(int length)> scoreOf;
    };

    // The rules of `dayLevel` from the daily-challenge table and the word scores of the
    // configuration; a day level without a row is logged and gets empty rules.
    static Rules rulesFor(int dayLevel);

    DCBox(eg::Node* boxNode, std::shared_ptr<RunningPuzzle> puzzle, DictHandler onDict,
          eg::TextNode* tipLabel, Rules rules);

    void start() override;
    void show(const std::string& word) override;
    void hint(const RunningPuzzle::HintInfo& info) override;

    // Rebuilds the board around `word` (just found or hinted; empty at start); false when
    // there is nothing to show yet.
    bool refresh(const std::string& word);
    // The shown words followed by the unfound words that still fit before the required score.
    std::vector<std::string> calcPreTotalWords(const std::vector<std::string>& shown) const;
    void addDCProgressScore(const std::string& word);
    // The board before the first word: a row of points for every length from the shortest
    // accepted word to the longest target word, and the explanation label. The rows share the
    // part of the board below the label when the label stands over the board.
    void displayExplanation();
    // The scale of the explanation's rows for a puzzle whose longest word has `maxLength`
    // letters; longer rows are drawn smaller so that they fit the board.
    static float explanationScale(int maxLength);

    // Shorter words first, words of equal length in byte order.
    static bool wordCmp(const std::string& a, const std::string& b);

private:
    int scoreOf(const std::string& word) const;
    int scoreOfLength(int length) const;
    // The top of the explanation's rows in the board: the tip's lower edge when the tip stands
    // over the board, else the board's top.
    float explanationTop() const;

    eg::TextNode* m_pDCTip;
    Rules m_rules;
};
