#pragma once

// What stands in for a banner ad on screen while the simulated network shows one.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};
