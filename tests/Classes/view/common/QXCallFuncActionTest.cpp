/*
 * Runs a clone of a callback action on a node and checks that the function receives the clone, not
 * the original, with the node as its target.
 */
#include "view/common/QXCallFuncAction.h"

#include <gtest/gtest.h>

#include "engine/app/Stage.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SceneNode.h"

namespace {

TEST(QXCallFuncActionTest, CallsItsFunctionWithItselfAndItsClonesDoTheSame) {
    eg::Stage::instance().reset();
    auto* scene = eg::create<eg::SceneNode>();
    eg::Stage::instance().run(scene);
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);

    std::vector<QXCallFuncAction*> callers;
    std::vector<eg::Node*> targets;
    eg::Retained<QXCallFuncAction> original = QXCallFuncAction::create([&](QXCallFuncAction* self) {
        callers.push_back(self);
        targets.push_back(self->target());
    });
    QXCallFuncAction* copy = original->clone();
    node->run(copy);
    eg::Stage::instance().tick(0.125f);
    // A second tick would expose a repeated call: the count below must still be 1.
    eg::Stage::instance().tick(0.125f);

    ASSERT_EQ(callers.size(), 1u);
    EXPECT_EQ(callers[0], copy);
    EXPECT_EQ(targets[0], node);
    eg::Stage::instance().reset();
}

}  // namespace
