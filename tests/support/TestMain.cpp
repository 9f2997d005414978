#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Context.h"

namespace {

// Runs every test suite in an engine context of its own: the suite's set-up, its cases and its
// tear-down share it, and it ends with the suite, taking the stage, the file service, the
// caches and the game's singletons with it. So no suite sees what another left behind, in any
// order. Cases of one suite still share their context and must leave it as they found it.
class ContextPerSuite : public ::testing::EmptyTestEventListener {
public:
    void OnTestSuiteStart(const ::testing::TestSuite&) override {
        context_ = std::make_unique<eg::ScopedContext>();
    }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { context_.reset(); }

private:
    std::unique_ptr<eg::ScopedContext> context_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ContextPerSuite);
    return RUN_ALL_TESTS();
}
