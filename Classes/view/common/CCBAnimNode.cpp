/*
 * Hands out pooled scene-file items, plays their timelines and takes them off the scene again. An
 * item can leave its parent through the "onRemoveSelf" keyframe or, if asked for at creation,
 * through the timeline completion set in CreateWithCache(). Member names and other callbacks are
 * forwarded to the helper.
 */
#include "view/common/CCBAnimNode.h"

#include "base/FatalAssert.h"
#include "engine/scenefile/TimelineSet.h"
#include "view/common/QXCCBCache.h"
#include "view/common/QXCCBUtils.h"

CCBAnimNode* CCBAnimNode::CreateWithCache(const std::string& file, bool removeOnComplete) {
    auto* node = dynamic_cast<CCBAnimNode*>(QXCCBCache::LoadCCB(file));
    if (node == nullptr) {
        QX_FATAL_ARG("szFileName", file, "failed to load anim node");
    }
    if (removeOnComplete) {
        // The completion ignores the timeline's name, so whichever timeline finishes first removes
        // the item.
        eg::TimelineSet::of(node)->setCompletion(
            [node](const std::string&) { node->onAnimComplete(); });
        node->m_bRemoveOnComplete = true;
    }
    return node;
}

void CCBAnimNode::PlayAnimation(const std::string& name) {
    PlayCCBAnimation(this, name, 0.0f);
    // Records the name last requested here, whether or not that timeline has finished.
    m_strLastAnimation = name;
}

float CCBAnimNode::GetAnimationLength(const std::string& name) {
    return GetCCBAnimationLength(this, name);
}

void CCBAnimNode::SetLabelText(const std::string& name, const std::string& text) {
    m_helper.SetLabelText(name, text);
}

CCBAnimNode::MenuHandler CCBAnimNode::resolveMenu(const std::string&) {
    return {};
}

CCBAnimNode::ControlHandler CCBAnimNode::resolveControl(const std::string&) {
    return {};
}

CCBAnimNode::TimelineHandler CCBAnimNode::resolveTimelineCallback(const std::string& name) {
    if (name == "onRemoveSelf") {
        return [this](eg::Node*) { removeFromParent(false); };
    }
    return m_helper.OnCallback(name);
}

void CCBAnimNode::assignMember(const std::string& name, eg::Node* node) {
    m_helper.OnVar(name, node);
}

// The item leaves its parent without clean-up, so its timelines resume when the pool hands it
// out again.
void CCBAnimNode::onAnimComplete() {
    if (!m_bRemoveOnComplete) {
        return;
    }
    removeFromParent(false);
    if (eg::TimelineSet* timelines = eg::TimelineSet::of(this)) {
        // Without this the completion would stay on the pooled item and act on its next use;
        // CreateWithCache() sets it again when wanted.
        timelines->clearCompletion();
    }
}

void CCBAnimNode::onEnter() {
    eg::Node::onEnter();
    registerEvents();
}

void CCBAnimNode::onExit() {
    // Unsubscribing comes before the base class's exit, mirroring onEnter(), where the base class
    // goes first.
    unRegisterEvents();
    eg::Node::onExit();
}
