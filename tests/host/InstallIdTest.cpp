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

    std::ofstream(dir.file(InstallId::kFileName)) << "not-an-id\n";
    const std::string replaced = InstallId::load(dir.path().string());
    EXPECT_TRUE(InstallId::isUuid(replaced));
    EXPECT_NE(replaced, first);

    EXPECT_EQ(InstallId::load(dir.file("missing/dir")), "") << "cannot be stored";
}

TEST(InstallId, RandomIdsAreVersionFourAndDiffer) {
    const std::string a = InstallId::randomUuid();
    const std::string b = InstallId::randomUuid();
    EXPECT_NE(a, b);
    for (const std::string& id : {a, b}) {
        ASSERT_TRUE(InstallId::isUuid(id)) << id;
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    }
    EXPECT_FALSE(InstallId::isUuid("0123456789abcdef0123456789abcdef0123"));
    EXPECT_FALSE(InstallId::isUuid("ABCDEF01-2345-4789-8bcd-ef0123456789"));
}
