#pragma once

#include "view/common/CCBDialog.h"
#include "view/common/OpenedWith.h"

// The offer of a rewarded video: watch it for coins, or decline. It only offers: the video
// logic plays the video, and the reward dialog follows once the video was watched to its end.
// Where it was opened from decides which event reports the player's choice.
class RewardedVideoLayer : public CCBDialog, public OpenedWith<int> {
public:
    // Where the offer came from: the game itself (the shop) or the player's own video button.
    enum From { FROM_GAME = 0, FROM_BUTTON = 1 };

    RewardedVideoLayer();

    void show(int from) override;
    int getFrom() const { return m_nFrom; }

    void onWatch();
    void onClose();

protected:
    Action buttonAction(const std::string& name) override;

private:
    // Reports the choice ("watch" or "reject").
    void report(const char* select) const;

    int m_nFrom = FROM_BUTTON;
};
