/*
 * Turns scene files, read from disk or from JSON text in the test, into node trees and checks what
 * comes out: bindings, embedded files, layout, timelines, control settings and error texts. Owners
 * write each binding and callback they receive to the shared journal, so a test clears it before
 * the step it wants to observe. A reader is built on the fixture's registry; on failure it returns
 * null and leaves the reason in error(). Trees that a test builds with its own reader are added to
 * the scene before their timelines are run with frames(). The second fixture shows one file with
 * many node kinds and looks the nodes up through their owner.
 */
#include "engine/scenefile/SceneFileReader.h"

#include <gtest/gtest.h>

#include "engine/controls/PushButton.h"
#include "engine/controls/TapItem.h"
#include "engine/controls/TapMenu.h"
#include "engine/effects/Emitter.h"
#include "engine/nodes/MaskNode.h"
#include "engine/nodes/SliceImage.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"
#include "engine/scenefile/TimelineSet.h"
#include "support/SceneFixture.h"

namespace {

using scenetest::journal;
using scenetest::SceneTest;
using scenetest::TestItem;
using scenetest::TestOwner;
using scenetest::TestStencil;
using Strings = std::vector<std::string>;

using SceneFileReaderTest = SceneTest;

TEST_F(SceneFileReaderTest, HandsEveryMemberAndCustomPropertyToTheOwnerInFileOrder) {
    auto* root = dynamic_cast<TestOwner*>(show("ccbs/bindings.ccbi"));
    // ASSERT stops the test here, because the root is dereferenced below; the later EXPECT checks
    // let the test go on and report further differences.
    ASSERT_NE(root, nullptr);
    // Duplicates are delivered as written: the owner decides what they mean.
    EXPECT_EQ(journal(),
              (Strings{"custom:m_nLevel=int 7", "custom:m_sTitle=string hello", "member:m_pSelf",
                       "member:m_pTitle", "member:m_pDup", "member:m_pInner", "member:m_pDup"}));
    EXPECT_EQ(root->member("m_pSelf"), root);
    auto* title = dynamic_cast<eg::TextNode*>(root->member("m_pTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Title");
    // Two entries are called m_pDup and a lookup by name gives one node for both. Index 4 picks
    // the second of them in the order listed above: m_pSelf is 0, m_pTitle 1, the first m_pDup 2,
    // m_pInner 3.
    EXPECT_EQ(root->members[4].second->tag(), 5);
    EXPECT_EQ(root->member("m_pInner")->parent(), root->member("m_pDup"));
    EXPECT_EQ(root->childCount(), 5u);

    // The stencil took its own float property; the owner never saw either of its properties.
    auto* stencil = dynamic_cast<TestStencil*>(root->children()[3]);
    ASSERT_NE(stencil, nullptr);
    EXPECT_FLOAT_EQ(stencil->alphaThreshold, 0.5f);
    EXPECT_EQ(stencil->contentSize(), eg::Size(4, 2));
}

TEST_F(SceneFileReaderTest, SkipsTimelineCallbacksTheOwnerDoesNotResolve) {
    eg::Node* root = show("ccbs/bindings.ccbi");
    // Building the tree has already written the custom and member entries. Dropping them leaves
    // only what the timeline itself calls.
    journal().clear();
    eg::TimelineSet::of(root)->play("fire");
    frames(4);
    // The whole journal is compared, so an entry for the callback the owner could not resolve
    // would fail the test, as would a second call of the known one.
    EXPECT_EQ(journal(), Strings{"call:onKnown"});
}

TEST_F(SceneFileReaderTest, ReadsWithoutAnOwner) {
    // The reader gets a registry but no setOwner() call, and the read must still give a complete
    // tree.
    eg::SceneFileReader reader(registry);
    eg::Node* root = reader.readFile("ccbs/layout.ccbi", {540, 960});
    ASSERT_NE(root, nullptr) << reader.error();
    EXPECT_EQ(root->childCount(), 7u);
    // The reader hands out the same set that hangs on the root, so either way leads to one object
    // and its state.
    EXPECT_EQ(reader.timelines(), eg::TimelineSet::of(root));
    EXPECT_TRUE(reader.timelines()->has("slide"));
}

TEST_F(SceneFileReaderTest, AnExplicitOwnerTakesTheOuterFilesBindings) {
    TestItem owner;
    eg::SceneFileReader reader(registry);
    // The owner is set before the read, because bindings are handed out while the tree is built.
    // In the next test, where the same file goes through show(), the root holds the three outer
    // entries; here its list stays empty and m_pBadge0 is found on the given owner.
    reader.setOwner(&owner);
    auto* root = dynamic_cast<TestOwner*>(reader.readFile("ccbs/embedding.ccbi", {540, 960}));
    ASSERT_NE(root, nullptr) << reader.error();
    EXPECT_TRUE(root->members.empty());
    EXPECT_NE(owner.member("m_pBadge0"), nullptr);
}

TEST_F(SceneFileReaderTest, EmbeddedFilesBindToTheirOwnRootAndKeepTheirOwnTimelines) {
    auto* root = dynamic_cast<TestOwner*>(show("ccbs/embedding.ccbi"));
    ASSERT_NE(root, nullptr);
    // The first m_pDup belongs to the outer file. Each item then binds its own m_pLabel and m_pDup
    // before the outer owner is given the item's root, so an owner receives an embedded node whose
    // bindings are already in place. That makes three entries for the outer root and two for each
    // item.
    EXPECT_EQ(journal(),
              (Strings{"member:m_pDup", "member:m_pLabel", "member:m_pDup", "member:m_pBadge0",
                       "member:m_pLabel", "member:m_pDup", "member:m_pBadge1"}));
    ASSERT_EQ(root->members.size(), 3u);
    auto* badge0 = dynamic_cast<TestItem*>(root->member("m_pBadge0"));
    auto* badge1 = dynamic_cast<TestItem*>(root->member("m_pBadge1"));
    ASSERT_NE(badge0, nullptr);
    ASSERT_NE(badge1, nullptr);
    EXPECT_NE(badge0, badge1);
    EXPECT_EQ(badge0->parent(), root);
    // Both files use the name m_pDup, yet the item's entry stays with the item: two entries here
    // and three on the root, with none counted twice.
    ASSERT_EQ(badge0->members.size(), 2u);
    EXPECT_EQ(badge0->member("m_pLabel")->parent(), badge0);
    EXPECT_NE(badge0->member("m_pLabel"), badge1->member("m_pLabel"));

    // The embedding node's settings win over the item's root; the item is sized against the
    // embedding node's parent.
    EXPECT_EQ(badge0->position(), eg::Vec2(440, 910));
    EXPECT_EQ(badge0->tag(), 3);
    // The width is half of the 540 the outer tree was laid out for; the next test gets the same
    // 270 from building the item alone at 540 and 360 at 720.
    EXPECT_EQ(badge0->contentSize(), eg::Size(270, 40));
    EXPECT_EQ(badge0->anchor(), eg::Vec2(0.5f, 0.5f));
    EXPECT_EQ(badge1->position(), eg::Vec2(135, 100));
    EXPECT_FALSE(badge1->isVisible());
    // The label sits in the middle of its item, 135 of 270 and 20 of 40, so its position follows
    // the item's size and not the outer file's.
    EXPECT_EQ(badge0->member("m_pLabel")->position(), eg::Vec2(135, 20));

    // Each item has its own manager on its root; its auto-play timeline is running.
    eg::TimelineSet* outer = eg::TimelineSet::of(root);
    eg::TimelineSet* inner0 = eg::TimelineSet::of(badge0);
    eg::TimelineSet* inner1 = eg::TimelineSet::of(badge1);
    ASSERT_TRUE(outer && inner0 && inner1);
    EXPECT_NE(inner0, inner1);
    // Each set lists only the timelines of its own file, so a name need not be unique across
    // embedded files.
    EXPECT_EQ(inner0->names(), (Strings{"idle", "pulse"}));
    EXPECT_EQ(outer->names(), Strings{"outer"});
    EXPECT_EQ(inner0->runningName(), "idle");
    EXPECT_EQ(outer->runningName(), "");

    // The item's callbacks go to the item, the outer file's to the outer owner, and the outer
    // timeline may animate the item's root.
    journal().clear();
    // The pulse is started on badge1's set, so the scale and rotation checked on badge0 below do
    // not come from it.
    inner1->play("pulse");
    outer->play("outer");
    frames(4);
    EXPECT_EQ(journal(), (Strings{"call:onItemDone", "call:onOuterDone"}));
    EXPECT_FLOAT_EQ(badge0->scale(), 2.0f);
    EXPECT_FLOAT_EQ(badge0->rotation(), 90.0f);
}

// Loading and building are separate steps. The document holds what was read, and each build()
// makes a new tree from it with its own nodes and its own timeline set, laid out for the size
// passed to that call.
TEST_F(SceneFileReaderTest, BuildsManyTreesFromOneRead) {
    eg::SceneFileReader reader(registry);
    const std::string bytes = eg::Files::instance().getStringFromFile("ccbs/items/badge.ccbi");
    // The second argument names the source of the bytes; error texts quote it, as the malformed
    // cases show.
    const auto document = reader.loadBytes(bytes, "ccbs/items/badge.ccbi");
    ASSERT_TRUE(document);
    eg::Node* first = reader.build(*document, {540, 960});
    eg::Node* second = reader.build(*document, {720, 960});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(eg::TimelineSet::of(first), eg::TimelineSet::of(second));
    // Relative sizes are resolved by build(), not by the load: half the width is 270 of 540 for
    // the first tree and 360 of 720 for the second.
    EXPECT_EQ(first->contentSize().width, 270.0f);
    EXPECT_EQ(second->contentSize().width, 360.0f);
    // A document keeps building with another reader, which loads what it embeds itself.
    const auto outer = reader.loadFile("ccbs/embedding.ccbi");
    ASSERT_TRUE(outer);
    eg::SceneFileReader other(registry);
    eg::Node* built = other.build(*outer, {540, 960});
    ASSERT_NE(built, nullptr) << other.error();
    // The child at index 1 is an embedded item's root. Finding a timeline set on it shows that the
    // second reader really built the embedded file.
    EXPECT_NE(eg::TimelineSet::of(built->children()[1]), nullptr);
}

TEST_F(SceneFileReaderTest, TreesOfOneFileShareTheirTracksYetEachMovesItsOwnNodes) {
    eg::SceneFileReader reader(registry);
    const auto document = reader.loadFile("ccbs/tracks.ccbi");
    ASSERT_TRUE(document);
    eg::Node* first = reader.build(*document, {540, 960});
    ASSERT_NE(first, nullptr) << reader.error();
    // The count after the first tree is the baseline. It must be above zero, or the equality after
    // the second build would hold without proving any sharing.
    const std::size_t shapes = reader.trackShapeCount();
    EXPECT_GT(shapes, 0u);
    eg::Node* second = reader.build(*document, {540, 960});
    ASSERT_NE(second, nullptr) << reader.error();
    EXPECT_EQ(reader.trackShapeCount(), shapes) << "the second tree shares every track";
    // The trees come straight from the reader and are on no stage yet. Timelines stand still off
    // stage, so both must join the scene before frames() can move them.
    scene->addChild(first);
    scene->addChild(second);
    eg::Node* firstSprite = first->children()[0];
    eg::Node* secondSprite = second->children()[0];
    // A spot that differs from the positions checked for the running tree. If the shared tracks
    // wrote to the wrong tree's node, this value would be lost.
    secondSprite->setPosition(7, 7);

    eg::TimelineSet::of(first)->play("all");
    frames(4);  // 0.5 s
    EXPECT_EQ(firstSprite->position(), eg::Vec2(50, 25));
    EXPECT_EQ(secondSprite->position(), eg::Vec2(7, 7)) << "the other tree stays put";
    // The second run starts half a second after the first, so both use the shared tracks at
    // different times. After four more frames the first stands at 1 s, (100, 50), and the second
    // at 0.5 s, (50, 25). Play time therefore has to be kept per tree, not in the tracks.
    eg::TimelineSet::of(second)->play("all");
    frames(4);
    EXPECT_EQ(firstSprite->position(), eg::Vec2(100, 50));
    EXPECT_EQ(secondSprite->position(), eg::Vec2(50, 25));
    frames(4);
    EXPECT_EQ(secondSprite->position(), eg::Vec2(100, 50));
    // Both runs are over by now, so the colour and the size left by the image keys must agree as
    // well.
    EXPECT_EQ(secondSprite->color(), firstSprite->color());
    EXPECT_EQ(secondSprite->contentSize(), firstSprite->contentSize());
}

TEST_F(SceneFileReaderTest, TreesBuiltAtAnotherSizeKeepTheirOwnKeyframePositions) {
    eg::SceneFileReader reader(registry);
    const auto document = reader.loadFile("ccbs/layout.ccbi");
    ASSERT_TRUE(document);
    eg::Node* narrow = reader.build(*document, {540, 960});
    // The baseline is taken between the two builds, so that the comparison counts only what the
    // second size adds.
    const std::size_t shapes = reader.trackShapeCount();
    eg::Node* wide = reader.build(*document, {720, 960});
    ASSERT_TRUE(narrow && wide) << reader.error();
    EXPECT_GT(reader.trackShapeCount(), shapes) << "relative keyframes resolve per size";
    scene->addChild(narrow);
    scene->addChild(wide);
    eg::TimelineSet::of(narrow)->play("slide");
    eg::TimelineSet::of(wide)->play("slide");
    frames(8);
    // The last key puts the node at the full width of its panel, which is 40 narrower than the
    // tree: 540 - 40 = 500 and 720 - 40 = 680. A track shared between the sizes would send both
    // nodes to the same x.
    EXPECT_EQ(narrow->children()[6]->children()[0]->position(), eg::Vec2(500, 480));
    EXPECT_EQ(wide->children()[6]->children()[0]->position(), eg::Vec2(680, 480));
}

TEST_F(SceneFileReaderTest, LaysOutCornersAndPercentagesAtBothDesignWidths) {
    struct Expected {
        const char* id;
        eg::Vec2 at540;
        eg::Vec2 at720;
    };
    // Rows stand in the order of the root's children, because the loop pairs row i with child i; a
    // new child in the file needs its row at the same place. Corner distances stay fixed while the
    // width grows, so topRight keeps 30 from the right edge: 540 - 30 = 510, 720 - 30 = 690. The
    // percent row keeps its share instead, half the width and a quarter of the height: 270 or 360,
    // and 240.
    const Expected expected[] = {
        {"bottomLeft", {10, 20}, {10, 20}},    {"topRight", {510, 920}, {690, 920}},
        {"bottomRight", {510, 40}, {690, 40}}, {"topLeft", {30, 920}, {30, 920}},
        {"center", {255, 480}, {345, 480}},    {"percent", {270, 240}, {360, 240}},
        {"panel", {20, 0}, {20, 0}},
    };
    for (float width : {540.0f, 720.0f}) {
        eg::SceneFileReader reader(registry);
        eg::Node* root = reader.readFile("ccbs/layout.ccbi", {width, 960});
        ASSERT_NE(root, nullptr) << reader.error();
        EXPECT_EQ(root->contentSize(), eg::Size(width, 960));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_EQ(root->children()[i]->position(),
                      width == 540.0f ? expected[i].at540 : expected[i].at720)
                << expected[i].id << " at " << width;
        }
        eg::Node* panel = root->children()[6];
        eg::Node* nested = panel->children()[0];
        // The width is the parent's less 40, the height half of the parent's 960. The nested node
        // is measured against this panel, not the root: half its width and a tenth of its height,
        // so 250 by 48 in a panel of 500 by 480.
        EXPECT_EQ(panel->contentSize(), eg::Size(width - 40, 480));
        EXPECT_EQ(nested->contentSize(), eg::Size((width - 40) / 2, 48));
        const float panelWidth = width - 40;
        // A tenth of the panel's width in from its right edge: 500 - 50 = 450 in the narrow tree
        // and 680 - 68 = 612 in the wide one.
        EXPECT_EQ(nested->position(), eg::Vec2(panelWidth - panelWidth * 10 / 100, 480));

        // Positions in keyframes are relative too.
        scene->addChild(root);
        reader.timelines()->play("slide");
        // Eight frames make one second, enough for the slide to reach its last key at the panel's
        // right edge, 500 or 680.
        frames(8);
        EXPECT_EQ(nested->position(), eg::Vec2(width - 40, 480));
    }
}

// Pairs a faulty file with the text its error must begin with. What follows that text is left
// open.
struct MalformedCase {
    const char* file;
    const char* message;
};

// Every fault names the file and where in it; nothing is built and nothing crashes.
TEST_F(SceneFileReaderTest, MalformedFilesGiveClearErrors) {
    // A message gives the file, then the path to the fault: child indices count from zero, braces
    // hold the member name where the node has one, and a property name may end it. A fault in an
    // embedded file is reported at the embedding node, followed by the inner file's own message,
    // so the texts nest. In the cycle case the outer file embeds the inner one, which asks for the
    // outer one again and is stopped there.
    const MalformedCase cases[] = {
        {"malformed/truncated.ccbi",
         "scene file \"malformed/truncated.ccbi\": not valid JSON: * Line 7, Column 1"},
        {"malformed/wrong_type.ccbi",
         "scene file \"malformed/wrong_type.ccbi\": root/children[1]{m_pScore}/fontSize: must be "
         "a number"},
        {"malformed/unknown_class.ccbi",
         "scene file \"malformed/unknown_class.ccbi\": root/children[0]/children[0]{m_pHint}: "
         "unknown class \"HintNod\""},
        {"malformed/missing_embed.ccbi",
         "scene file \"malformed/missing_embed.ccbi\": root/children[0]{m_pGone}: embedded file "
         "\"ccbs/items/nowhere.ccbi\" not found"},
        {"malformed/cycle.ccbi",
         "scene file \"malformed/cycle.ccbi\": root/children[0]: embedded file "
         "\"malformed/cycle_inner.ccbi\" is faulty: scene file \"malformed/cycle_inner.ccbi\": "
         "root/children[0]: embedded file \"malformed/cycle.ccbi\" embeds itself"},
        {"malformed/faulty_embed.ccbi",
         "scene file \"malformed/faulty_embed.ccbi\": root/children[0]{m_pX}: embedded file "
         "\"malformed/wrong_type.ccbi\" is faulty: scene file \"malformed/wrong_type.ccbi\": "
         "root/children[1]{m_pScore}/fontSize"},
        {"ccbs/absent.ccbi", "scene file \"ccbs/absent.ccbi\": file not found"},
    };
    for (const MalformedCase& c : cases) {
        eg::SceneFileReader reader(registry);
        EXPECT_EQ(reader.readFile(c.file, {540, 960}), nullptr) << c.file;
        // rfind() with position 0 can match only at the very start, so this is a prefix test. The
        // truncated and faulty_embed texts rely on it, since their expected messages stop before
        // the full reason.
        EXPECT_EQ(reader.error().rfind(c.message, 0), 0u)
            << "expected: " << c.message << "\n     got: " << reader.error();
    }
    // Looked at once, after all the cases. Some faults sit in a later child, such as children[1]
    // of wrong_type, and even then no owner may have received an entry for what came before.
    EXPECT_TRUE(journal().empty()) << "no owner was called for a faulty file";
}

TEST_F(SceneFileReaderTest, RejectsFactoriesThatFailOrMakeTheWrongKind) {
    // The first factory makes nothing. The second makes a plain node although it is registered as
    // a layer kind, which shows only once the node exists, so both faults surface during the
    // build.
    registry.add("Broken", {eg::SceneFileFactory::Kind::NODE, [] { return nullptr; }});
    registry.add("NotALayer",
                 {eg::SceneFileFactory::Kind::LAYER, [] { return eg::create<eg::Node>(); }});
    eg::SceneFileReader reader(registry);
    EXPECT_EQ(reader.readBytes(R"({"scene": 1, "root": {"children": [{"class": "Broken"}]}})",
                               "ccbs/b.ccbi", {540, 960}),
              nullptr);
    EXPECT_EQ(
        reader.error(),
        "scene file \"ccbs/b.ccbi\": root/children[0]: class \"Broken\" failed to initialise");
    // The same reader goes on after a failed read, and its error must now describe this file
    // instead of the previous one.
    EXPECT_EQ(reader.readBytes(R"({"scene": 1, "root": {"class": "NotALayer"}})", "ccbs/c.ccbi",
                               {540, 960}),
              nullptr);
    EXPECT_NE(reader.error().find("does not make a node of its loader kind"), std::string::npos);
}

}  // namespace

