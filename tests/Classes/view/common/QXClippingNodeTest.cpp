/*
 * Checks how a clipping node sorts what is added to it: a QXStencilNode becomes its mask and hands
 * over its alpha threshold, while another node becomes an ordinary child. This holds both for
 * nodes built from a scene file and for those added in code.
 */
#include "view/common/QXClippingNode.h"

#include <gtest/gtest.h>

#include "support/ViewFixture.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/QXStencilNode.h"

namespace {

using viewtest::ViewTest;

class QXClippingNodeTest : public ViewTest {};

TEST_F(QXClippingNodeTest, AStencilChildInASceneFileBecomesTheMaskWithItsThreshold) {
    CCBAnimNode* item = CCBAnimNode::CreateWithCache("ccbs/items/clipping.ccbi", false);
    auto* clip = dynamic_cast<QXClippingNode*>(item->helper().GetVar("m_pClip"));
    auto* stencil = dynamic_cast<QXStencilNode*>(item->helper().GetVar("m_pStencil"));
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(clip->stencil(), stencil);
    EXPECT_FLOAT_EQ(stencil->GetAlphaThreshold(), 0.25f);
    EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.25f);
    ASSERT_EQ(clip->childCount(), 1u) << "the stencil is not drawn as a child";
    EXPECT_EQ(clip->children()[0], item->helper().GetVar("m_pPicture"));

    // Only a float threshold counts.
    auto* plain = dynamic_cast<QXClippingNode*>(item->helper().GetVar("m_pPlainClip"));
    ASSERT_NE(plain, nullptr);
    // No threshold was taken over, so the clipping node stays at 1.0.
    EXPECT_FLOAT_EQ(plain->alphaThreshold(), 1.0f);
    EXPECT_EQ(plain->childCount(), 0u);
}

TEST_F(QXClippingNodeTest, EveryAddFormTriesTheStencilFirst) {
    auto* clip = eg::create<QXClippingNode>();
    auto* byName = eg::create<QXStencilNode>();
    auto* child = eg::create<eg::Node>();
    clip->addChild(byName, 0, std::string("mask"));
    clip->addChild(child, 0, std::string("picture"));
    EXPECT_EQ(clip->stencil(), byName);
    EXPECT_EQ(clip->childByName("picture"), child);
    // Two nodes were added but only the picture counts as a child, since the named add passes the
    // stencil to the mask.
    EXPECT_EQ(clip->childCount(), 1u);

    auto* byTag = eg::create<QXStencilNode>();
    byTag->customProperty("m_fAlphaThreshold", 0.5f);
    // A property of another name must leave the threshold alone: it is set last, yet the mask
    // below still gets 0.5 and not 0.1.
    byTag->customProperty("m_fOther", 0.1f);
    clip->addChild(byTag);
    // A later stencil replaces the earlier mask.
    EXPECT_EQ(clip->stencil(), byTag);
    EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.5f);
    // False tells that an ordinary node was not taken as the mask.
    EXPECT_FALSE(clip->addStencil(child));
}

}  // namespace
