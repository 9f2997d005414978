/*
 * Exercises the functions through which the host reaches the game's storage and cipher. They work
 * on the same store and key as the game's own records, so data written on one side must be
 * readable on the other.
 */
#include "common/HostEntryPoints.h"
#include "common/SecurityLogic.h"
#include "support/StoreTestSupport.h"

namespace {
class HostEntryPointsTest : public testsupport::StoreTest {};
}  // namespace

TEST_F(HostEntryPointsTest, HostReadsAndWritesTheGameStoreWithTheCurrentKey) {
    testsupport::NoteRecord record;
    record.text = "from the game";
    record.save();  // leaves the storage key set, as the host expects
    EXPECT_EQ(libcommon::localStorageGet("NoteRecord"),
              std::optional<std::string>("{\"count\":0,\"text\":\"from the game\"}\n"));

    // This text has no final newline, unlike what the game writes, and the record must still load
    // from it.
    libcommon::localStorageSet("NoteRecord", "{\"count\":4,\"text\":\"from the host\"}");
    record.load();
    EXPECT_EQ(record.text, "from the host");
    EXPECT_EQ(record.count, 4);

    libcommon::localStorageRemove("NoteRecord");
    EXPECT_EQ(libcommon::localStorageGet("NoteRecord"), std::nullopt);
}

TEST_F(HostEntryPointsTest, CipherCallsUseTheCurrentKeyAndRejectBadHex) {
    CommonLogic::getInstance()->getSecurityLogic()->setKey("host-key");
    // A separate cipher with the same key tells what the host call should produce.
    SecurityLogic reference;
    reference.setKey("host-key");
    const std::string hex = libcommon::securityEncrypt("a b c");
    EXPECT_EQ(hex, reference.encrypt("a b c"));
    EXPECT_EQ(libcommon::securityDecrypt(hex), std::optional<std::string>("a b c"));
    EXPECT_EQ(libcommon::securityDecrypt("abc"), std::nullopt);
    EXPECT_EQ(libcommon::securityDecrypt("XY"), std::nullopt);
    // Empty text is valid and gives an empty string, which is distinct from the no-value answer
    // for bad digits.
    EXPECT_EQ(libcommon::securityDecrypt(""), std::optional<std::string>(""));
}
