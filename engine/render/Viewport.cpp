/*
 * Fits the design area into the frame once, at construction; both conversions then reuse the
 * stored scale and offsets.
 */
#include "engine/render/Viewport.h"

#include <algorithm>

namespace eg {

Viewport::Viewport(float designWidth, float designHeight, int frameWidth, int frameHeight)
    : designWidth_(designWidth),
      designHeight_(designHeight),
      frameWidth_(frameWidth),
      frameHeight_(frameHeight) {
    if (designWidth_ <= 0 || designHeight_ <= 0 || frameWidth_ <= 0 || frameHeight_ <= 0) {
        scale_ = 1;
        return;
    }
    // The scale must be set first, since width() and height() read it. A 960x640 design in a
    // 1920x1080 frame takes min(2, 1.6875), giving width() 1620, left_ 150 and bottom_ 0.
    scale_ = std::min(frameWidth_ / designWidth_, frameHeight_ / designHeight_);
    left_ = (frameWidth_ - width()) / 2;
    bottom_ = (frameHeight_ - height()) / 2;
}

void Viewport::frameToDesign(float frameX, float frameY, float& designX, float& designY) const {
    designX = (frameX - left_) / scale_;
    designY = (frameHeight_ - frameY - bottom_) / scale_;
}

void Viewport::designToFrame(float designX, float designY, float& frameX, float& frameY) const {
    frameX = left_ + designX * scale_;
    frameY = bottom_ + designY * scale_;
}

}  // namespace eg
