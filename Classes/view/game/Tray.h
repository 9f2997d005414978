#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec2.h"

namespace eg {
class Chain;
class Node;
struct Touch;
}  // namespace eg
class CharNode;
class TextureLine;

// The circular plate of letters under the crossword. A finger put on a letter and dragged
// across others links them into a chain, touching the chain's second-to-last letter again
// takes the last one back, and a brush line follows the chain and the finger. The keyboard
// does the same: a typed letter links the next free tray letter that shows it, Backspace takes
// the last one back, Enter releases the chain as lifting the finger does. When the chain is
// released, the screen has it judged and tells the tray how its letters react; the shuffle
// button moves the letters to new places on the circle.
class Tray {
public:
    static constexpr float ROTATE_ADJUST = 10.0f;  // degrees either way a tray letter leans
    static constexpr float SHUFFLE_DURATION = 1.0f;

    // What a key press did to the tray.
    enum KeyResult {
        KEY_IGNORED = 0,
        KEY_CHAIN_CHANGED = 1,  // a letter was linked or unlinked
        KEY_RELEASE = 2,        // Enter: the screen judges and releases the chain
    };

    // Plays one named sound effect.
    using EffectPlayer = std::function<void(const char* name)>;

    // A tray on `trayNode` (its children are removed first), whose content size is the
    // circle's square.
    static std::shared_ptr<Tray> create(eg::Node* trayNode);
    explicit Tray(eg::Node* trayNode);
    ~Tray();
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    void init();
    // Places `usedChars` (the puzzle's tray letters, ascending) on the circle in a random
    // order.
    void start(std::vector<char> usedChars);
    void reset();
    // One touch-began or touch-moved position; true when the chain changed.
    bool checkTouch(const eg::Touch& touch);
    bool checkTouch(eg::Vec2 worldPoint);
    void updateLine(eg::Vec2 worldPoint);
    // Releases the chain after the verdict on its word.
    void disLinkWord(int verdict);
    void shuffle();
    void createCharNodes(const std::vector<char>& letters);
    // The link line in the current palette (the letters follow by themselves).
    void applyPalette();
    KeyResult keyPressed(int keyCode);

    // The chain's letters in the order they were linked.
    std::string getChainWord() const;
    const std::vector<CharNode*>& getChain() const { return m_chain; }
    const std::vector<CharNode*>& getLetters() const { return m_letters; }
    bool isShuffling() const { return m_bShuffling; }
    TextureLine* getLine() const { return m_pLine.get(); }
    eg::Node* getTrayNode() const { return m_pTrayNode.get(); }
    // The sound effects go here instead of the audio manager (tests, replays).
    void setEffectPlayer(EffectPlayer player) { m_effectPlayer = std::move(player); }

    // The tray's shuffle: for k = 1 … n − 1, swap positions k and lrand48() mod (k + 1).
    template <class T>
    static void shuffleOrder(std::vector<T>& items);

private:
    void link(CharNode* letter);
    // Takes the chain's last letter back and lets it show as a free letter again.
    void unlinkLast();
    void refreshLine();
    // A letter's shuffle to `target`: a flight, or a fade out and in with reduced motion.
    eg::Chain* travel(CharNode* letter, eg::Vec2 target) const;
    static eg::Chain* swapInPlace(CharNode* letter, eg::Vec2 target);
    void playEffect(const char* name) const;

    eg::Retained<eg::Node> m_pTrayNode;
    eg::Retained<TextureLine> m_pLine;
    std::vector<CharNode*> m_letters;
    std::vector<CharNode*> m_chain;
    bool m_bShuffling = false;
    EffectPlayer m_effectPlayer;
};

template <class T>
void Tray::shuffleOrder(std::vector<T>& items) {
    for (std::size_t k = 1; k < items.size(); ++k) {
        const std::size_t j = static_cast<std::size_t>(lrand48()) % (k + 1);
        std::swap(items[k], items[j]);
    }
}
