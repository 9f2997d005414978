/*
 * Checks how script text becomes timed input for the game. InputScript turns the text into steps
 * or an error message, and ScriptRunner hands those steps to a target each time beforeFrame is
 * called. The InputScriptTest cases look only at parsing and loading; the ScriptRunnerTest cases
 * drive a runner by hand and compare the log kept by Recorder, which stands in for the game. Game
 * time is whatever the test passes as the frame length, and the recorder's two idle flags decide
 * when a server or store wait may end.
 */
#include "host/ScriptRunner.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/input/KeyCode.h"
#include "host/InputScript.h"
#include "support/TempDir.h"

namespace {

// Writes down what the script asked for, frame by frame.
class Recorder : public ScriptRunner::Target {
public:
    void touchDown(float x, float y) override { add("down", x, y); }
    void touchMove(float x, float y) override { add("move", x, y); }
    void touchUp(float x, float y) override { add("up", x, y); }
    void wheel(float x, float y, float steps) override {
        add("wheel", x, y);
        // Extends the entry that add has just pushed, so the call must come after it: "wheel 7 8"
        // becomes "wheel 7 8 -2".
        log.back() += " " + std::to_string(static_cast<int>(steps));
    }
    void key(int code, bool ctrl) override {
        log.push_back(std::string(ctrl ? "key ctrl " : "key ") + std::to_string(code));
    }
    void text(const std::string& utf8) override { log.push_back("text " + utf8); }
    bool screenshot(const std::string& path) override {
        log.push_back("shot " + path);
        // No picture is written; reporting success lets the script go on to its next step.
        return true;
    }
    void background() override { log.push_back("background"); }
    void foreground() override { log.push_back("foreground"); }
    bool serverIdle() const override { return idle; }
    bool storeIdle() const override { return storeDone; }
    void quit() override { log.push_back("quit"); }

    // Coordinates are cut to whole numbers to give short, exact strings to compare. A move to
    // 150.5 would be logged as 150, so fractions have to be checked on the parsed steps instead.
    void add(const char* what, float x, float y) {
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x)) + " " +
                      std::to_string(static_cast<int>(y)));
    }
    std::vector<std::string> log;
    // Both flags start as true, so a wait step holds nothing back unless a test clears the flag
    // first.
    bool idle = true;
    bool storeDone = true;
};

InputScript parsed(const std::string& source) {
    InputScript script;
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so a parse failure is recorded
    // here and the caller still goes on with the script it gets. Tests that index into the steps
    // check their number first.
    EXPECT_TRUE(InputScript::parse(source, script, error)) << error;
    return script;
}

TEST(InputScriptTest, ReadsEveryStepKindAndSkipsCommentsAndBlankLines) {
    const InputScript script = parsed(
        "# a swipe over the tray\n"
        "\n"
        "down 100 200\r\n"
        "  move 150.5 200\n"
        "up 150.5 200\n"
        "tap 10 20\n"
        "key a\n"
        "key BACKSPACE\n"
        "text héllo world\n"
        "wait 0.5\n"
        "screenshot shots/one.png\n"
        "quit\n");
    // Twelve lines go in and ten steps come out, as the comment and the blank line make none. The
    // carriage return after the first step and the spaces before the second must not disturb
    // parsing.
    ASSERT_EQ(script.steps().size(), 10u);
    using Kind = InputScript::Step::Kind;
    EXPECT_EQ(script.steps()[0].kind, Kind::DOWN);
    EXPECT_EQ(script.steps()[0].line, 3);
    EXPECT_FLOAT_EQ(script.steps()[1].x, 150.5f);
    EXPECT_EQ(script.steps()[4].key, eg::KEY_A);
    EXPECT_EQ(script.steps()[5].key, eg::KEY_BACKSPACE);
    EXPECT_EQ(script.steps()[6].text, "héllo world");
    EXPECT_FLOAT_EQ(script.steps()[7].seconds, 0.5f);
    // The screenshot path travels in the same field as typed text.
    EXPECT_EQ(script.steps()[8].text, "shots/one.png");
    EXPECT_EQ(script.steps()[9].kind, Kind::QUIT);
}

