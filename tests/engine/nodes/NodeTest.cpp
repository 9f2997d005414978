/*
 * Checks the node tree: conversion between local and world space, child order, lookup and removal,
 * reference counts, lifecycle calls, visibility, opacity and label size. A node from eg::create
 * starts with a pending autorelease reference that the next frame drains, and a parent adds a
 * reference of its own; some tests lean on this to read a node after its removal. Two helper
 * subclasses record virtual calls, one in a log and one in counters, so that tests can see how
 * calls are passed on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/ImageNode.h"
#include "engine/nodes/LayerNode.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/TextNode.h"
#include "support/EngineFixture.h"

namespace {

using enginetest::EngineTest;

// The transform of one node. The defaults change nothing, so {} stands for a neutral node and a
// case lists just the leading values it needs, in constructor order.
struct Pose {
    Pose(eg::Vec2 p = {}, eg::Vec2 a = {}, eg::Size s = {}, float sx = 1.0f, float sy = 1.0f,
         float r = 0.0f)
        : position(p), anchor(a), size(s), scaleX(sx), scaleY(sy), rotation(r) {}
    eg::Vec2 position;
    eg::Vec2 anchor;
    eg::Size size;
    float scaleX;
    float scaleY;
    float rotation;
};

void apply(eg::Node* node, const Pose& pose) {
    node->setPosition(pose.position);
    node->setAnchor(pose.anchor);
    node->setContentSize(pose.size);
    node->setScaleX(pose.scaleX);
    node->setScaleY(pose.scaleY);
    node->setRotation(pose.rotation);
}

// localPoint is in the child's space and goes up through parent and grandparent. For the stretched
// child, (1, 1) scaled by 2 and 1 and moved by (0, 10) is (2, 11). A clockwise quarter turn maps
// (x, y) to (y, -x), so (11, -2); moved by (100, 0) it is (111, -2), and the grandparent's scale
// of 0.5 gives (55.5, -1).
struct ConversionCase {
    const char* name;
    Pose grandparent;
    Pose parent;
    Pose child;
    eg::Vec2 localPoint;
    eg::Vec2 expectedWorld;
};

// Expected values worked out by hand: rotation is clockwise, scale and rotation act about
// the anchor, and the anchor sits at the position.
const ConversionCase kConversions[] = {
    {"translation only", {}, {{100, 200}}, {{10, 20}}, {0, 0}, {110, 220}},
    {"scaled parent about its centre anchor",
     {},
     {{100, 100}, {0.5f, 0.5f}, {50, 50}, 2, 2},
     {{25, 25}},
     {5, 0},
     {110, 100}},
    {"parent rotated 90 degrees clockwise",
     {},
     {{100, 100}, {}, {}, 1, 1, 90},
     {{10, 0}},
     {0, 0},
     {100, 90}},
    {"scaled grandparent, rotated parent, stretched child",
     {{0, 0}, {}, {}, 0.5f, 0.5f},
     {{100, 0}, {}, {}, 1, 1, 90},
     {{0, 10}, {}, {}, 2, 1},
     {1, 1},
     {55.5f, -1}},
    {"child anchor offsets its own space",
     {},
     {{0, 0}},
     {{50, 50}, {0.5f, 0.5f}, {20, 40}},
     {10, 20},
     {50, 50}},
};

class NodeConversionTest : public EngineTest,
                           public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(NodeConversionTest, ConvertsThroughTheWholeParentChain) {
    const ConversionCase& c = GetParam();
    auto* grandparent = eg::create<eg::Node>();
    auto* parent = eg::create<eg::Node>();
    auto* child = eg::create<eg::Node>();
    apply(grandparent, c.grandparent);
    apply(parent, c.parent);
    apply(child, c.child);
    scene->addChild(grandparent);
    grandparent->addChild(parent);
    parent->addChild(child);

    // For the scaled parent, (5, 0) in the child is (30, 25) in the parent, which is (5, 0) from
    // its anchor point at (25, 25); doubled and placed at (100, 100), that gives (110, 100).
    const eg::Vec2 world = child->toWorld(c.localPoint);
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3f) << c.name;
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3f) << c.name;

    const eg::Vec2 back = child->toLocal(world);
    EXPECT_NEAR(back.x, c.localPoint.x, 1e-3f) << c.name;
    EXPECT_NEAR(back.y, c.localPoint.y, 1e-3f) << c.name;

    // The world position is the anchor point in world space.
    const eg::Vec2 anchorWorld = child->toWorld(child->anchorInPoints());
    EXPECT_NEAR(child->worldPosition().x, anchorWorld.x, 1e-3f) << c.name;
    EXPECT_NEAR(child->worldPosition().y, anchorWorld.y, 1e-3f) << c.name;
    // toLocalAR() measures from the anchor point, so the node's own world position comes out as
    // (0, 0).
    const eg::Vec2 fromAnchor = child->toLocalAR(child->worldPosition());
    EXPECT_NEAR(fromAnchor.x, 0.0f, 1e-3f) << c.name;
    EXPECT_NEAR(fromAnchor.y, 0.0f, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeConversionTest, ::testing::ValuesIn(kConversions));

TEST_F(EngineTest, ChildrenSortByZThenInsertionAndResortWhenZChanges) {
    auto* parent = eg::create<eg::Node>();
    std::vector<eg::Node*> nodes;
    const int zs[] = {5, 0, 5, -1, 0};
    for (int i = 0; i < 5; ++i) {
        nodes.push_back(eg::create<eg::Node>());
        // The loop index doubles as the tag, so a list of tags shows the order. The z values sort
        // to -1 (tag 3), 0 (tags 1 and 4) and 5 (tags 0 and 2), equal ones in order of insertion.
        parent->addChild(nodes.back(), zs[i], i);
    }
    auto tags = [&] {
        std::vector<int> out;
        for (eg::Node* child : parent->children()) {
            out.push_back(child->tag());
        }
        return out;
    };
    EXPECT_EQ(tags(), (std::vector<int>{3, 1, 4, 0, 2}));

    // Moving to a shared z-order puts the node above the siblings already there.
    nodes[0]->setLocalZOrder(0);
    EXPECT_EQ(tags(), (std::vector<int>{3, 1, 4, 0, 2}));
    // Node 1 already has z 0, yet setting it again counts as a new arrival and lifts it above 4
    // and 0.
    nodes[1]->setLocalZOrder(0);
    EXPECT_EQ(tags(), (std::vector<int>{3, 4, 0, 1, 2}));
    nodes[2]->setLocalZOrder(-5);
    EXPECT_EQ(tags(), (std::vector<int>{2, 3, 4, 0, 1}));
}

TEST_F(EngineTest, TreeLookupAndRemoval) {
    auto* parent = eg::create<eg::Node>();
    auto* a = eg::create<eg::Node>();
    auto* b = eg::create<eg::Node>();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, std::string("bee"));
    EXPECT_EQ(parent->childByTag(7), a);
    EXPECT_EQ(parent->childByName("bee"), b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(parent->childByTag(99), nullptr);

    // Adding a node that already has a parent is refused.
    auto* other = eg::create<eg::Node>();
    other->addChild(a);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(other->childCount(), 0u);

    parent->removeChildByTag(7);
    // The removed node can still be read: no frame has run, so the autorelease reference from
    // eg::create keeps it alive.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(parent->childCount(), 1u);
    parent->removeAllChildren();
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(EngineTest, RemovedNodeHeldOnlyByACacheHasCountOneAfterTheDrain) {
    auto* item = eg::create<eg::Node>();
    item->retain();  // the cache's reference
    scene->addChild(item);
    EXPECT_EQ(item->refCount(), 3);  // cache, parent, pending autorelease
    frames(1);
    EXPECT_EQ(item->refCount(), 2);
    item->removeFromParent(false);
    EXPECT_EQ(item->refCount(), 1);
    // Gives back the last reference, so item must not be used after this.
    item->release();
}

// Records the lifecycle calls of a subtree in order.
class LifecycleNode : public eg::Node {
public:
    // log is borrowed and must outlive the calls made on the node. The overrides write their entry
    // before calling the base method, which passes the call on to the children, so a parent's
    // entry comes before its child's. Without the base call the children would hear nothing.
    LifecycleNode(std::string name, std::vector<std::string>* log) : label_(name), log_(log) {}
    void onEnter() override {
        log_->push_back("enter " + label_);
        eg::Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back("finish " + label_);
        eg::Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log_->push_back("exit " + label_);
        eg::Node::onExit();
    }
    void cleanup() override {
        log_->push_back("cleanup " + label_);
        eg::Node::cleanup();
    }

private:
    std::string label_;
    std::vector<std::string>* log_;
};

TEST_F(EngineTest, LifecycleRunsForWholeSubtreesOnAttachAndDetach) {
    std::vector<std::string> log;
    auto* root = eg::create<LifecycleNode>("root", &log);
    root->addChild(eg::create<LifecycleNode>("child", &log));
    EXPECT_TRUE(log.empty());

    // Building the subtree off stage logs nothing. Attaching it to the running scene enters the
    // whole subtree first and sends the finish calls afterwards.
    scene->addChild(root);
    EXPECT_EQ(log, (std::vector<std::string>{"enter root", "enter child", "finish root",
                                             "finish child"}));
    EXPECT_TRUE(root->children()[0]->isRunning());

    log.clear();
    root->retain();
    // Passing false detaches without cleanup, which suits a node that is added again, as root is
    // below; with true, cleanup follows the exits.
    root->removeFromParent(false);
    EXPECT_EQ(log, (std::vector<std::string>{"exit root", "exit child"}));
    EXPECT_FALSE(root->children()[0]->isRunning());

    log.clear();
    scene->addChild(root);
    root->removeFromParent(true);
    EXPECT_EQ(log, (std::vector<std::string>{"enter root", "enter child", "finish root",
                                             "finish child", "exit root", "exit child",
                                             "cleanup root", "cleanup child"}));
    root->release();
}

TEST_F(EngineTest, VisibleInTreeNeedsEveryAncestorVisible) {
    auto* outer = eg::create<eg::Node>();
    auto* inner = eg::create<eg::Node>();
    outer->addChild(inner);
    EXPECT_TRUE(inner->visibleInTree());
    outer->setVisible(false);
    EXPECT_TRUE(inner->isVisible());
    EXPECT_FALSE(inner->visibleInTree());
}

TEST_F(EngineTest, DisplayedOpacityCascadesOnlyWhereSwitchedOn) {
    auto* outer = eg::create<eg::Node>();
    auto* inner = eg::create<eg::Node>();
    outer->addChild(inner);
    outer->setOpacity(128);
    inner->setOpacity(255);
    EXPECT_EQ(inner->displayedOpacity(), 255);
    // Cascading is a switch on the parent and starts off, so until here the child shows its own
    // 255; afterwards it shows 255 * 128 / 255 = 128.
    outer->setCascadeOpacity(true);
    EXPECT_EQ(inner->displayedOpacity(), 128);
}

// Both overridable addChild forms see every add, whichever overload the caller used.
class CountingParent : public eg::Node {
public:
    using eg::Node::addChild;
    // Declaring addChild here hides the base overloads of that name, which the using declaration
    // brings back. The call must name eg::Node, or it would come back to this override without
    // end.
    void addChild(eg::Node* child, int z, int tag) override {
        ++tagged;
        eg::Node::addChild(child, z, tag);
    }
    void addChild(eg::Node* child, int z, const std::string& name) override {
        ++named;
        eg::Node::addChild(child, z, name);
    }
    int tagged = 0;
    int named = 0;
};

TEST_F(EngineTest, ShortAddChildFormsRouteThroughTheOverridableOne) {
    auto* parent = eg::create<CountingParent>();
    eg::Node* base = parent;
    base->addChild(eg::create<eg::Node>());
    base->addChild(eg::create<eg::Node>(), 3);
    base->addChild(eg::create<eg::Node>(), 3, 9);
    base->addChild(eg::create<eg::Node>(), 3, std::string("n"));
    // The forms without z, with z and with a tag end in the int overload, which makes 3; the
    // string form goes to the other.
    EXPECT_EQ(parent->tagged, 3);
    EXPECT_EQ(parent->named, 1);
}

TEST_F(EngineTest, NodeKindsAreRecognisedThroughTheBaseType) {
    eg::Node* label = eg::create<eg::TextNode>();
    eg::Node* sprite = eg::create<eg::ImageNode>();
    eg::Node* layer = eg::create<eg::LayerNode>();
    EXPECT_NE(dynamic_cast<eg::TextNode*>(label), nullptr);
    EXPECT_EQ(dynamic_cast<eg::TextNode*>(sprite), nullptr);
    EXPECT_NE(dynamic_cast<eg::LayerNode*>(layer), nullptr);
    EXPECT_EQ(layer->contentSize(), (eg::Size{540.0f, 960.0f}));
}

TEST_F(EngineTest, UserObjectIsRetainedByTheNode) {
    auto* node = eg::create<eg::Node>();
    auto* data = eg::create<eg::Node>();
    node->setUserObject(data);
    EXPECT_EQ(node->userObject(), data);
    // The node holds a second reference beside the pending autorelease, and setting null gives it
    // back.
    EXPECT_EQ(data->refCount(), 2);
    node->setUserObject(nullptr);
    EXPECT_EQ(data->refCount(), 1);
}

TEST_F(EngineTest, LabelContentSizeFollowsTextUnlessDimensionsAreFixed) {
    auto* label = eg::create<eg::TextNode>();
    label->setFontSize(20.0f);
    label->setText("Complete 3 levels\n\nbefore");
    EXPECT_EQ(label->lineCount(), 3u);
    // The empty line between the two breaks counts too: 3 lines at 1.2 times the font size of 20
    // make 72.
    EXPECT_NEAR(label->contentSize().height, 3 * 1.2f * 20.0f, 1e-3f);
    label->setDimensions({300.0f, 0.0f});
    EXPECT_FLOAT_EQ(label->contentSize().width, 300.0f);
}

}  // namespace
