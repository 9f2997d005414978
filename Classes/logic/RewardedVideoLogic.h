#pragma once

#include <memory>

#include "system/PluginRewardedVideoListener.h"

// Pays for watched rewarded videos and caps how many a player may watch a day (by level, and
// lower for a player who has bought). A video watched to its end draws a fresh reward and
// opens the dialog that collects it; collecting pays that reward once and counts the video.
// A video closed early pays nothing, and nothing is left over to pay for a later one.
class RewardedVideoLogic : public PluginRewardedVideoListener {
public:
    static std::shared_ptr<RewardedVideoLogic> create();

    // Connects the rewarded-video plug-in when the store's build has an app id for it.
    void init();

    // The player has videos left today.
    bool canWatch();
    // The puzzle screen and the shop offer a video: one may be watched and one is loaded.
    bool isShowRewardedVideo();
    void showRewardedVideo();

    // Videos a day for a player of `level`: the configured count of the highest level step
    // at or below it, 0 below the first step.
    int getShowCountByLevel(int level) const;
    int getTodayWatchedCount();
    void addTodayWatchedCount();
    // Starts a new count when the stored count belongs to another local day.
    void updateTodayWatchedData();
    // A random reward for the next video of today.
    int getShowCash();
    // Draws the reward of the video just watched; none when no video was allowed.
    void generateReward();
    // The reward waiting to be collected; 0 when there is none.
    int getPendingReward() const { return m_nPendingReward; }
    bool hasPendingReward() const { return m_bRewardPending; }
    // Pays the waiting reward and counts the video; nothing when no reward waits.
    void claim();

    // PluginRewardedVideoListener
    void onRewarded() override;
    void onVideoBegin() override;
    void onVideoEnd() override;

private:
    RewardedVideoLogic() = default;

    int m_nPendingReward = 0;
    bool m_bRewardPending = false;
};
