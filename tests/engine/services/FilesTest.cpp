/*
 * Tests the file service against real files: lookup through search paths, then writing, renaming
 * and removing below the writable folder. The service is a singleton and the working directory
 * belongs to the whole process, so the fixture saves both, moves into a scratch folder for each
 * test and puts them back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/services/Files.h"

namespace fs = std::filesystem;

namespace {

// Runs each case in a scratch folder as the working directory, restoring the file service and
// the working directory afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {files().resourceRoot(), files().writablePath(), files().searchPaths()};
        previousCwd_ = fs::current_path();
        // The process id keeps test processes that run at the same time out of each other's
        // folder. A leftover under the same name is removed first, so each test starts with known
        // files.
        scratch_ = fs::temp_directory_path() / ("wordloom-files-" + std::to_string(::getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "res/respub/ccbs");
        fs::create_directories(scratch_ / "res/common_respub/ccbs");
        // a.ccbi is in both folders with different text, so its content tells which search path
        // won. b.ccbi is in the second folder alone and tests the fall-through.
        std::ofstream(scratch_ / "res/respub/ccbs/a.ccbi") << "respub";
        std::ofstream(scratch_ / "res/common_respub/ccbs/a.ccbi") << "common";
        std::ofstream(scratch_ / "res/common_respub/ccbs/b.ccbi") << "common only";
        fs::current_path(scratch_);
    }
    void TearDown() override {
        // Leaves the scratch folder before it is deleted below.
        fs::current_path(previousCwd_);
        files().setResourceRoot(saved_.root);
        files().setWritablePath(saved_.writable);
        files().setSearchPaths(saved_.searchPaths);
        fs::remove_all(scratch_);
    }
    static eg::Files& files() { return eg::Files::instance(); }

    struct Saved {
        std::string root;
        std::string writable;
        std::vector<std::string> searchPaths;
    } saved_;
    fs::path previousCwd_;
    fs::path scratch_;
};

}  // namespace

TEST_F(FilesTest, SearchPathsResolveInOrderAndFullPathsResolveAgain) {
    files().setResourceRoot("res");
    files().setSearchPaths({"respub", "common_respub"});
    const std::string first = files().fullPathForFilename("ccbs/a.ccbi");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), '/');
    EXPECT_EQ(files().getStringFromFile("ccbs/a.ccbi"), "respub");
    EXPECT_EQ(files().getStringFromFile("ccbs/b.ccbi"), "common only");
    // A full path handed out once is found again, even after the working directory changes.
    fs::current_path(fs::temp_directory_path());
    EXPECT_EQ(files().fullPathForFilename(first), first);
    EXPECT_EQ(files().getStringFromFile(first), "respub");
    EXPECT_TRUE(files().fullPathForFilename("ccbs/missing.ccbi").empty());
    EXPECT_TRUE(files().getStringFromFile("").empty());
}

TEST_F(FilesTest, WritesCreateFoldersAndRenameAndRemoveWork) {
    ASSERT_TRUE(files().setWritablePath("data"));
    // "data" was given as a relative path; it must come back absolute and end in a slash, which
    // lets the test append names directly.
    const std::string dir = files().writablePath();
    EXPECT_EQ(dir.front(), '/');
    EXPECT_EQ(dir.back(), '/');
    // Neither dynamic nor tables exists yet, so the write has to create both.
    ASSERT_TRUE(files().writeStringToFile("x\ny", dir + "dynamic/tables/t.txt.new"));
    ASSERT_TRUE(files().renameFile(dir + "dynamic/tables/t.txt.new", dir + "dynamic/tables/t.txt"));
    EXPECT_EQ(files().getStringFromFile(dir + "dynamic/tables/t.txt"), "x\ny");
    EXPECT_FALSE(files().isFileExist(dir + "dynamic/tables/t.txt.new"));
    EXPECT_TRUE(files().removeFile(dir + "dynamic/tables/t.txt"));
    // The file is already gone, so a second removal reports false, as does renaming a file that
    // never existed.
    EXPECT_FALSE(files().removeFile(dir + "dynamic/tables/t.txt"));
    EXPECT_FALSE(files().renameFile(dir + "none", dir + "other"));
}
