/*
 * Checks how the data, state and config folders are worked out from environment variables or a
 * single data directory. Each row of one table hands HostPaths::resolve its own lookup function,
 * so the result does not depend on the variables of the machine running the test.
 */
#include "host/HostPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string dataDir;
    bool resolves;
    HostPaths expected;
};

TEST(HostPathsTest, FoldersFollowTheBaseDirectoriesOrTheDataDirOption) {
    // A relative variable falls back to the default under HOME: XDG_DATA_HOME=rel with HOME=/h
    // gives /h/.local/share/wordloom. HOME matters only while a folder still needs it, so all
    // three variables resolve without it and two do not. A given data directory is used as it
    // stands, with no wordloom folder added.
    const std::vector<Case> cases = {
        {"home only",
         {{"HOME", "/home/ann"}},
         "",
         true,
         {"/home/ann/.local/share/wordloom", "/home/ann/.local/state/wordloom",
          "/home/ann/.config/wordloom"}},
        {"each variable",
         {{"HOME", "/home/ann"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_STATE_HOME", "/s"},
          {"XDG_CONFIG_HOME", "/c"}},
         "",
         true,
         {"/d/wordloom", "/s/wordloom", "/c/wordloom"}},
        {"relative variables are ignored",
         {{"HOME", "/h"}, {"XDG_DATA_HOME", "rel"}, {"XDG_STATE_HOME", ""}},
         "",
         true,
         {"/h/.local/share/wordloom", "/h/.local/state/wordloom", "/h/.config/wordloom"}},
        {"data dir holds everything", {}, "/tmp/x", true, {"/tmp/x", "/tmp/x", "/tmp/x"}},
        {"no home", {}, "", false, {}},
        {"relative home", {{"HOME", "home"}}, "", false, {}},
        {"no home, one variable missing",
         {{"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}},
         "",
         false,
         {}},
        {"no home, every variable",
         {{"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}, {"XDG_CONFIG_HOME", "/c"}},
         "",
         true,
         {"/d/wordloom", "/s/wordloom", "/c/wordloom"}},
    };
    for (const Case& c : cases) {
        // Answers as getenv does, with null for an unset variable. The returned text belongs to
        // the row, which outlives the call to resolve.
        const auto env = [&c](const char* name) -> const char* {
            auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        };
        HostPaths paths;
        std::string error;
        ASSERT_EQ(HostPaths::resolve(c.dataDir, paths, error, env), c.resolves) << c.what;
        if (c.resolves) {
            EXPECT_EQ(paths.data, c.expected.data) << c.what;
            EXPECT_EQ(paths.state, c.expected.state) << c.what;
            EXPECT_EQ(paths.config, c.expected.config) << c.what;
        } else {
            // The message has to name both the cause and the option that gets round it.
            EXPECT_NE(error.find("HOME is not set"), std::string::npos) << error;
            EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
        }
    }
}

}  // namespace
