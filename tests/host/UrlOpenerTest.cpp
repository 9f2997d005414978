/*
 * The tests point UrlOpener at a small shell script that records its arguments in a file. Reading
 * that file back shows exactly what reached the program, and its absence shows that the program
 * did not run.
 */
#include "host/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

using testsupport::readFile;
using testsupport::TempDir;

namespace {

// An opener program that writes down how many arguments it got and the first one.
class OpenerScript {
public:
    OpenerScript() : dir_("url-opener") {
        std::ofstream script(program());
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << dir_.file("opened") << "\"\n";
        // Closing flushes the text and ends write access; Linux refuses to execute a file that is
        // still open for writing.
        script.close();
        ::chmod(program().c_str(), 0755);
    }
    std::string program() const { return dir_.file("opener.sh"); }
    std::string opened() const { return readFile(dir_.file("opened")); }
    bool ran() const { return std::filesystem::exists(dir_.file("opened")); }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

}  // namespace

TEST(UrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    OpenerScript script;
    UrlOpener opener(script.program());
    // A shell would split this at the space, run touch after the semicolon and expand both forms
    // of id.
    const std::string tricky =
        "https://example.org/a b;touch " + script.dir().file("pwned") + " $(id) `id` \"'";
    EXPECT_EQ(opener.openAndWait(tricky), 0);
    EXPECT_EQ(script.opened(), "1|" + tricky);
    EXPECT_FALSE(std::filesystem::exists(script.dir().file("pwned")));

    EXPECT_EQ(opener.openAndWait("mailto:help%40wordloom.example?subject=Hi"), 0);
    // The percent escape arrives undecoded.
    EXPECT_EQ(script.opened(), "1|mailto:help%40wordloom.example?subject=Hi");
}

TEST(UrlOpener, RefusesOtherSchemesAndControlCharacters) {
    OpenerScript script;
    UrlOpener opener(script.program());
    // Besides other schemes, the list holds accepted schemes with nothing after them, an
    // option-like word, a line feed, the DEL character and an empty string.
    for (const char* refused : {"http://example.org/", "file:///etc/passwd", "javascript:alert(1)",
                                "https://", "mailto:", "-h", "https://a\nb", "https://a\x7f", ""}) {
        EXPECT_FALSE(UrlOpener::IsOpenable(refused)) << refused;
        EXPECT_EQ(opener.openAndWait(refused), -1) << refused;
    }
    EXPECT_FALSE(script.ran());
    EXPECT_FALSE(UrlOpener("/nonexistent/opener").open("https://example.org/"));
}