namespace {

using scenetest::journal;
using scenetest::TestOwner;
using scenetest::TestStencil;

// Shows ccbs/kinds.ccbi for each test and keeps its root as the owner, through which the tests
// reach the nodes by member name. A fatal failure in SetUp() makes the test framework skip the
// test body, so the tests use the owner without checking it again.
class LayoutKindsTest : public scenetest::SceneTest {
protected:
    // Looks a member up and checks its type in one go. ASSERT cannot be used in a function that
    // returns a value, so a miss is recorded here and null is returned; callers follow with their
    // own ASSERT_TRUE before they use the node.
    template <class T>
    T* member(const std::string& name) {
        auto* node = dynamic_cast<T*>(owner->member(name));
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    void SetUp() override {
        SceneTest::SetUp();
        owner = dynamic_cast<TestOwner*>(show("ccbs/kinds.ccbi"));
        ASSERT_NE(owner, nullptr);
        // The bindings made during the build are dropped, so the tests below see only the calls
        // that controls make.
        journal().clear();
    }

    TestOwner* owner = nullptr;
};

TEST_F(LayoutKindsTest, NineSlicesAndLabelsTakeTheirSettings) {
    auto* slice = member<eg::SliceImage>("m_pSlice");
    ASSERT_TRUE(slice);
    // Taken as origin and size, the rect leaves 2 and 8 - 2 - 3 = 3 at the sides, and 1 and 6 - 1
    // - 4 = 1 at the other two edges.
    EXPECT_EQ(slice->capInsets(), eg::Rect(2, 1, 3, 4)) << "from the 8 x 6 image's edges";
    EXPECT_EQ(slice->preferredSize(), eg::Size(270, 30));

    auto* label = member<eg::TextNode>("m_pLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "two\nlines");
    EXPECT_EQ(label->lineCount(), 2u);
    EXPECT_EQ(label->font(), "fonts/test.ttf");
    EXPECT_EQ(label->fontSize(), 20.0f);
    EXPECT_EQ(label->dimensions(), eg::Size(270, 100));
    EXPECT_EQ(label->hAlign(), eg::TextNode::HAlign::Left);
    EXPECT_EQ(label->vAlign(), eg::TextNode::VAlign::Top);

    auto* shade = member<eg::SolidLayer>("m_pShade");
    ASSERT_TRUE(shade);
    EXPECT_EQ(shade->color(), (eg::Color3B{0, 0, 0}));
    EXPECT_EQ(shade->opacity(), 180);
    EXPECT_EQ(shade->contentSize(), eg::Size(200, 100));

    eg::Node* panel = owner->member("m_pPanel");
    EXPECT_TRUE(panel->cascadeOpacity());
    EXPECT_TRUE(panel->cascadeColor());
}

TEST_F(LayoutKindsTest, ButtonsTakeTheirLooksAndCallTheOwnerForTheirEventMask) {
    auto* play = member<eg::PushButton>("m_pPlay");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->title(eg::PushButton::NORMAL), "Play");
    EXPECT_EQ(play->title(eg::PushButton::DISABLED), "Wait");
    EXPECT_EQ(play->titleColor(eg::PushButton::NORMAL), (eg::Color3B{10, 20, 30}));
    // Each state has a background of its own kind: a nine-slice when normal, a plain image when
    // disabled.
    EXPECT_NE(dynamic_cast<eg::SliceImage*>(play->background(eg::PushButton::NORMAL)), nullptr);
    EXPECT_NE(dynamic_cast<eg::ImageNode*>(play->background(eg::PushButton::DISABLED)), nullptr);
    EXPECT_EQ(play->contentSize(), eg::Size(120, 60));
    EXPECT_EQ(play->titleLabel()->fontSize(), 18.0f);
    EXPECT_FALSE(play->swallowTouches());
    EXPECT_TRUE(play->isEnabled());

    // Events are bits, so one call can send several. Neither of these two is in the mask the file
    // gives the button, and the owner must hear nothing.
    play->sendEvents(eg::PushButton::DRAG_INSIDE | eg::PushButton::TOUCH_CANCEL);
    EXPECT_TRUE(journal().empty()) << "events outside the file's mask are not bound";
    play->sendEvents(eg::PushButton::TOUCH_DOWN);
    play->sendEvents(eg::PushButton::TOUCH_UP_INSIDE);
    // The number after the slash is the event bit handed to the owner, 1 for the press and 32 for
    // the release inside. Sending the two separately shows that each call carries its own bit.
    EXPECT_EQ(journal(), (std::vector<std::string>{"control:onPlay/1", "control:onPlay/32"}));

    auto* other = member<eg::PushButton>("m_pOther");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->bindingCount(eg::PushButton::TOUCH_UP_INSIDE), 0u)
        << "an unresolved name leaves the button unbound";
    EXPECT_TRUE(other->swallowTouches());
}

TEST_F(LayoutKindsTest, MenuItemsCallTheOwner) {
    auto* menu = member<eg::TapMenu>("m_pMenu");
    auto* item = member<eg::TapItem>("m_pClose");
    ASSERT_TRUE(menu && item);
    EXPECT_EQ(item->parent(), menu);
    EXPECT_NE(item->normalLook(), nullptr);
    EXPECT_NE(item->selectedLook(), nullptr);
    // The item is activated directly, without a touch, so only the link from the item to the owner
    // is tested.
    item->activate();
    EXPECT_EQ(journal(), std::vector<std::string>{"menu:onClose"});
}

TEST_F(LayoutKindsTest, ParticlesAndClippingTakeTheirSettings) {
    auto* sparks = member<eg::Emitter>("m_pSparks");
    ASSERT_TRUE(sparks);
    EXPECT_EQ(sparks->totalParticles(), 20);
    EXPECT_FLOAT_EQ(sparks->duration(), 0.2f);
    EXPECT_TRUE(sparks->isActive()) << "systems are created running";
    EXPECT_EQ(sparks->blend(), (eg::BlendFunc{eg::BlendFunc::SRC_ALPHA, eg::BlendFunc::ONE}));

    auto* clip = member<eg::MaskNode>("m_pClip");
    // The stencil is bound to the owner like any other named node although it has no parent, so
    // walking up or down the tree would not find it.
    auto* stencil = member<TestStencil>("m_pStencil");
    ASSERT_TRUE(clip && stencil);
    EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.5f);
    EXPECT_EQ(clip->stencil(), stencil);
    EXPECT_EQ(stencil->parent(), nullptr) << "the stencil masks; it is not drawn as a child";
    EXPECT_EQ(stencil->contentSize(), eg::Size(100, 40)) << "sized against the clipping node";
    EXPECT_EQ(owner->member("m_pClipped")->parent(), clip);
}

