#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/RunningPuzzle.h"
#include "view/game/PuzzleLayout.h"

namespace eg {
class Node;
}
class BoxWord;
class CharNode;

// The crossword half of the puzzle screen: one square letter box per letter of every target
// word, laid out by `PuzzleLayout` inside the screen's box area. A box starts empty, shows its
// letter when its word is found or a hint reveals it, and wears the bonus style on the level's
// bonus word; a found word's boxes become a button that opens the word's dictionary entry. One
// board serves one puzzle: the screen makes a new one at every puzzle start.
class Box {
public:
    // The screen's handler of every control event of the dictionary buttons.
    using DictHandler = std::function<void(eg::Object* sender, unsigned event)>;
    // What a released dictionary button does with its word instead of opening the web page.
    using LookUpHandler = std::function<void(const std::string& word)>;

    Box(eg::Node* boxNode, std::shared_ptr<RunningPuzzle> puzzle, DictHandler onDict);
    virtual ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    virtual void start();
    // Reveals a target word the player found.
    virtual void show(const std::string& word);
    // Reveals the letter a bought hint gave.
    virtual void hint(const RunningPuzzle::HintInfo& info);

    int getWordTag(const std::string& word) const;
    const std::string& getWordByTag(int tag) const;
    // A control event of a dictionary button: the whole word lights up while one of its boxes
    // is pressed, and a release inside hands the word to the look-up handler, or without one
    // opens the word's dictionary page.
    void onDict(eg::Object* sender, unsigned event);
    void setLookUp(LookUpHandler lookUp) { m_lookUp = std::move(lookUp); }
    void enableDictBtns(const std::string& word);
    void enableAllWordsDictBtns();
    // The cash flight from the bonus word's first box.
    void playBonusWordAnim(const std::string& word);

    // The boxes of a word on the board, or null.
    std::shared_ptr<BoxWord> getBoxWord(const std::string& word) const;
    const std::map<std::string, std::shared_ptr<BoxWord>>& getWords() const { return m_words; }

protected:
    int getBoxType(int wordIndex, int charIndex) const;
    int getBoxAnim(int wordIndex, int charIndex) const;
    // Removes every child of the box area and empties the word map.
    void clearBoard();
    // Takes a box from the pool, shows the letter in the given state, places and scales it
    // for letter `charIndex` of word `wordIndex`, and adds it to the area and to `boxes`.
    CharNode* placeBox(const PuzzleLayout::PreInfoInBox& info, int wordIndex, int charIndex,
                       const std::string& word, int type, int anim, BoxWord& boxes);
    bool isBonusWord(const std::string& word) const;
    void revealWord(const std::string& word);

    eg::Node* m_pBoxNode;
    std::shared_ptr<RunningPuzzle> m_puzzle;
    std::map<std::string, std::shared_ptr<BoxWord>> m_words;
    std::vector<std::string> m_tags;
    DictHandler m_onDict;
    LookUpHandler m_lookUp;
};
