/*
 * Checks reading, writing, renaming and raw loading of files through FileHelp against a real
 * directory tree. Each test gets its own temporary root with a packaged part, looked up through
 * two search paths, and a writable part that overrides it. Tests lay out files with plain stream
 * helpers, call FileHelp with relative paths, and compare the content on disk or the returned
 * value. Two death tests cover the failures that end the process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Diag.h"
#include "engine/services/Files.h"
#include "help/FileHelp.h"
#include "support/SavedFileSettings.h"

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders first, and the stream closes at the end of the statement, so the
// content is on disk when the function returns.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string, so an empty result does not prove that
// the file exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A packaged root with the two search paths and an empty writable directory; the engine's
// file service is pointed at them and restored afterwards.
class FileHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart; anything left under the same name
        // is removed first.
        dir_ = fs::temp_directory_path() /
               ("wordloom-filehelp-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        eg::Files& files = eg::Files::instance();
        files.setResourceRoot((dir_ / "package").string());
        files.setSearchPaths({"respub", "common_respub"});
        ASSERT_TRUE(files.setWritablePath((dir_ / "writable").string()));
    }
    void TearDown() override {
        // The sink installed by a test may refer to that test's local variables, so it must not
        // stay in place after the test.
        eg::Diag::setSink(nullptr);
        fs::remove_all(dir_);
    }
    // Covers the first search path alone; the test of the search order builds its "common_respub"
    // path itself.
    fs::path packaged(const std::string& path) const { return dir_ / "package" / "respub" / path; }
    fs::path writable(const std::string& path) const { return dir_ / "writable" / path; }

    // As a member it is constructed before SetUp and destroyed after TearDown, so its lifetime
    // encloses the changes made to the file service.
    testsupport::SavedFileSettings savedFiles_;
    fs::path dir_;
};

// Null means no file and "" means an empty one. An empty writable copy counts as absent: reading
// falls back to the packaged file, and without one the path does not exist.
TEST_F(FileHelpTest, ReadingPrefersANonEmptyWritableCopy) {
    const struct {
        const char* name;
        const char* packagedContent;  // null: no packaged file
        const char* writableContent;  // null: no writable file
        const char* expected;
        bool exists;
    } cases[] = {
        {"both.txt", "packaged", "downloaded", "downloaded", true},
        {"emptycopy.txt", "packaged", "", "packaged", true},
        {"packagedonly.txt", "packaged", nullptr, "packaged", true},
        {"writableonly.txt", nullptr, "downloaded", "downloaded", true},
        {"neither.txt", nullptr, nullptr, "", false},
        {"emptyonly.txt", nullptr, "", "", false},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("dynamic/tables/") + c.name;
        if (c.packagedContent != nullptr) {
            writeFile(packaged(path), c.packagedContent);
        }
        if (c.writableContent != nullptr) {
            writeFile(writable(path), c.writableContent);
        }
        EXPECT_EQ(FileHelp::getStringFromFile(path), c.expected) << c.name;
        EXPECT_EQ(FileHelp::isFileExist(path), c.exists) << c.name;
    }
}

TEST_F(FileHelpTest, PackagedFilesFollowSearchPathOrder) {
    // The lower-priority file is written and read first, so the second read also shows that an
    // earlier result does not pin the lookup.
    writeFile(dir_ / "package" / "common_respub" / "a.txt", "common");
    EXPECT_EQ(FileHelp::getStringFromFile("a.txt"), "common");
    writeFile(packaged("a.txt"), "first");
    EXPECT_EQ(FileHelp::getStringFromFile("a.txt"), "first");
}

TEST_F(FileHelpTest, WritingCreatesFoldersInsideTheWritableDirectory) {
    ASSERT_TRUE(FileHelp::writeStringToFile("abc", "dynamic/tables/level.txt"));
    EXPECT_EQ(readFile(writable("dynamic/tables/level.txt")), "abc");
    ASSERT_TRUE(FileHelp::writeStringToFile("top", "top.txt"));
    EXPECT_EQ(readFile(writable("top.txt")), "top");
    // A second write replaces the whole content rather than appending to it.
    ASSERT_TRUE(FileHelp::writeStringToFile("replaced", "top.txt"));
    EXPECT_EQ(FileHelp::getStringFromFile("top.txt"), "replaced");
}

TEST_F(FileHelpTest, RenameReplacesAnExistingTarget) {
    const struct {
        const char* target;  // null: no target file
    } cases[] = {{"old content"}, {""}, {nullptr}};
    for (const auto& c : cases) {
        // Written anew on each pass because a successful rename has moved the source away.
        writeFile(writable("dynamic/res_list.txt.new"), "new list");
        if (c.target != nullptr) {
            writeFile(writable("dynamic/res_list.txt"), c.target);
        }
        EXPECT_TRUE(FileHelp::renameFile("dynamic/res_list.txt.new", "dynamic/res_list.txt"));
        EXPECT_EQ(readFile(writable("dynamic/res_list.txt")), "new list");
        EXPECT_FALSE(fs::exists(writable("dynamic/res_list.txt.new")));
    }
}

TEST_F(FileHelpTest, RenameOfAMissingFileFails) {
    EXPECT_FALSE(FileHelp::renameFile("missing.new", "missing"));
}

TEST_F(FileHelpTest, GetFileDataReturnsTheWholePackagedFile) {
    // The length is passed explicitly because of the embedded zero byte, at which a plain C string
    // would end after one character.
    const std::string bytes("\x01\x00\xff text\n", 8);
    writeFile(packaged("ccbs/item.ccbi"), bytes);
    // A value the call must overwrite: with the file's size on success and with 0 when the file is
    // missing.
    std::size_t size = 99;
    auto data = FileHelp::FileUtilsGetFileData("ccbs/item.ccbi", "rb", &size);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(size, bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.get()), size), bytes);

    size = 99;
    EXPECT_EQ(FileHelp::FileUtilsGetFileData("ccbs/missing.ccbi", "rb", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(FileHelpTest, GetFileDataRejectsInvalidParameters) {
    writeFile(packaged("a.bin"), "data");
    std::vector<std::string> logged;
    eg::Diag::setSink([&](int, const std::string& message) { logged.push_back(message); });

    std::size_t size = 99;
    EXPECT_EQ(FileHelp::FileUtilsGetFileData("", "rb", &size), nullptr);
    EXPECT_EQ(size, 0u);
    size = 99;
    EXPECT_EQ(FileHelp::FileUtilsGetFileData("a.bin", nullptr, &size), nullptr);
    EXPECT_EQ(size, 0u);
    // With no size to report to, the call must refuse the request without writing through the null
    // pointer.
    EXPECT_EQ(FileHelp::FileUtilsGetFileData("a.bin", "rb", nullptr), nullptr);

    // One message for each rejected call: empty path, null mode, null size.
    ASSERT_EQ(logged.size(), 3u);
    for (const std::string& line : logged) {
        EXPECT_NE(line.find("Invalid parameters."), std::string::npos) << line;
    }
}

using FileHelpDeathTest = FileHelpTest;

TEST_F(FileHelpDeathTest, WriteStopsWhenTheFolderCannotBeCreated) {
    // A regular file takes the place of the first folder, so no directory can be created beneath
    // it.
    writeFile(writable("blocker"), "a file where a folder should be");
    EXPECT_DEATH(FileHelp::writeStringToFile("x", "blocker/inner/file.txt"),
                 "Classes/help/FileHelp:[0-9]+.*Error: create path should succ");
}

TEST_F(FileHelpDeathTest, RenameStopsWhenTheTargetCannotBeRemoved) {
    // A file nobody may remove, not even the superuser: the kernel's version text, reached
    // from the writable directory.
    const fs::path locked("/proc/version");
    if (!fs::is_regular_file(locked)) {
        GTEST_SKIP() << "no /proc on this system";
    }
    writeFile(writable("from.txt"), "new");
    // renameFile takes names relative to the writable directory, so the path has to climb out of
    // it to reach /proc.
    const std::string target = fs::relative(locked, dir_ / "writable").string();
    EXPECT_DEATH(FileHelp::renameFile("from.txt", target),
                 "Classes/help/FileHelp:[0-9]+.*Error: remove file should succ");
}

}  // namespace
