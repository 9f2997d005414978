/*
 * Checks reference counts and the release pool by watching when objects are destroyed. Objects
 * from eg::create start with one reference that the pool gives up when drained; retain adds
 * another that the caller must release. Probes write their id to a log from their destructor, so
 * the log shows which objects have ended and when.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ReleasePool.h"

namespace {

// Records its own destruction so tests can see exactly when the last reference went.
class Probe : public eg::Object {
public:
    explicit Probe(std::vector<int>* log, int id = 0) : log_(log), id_(id) {}
    ~Probe() override { log_->push_back(id_); }

private:
    // Not owned, and written to during destruction, so the log has to outlive the probe.
    std::vector<int>* log_;
    int id_;
};

// Autoreleases another object from its destructor, as a node releasing a child action might.
class ChainProbe : public eg::Object {
public:
    explicit ChainProbe(std::vector<int>* log) : log_(log) {}
    ~ChainProbe() override { eg::create<Probe>(log_, 2); }

private:
    std::vector<int>* log_;
};

// Lets a test choose the result of init(), on which eg::create decides whether to return an object
// or null.
class InitProbe : public eg::Object {
public:
    explicit InitProbe(bool ok) : ok_(ok) {}
    bool init() { return ok_; }

private:
    bool ok_;
};

TEST(ReleasePoolTest, AutoreleasedObjectLivesUntilTheDrain) {
    std::vector<int> log;
    Probe* probe = eg::create<Probe>(&log, 1);
    EXPECT_EQ(probe->refCount(), 1);
    EXPECT_TRUE(eg::ReleasePool::instance().contains(probe));
    eg::ReleasePool::instance().drain();
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_EQ(eg::ReleasePool::instance().pending(), 0u);
}

TEST(ReleasePoolTest, RetainedObjectSurvivesTheDrainWithCountOne) {
    std::vector<int> log;
    Probe* probe = eg::create<Probe>(&log);
    probe->retain();
    EXPECT_EQ(probe->refCount(), 2);
    eg::ReleasePool::instance().drain();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(probe->refCount(), 1);
    probe->release();
    EXPECT_EQ(log.size(), 1u);
}

TEST(ReleasePoolTest, AutoreleaseTwiceReleasesTwice) {
    std::vector<int> log;
    // Made with new, so it is not in the pool yet. The count goes from 1 to 2 with retain, and the
    // two pool entries take it to 0 in one drain.
    Probe* probe = new Probe(&log);
    probe->retain();
    probe->autorelease();
    probe->autorelease();
    eg::ReleasePool::instance().drain();
    EXPECT_EQ(log.size(), 1u);
}

TEST(ReleasePoolTest, ObjectsAutoreleasedWhileDrainingAreReleasedInTheSameDrain) {
    std::vector<int> log;
    eg::create<ChainProbe>(&log);
    eg::ReleasePool::instance().drain();
    // Only the probe made by the destructor logs, with id 2; it joined the pool while the drain
    // was already running.
    EXPECT_EQ(log, std::vector<int>{2});
    EXPECT_EQ(eg::ReleasePool::instance().pending(), 0u);
}

TEST(ReleasePoolTest, RetainedHolderKeepsAndDropsOneReference) {
    std::vector<int> log;
    Probe* probe = eg::create<Probe>(&log);
    {
        eg::Retained<Probe> holder(probe);
        eg::Retained<Probe> copy = holder;
        // One reference each for the pool, the holder and its copy. The drain takes the first, and
        // the end of the block takes the other two.
        EXPECT_EQ(probe->refCount(), 3);
        eg::ReleasePool::instance().drain();
        EXPECT_EQ(probe->refCount(), 2);
    }
    EXPECT_EQ(log.size(), 1u);
}

TEST(ReleasePoolTest, CreateReturnsNullWhenInitFails) {
    EXPECT_EQ(eg::create<InitProbe>(false), nullptr);
    EXPECT_EQ(eg::ReleasePool::instance().pending(), 0u);
    EXPECT_NE(eg::create<InitProbe>(true), nullptr);
    // Clears the object that did succeed, so it is not left pending for the next test.
    eg::ReleasePool::instance().drain();
}

}  // namespace
