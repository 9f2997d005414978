#pragma once

#include <string>
#include <vector>

// The puzzle being played, as a model without a screen: the words the level asks for, the
// words found so far, the extra words it accepts, the letters revealed by hints, and the
// verdict on every swiped word. The screen hands it words and shows the verdicts; the board
// and the tray read its word lists. What differs between a numbered level and a daily
// challenge (where the words come from, what solving means, where progress is kept) is left
// to the concrete kinds. A puzzle is always owned through a shared pointer made for its
// concrete type, so it is never deleted through this base.
class RunningPuzzle {
public:
    // The verdict on a swiped word; the screen picks its display background by these values.
    enum CheckWordResult {
        NORMAL = 0,  // a single letter: nothing is judged
        FAIL = 1,    // not accepted; the length fault says whether length was the reason
        SUCC = 2,    // a target word found for the first time
        REPEAT = 3,  // a word already found (target or extra)
        EXTRA = 4,   // an extra word found for the first time
    };

    // Why the last word failed.
    enum LengthFault {
        LENGTH_FAULT_NONE = 0,       // not a length fault
        LENGTH_FAULT_NO_TARGET = 1,  // no target word has the word's length
        LENGTH_FAULT_TOO_SHORT = 2,  // shorter than the daily challenge's minimum
    };

    // What a hint revealed: the letter at `index` (from 0) of `word`; an empty word when no
    // hint was given.
    struct HintInfo {
        std::string word;
        int index = 0;
    };

    // 0 for a regular level, 1 for a daily challenge.
    virtual int getType() const = 0;
    // Judges one swiped word and records it when it is accepted.
    virtual CheckWordResult checkWord(const std::string& word);
    virtual bool isClear() const = 0;
    // Kind-specific set-up before the level's words are read.
    virtual void initData();
    // Reads the level's words; false when the level has no data, so the puzzle cannot start.
    virtual bool initFromTable() = 0;
    // Restores an interrupted attempt at this level.
    virtual void loadLastPuzzle() = 0;
    // Records the progress so far.
    virtual void saveLastPuzzle() = 0;
    // Records an accepted word and finishes the puzzle when that solves it.
    virtual void findWord(const std::string& word);
    // What solving the puzzle earns.
    virtual void finish() = 0;

    // Resets the puzzle and starts `level`: kind-specific set-up, the level's words, then an
    // interrupted attempt. False (and the puzzle left empty) when the level has no data.
    bool start(int level);
    void reset();
    // Buys one hint and reveals the next letter of the first unfound target word. Returns the
    // empty result, charging nothing, when no word is left or the cash does not cover the
    // price.
    HintInfo hint();

    bool isTarget(const std::string& word) const;
    bool isFound(const std::string& word) const;
    bool isExtra(const std::string& word) const;
    // Some target word has the same length.
    bool checkWordLength(const std::string& word) const;
    int getTargetWordsMaxLength() const;
    // In table order; empty when every target word is found.
    std::string findFirstUnfoundTargetWord() const;
    std::vector<std::string> getUnfoundWords() const;
    // The tray's letters: each letter as often as it occurs at most in one target word, in
    // ascending byte order.
    std::vector<char> calcUsedChars() const;
    // Asks the host to show the word's dictionary entry.
    void openDictionary(const std::string& word) const;

    int getLevel() const { return m_level; }
    const std::vector<std::string>& getTargetWords() const { return m_targetWords; }
    const std::vector<std::string>& getFoundWords() const { return m_foundWords; }
    const std::vector<std::string>& getExtraWords() const { return m_extraWords; }
    const std::string& getHintWord() const { return m_hintWord; }
    int getHintedCount() const { return m_hintedCount; }
    int getLengthFault() const { return m_lengthFault; }
    int getBonusKind() const { return m_bonusKind; }

protected:
    RunningPuzzle();
    ~RunningPuzzle() = default;

    // The words of a table cell: the pieces between "," with empty pieces dropped, so a stray
    // ",," can never make an unsolvable empty word.
    static std::vector<std::string> splitWords(const char* cell);

    int m_level;
    std::vector<std::string> m_targetWords;
    std::vector<std::string> m_foundWords;
    std::string m_hintWord;
    int m_hintedCount;
    int m_lengthFault;
    int m_bonusKind;
    std::vector<std::string> m_extraWords;
};
