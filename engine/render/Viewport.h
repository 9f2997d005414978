#pragma once

namespace eg {

// The show-all mapping of the design area onto the frame: one uniform scale that fits the
// whole design area, centred, with empty bars on the two sides that are left over. The
// renderer draws through it and the host maps the pointer back through it.
class Viewport {
public:
    Viewport() = default;
    Viewport(float designWidth, float designHeight, int frameWidth, int frameHeight);

    float designWidth() const { return designWidth_; }
    float designHeight() const { return designHeight_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }

    float scale() const { return scale_; }
    // The design area in frame pixels, from the bottom-left corner of the frame.
    float left() const { return left_; }
    float bottom() const { return bottom_; }
    float width() const { return designWidth_ * scale_; }
    float height() const { return designHeight_ * scale_; }

    // A frame pixel position measured from the top-left corner (as windows report the
    // pointer) to design points, which grow upwards from the design area's bottom-left.
    void frameToDesign(float frameX, float frameY, float& designX, float& designY) const;
    // A design point to frame pixels from the bottom-left corner.
    void designToFrame(float designX, float designY, float& frameX, float& frameY) const;

private:
    float designWidth_ = 0;
    float designHeight_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    float scale_ = 1;
    float left_ = 0;
    float bottom_ = 0;
};

}  // namespace eg
