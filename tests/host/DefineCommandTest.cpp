// `wordloom --define WORD` run as support would run it: the real binary on the packaged table.
#include "host/DefineCommand.h"

#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

TEST(DefineCommandTest, PrintsTheWordItsBaseFormAndOneLinePerSense) {
    EXPECT_EQ(DefineCommand::format("arm", "", {{"noun", "a limb"}, {"verb", "prepare"}}),
              "arm\n  noun: a limb\n  verb: prepare\n");
    EXPECT_EQ(DefineCommand::format("walked", "walk", {{"verb", "use one's feet"}}),
              "walked (a form of walk)\n  verb: use one's feet\n");
}

TEST(DefineCommandTest, TheBinaryPrintsAnEntryOrSaysThereIsNone) {
    testsupport::TempDir dir("define-command");
    const struct {
        const char* arguments;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {"--define arm", 0, "arm\n  noun: ", ""},
        {"--define=ARM", 0, "arm\n  noun: ", ""},
        {"--define walked", 0, "walked (a form of walk)\n  verb: ", ""},
        {"--define qzxv", 1, "", "no offline definition of 'qzxv'"},
        {"--define", 2, "", "needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // No home folder and no display: looking a word up needs neither.
        const testsupport::GameRun run =
            testsupport::runGame(dir, "-u HOME -u DISPLAY", c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

}  // namespace
