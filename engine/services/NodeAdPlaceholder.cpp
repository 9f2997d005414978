/*
 * Covers the running scene with a curtain and a centred label in place of a video ad, and takes it
 * down again. curtain_ remembers what show() added, so hide() can remove it and does nothing when
 * it is empty.
 */
#include "engine/services/NodeAdPlaceholder.h"

#include <cstdio>

#include "engine/app/Stage.h"
#include "engine/core/Diag.h"
#include "engine/nodes/BlockingLayer.h"
#include "engine/nodes/SceneNode.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"

namespace eg {

namespace {

constexpr Color4B kCurtainColour{18, 20, 30, 255};
constexpr float kLabelSize = 44.0f;

}  // namespace

void NodeAdPlaceholder::show(const std::string& ad, float seconds) {
    // Removes an earlier curtain first, so repeated calls do not stack them.
    hide();
    SceneNode* scene = Stage::instance().runningScene();
    if (!scene) {
        Diag::log(Diag::WARN, "NodeAdPlaceholder: no running scene for %s", ad.c_str());
        return;
    }
    BlockingLayer* curtain = create<BlockingLayer>(kCurtainColour);
    TextNode* label = create<TextNode>();
    char text[160];
    // A long ad name is cut to fit the buffer, and the seconds are rounded to a whole number.
    std::snprintf(text, sizeof(text), "%s video\n(simulated ad, %.0f s)", ad.c_str(), seconds);
    label->setText(text);
    label->setFontSize(kLabelSize);
    const Size size = curtain->contentSize();
    label->setPosition(size.width / 2, size.height / 2);
    curtain->addChild(label);
    scene->addChild(curtain, kZOrder);
    curtain_ = curtain;
}

void NodeAdPlaceholder::hide() {
    if (curtain_) {
        curtain_->removeFromParent();
        curtain_ = {};
    }
}

}  // namespace eg
