#pragma once

#include <map>

#include "engine/core/Object.h"

namespace eg {
class Node;
}
class CCBAnimNode;

// Cheers a streak of good answers: from the second target or extra word in a row a praise
// word pops up over the board, a stronger one the longer the streak. A wrong word ends the
// streak; a repeated word neither counts nor ends it. The answer sounds play here too, since
// they follow the same streak.
class Praise {
public:
    enum Type { GOOD = 0, GREAT = 1, AMAZING = 2, AWESOME = 3, EXCELLENT = 4 };
    static constexpr const char* FILE_PATTERN = "ccbs/items/puzzle_%s.ccbi";

    // Loads the five praise words into `praiseNode`, stopped and hidden.
    explicit Praise(eg::Node* praiseNode);
    ~Praise();
    Praise(const Praise&) = delete;
    Praise& operator=(const Praise&) = delete;

    void reset();
    // The verdict on one swiped word (`RunningPuzzle::CheckWordResult`).
    void answer(int verdict);
    void show(Type type);

    static const char* typeName(Type type);
    int getStreak() const { return m_nStreak; }
    CCBAnimNode* getNode(Type type) const;

private:
    eg::Node* m_pPraiseNode;
    std::map<Type, eg::Retained<CCBAnimNode>> m_nodes;
    int m_nStreak = 0;
};
