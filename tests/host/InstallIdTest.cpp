/*
 * Checks that an install id is created on first load, stored in the data directory and returned
 * unchanged by later loads, and that a file without a valid id is replaced and logged. The tests
 * use real files in temporary folders.
 */
#include "host/InstallId.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

using testsupport::readFile;
using testsupport::TempDir;

TEST(InstallId, MadeOnceAndKeptInTheDataDirectory) {
    TempDir dir("install-id");
    const std::string first = InstallId::load(dir.path().string());
    ASSERT_TRUE(InstallId::isUuid(first)) << first;
    EXPECT_EQ(readFile(dir.file(InstallId::kFileName)), first + "\n");
    EXPECT_EQ(InstallId::load(dir.path().string()), first) << "the next run keeps it";

    // The unnamed stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(dir.file(InstallId::kFileName)) << "not-an-id\n";
    const std::string replaced = InstallId::load(dir.path().string());
    EXPECT_TRUE(InstallId::isUuid(replaced));
    EXPECT_NE(replaced, first);

    // With nowhere to keep the id, load returns an empty string instead of an id that the next run
    // could not find again.
    EXPECT_EQ(InstallId::load(dir.file("missing/dir")), "") << "cannot be stored";
}

TEST(InstallId, AReplacedIdIsLoggedAndAHugeFileIsNotReadWhole) {
    TempDir dir("install-id-bad");
    const std::string file = dir.file(InstallId::kFileName);
    const struct {
        const char* what;
        std::string text;
        // The byte count expected in the log: 36 characters and a newline make 37, 24 and a
        // newline make 25, and the 2 MiB file stops at kMaxBytes.
        std::size_t read;
    } cases[] = {
        {"upper case", "ABCDEF01-2345-4789-8BCD-EF0123456789\n", 37},
        {"garbled", "0123456789abcdef-garbage\n", 25},
        {"huge", std::string(2 * 1024 * 1024, 'f'), InstallId::kMaxBytes},
    };
    for (const auto& c : cases) {
        testsupport::writeFile(file, c.text);
        testsupport::LogCapture log(dir.file("log.txt"));
        EXPECT_TRUE(InstallId::isUuid(InstallId::load(dir.path().string()))) << c.what;
        EXPECT_NE(log.text().find("ERROR InstallId: " + file + " does not hold a lowercase UUID (" +
                                  std::to_string(c.read) + " bytes read); a new id replaces it"),
                  std::string::npos)
            << c.what << ": " << log.text();
    }
}

TEST(InstallId, RandomIdsAreVersionFourAndDiffer) {
    const std::string a = InstallId::randomUuid();
    const std::string b = InstallId::randomUuid();
    EXPECT_NE(a, b);
    for (const std::string& id : {a, b}) {
        ASSERT_TRUE(InstallId::isUuid(id)) << id;
        // Counting hyphens, index 14 starts the third group, which holds the version, and index 19
        // starts the fourth, whose first digit holds the variant.
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    }
    // This one has the right length of 36 but no hyphens; the next has its hyphens in place but
    // upper-case digits.
    EXPECT_FALSE(InstallId::isUuid("0123456789abcdef0123456789abcdef0123"));
    EXPECT_FALSE(InstallId::isUuid("ABCDEF01-2345-4789-8bcd-ef0123456789"));
}
