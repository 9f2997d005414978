#pragma once

#include "engine/core/Vec2.h"
#include "libOrvSDK/core/OrvEventListener.h"
#include "view/common/CCBAnimNode.h"

class OrvEvent;

// The daily challenge's score bar on the puzzle screen: the points scored against the points
// that clear the day level, and a bar that fills towards them. A scored word's points fly in
// from its boxes and the bar then grows; it never shows more than the total.
class PuzzleDCProgressNode : public CCBAnimNode, public OrvEventListener {
public:
    static constexpr const char* FLY_FILE = "ccbs/gfx/dc_score_fly.ccbi";
    static constexpr float GROW_DURATION = 0.3f;
    static constexpr float GROW_EASE_RATE = 2.0f;

    void registerEvents() override;
    void unRegisterEvents() override;

    // A daily board was built: total and score of the puzzle now played.
    void updateInfo();
    void setTotalNum(int total);
    void setCurNum(int current);
    void updateProgressBar();
    // A `DCAddCurScoreEvent`: a point flies in, then the bar grows.
    void addCurNum(const OrvEvent& event);
    void addProgressBar(float delay);

    int getCurNum() const { return m_nCurNum; }
    int getTotalNum() const { return m_nTotalNum; }

private:
    int m_nCurNum = 0;
    int m_nTotalNum = 0;
};
