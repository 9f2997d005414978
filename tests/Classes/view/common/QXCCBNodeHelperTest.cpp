/*
 * Drives the command strings that scene-file keyframes carry, and the table of named nodes those
 * commands look up. The fixture builds one item from the effects file and fetches its nodes by
 * name; a test then plays a timeline, advances frames and inspects the emitters, or calls the
 * helper directly. Frames must pass between a play and its checks, since a keyframe's command
 * takes effect as the timeline runs. Content errors end the process, so they are checked as death
 * tests, each in a child process that leaves the fixture untouched.
 */
#include "view/common/QXCCBNodeHelper.h"

#include <gtest/gtest.h>

#include "engine/effects/Emitter.h"
#include "engine/nodes/TextNode.h"
#include "support/ViewFixture.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/QXCCBUtils.h"
#include "view/common/QXParticleMan.h"

namespace {

using viewtest::ViewTest;

constexpr const char* kEffects = "ccbs/items/effects.ccbi";

class QXCCBNodeHelperTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        item = CCBAnimNode::CreateWithCache(kEffects, false);
        scene->addChild(item);
        burst = emitter("m_pBurst");
        burst2 = emitter("m_pBurst2");
        glow = emitter("m_pGlow");
        layer = item->helper().GetVar("m_pLayer");
    }

    // A node of another type casts to null and records a failure with its name. The expectation
    // does not end the set-up, so the null is still returned.
    eg::Emitter* emitter(const std::string& name) {
        auto* found = dynamic_cast<eg::Emitter*>(item->helper().GetVar(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    CCBAnimNode* item = nullptr;
    eg::Emitter* burst = nullptr;
    eg::Emitter* burst2 = nullptr;
    eg::Emitter* glow = nullptr;
    eg::Node* layer = nullptr;
};

TEST_F(QXCCBNodeHelperTest, FiniteParticleSystemsWaitHiddenUntilAPlayCommand) {
    // Runs before the checks so that an emitter started by the load alone would show up as active
    // or with particles.
    frames(4);
    for (eg::Emitter* finite : {burst, burst2}) {
        EXPECT_FALSE(finite->isVisible());
        EXPECT_FALSE(finite->isActive());
        EXPECT_EQ(finite->particleCount(), 0u);
    }
    EXPECT_TRUE(glow->isVisible()) << "endless effects keep running";
    EXPECT_TRUE(glow->isActive());

    item->PlayAnimation("play");
    frames(1);
    for (eg::Emitter* finite : {burst, burst2}) {
        EXPECT_TRUE(finite->isVisible());
        EXPECT_TRUE(finite->isActive());
    }
    // Being active comes one frame before having particles: the first frame runs the keyframe, and
    // the counts are read only after a further one.
    frames(1);
    EXPECT_GT(burst->particleCount(), 0u);
    EXPECT_GT(burst2->particleCount(), 0u);
}

TEST_F(QXCCBNodeHelperTest, APlayedEffectStartsOverAndAStopLeavesItVisible) {
    item->PlayAnimation("play");
    frames(3);
    EXPECT_FALSE(burst->isActive()) << "a 0.2 s burst has stopped emitting by itself";
    item->PlayAnimation("play");
    frames(1);
    EXPECT_TRUE(burst->isActive()) << "playing again restarts from zero";

    frames(2);
    // The stop below proves nothing about live particles unless some exist first, hence an
    // assertion that ends the test.
    ASSERT_GT(glow->particleCount(), 0u);
    item->PlayAnimation("stop");
    frames(1);
    EXPECT_FALSE(glow->isActive());
    EXPECT_TRUE(glow->isVisible());
    EXPECT_GT(glow->particleCount(), 0u) << "live particles finish their life";
}

TEST_F(QXCCBNodeHelperTest, APlayFileCommandSpawnsAtTheAnchorUnderItsParent) {
    eg::Node* anchor = item->helper().GetVar("m_pAnchor");
    // With nothing under the layer at the start, every emitter counted later comes from a spawn
    // command.
    ASSERT_TRUE(emittersUnder(layer).empty());
    item->PlayAnimation("spawn");
    frames(1);
    std::vector<eg::Emitter*> spawned = emittersUnder(layer);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->position(), anchor->position());
    EXPECT_EQ(spawned[0]->localZOrder(), 500);
    EXPECT_TRUE(spawned[0]->autoRemoveOnFinish());
    EXPECT_TRUE(spawned[0]->isActive());
    EXPECT_TRUE(QXParticleMan::IsLoaded("particles/burst.plist"));

    item->PlayAnimation("spawn");
    frames(1);
    EXPECT_EQ(emittersUnder(layer).size(), 2u) << "each keyframe spawns a new effect";

    frames(12);  // 0.2 s of emission, 0.5 s of life
    EXPECT_TRUE(emittersUnder(layer).empty()) << "finished effects remove themselves";
}

// The arguments go in pairs of file and node. A last file without a node is dropped before it is
// loaded, so only the complete pair spawns and the leftover's template is never cached.
TEST_F(QXCCBNodeHelperTest, AnOddLastPlayFileArgumentIsIgnored) {
    item->PlayAnimation("spawnOdd");
    frames(1);
    EXPECT_EQ(emittersUnder(layer).size(), 1u);
    EXPECT_FALSE(QXParticleMan::IsLoaded("particles/glow.plist"));
}

// A keyframe name with no command yields an empty callable instead of an error, and the timeline
// that holds it still runs to its end.
TEST_F(QXCCBNodeHelperTest, ANameWithoutACommandGivesNoCallable) {
    QXCCBNodeHelper& helper = item->helper();
    EXPECT_FALSE(helper.OnCallback("onSomething"));
    EXPECT_TRUE(helper.OnCallback("p:m_pBurst"));
    item->PlayAnimation("plain");
    frames(1);
    EXPECT_EQ(eg::TimelineSet::of(item)->lastCompletedName(), "plain");
}

// An empty name is not registered, while a null node under a real name is. GetVar then returns
// null for that name, as TryGetVar does for an unknown one, so only VarExists tells the two apart.
TEST_F(QXCCBNodeHelperTest, RegistersNamesAndFindsThem) {
    QXCCBNodeHelper helper(item);
    auto* label = eg::create<eg::TextNode>();
    helper.OnVar("", label);
    EXPECT_FALSE(helper.VarExists(""));
    helper.OnVar("m_pLabel", label);
    helper.OnVar("m_pNothing", nullptr);
    EXPECT_EQ(helper.GetVar("m_pLabel"), label);
    EXPECT_TRUE(helper.VarExists("m_pNothing"));
    EXPECT_EQ(helper.GetVar("m_pNothing"), nullptr);
    EXPECT_EQ(helper.TryGetVar("m_pMissing"), nullptr);
    EXPECT_FALSE(helper.VarExists("m_pMissing"));
    helper.SetLabelText("m_pLabel", "Level 7");
    EXPECT_EQ(label->text(), "Level 7");

    auto* nested = eg::create<CCBAnimNode>();
    helper.OnVar("m_pNested", nested);
    // Only the nested CCBAnimNode is listed here; the label and the null registered earlier are
    // not, which keeps the size at 1.
    ASSERT_EQ(helper.animNodes().size(), 1u);
    EXPECT_EQ(helper.animNodes()[0].get(), nested);
}

using QXCCBNodeHelperDeathTest = QXCCBNodeHelperTest;

// The alias keeps the fixture but gives the suite a name ending in DeathTest, which GoogleTest
// runs ahead of the other suites.
TEST_F(QXCCBNodeHelperDeathTest, ContentErrorsStopTheProgramWithTheirMessages) {
    QXCCBNodeHelper& helper = item->helper();
    // Registered as null so that the pf case using it gets past the name lookup and ends with
    // "empty node" instead of "miss var".
    helper.OnVar("m_pNothing", nullptr);
    struct Case {
        const char* callback;
        const char* output;
    };
    // Two lookups can fail: the name may be unknown ("miss var"), or its node may be no emitter
    // ("empty particle"). A good first name does not hide a bad second one, as in
    // m_pBurst,m_pMissing.
    const Case cases[] = {
        {"p:m_pBurst,m_pMissing", "Assertion failed: szName m_pMissing\nError: miss var"},
        {"sp:m_pMissing", "Assertion failed: szName m_pMissing\nError: miss var"},
        {"p:m_pText",
         "QXCCBNodeHelper:[0-9]+\nAssertion failed: strName m_pText\nError: empty particle"},
        {"sp:m_pBurst,m_pAnchor", "Assertion failed: strName m_pAnchor\nError: empty particle"},
        {"pf:particles/burst.plist,m_pNothing",
         "Assertion failed: strName m_pNothing\nError: empty node"},
        {"pf:particles/burst.plist,m_pMissing", "Error: miss var"},
        {"spin:m_pBurst", "Assertion failed: szName spin:m_pBurst\nError: unknown command"},
    };
    for (const Case& c : cases) {
        // OnCallback alone must end the process. The callable it would return is not invoked, so
        // names are resolved when the command is read, not when the keyframe fires.
        EXPECT_DEATH(helper.OnCallback(c.callback), c.output) << c.callback;
    }
    EXPECT_DEATH(helper.GetVar("m_pMissing"),
                 "Classes/view/common/QXCCBNodeHelper:[0-9]+\nAssertion failed: szName "
                 "m_pMissing\nError: miss var");
}

TEST_F(QXCCBNodeHelperDeathTest, ADuplicateMemberNameStopsTheLoad) {
    EXPECT_DEATH(QXCCBCache::LoadCCB("ccbs/items/duplicate"),
                 "Assertion failed: szName m_pText\nError: duplicate var name");
}

TEST_F(QXCCBNodeHelperDeathTest, AnUnknownCommandInAFileStopsTheLoad) {
    EXPECT_DEATH(QXCCBCache::LoadCCB("ccbs/items/bad_command"),
                 "Assertion failed: szName shake:m_pText\nError: unknown command");
}

}  // namespace
