#include "Platform/QXPlatformUtil.h"

#include <gtest/gtest.h>

#include "base/AppConfig.h"
#include "support/BridgeTestSupport.h"
#include "support/TempDir.h"

namespace {

class QXPlatformUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
        OrvHost::Install(&host_);
    }
    // The host is a member of the fixture, so it is uninstalled before it is destroyed and no
    // dangling pointer stays behind.
    void TearDown() override { OrvHost::Install(nullptr); }

    bridgetest::UrlRecordingHost host_;
    // Refers into host_, so it must stay declared after it.
    std::vector<std::string>& opened = host_.opened;
};

TEST_F(QXPlatformUtilTest, TheDictionaryPageNamesTheWordPercentEncoded) {
    const std::string base = AppConfig::setting("dictionaryUrl");
    // OpenUrl refuses addresses that are not https, so the configured base has to be one.
    ASSERT_EQ(base.rfind("https://", 0), 0u) << base;
    // Encoding works on bytes, not characters: the é of "café" is the two UTF-8 bytes C3 A9 and
    // gives %C3%A9. Shell characters and a literal percent sign are encoded too.
    const struct {
        const char* word;
        const char* encoded;
    } cases[] = {
        {"tea", "tea"},
        {"Az09-._~", "Az09-._~"},
        {"it's a/b?c=d&e#f", "it%27s%20a%2Fb%3Fc%3Dd%26e%23f"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"$(rm -rf ~);`x`|\"", "%24%28rm%20-rf%20~%29%3B%60x%60%7C%22"},
        {"100%", "100%25"},
    };
    for (const auto& c : cases) {
        QXPlatformUtil::OpenDictionary(c.word);
    }
    ASSERT_EQ(opened.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(opened[i], base + cases[i].encoded) << cases[i].word;
    }
}

TEST_F(QXPlatformUtilTest, OnlySecureWebAddressesReachTheHost) {
    testsupport::TempDir logDir("platform-log");
    {
        testsupport::LogCapture log(logDir.file("log.txt"));
        // Near misses as well as other schemes: nothing after the slashes, an empty string, a
        // leading space and a scheme that merely starts with "https".
        for (const char* address :
             {"http://example.com/", "file:///etc/passwd", "https://", "javascript:alert(1)", "",
              " https://example.com/", "httpsx://example.com/"}) {
            QXPlatformUtil::OpenUrl(address);
        }
        QXPlatformUtil::OpenUrl("https://example.com/a");
        // The scheme is matched without regard to case, and the address reaches the host
        // unchanged.
        QXPlatformUtil::OpenUrl("HTTPS://example.com/b");
        EXPECT_NE(log.text().find("OpenUrl refused"), std::string::npos);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a", "HTTPS://example.com/b"}));
}

TEST_F(QXPlatformUtilTest, WithoutAHostNothingHappens) {
    // Undoes the installation made in SetUp; host_ still exists, so its list can show that nothing
    // arrived.
    OrvHost::Install(nullptr);
    QXPlatformUtil::OpenUrl("https://example.com/");
    QXPlatformUtil::OpenDictionary("tea");
    EXPECT_TRUE(opened.empty());
}

}  // namespace
