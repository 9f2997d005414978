/*
 * Exercises the pool of scene trees: loading on demand, building ahead at once or in small
 * batches, reuse, and reading packaged files. A tree is either free or in use under the name it
 * was asked for, and the tests follow it through those two counts. Update() is what returns an
 * unused tree to the free ones, after a frame has released the reader's reference. The pool, like
 * the file service, is shared state, so tests that change search paths set them back.
 */
#include "view/common/QXCCBCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/effects/Emitter.h"
#include "support/TempDir.h"
#include "support/ViewFixture.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/QXCCBUtils.h"

namespace {

using viewtest::ViewTest;

class QXCCBCacheTest : public ViewTest {};

TEST_F(QXCCBCacheTest, AddsTheSceneSuffixButKeysThePoolByTheNameAskedFor) {
    eg::Node* node = QXCCBCache::LoadCCB("ccbs/items/self_remove");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(dynamic_cast<CCBAnimNode*>(node), nullptr);
    // The name without the suffix and the one with it are separate keys, although both lead to the
    // same file.
    EXPECT_EQ(QXCCBCache::InUseCount("ccbs/items/self_remove"), 1);
    EXPECT_EQ(QXCCBCache::InUseCount("ccbs/items/self_remove.ccbi"), 0);
}

TEST_F(QXCCBCacheTest, PreloadedTreesWaitStoppedAndAreHandedOutInOrder) {
    const std::string file = "ccbs/items/self_remove.ccbi";
    QXCCBCache::PreLoadCCB(file, 3);
    ASSERT_EQ(QXCCBCache::FreeCount(file), 3);

    // Taking a tree moves it from free to in use, 3 and 0 becoming 2 and 1, and its automatic
    // animation is already running.
    eg::Node* first = QXCCBCache::LoadCCB(file);
    EXPECT_TRUE(eg::TimelineSet::of(first) != nullptr);
    EXPECT_EQ(QXCCBCache::FreeCount(file), 2);
    EXPECT_EQ(QXCCBCache::InUseCount(file), 1);
    EXPECT_EQ(GetRunningCCBAnimation(first), "spin");

    // Clearing drops only the free trees; Finalize() forgets those handed out as well.
    QXCCBCache::ClearCache();
    EXPECT_EQ(QXCCBCache::FreeCount(file), 0);
    EXPECT_EQ(QXCCBCache::InUseCount(file), 1) << "handed-out trees stay";
    QXCCBCache::Finalize();
    EXPECT_EQ(QXCCBCache::InUseCount(file), 0);
}

// Trees asked for later are built a few at a time, in the order asked for; a tree built on
// demand meanwhile stands for one of them, so the pool ends with the trees asked for.
TEST_F(QXCCBCacheTest, TreesAskedForLaterAreBuiltAFewAtATimeInOrder) {
    const std::string spinning = "ccbs/items/self_remove.ccbi";
    const std::string plain = "ccbs/plain_node.ccbi";
    QXCCBCache::PreLoadCCBLater(spinning, 3);
    QXCCBCache::PreLoadCCBLater(plain, 2);
    // Asking for zero trees adds nothing: 3 + 2 + 0 leaves 5 pending.
    QXCCBCache::PreLoadCCBLater(plain, 0);
    EXPECT_EQ(QXCCBCache::PendingPreloadCount(), 5);
    EXPECT_EQ(QXCCBCache::FreeCount(spinning), 0) << "nothing is built when asked";

    struct Step {
        int maxTrees;
        int remaining;
        int spinningFree;
        int plainFree;
    };
    // Each step gives the limit, then the expected pending, spinning and plain counts. The first 2
    // builds two spinning trees, the second 2 builds the last spinning and the first plain one.
    // The 4 finds a single tree left, and repeating it changes nothing.
    const Step steps[] = {
        {0, 5, 0, 0}, {2, 3, 2, 0}, {2, 1, 3, 1}, {4, 0, 3, 2}, {4, 0, 3, 2},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(QXCCBCache::BuildPreloads(step.maxTrees), step.remaining) << step.maxTrees;
        EXPECT_EQ(QXCCBCache::FreeCount(spinning), step.spinningFree) << step.remaining;
        EXPECT_EQ(QXCCBCache::FreeCount(plain), step.plainFree) << step.remaining;
    }
    eg::Node* preloaded = QXCCBCache::LoadCCB(spinning);
    EXPECT_EQ(QXCCBCache::FreeCount(spinning), 2) << "a built tree is handed out";
    EXPECT_EQ(GetRunningCCBAnimation(preloaded), "spin") << "its auto-play restarts";
}

TEST_F(QXCCBCacheTest, ATreeBuiltOnDemandCountsAsOneOfTheTreesAskedForLater) {
    const std::string file = "ccbs/items/self_remove.ccbi";
    QXCCBCache::PreLoadCCBLater(file, 2);
    // Each load on demand strikes one tree off the two pending. Otherwise the build below would
    // add two spare trees.
    eg::Node* first = QXCCBCache::LoadCCB(file);
    eg::Node* second = QXCCBCache::LoadCCB(file);
    ASSERT_NE(first, second);
    EXPECT_EQ(QXCCBCache::PendingPreloadCount(), 0);
    EXPECT_EQ(QXCCBCache::BuildPreloads(8), 0);
    EXPECT_EQ(QXCCBCache::FreeCount(file), 0);
    EXPECT_EQ(QXCCBCache::InUseCount(file), 2);

    QXCCBCache::PreLoadCCBLater(file, 4);
    QXCCBCache::Finalize();
    EXPECT_EQ(QXCCBCache::PendingPreloadCount(), 0) << "finalising forgets the trees asked for";
    EXPECT_EQ(QXCCBCache::BuildPreloads(8), 0);
    EXPECT_EQ(QXCCBCache::FreeCount(file), 0);
}

TEST_F(QXCCBCacheTest, ATreeNeverAddedToAParentIsFreeOnceTheFrameEnds) {
    const std::string file = "ccbs/items/self_remove.ccbi";
    eg::Node* node = QXCCBCache::LoadCCB(file);
    // The autorelease pool still holds a reference, so this update must not take the tree back.
    // Only an update after the frame's end finds it unused.
    QXCCBCache::Update();
    EXPECT_FALSE(QXCCBCache::IsFree(file, node)) << "still autoreleased by the reader";
    frames(1);
    QXCCBCache::Update();
    EXPECT_TRUE(QXCCBCache::IsFree(file, node));
}

TEST_F(QXCCBCacheTest, AReusedTreeRestartsItsParticleUpdates) {
    const std::string file = "ccbs/items/effects.ccbi";
    auto* item = dynamic_cast<CCBAnimNode*>(QXCCBCache::LoadCCB(file));
    ASSERT_NE(item, nullptr);
    auto* glow = dynamic_cast<eg::Emitter*>(item->helper().GetVar("m_pGlow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isEachFrameOn());
    // Stopped by hand so that the later check proves the restart, not that the updates simply kept
    // running.
    glow->stopEachFrame();
    frames(1);
    QXCCBCache::Update();
    // The same pointer must come back; a newly built tree would have a running emitter anyway and
    // prove nothing.
    ASSERT_EQ(QXCCBCache::LoadCCB(file), item);
    EXPECT_TRUE(glow->isEachFrameOn());
    // The tree needs a parent in the running scene for the next frames to update its emitter.
    scene->addChild(item);
    frames(2);
    EXPECT_GT(glow->particleCount(), 0u) << "the endless glow emits again";
}

TEST_F(QXCCBCacheTest, ReadsOnlyPlainNamesFromThePackagedSearchPaths) {
    std::string bytes;
    EXPECT_TRUE(QXCCBCache::ReadPackagedFile("ccbs/plain_node.ccbi", bytes));
    EXPECT_FALSE(bytes.empty());
    // Refused for their form: an absolute path, parent and current directory parts, a backslash,
    // an empty part and an empty name. Several would otherwise lead to the file that was just
    // read.
    for (const char* name :
         {"/etc/passwd", "ccbs/../ccbs/plain_node.ccbi", "./ccbs/plain_node.ccbi",
          "ccbs\\plain_node.ccbi", "ccbs//plain_node.ccbi", ""}) {
        EXPECT_FALSE(QXCCBCache::ReadPackagedFile(name, bytes)) << name;
    }

    // A copy in the writable directory (where downloads land) is never read, even when a
    // search path points there.
    testsupport::TempDir writable("ccbcache");
    std::filesystem::create_directories(writable.path() / "ccbs");
    std::filesystem::copy_file(WORDLOOM_TEST_DATA_DIR "/view/ccbs/plain_node.ccbi",
                               writable.file("ccbs/downloaded.ccbi"));
    eg::Files& files = eg::Files::instance();
    const std::string previousWritable = files.writablePath();
    ASSERT_TRUE(files.setWritablePath(writable.path().string()));
    files.setSearchPaths({writable.path().string()});
    // Shows that the file service does find the copy, so the refusal on the next line comes from
    // the cache's own rule.
    EXPECT_FALSE(files.fullPathForFilename("ccbs/downloaded.ccbi").empty());
    EXPECT_FALSE(QXCCBCache::ReadPackagedFile("ccbs/downloaded.ccbi", bytes));
    // The only search path set has no such file, yet the packaged one is still read.
    EXPECT_TRUE(QXCCBCache::ReadPackagedFile("ccbs/plain_node.ccbi", bytes));
    // The file service outlives this test, so its paths are put back; a writable path is restored
    // only if there was one.
    files.setSearchPaths({});
    if (!previousWritable.empty()) {
        files.setWritablePath(previousWritable);
    }
}

// A scene file is read and parsed once: once its first tree is built, more trees of it are
// built from the parsed file, even with the file gone.
TEST_F(QXCCBCacheTest, MoreTreesOfAFileAreBuiltWithoutReadingItAgain) {
    testsupport::TempDir packaged("ccbcache-once");
    std::filesystem::create_directories(packaged.path() / "ccbs");
    std::filesystem::copy_file(WORDLOOM_TEST_DATA_DIR "/view/ccbs/plain_node.ccbi",
                               packaged.file("ccbs/read_once.ccbi"));
    eg::Files& files = eg::Files::instance();
    files.setSearchPaths({packaged.path().string()});
    // Must come before the file is removed, as this load is the one that reads and parses it.
    eg::Node* first = QXCCBCache::LoadCCB("ccbs/read_once");
    std::filesystem::remove(packaged.file("ccbs/read_once.ccbi"));
    std::string bytes;
    // Confirms that the file really can't be read any more, so the trees below can only come from
    // the parsed copy.
    EXPECT_FALSE(QXCCBCache::ReadPackagedFile("ccbs/read_once.ccbi", bytes));
    eg::Node* second = QXCCBCache::LoadCCB("ccbs/read_once");
    QXCCBCache::PreLoadCCB("ccbs/read_once", 2);
    // Reset before the assertions, so that a failing one doesn't leave the path set for later
    // tests.
    files.setSearchPaths({});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->children().size(), first->children().size());
    EXPECT_EQ(QXCCBCache::InUseCount("ccbs/read_once"), 2);
    EXPECT_EQ(QXCCBCache::FreeCount("ccbs/read_once"), 2);
    QXCCBCache::Finalize();
}

TEST_F(QXCCBCacheTest, AMissingOrBrokenSceneFileStopsTheProgram) {
    // The failing load runs in a child process, so this one carries on. The pattern accepts any
    // line number and expects the suffix that was added to the name.
    EXPECT_DEATH(QXCCBCache::LoadCCB("ccbs/missing"),
                 "Classes/view/common/QXCCBCache:[0-9]+\nAssertion failed: szFileName "
                 "ccbs/missing.ccbi\nError: failed to load ccb!");
    EXPECT_DEATH(QXCCBCache::PreLoadCCB("ccbs/broken", 1), "failed to load ccb!");
}

}  // namespace
