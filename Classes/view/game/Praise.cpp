/*
 * Turns verdicts into sounds and, once enough good answers come in a row, into one of five
 * preloaded praise words. Verdicts enter through answer, which plays the sound, moves the streak
 * and then calls show. Calling reset clears the count but does not hide a word already on screen.
 */
#include "view/game/Praise.h"

#include <algorithm>

#include "audio/QXAudioManager.h"
#include "base/StringHelper.h"
#include "game/RunningPuzzle.h"
#include "view/common/CCBAnimNode.h"

namespace {

constexpr Praise::Type ALL_TYPES[] = {Praise::GOOD, Praise::GREAT, Praise::AMAZING, Praise::AWESOME,
                                      Praise::EXCELLENT};
// The streak that first earns praise.
constexpr int FIRST_PRAISED_STREAK = 2;

void playEffect(const char* name) {
    QXAudioManager::playEffect(name, 0.0f);
}

}  // namespace

Praise::Praise(eg::Node* praiseNode) : m_pPraiseNode(praiseNode) {
    for (Type type : ALL_TYPES) {
        // The type's name fills the pattern, so GOOD loads "ccbs/items/puzzle_good.ccbi".
        CCBAnimNode* node =
            CCBAnimNode::CreateWithCache(FormatStr(FILE_PATTERN, typeName(type)), false);
        node->stopActions();
        node->setVisible(false);
        m_pPraiseNode->addChild(node);
        m_nodes[type] = node;
    }
}

// Defined here, where CCBAnimNode is a complete type; the header only forward-declares the class
// its Retained pointers hold.
Praise::~Praise() = default;

const char* Praise::typeName(Type type) {
    switch (type) {
        case GOOD:
            return "good";
        case GREAT:
            return "great";
        case AMAZING:
            return "amazing";
        case AWESOME:
            return "awesome";
        case EXCELLENT:
            return "excellent";
    }
    return "good";
}

CCBAnimNode* Praise::getNode(Type type) const {
    const auto found = m_nodes.find(type);
    return found == m_nodes.end() ? nullptr : found->second.get();
}

void Praise::reset() {
    m_nStreak = 0;
}

void Praise::answer(int verdict) {
    switch (verdict) {
        case RunningPuzzle::FAIL:
            playEffect("wrong");
            m_nStreak = 0;
            return;
        case RunningPuzzle::EXTRA:
            playEffect("extra");
            ++m_nStreak;
            break;
        case RunningPuzzle::SUCC:
            // Tested before the count moves, so the stronger sound starts with the third good
            // answer in a row.
            playEffect(m_nStreak > 1 ? "excellent" : "correct");
            ++m_nStreak;
            break;
        default:
            // Returning here keeps a repeated word from showing the last praise again.
            return;
    }
    if (m_nStreak >= FIRST_PRAISED_STREAK) {
        // A streak of 2 gives index 0 (GOOD) and 6 gives 4 (EXCELLENT); longer streaks stay at 4.
        // The cast relies on the enum values running from 0 without gaps.
        const int index = std::min(m_nStreak - FIRST_PRAISED_STREAK, static_cast<int>(EXCELLENT));
        show(static_cast<Type>(index));
    }
}

void Praise::show(Type type) {
    for (const auto& [kind, node] : m_nodes) {
        node->setVisible(kind == type);
    }
    m_nodes[type]->PlayAnimation("gen");
}
