/*
 * Covers the running scene with a curtain that stands in for a video ad and turns key presses into
 * its outcome. Showing builds the curtain with its three lines and a key handler, then stores the
 * callback; a matching key release calls it with whether the ad played to the end. No timer runs
 * here: the seconds are only printed, and the curtain stays until hide is called.
 */
#include "host/NodeAdPlaceholder.h"

#include <cstdio>

#include "engine/app/Stage.h"
#include "engine/core/Diag.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyHandler.h"
#include "engine/nodes/BlockingLayer.h"
#include "engine/nodes/SceneNode.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"

namespace {

constexpr eg::Color4B kCurtainColour{18, 20, 30, 255};
constexpr eg::Color3B kMarkColour{255, 196, 0};
constexpr float kMarkSize = 52.0f;
constexpr float kLabelSize = 40.0f;
constexpr float kKeysSize = 26.0f;
// The room the lines keep to the window's sides when a larger text size grows them.
constexpr float kSideMargin = 10.0f;

eg::TextNode* line(const std::string& text, float size, eg::Vec2 at, float width) {
    eg::TextNode* label = eg::create<eg::TextNode>();
    label->setText(text);
    label->setFontSize(size);
    label->setFitRoom(width - 2 * kSideMargin, 0);
    label->setPosition(at.x, at.y);
    return label;
}

}  // namespace

void NodeAdPlaceholder::show(const std::string& ad, float seconds, End end) {
    // Drops an earlier curtain and its callback, without calling that callback, so at most one ad
    // is up at a time.
    hide();
    eg::SceneNode* scene = eg::Stage::instance().runningScene();
    if (!scene) {
        eg::Diag::log(eg::Diag::WARN, "NodeAdPlaceholder: no running scene for %s", ad.c_str());
        return;
    }
    eg::BlockingLayer* curtain = eg::create<eg::BlockingLayer>(kCurtainColour);
    const eg::Size size = curtain->contentSize();
    const float middle = size.height / 2;
    // The lines sit 110 apart around the centre: at a height of 720 they are at 470, 360 and 250.
    eg::TextNode* mark =
        line("SIMULATED AD", kMarkSize, {size.width / 2, middle + 110}, size.width);
    mark->setColor(kMarkColour);
    curtain->addChild(mark);
    char text[160];
    // snprintf cuts a long ad name to fit the buffer instead of writing past it.
    std::snprintf(text, sizeof(text), "%s video\n(simulated ad, %.0f s)", ad.c_str(), seconds);
    curtain->addChild(line(text, kLabelSize, {size.width / 2, middle}, size.width));
    curtain->addChild(line("Enter: play to the end    Esc: close now", kKeysSize,
                           {size.width / 2, middle - 110}, size.width));
    auto* keys = eg::create<eg::KeyHandler>();
    keys->swallows = true;
    // The handler holds a bare `this`, so the placeholder must outlive the time in which keys can
    // reach it.
    keys->released = [this](int code) { onKey(code); };
    eg::Stage::instance().input().addKeys(keys, curtain);
    scene->addChild(curtain, kZOrder);
    curtain_ = curtain;
    end_ = std::move(end);
}

void NodeAdPlaceholder::hide() {
    if (curtain_) {
        curtain_->removeFromParent();
        curtain_ = {};
    }
    // Forgetting the callback is not an answer to the ad; whoever hides the curtain reports the
    // outcome.
    end_ = nullptr;
}

// The ad decides what a cut means and hides the curtain itself, so the handler is copied out
// first: it may end this very placeholder.
void NodeAdPlaceholder::onKey(int code) {
    // Enter passes true, Esc and Back pass false, and other keys leave the ad up.
    const bool toTheEnd = code == eg::KEY_ENTER;
    if (!toTheEnd && code != eg::KEY_ESCAPE && code != eg::KEY_BACK) {
        return;
    }
    if (End end = end_) {
        end(toTheEnd);
    }
}