TEST(InputScriptTest, MalformedLinesAreReportedWithTheirNumber) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 1 2", "line 1: unknown step 'jump'"},
        {"tap 1", "line 1: 'tap' needs two numbers X Y"},
        {"\ndown 1 2 3", "line 2: 'down' needs two numbers X Y"},
        {"move x 2", "line 1: 'move' needs two numbers X Y"},
        {"key", "line 1: 'key' needs one key name"},
        {"key ?", std::string("line 1: unknown key '?' (keys: ") + InputScript::keyNames() + ")"},
        {"key F13",
         std::string("line 1: unknown key 'F13' (keys: ") + InputScript::keyNames() + ")"},
        {"key CTRL+",
         std::string("line 1: unknown key 'CTRL+' (keys: ") + InputScript::keyNames() + ")"},
        {"key A B", "line 1: 'key' needs one key name"},
        {"wait -1", "line 1: 'wait' needs a number of seconds up to 3600"},
        {"wait nan", "line 1: 'wait' needs a number of seconds up to 3600"},
        {"wait 1e30", "line 1: 'wait' needs a number of seconds up to 3600"},
        {"text", "line 1: 'text' needs the text to type"},
        {"screenshot", "line 1: 'screenshot' needs a path"},
        {"quit now", "line 1: 'quit' takes nothing"},
        {"background 1", "line 1: 'background' takes nothing"},
        {"server-idle", "line 1: 'server-idle' needs a number of seconds up to 3600"},
        {"store-idle x", "line 1: 'store-idle' needs a number of seconds up to 3600"},
        {"wheel 1 2", "line 1: 'wheel' needs three numbers X Y STEPS"},
        {"wheel 1 2 x", "line 1: 'wheel' needs three numbers X Y STEPS"},
    };
    for (const auto& [source, message] : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::parse(source, script, error)) << source;
        EXPECT_EQ(error, message);
    }
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/script.txt", script, error));
    // A load failure names the path instead of a line, since no line was read.
    EXPECT_EQ(error, "script /nonexistent/script.txt is not a file");
}

TEST(InputScriptTest, OnlyRegularFilesUpToTheCapAreRead) {
    testsupport::TempDir dir("script-load");
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::load(dir.path().string(), script, error));
    EXPECT_EQ(error, "script " + dir.path().string() + " is not a file");

    const std::string atCap = dir.file("at-cap.txt");
    std::string text = "tap 1 2\n";
    // Fills the file to exactly the cap: 8 bytes of tap line and 1048568 of "#". The filler is one
    // long comment line, so the script still has a single step.
    text += std::string(InputScript::MAX_BYTES - text.size(), '#');
    testsupport::writeFile(atCap, text);
    ASSERT_TRUE(InputScript::load(atCap, script, error)) << error;
    EXPECT_EQ(script.steps().size(), 1u);
    // One byte more is enough to be refused, which shows that the cap itself is still allowed.
    testsupport::writeFile(atCap, text + "#");
    EXPECT_FALSE(InputScript::load(atCap, script, error));
    EXPECT_EQ(error, "script " + atCap + " is larger than 1048576 bytes");
}

TEST(InputScriptTest, FunctionKeysAndCtrlCombinationsAreKeys) {
    const struct {
        const char* line;
        int key;
        bool ctrl;
    } cases[] = {{"key F1", eg::KEY_F1, false},
                 {"key F11", eg::KEY_F11, false},
                 {"key F12", eg::KEY_F12, false},
                 {"key CTRL+M", 'M', true},
                 {"key CTRL+m", 'M', true},
                 {"key CTRL+F11", eg::KEY_F11, true},
                 {"key ESCAPE", eg::KEY_ESCAPE, false}};
    // Letter case does not matter after CTRL+: both "m" and "M" give the code 'M', and the
    // modifier is kept apart in its own flag.
    for (const auto& c : cases) {
        const InputScript script = parsed(c.line);
        ASSERT_EQ(script.steps().size(), 1u) << c.line;
        EXPECT_EQ(script.steps()[0].key, c.key) << c.line;
        EXPECT_EQ(script.steps()[0].ctrl, c.ctrl) << c.line;
    }
    // Near misses of F1 to F12: out of range, a leading zero, trailing characters and no digits. 0
    // is the answer for an unknown name.
    for (const char* name : {"F0", "F13", "F01", "F1x", "FF"}) {
        EXPECT_EQ(InputScript::keyCode(name), 0) << name;
    }
}

