/*
 * Checks that services belong to the current context and end with it. A ScopedContext makes a
 * fresh context current for its block, so instance() lookups inside it find new services, and
 * leaving the block brings the earlier ones back. Small service types log their destruction in a
 * shared list, from which the order is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Stage.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/nodes/SceneNode.h"
#include "engine/services/Files.h"

namespace {

// Services that write their end into a shared list; the second one asks for a third while it
// ends.
std::vector<std::string>& ends() {
    static std::vector<std::string> list;
    return list;
}

struct First {
    ~First() { ends().push_back("first"); }
};

struct Third {
    ~Third() { ends().push_back("third"); }
};

// Logs before it asks for Third, so "second" precedes "third" even though Third is created inside
// this destructor.
struct Second {
    ~Second() {
        ends().push_back("second");
        eg::Context::current().get<Third>();
    }
};

TEST(ContextTest, AFreshContextHasItsOwnServicesAndDroppingItBringsThePreviousBack) {
    eg::Files& outer = eg::Files::instance();
    const std::string outerRoot = outer.resourceRoot();
    {
        eg::ScopedContext fresh;
        EXPECT_NE(&eg::Files::instance(), &outer);
        EXPECT_EQ(&eg::Context::current(), &fresh.context());
        eg::Files::instance().setResourceRoot("/tmp/context-test");
        EXPECT_EQ(&eg::Stage::instance(), &eg::Stage::instance());
    }
    EXPECT_EQ(&eg::Files::instance(), &outer);
    EXPECT_EQ(outer.resourceRoot(), outerRoot);
}

TEST(ContextTest, ServicesEndLastMadeFirstAndOnesMadeWhileEndingEndToo) {
    ends().clear();
    {
        eg::ScopedContext fresh;
        fresh.context().get<First>();
        fresh.context().get<Second>();
    }
    EXPECT_EQ(ends(), (std::vector<std::string>{"second", "third", "first"}));
}

TEST(ContextTest, SetReplacesTheServiceAndFindAnswersOnlyWhatWasMade) {
    eg::ScopedContext fresh;
    // Asking with find must not create the service, unlike get.
    EXPECT_EQ(fresh.context().find<First>(), nullptr);
    ends().clear();
    fresh.context().set(std::make_unique<First>());
    ASSERT_NE(fresh.context().find<First>(), nullptr);
    // Setting null ends the service that was held and leaves the slot empty.
    fresh.context().set<First>(nullptr);
    EXPECT_EQ(ends(), std::vector<std::string>{"first"});
    EXPECT_EQ(fresh.context().find<First>(), nullptr);
}

TEST(ContextTest, DroppingAContextEndsItsRunningSceneAndDrainsItsPool) {
    struct Probe : eg::SceneNode {
        explicit Probe(bool& gone) : gone_(gone) {}
        ~Probe() override { gone_ = true; }
        bool& gone_;
    };
    // The flags are declared outside the block because the probes write to them while the context
    // is being dropped.
    bool sceneGone = false;
    bool pendingGone = false;
    {
        eg::ScopedContext fresh;
        eg::Stage::instance().run(eg::create<Probe>(sceneGone));
        // This probe is held by the pool alone; the other is also the running scene. Both await
        // release, hence two pending.
        eg::create<Probe>(pendingGone);
        EXPECT_EQ(fresh.context().releasePool().pending(), 2u);
    }
    EXPECT_TRUE(sceneGone);
    EXPECT_TRUE(pendingGone);
}

}  // namespace
