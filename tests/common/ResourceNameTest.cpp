// The name rule of synchronised resources, which both the game and its server apply before a
// name becomes a file path in the sync folder.
#include "common/ResourceName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResourceName, OnlyRelativePlainNamesOutsideTheFoldersOwnAreSafe) {
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"words.txt", true},
        {"tables/level.txt", true},
        {"a-b_c.9/x.y.z", true},
        {"b/res_list.txt", true},  // only the folder's own list, at its top, is kept back
        {"new", true},
        {"x.newer", true},
        {std::string(ResourceName::MAX_LENGTH, 'a'), true},
        {"", false},
        {std::string(ResourceName::MAX_LENGTH + 1, 'a'), false},
        {"/etc/passwd", false},
        {"../up.txt", false},
        {"a/../b", false},
        {"a/./b", false},
        {"a//b", false},
        {"a/", false},
        {"a\\b", false},
        {"sp ace", false},
        {std::string("nul\0l", 5), false},
        {"caf\xc3\xa9", false},
        {"res_list.txt", false},
        {"a.txt.new", false},
        {"tables/x.new", false},
        {".new", false},
        {"res_list.txt/x", false},  // would make the folder's list a folder
        {"a.new/b", false},         // would stand where the staged copy of "a" goes
        {"t/x.new/y", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResourceName::isSafe(c.name), c.safe) << c.name;
    }
}

}  // namespace
