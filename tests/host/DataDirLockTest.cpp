/*
 * Checks that one DataDirLock at a time can hold a data directory, that the directory is free
 * again once its holder is destroyed, and that acquire refuses a lock file that is a symlink.
 */
#include "host/DataDirLock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

using testsupport::TempDir;

TEST(DataDirLock, OneHolderPerDirectoryUntilItLetsGo) {
    TempDir dir("data-dir-lock");
    const std::string data = dir.file("data");
    std::string error;
    {
        DataDirLock first;
        ASSERT_TRUE(first.acquire(data, error)) << error;
        EXPECT_TRUE(std::filesystem::exists(dir.file("data/wordloom.lock")));
        DataDirLock second;
        EXPECT_FALSE(second.acquire(data, error));
        EXPECT_EQ(error, "another Wordloom is already running on the data directory " + data);
        DataDirLock elsewhere;
        // Taken while first still holds its own directory, so the exclusion is per directory and
        // not per process.
        EXPECT_TRUE(elsewhere.acquire(dir.file("other"), error)) << error;
    }
    DataDirLock after;
    EXPECT_TRUE(after.acquire(data, error)) << error;
}

TEST(DataDirLock, ALockFileThatIsASymlinkIsNotFollowed) {
    TempDir dir("data-dir-lock-link");
    std::filesystem::create_directories(dir.file("data"));
    // The link dangles, so an open that followed it and created the file would leave a target
    // behind.
    std::filesystem::create_symlink(dir.file("elsewhere"), dir.file("data/wordloom.lock"));
    DataDirLock lock;
    std::string error;
    EXPECT_FALSE(lock.acquire(dir.file("data"), error));
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
}
