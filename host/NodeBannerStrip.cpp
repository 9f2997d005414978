/*
 * Builds the banner from engine nodes and hangs it on the running scene. Showing assembles a
 * background layer, a rim, a badge and two labels, registers a touch handler for the strip and
 * then adds it to the scene; hiding takes it off again. The kept strip ties the two together,
 * since it tells whether the banner is already on the current scene.
 */
#include "host/NodeBannerStrip.h"

#include "engine/app/Stage.h"
#include "engine/core/Diag.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/SceneNode.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"

namespace {

constexpr eg::Color3B kRim{43, 58, 99};
constexpr eg::Color3B kInk{60, 70, 95};
constexpr float kRimHeight = 3.0f;
constexpr float kBadgeWidth = 52.0f;
constexpr float kBadgeHeight = 32.0f;
constexpr float kMargin = 16.0f;

eg::SolidLayer* box(eg::Color3B colour, float width, float height, float x, float y) {
    eg::SolidLayer* layer =
        eg::create<eg::SolidLayer>(eg::Color4B{colour.r, colour.g, colour.b, 255});
    layer->setContentSize({width, height});
    layer->setPosition(x, y);
    return layer;
}

eg::TextNode* text(const char* words, float size, eg::Color3B colour, float x, float y) {
    eg::TextNode* label = eg::create<eg::TextNode>();
    label->setText(words);
    label->setFontSize(size);
    label->setColor(colour);
    label->setPosition(x, y);
    return label;
}

}  // namespace

void NodeBannerStrip::show() {
    eg::SceneNode* scene = eg::Stage::instance().runningScene();
    // A strip left on an earlier scene does not count as shown: it is taken down and built anew on
    // the running one.
    if (scene == nullptr || (strip_ && strip_->parent() == scene)) {
        return;
    }
    hide();
    // A colour layer starts window-sized: its width is the window's.
    eg::SolidLayer* strip =
        eg::create<eg::SolidLayer>(eg::Color4B{kBackground.r, kBackground.g, kBackground.b, 255});
    const float width = strip->contentSize().width;
    const float middle = kHeight / 2;
    strip->setContentSize({width, kHeight});
    strip->addChild(box(kRim, width, kRimHeight, 0, kHeight - kRimHeight));
    strip->addChild(box(kBadge, kBadgeWidth, kBadgeHeight, kMargin, middle - kBadgeHeight / 2));
    strip->addChild(text("AD", 22, kRim, kMargin + kBadgeWidth / 2, middle));
    strip->addChild(text("Simulated banner ad", 24, kInk, width / 2 + kBadgeWidth / 2, middle));
    auto* touches = eg::create<eg::TouchHandler>();
    touches->setSwallow(true);
    // Heights count from the bottom, so a touch at 49 is the banner's and one at 50 is left to the
    // game.
    touches->began = [](const eg::Touch& touch) { return touch.location.y < kHeight; };
    eg::Stage::instance().input().addTouch(touches, strip);
    scene->addChild(strip, kZOrder);
    strip_ = strip;
}

void NodeBannerStrip::hide() {
    if (strip_) {
        strip_->removeFromParent();
        strip_ = {};
    }
}
