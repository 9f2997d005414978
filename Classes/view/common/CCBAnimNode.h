#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "view/common/QXCCBNodeHelper.h"

// The base of every reusable scene-file item (letter tiles, list cells, shop cells, effect
// pieces). Items come from the pool (`QXCCBCache`) rather than from a fresh read, so they are
// cheap to create often; an item that removes itself from its parent, by the "onRemoveSelf"
// keyframe or at the end of a timeline when asked to, goes back to its file's pool by itself.
// Items subscribe to game events only while they are in the scene.
class CCBAnimNode : public eg::Node, public eg::SceneFileOwner {
public:
    // An item of `file` from the pool; the file's root must be a CCBAnimNode. With
    // `removeOnComplete` the item leaves its parent when any of its timelines completes.
    // The pool holds the item; the caller adds it to a parent.
    static CCBAnimNode* CreateWithCache(const std::string& file, bool removeOnComplete);

    void PlayAnimation(const std::string& name);
    float GetAnimationLength(const std::string& name);
    void SetLabelText(const std::string& name, const std::string& text);

    const std::string& lastAnimation() const { return m_strLastAnimation; }
    bool isRemoveOnComplete() const { return m_bRemoveOnComplete; }
    QXCCBNodeHelper& helper() { return m_helper; }

    // Scene-file bindings: member variables go to the helper; timeline callbacks are
    // "onRemoveSelf" or commands of the helper; menu and control names resolve to nothing.
    MenuHandler resolveMenu(const std::string& name) override;
    ControlHandler resolveControl(const std::string& name) override;
    TimelineHandler resolveTimelineCallback(const std::string& name) override;
    void assignMember(const std::string& name, eg::Node* node) override;

    // Subscriptions to game events, made on entering the scene and dropped on leaving it.
    virtual void registerEvents() {}
    virtual void unRegisterEvents() {}
    // A timeline completed while remove-on-complete is set.
    virtual void onAnimComplete();

    void onEnter() override;
    void onExit() override;

protected:
    QXCCBNodeHelper m_helper{this};

private:
    bool m_bRemoveOnComplete = false;
    std::string m_strLastAnimation;
};
