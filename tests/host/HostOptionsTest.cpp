/*
 * Checks how a command line turns into a HostOptions: accepted values, defaults, the exact error
 * text for bad input, the usage text and the rule for server addresses. Each case goes through the
 * local parse helper into a fresh HostOptions and error string, so nothing set by one case can
 * reach the next. After a refused command line the message is checked, not what the options then
 * hold.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "base/QXClock.h"

namespace {

// Takes the list by value so that the program name can go in front, where argv[0] stands, without
// changing the caller's list: {"--frames", "0"} is parsed as three entries, and an empty list
// still gives a count of 1. The array has no closing null pointer, so the count alone marks its
// end.
bool parse(std::vector<const char*> args, HostOptions& out, std::string& error) {
    args.insert(args.begin(), "wordloom");
    return HostOptions::parse(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(HostOptionsTest, ReadsEveryOptionInBothSpellings) {
    HostOptions o;
    std::string error;
    // --seed and --window carry their value after an equals sign, the other valued options take it
    // from the next argument. Flags such as --headless are followed directly by another option,
    // which must not be taken as their value.
    ASSERT_TRUE(parse({"--headless",
                       "--frames",
                       "90",
                       "--seed=42",
                       "--now",
                       "2024-03-05T08:30",
                       "--data-dir",
                       "/tmp/x",
                       "--window=1080x2340",
                       "--fullscreen",
                       "--mute",
                       "--script",
                       "s.txt",
                       "--screenshot",
                       "out.png",
                       "--server",
                       "https://example.org/api",
                       "--log-level",
                       "error",
                       "--store-answer",
                       "cancelled",
                       "--store-replay",
                       "--dump-store",
                       "--no-analytics"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90);
    EXPECT_EQ(o.seed, 42u);
    // The expected number comes from QXClock's own parser, not a constant, because the same local
    // time is a different instant in each time zone.
    int expected = 0;
    ASSERT_TRUE(QXClock::parseLocalTime("2024-03-05T08:30", expected));
    EXPECT_EQ(o.now, expected);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.windowWidth, 1080);
    EXPECT_EQ(o.windowHeight, 2340);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.server, "https://example.org/api");
    // The word "error" becomes 3, one above the default of 2 checked in the next test.
    EXPECT_EQ(o.logLevel, 3);
    EXPECT_EQ(o.storeAnswer, "cancelled");
    EXPECT_TRUE(o.storeReplay);
    EXPECT_TRUE(o.dumpStore);
    EXPECT_TRUE(o.noAnalytics);
}

TEST(HostOptionsTest, DefaultsNeedNoArguments) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    // An absent frame count is distinct from a count of zero, which is refused as input.
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_EQ(o.logLevel, 2) << "the console shows warnings and errors";
    EXPECT_EQ(o.storeAnswer, "verified");
    EXPECT_FALSE(o.storeReplay);
    EXPECT_FALSE(o.noAnalytics);
}

TEST(HostOptionsTest, BadInputNamesTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Messages are compared whole, so a change of wording in HostOptions has to be made here too.
    // Among the refused values, 12abc starts with a valid number, 2024-02-30 is a day that does
    // not exist, and 0x960 has the right form but a zero width. A flag given a value, as in
    // --headless=yes, is reported as an unknown option.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"-x"}, "unknown option '-x' (see --help)"},
        {{"--frames"}, "option '--frames' needs a value (see --help)"},
        {{"--frames", "0"}, "bad value '0' for option '--frames' (see --help)"},
        {{"--frames", "12abc"}, "bad value '12abc' for option '--frames' (see --help)"},
        {{"--seed", "-1"}, "bad value '-1' for option '--seed' (see --help)"},
        {{"--now", "2024-02-30T10:00"},
         "bad value '2024-02-30T10:00' for option '--now' (see --help)"},
        {{"--now", "1969-12-31T10:00"},
         "bad value '1969-12-31T10:00' for option '--now' (see --help)"},
        {{"--window", "540"}, "bad value '540' for option '--window' (see --help)"},
        {{"--window", "0x960"}, "bad value '0x960' for option '--window' (see --help)"},
        {{"--server", "ftp://host"},
         "bad value 'ftp://host' for option '--server': https, or http to 127.0.0.1, ::1 or "
         "localhost"},
        {{"--log-level", "loud"}, "bad value 'loud' for option '--log-level' (see --help)"},
        {{"--headless=yes"}, "unknown option '--headless=yes' (see --help)"},
        {{"--store-answer", "maybe"}, "bad value 'maybe' for option '--store-answer' (see --help)"},
    };
    for (const Case& c : cases) {
        HostOptions o;
        std::string error;
        // The helper changed only its own copy, so args[0] is still the option under test and not
        // the program name.
        EXPECT_FALSE(parse(c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.message);
    }
}

TEST(HostOptionsTest, HelpListsEveryOption) {
    const std::string usage = HostOptions::usage();
    // This list is kept by hand: a new option is covered only once it is added here.
    for (const char* option :
         {"--headless", "--frames", "--seed", "--now", "--data-dir", "--window", "--fullscreen",
          "--mute", "--script", "--screenshot", "--server", "--log-level", "--store-answer",
          "--store-replay", "--no-analytics", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(HostOptionsTest, HelpAndVersionHaveShortAndLongForms) {
    // The loop keeps the temporary vector alive until it ends, so the bound references stay valid.
    // Both flags are checked in each row, so asking for help must not also ask for the version.
    for (const auto& [args, help, version] :
         std::vector<std::tuple<std::vector<const char*>, bool, bool>>{
             {{"-h"}, true, false}, {{"--help"}, true, false}, {{"--version"}, false, true}}) {
        HostOptions o;
        std::string error;
        ASSERT_TRUE(parse(args, o, error)) << error;
        EXPECT_EQ(o.help, help) << args[0];
        EXPECT_EQ(o.version, version) << args[0];
    }
    const std::string usage = HostOptions::usage();
    // F11 and Ctrl+M are keys, not options; the usage text has to name them as well.
    for (const char* text : {"-h, --help", "--version", "F11", "Ctrl+M"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
}

TEST(HostOptionsTest, TheServerMustBeHttpsOrOnThisMachine) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"https://example.org/api", true},
        {"http://127.0.0.1:8080/api", true},
        {"http://localhost/api", true},
        {"http://[::1]:9000/", true},
        {"http://example.com", false},
        {"http://10.0.0.1/api", false},
        {"ftp://127.0.0.1/", false},
        {"example.org", false},
        {"https://", false},
    };
    for (const auto& [url, accepted] : cases) {
        HostOptions o;
        std::string error;
        EXPECT_EQ(parse({"--server", url}, o, error), accepted) << url;
        if (!accepted) {
            // Every refused address gets the same message, which states the rule where other
            // options point to --help.
            EXPECT_EQ(error, std::string("bad value '") + url +
                                 "' for option '--server': https, or http to 127.0.0.1, ::1 "
                                 "or localhost");
        }
    }
}

}  // namespace