// Labels naming one fit group show at one size: the one whose text fits least sets it for
// all; a label of another group, or of none, keeps its own.
TEST_F(LayoutKindsTest, LabelsOfOneFitGroupShowAtOneSize) {
    // The text scale is static and outlives the test. The destructor puts it back to 1 even when
    // an ASSERT leaves the test early, which keeps later tests at their expected sizes.
    struct ScaleGuard {
        ~ScaleGuard() { eg::TextNode::setTextScale(1.0f); }
    } restore;
    eg::TextNode::setTextScale(1.5f);
    eg::SceneFileReader reader(registry);
    // The first two labels share a group: the short one has room at 30, the long one does not, so
    // both must take the long one's size. The third names another group and the fourth none, so
    // neither may shrink with them.
    eg::Node* root = reader.readBytes(R"({"scene": 1, "root": {"children": [
        {"class": "Label", "text": "OK", "fontSize": 20, "fitWidth": 120, "fitGroup": "menu"},
        {"class": "Label", "text": "How to Play", "fontSize": 20, "fitWidth": 120,
         "fitGroup": "menu"},
        {"class": "Label", "text": "OK", "fontSize": 20, "fitWidth": 120, "fitGroup": "other"},
        {"class": "Label", "text": "OK", "fontSize": 20, "fitWidth": 120}]}})",
                                      "ccbs/g.ccbi", {540, 960});
    ASSERT_NE(root, nullptr) << reader.error();
    ASSERT_EQ(root->childCount(), 4u);
    std::vector<float> sizes;
    for (eg::Node* child : root->children()) {
        sizes.push_back(dynamic_cast<eg::TextNode*>(child)->shownFontSize());
    }
    EXPECT_LT(sizes[1], 20.0f) << "too long for its room even at its own size";
    EXPECT_FLOAT_EQ(sizes[0], sizes[1]);
    // Font size times text scale, 20 * 1.5 = 30, which the short text fits into its 120 of width
    // without shrinking.
    EXPECT_FLOAT_EQ(sizes[2], 30.0f);
    EXPECT_FLOAT_EQ(sizes[3], 30.0f);
}

