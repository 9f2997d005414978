#pragma once

#include <memory>
#include <vector>

class CharNode;

// The letter boxes of one word on the board, in letter order, so a reveal, a hint or a press
// of the dictionary button can reach every box of that word at once.
class BoxWord {
public:
    static std::shared_ptr<BoxWord> create();

    void addCharNode(CharNode* box) { m_boxes.push_back(box); }
    const std::vector<CharNode*>& getCharNodes() const { return m_boxes; }

private:
    std::vector<CharNode*> m_boxes;
};
