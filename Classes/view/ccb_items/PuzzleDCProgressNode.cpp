/*
 * Drives the score bar from two events. A board start sets total, score and fill at once; an added
 * score flies a point in first and then counts up. Both paths end in setCurNum and
 * updateProgressBar, so label and bar follow m_nCurNum. The score itself is read from the running
 * puzzle, while the event only says where the point starts.
 */
#include "view/ccb_items/PuzzleDCProgressNode.h"

#include <algorithm>

#include "base/DCAddCurScoreEvent.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "game/DCRunningPuzzle.h"
#include "game/GameCtrl.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "view/common/QXCCBCache.h"
#include "view/common/SimpleAnim.h"
#include "view/game/DCBox.h"

namespace {

// The score of the daily puzzle in play; 0 when a regular level is played.
int currentScore() {
    // The cast gives null both when no puzzle runs and when it is of another kind, so either case
    // counts as 0.
    auto puzzle = std::dynamic_pointer_cast<DCRunningPuzzle>(
        GameRuntime::GetInstance()->getGameCtrl()->getRunningPuzzle());
    return puzzle != nullptr ? puzzle->getScore() : 0;
}

}  // namespace

void PuzzleDCProgressNode::registerEvents() {
    ListenOnEvent(GameEvent::GE_DC_BOX_START, [this](const OrvEvent&) { updateInfo(); });
    ListenOnEvent(GameEvent::GE_DC_ADD_CUR_SCORE,
                  [this](const OrvEvent& event) { addCurNum(event); });
}

void PuzzleDCProgressNode::unRegisterEvents() {
    StopListen(GameEvent::GE_DC_BOX_START);
    StopListen(GameEvent::GE_DC_ADD_CUR_SCORE);
}

void PuzzleDCProgressNode::updateInfo() {
    const int playingLevel =
        GameRuntime::GetInstance()->getClientStoreData()->getUserData()->getPlayingLevel();
    // The total has to be set before the score: setCurNum clamps to m_nTotalNum, so the other way
    // round a new board's score would be cut to the old board's total.
    setTotalNum(DCBox::rulesFor(playingLevel).requiredScore);
    setCurNum(currentScore());
    updateProgressBar();
}

void PuzzleDCProgressNode::setTotalNum(int total) {
    m_nTotalNum = total;
    SetLabelText("m_pTotalNum", FormatStr("%d", total));
}

void PuzzleDCProgressNode::setCurNum(int current) {
    m_nCurNum = std::min(current, m_nTotalNum);
    SetLabelText("m_pCurNum", FormatStr("%d", m_nCurNum));
}

void PuzzleDCProgressNode::updateProgressBar() {
    // The test avoids a division by zero while no total is set. A score of 20 out of 50 gives a
    // scale of 0.4.
    const float fill =
        m_nTotalNum > 0 ? static_cast<float>(m_nCurNum) / static_cast<float>(m_nTotalNum) : 0.0f;
    m_helper.GetVar("m_pProgressBar")->setScaleX(std::min(fill, 1.0f));
}

void PuzzleDCProgressNode::addCurNum(const OrvEvent& event) {
    const auto* scored = dynamic_cast<const DCAddCurScoreEvent*>(&event);
    if (scored == nullptr) {
        return;
    }
    eg::Node* point = QXCCBCache::LoadCCB(FLY_FILE);
    const eg::Vec2 target = m_helper.GetVar("m_pFlyTarget")->worldPosition();
    // What playFly returns becomes the delay of the count, which ties the bar's growth to the
    // flight.
    addProgressBar(SimpleAnim::playFly(point, this, scored->startPos, target, 0));
}

void PuzzleDCProgressNode::addProgressBar(float delay) {
    SimpleAnim::playCount(this, delay, GROW_DURATION, GROW_EASE_RATE, m_nCurNum,
                          std::min(m_nTotalNum, currentScore()), [this](int score) {
                              setCurNum(score);
                              updateProgressBar();
                          });
}