TEST_F(LayoutKindsTest, AnUnreadableParticleFileIsAnError) {
    eg::SceneFileReader reader(registry);
    // The JSON itself is sound here; the fault lies in the particle file it names. The path
    // therefore ends at the property that holds that name, not just at the node.
    EXPECT_EQ(reader.readBytes(R"({"scene": 1, "root": {"children": [
                                   {"class": "Particles", "file": "particles/none.plist"}]}})",
                               "ccbs/p.ccbi", {540, 960}),
              nullptr);
    EXPECT_EQ(reader.error(),
              "scene file \"ccbs/p.ccbi\": root/children[0]/file: particle file "
              "\"particles/none.plist\" cannot be read");
}

}  // namespace

namespace {

// Cut anywhere, a file is rejected with a message naming it, and nothing breaks.
TEST_F(LayoutKindsTest, EveryTruncationOfAFileIsRejectedCleanly) {
    const std::string text = eg::Files::instance().getStringFromFile("ccbs/kinds.ccbi");
    // If the file came back empty, the loop below would not run once and the test would pass
    // without checking anything.
    ASSERT_GT(text.size(), 100u);
    // Starts with no text at all and goes on in steps of five bytes. The bound leaves out the
    // whole text and the text short of its last byte: a final newline could be missing and the
    // JSON would still be complete.
    for (std::size_t cut = 0; cut + 1 < text.size(); cut += 5) {
        eg::SceneFileReader reader(registry);
        EXPECT_EQ(reader.readBytes(text.substr(0, cut), "ccbs/cut.ccbi", {540, 960}), nullptr)
            << "cut at " << cut;
        EXPECT_EQ(reader.error().rfind("scene file \"ccbs/cut.ccbi\": ", 0), 0u) << reader.error();
    }
}

}  // namespace
