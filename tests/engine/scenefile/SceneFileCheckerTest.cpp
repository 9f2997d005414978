/*
 * Loads a class list into a checker, runs scene files through it and compares the findings it
 * gathered with an exact list. The order matters: the resource root must be set before the files
 * are listed, and the class list loaded before a file is checked, since a class that is not
 * registered is itself a finding. Findings add up over the check calls, so one comparison at the
 * end covers the whole set of files.
 */
#include "engine/scenefile/SceneFileChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/SceneFixture.h"

namespace {

using Strings = std::vector<std::string>;

class SceneFileCheckerTest : public scenetest::SceneTest {
protected:
    void useResources(const std::string& root) {
        // Files is one shared instance, so each test that reads scene files sets its own root
        // before listing them.
        eg::Files::instance().setResourceRoot(root);
        eg::Files::instance().setSearchPaths({"respub", "common_respub"});
    }

    static std::string readText(const std::string& path) {
        // A path that cannot be opened gives an empty string here, not an error.
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(SceneFileCheckerTest, ReadsTheClassList) {
    eg::SceneFileChecker checker;
    std::string error;
    EXPECT_TRUE(
        checker.loadClasses("# comment\nA node pooled\n\nB layer finite closes # dialog\n", error));
    EXPECT_FALSE(checker.loadClasses("A widget\n", error));
    EXPECT_EQ(error, "line 1: unknown loader kind \"widget\"");
    EXPECT_FALSE(checker.loadClasses("A node\nB layer endless\n", error));
    EXPECT_EQ(error, "line 2: unknown flag \"endless\"");
}

TEST_F(SceneFileCheckerTest, ReportsEveryBrokenRuleOfTheFixtures) {
    useResources(WORDLOOM_TEST_DATA_DIR "/scene/check");
    eg::SceneFileChecker checker;
    std::string error;
    ASSERT_TRUE(
        checker.loadClasses(readText(WORDLOOM_TEST_DATA_DIR "/scene/check/classes.txt"), error))
        << error;
    // The names come sorted by whole path, subfolders included, which puts the items/ files
    // between good_dialog and missing_files.
    const Strings files = eg::SceneFileChecker::shippedFiles("ccbs");
    EXPECT_EQ(files,
              (Strings{"ccbs/broken.ccbi", "ccbs/duplicates.ccbi", "ccbs/endless_dialog.ccbi",
                       "ccbs/good_dialog.ccbi", "ccbs/items/leaky_tile.ccbi",
                       "ccbs/items/looping_item.ccbi", "ccbs/missing_files.ccbi",
                       "ccbs/no_disappear.ccbi", "ccbs/spinner.ccbi", "ccbs/unknown.ccbi"}));
    for (const std::string& file : files) {
        checker.check(file);
    }
    const std::string prefix = "scene file \"ccbs/";
    // Ten files give nine findings: endless_dialog and missing_files give two each, while
    // good_dialog, looping_item and spinner give none. Their presence proves that the rules leave
    // valid files alone.
    const Strings expected = {
        prefix + "broken.ccbi\": not valid JSON: * Line 2, Column 1: a value is missing",
        prefix +
            "duplicates.ccbi\": root/children[1]{m_pB}/children[0]{m_pA}: member \"m_pA\" "
            "is used twice in this file (first at root/children[0]{m_pA})",
        prefix +
            "endless_dialog.ccbi\": timelines[1]{a}: timeline \"a\" never ends (its chain "
            "returns to \"a\"); TestDialog needs finite timelines",
        prefix +
            "endless_dialog.ccbi\": timelines[2]{b}: timeline \"b\" never ends (its chain "
            "returns to \"b\"); TestDialog needs finite timelines",
        prefix +
            "items/leaky_tile.ccbi\": timelines[0]{plain}: timeline \"plain\" of a pooled "
            "item leaves \"glow\" color as the last timeline left it",
        prefix +
            "missing_files.ccbi\": root/children[0]{s}/image: file \"images/none.png\" not "
            "found",
        prefix +
            "missing_files.ccbi\": timelines[0]{Disappear}/tracks[0]: file "
            "\"images/gone.png\" not found",
        prefix +
            "no_disappear.ccbi\": timelines: a dialog that closes needs a \"Disappear\" "
            "timeline",
        prefix + "unknown.ccbi\": root: unknown class \"NotRegistered\"",
    };
    EXPECT_EQ(checker.findings(), expected);
}

// Every scene file the game ships loads and keeps the content rules (none shipped yet is fine).
TEST_F(SceneFileCheckerTest, TheShippedSceneFilesKeepTheRules) {
    useResources(WORDLOOM_RESOURCE_DIR);
    eg::SceneFileChecker checker;
    std::string error;
    ASSERT_TRUE(checker.loadClasses(readText(WORDLOOM_SCENE_CLASSES), error)) << error;
    const Strings files = eg::SceneFileChecker::shippedFiles("ccbs");
    for (const std::string& file : files) {
        checker.check(file);
    }
    // Comparing with an empty list, not just a count, makes a failure print the findings
    // themselves.
    EXPECT_EQ(checker.findings(), Strings{}) << files.size() << " files checked";
}

}  // namespace