TEST(ScriptRunnerTest, WaitsHoldLaterStepsForTheirGameTime) {
    ScriptRunner runner(parsed("down 1 1\nwait 0.1\nmove 2 2\nwait 0\nup 3 3\n"));
    Recorder target;
    const float dt = 1.0f / 30.0f;
    runner.beforeFrame(dt, target);
    EXPECT_EQ(target.log, (std::vector<std::string>{"down 1 1"}));
    // 0.1 s is three frames of 1/30 s: the move comes before the fourth tick.
    runner.beforeFrame(dt, target);
    runner.beforeFrame(dt, target);
    EXPECT_EQ(target.log.size(), 1u);
    runner.beforeFrame(dt, target);
    // A wait of 0 costs no frame, so "up" arrives in the same call as "move".
    EXPECT_EQ(target.log, (std::vector<std::string>{"down 1 1", "move 2 2", "up 3 3"}));
    EXPECT_TRUE(runner.finished());
}

TEST(ScriptRunnerTest, TapKeyTextShotAndQuitReachTheTarget) {
    ScriptRunner runner(
        parsed("tap 5 6\nkey ENTER\nkey CTRL+M\ntext hi\nscreenshot a.png\nwheel 7 8 -2\n"
               "key PAGEUP\nkey PAGEDOWN\nkey SHIFT+TAB\nquit\n"));
    EXPECT_TRUE(runner.takesScreenshots());
    // The answer comes from the steps themselves, as neither runner has played a frame yet.
    EXPECT_FALSE(ScriptRunner(parsed("tap 1 1")).takesScreenshots());
    Recorder target;
    runner.beforeFrame(0.03f, target);
    // Nothing here waits, so one frame delivers the whole script. A tap becomes a down and an up
    // at the same point, and SHIFT+TAB arrives as a key code of its own, not as TAB with a
    // modifier.
    EXPECT_EQ(
        target.log,
        (std::vector<std::string>{
            "down 5 6", "up 5 6", "key 13", "key ctrl 77", "text hi", "shot a.png", "wheel 7 8 -2",
            "key " + std::to_string(eg::KEY_PAGE_UP), "key " + std::to_string(eg::KEY_PAGE_DOWN),
            "key " + std::to_string(eg::KEY_BACK_TAB), "quit"}));
}

TEST(ScriptRunnerTest, BackgroundForegroundAndAServerWaitHoldLaterSteps) {
    ScriptRunner runner(parsed("background\nforeground\nserver-idle 30\ntap 1 1\n"));
    Recorder target;
    // Must be cleared before the first frame; otherwise the wait would end at once and the tap
    // would join the first two entries.
    target.idle = false;
    runner.beforeFrame(0.03f, target);
    EXPECT_EQ(target.log, (std::vector<std::string>{"background", "foreground"}));
    runner.beforeFrame(0.03f, target);
    EXPECT_EQ(target.log.size(), 2u) << "the tap waits while a server request is out";
    EXPECT_FALSE(runner.finished());
    target.idle = true;
    runner.beforeFrame(0.03f, target);
    EXPECT_EQ(target.log.back(), "up 1 1");
    EXPECT_TRUE(runner.finished());
}

TEST(ScriptRunnerTest, AStoreWaitHoldsLaterStepsUntilTheStoreOwesNothing) {
    ScriptRunner runner(parsed("store-idle 30\ntap 1 1\n"));
    Recorder target;
    // The two flags are set against each other in both halves, so a runner that asked the wrong
    // one would fail: first the store is busy and the server idle, then the reverse.
    target.storeDone = false;
    target.idle = true;
    runner.beforeFrame(0.03f, target);
    runner.beforeFrame(0.03f, target);
    EXPECT_TRUE(target.log.empty()) << "an idle server does not end a store wait";
    EXPECT_FALSE(runner.finished());
    target.storeDone = true;
    target.idle = false;
    runner.beforeFrame(0.03f, target);
    EXPECT_EQ(target.log.back(), "up 1 1") << "a busy server does not hold a store wait";
    EXPECT_TRUE(runner.finished());
}

TEST(ScriptRunnerTest, AServerWaitEndsAfterItsRealTimeEvenWhenTheServerIsBusy) {
    ScriptRunner runner(parsed("server-idle 0.05\nquit\n"));
    Recorder target;
    target.idle = false;
    const auto start = std::chrono::steady_clock::now();
    // The loop runs without sleeping, so many frames pass before the 0.05 s are over on the clock.
    // The five-second limit keeps a wait that never ends from hanging the test; the log would then
    // lack "quit" and the comparison below would fail.
    while (!runner.finished() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        runner.beforeFrame(0.03f, target);
    }
    EXPECT_EQ(target.log, (std::vector<std::string>{"quit"}));
}

}  // namespace
