#include "host/NodeAdPlaceholder.h"

#include <cstdio>

#include "engine/app/Stage.h"
#include "engine/core/Diag.h"
#include "engine/nodes/BlockingLayer.h"
#include "engine/nodes/SceneNode.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"

namespace {

constexpr eg::Color4B kCurtainColour{18, 20, 30, 255};
constexpr float kLabelSize = 44.0f;

}  // namespace

void NodeAdPlaceholder::show(const std::string& ad, float seconds) {
    hide();
    eg::SceneNode* scene = eg::Stage::instance().runningScene();
    if (!scene) {
        eg::Diag::log(eg::Diag::WARN, "NodeAdPlaceholder: no running scene for %s", ad.c_str());
        return;
    }
    eg::BlockingLayer* curtain = eg::create<eg::BlockingLayer>(kCurtainColour);
    eg::TextNode* label = eg::create<eg::TextNode>();
    char text[160];
    std::snprintf(text, sizeof(text), "%s video\n(simulated ad, %.0f s)", ad.c_str(), seconds);
    label->setText(text);
    label->setFontSize(kLabelSize);
    const eg::Size size = curtain->contentSize();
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
