// The keys a real X server delivers to the game window, as the player presses them: Tab moves
// the focus on and Tab with Shift held moves it back. X reports Tab under Shift as a key of its
// own (ISO_Left_Tab), and the player may let go of Shift before Tab; the window must still
// report one back-tab press and its release. The keys are typed through the XTEST extension
// (xdotool) into a window on a private X server, the way a keyboard's would arrive.
#include "engine/render/GlWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/KeyCode.h"
#include "support/VirtualDisplay.h"

namespace {

using eg::GlWindow;
using eg::WindowEvent;

constexpr const char* kTitle = "wordloom-window-keys-test";

// A Tab key event as the window reported it: pressed or released, and as which key.
struct TabEvent {
    bool down;
    int key;
    bool operator==(const TabEvent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TabEvent& e) {
    return out << (e.down ? "down " : "up ")
               << (e.key == eg::KEY_BACK_TAB ? "back-tab"
                   : e.key == eg::KEY_TAB    ? "tab"
                                             : std::to_string(e.key));
}

class GlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& display = wordloom::testing::VirtualDisplay::shared();
        ASSERT_TRUE(display.running()) << display.error();
        ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0)
            << "xdotool is missing: install the xdotool package (scripts/setup)";
        GlWindow::Config config;
        config.title = kTitle;
        config.width = 360;
        config.height = 640;
        ASSERT_TRUE(window_.open(config));
        // The pointer in the window: without a window manager the keyboard follows it.
        ASSERT_EQ(xdotool("mousemove --window %1 40 40"), 0);
        drain();
    }
    void TearDown() override { window_.close(); }

    // Runs xdotool on the window (found by its title, as %1).
    static int xdotool(const std::string& commands) {
        return std::system(("xdotool search --sync --name '^" + std::string(kTitle) + "$' " +
                            commands + " > /dev/null 2>&1")
                               .c_str());
    }
    // Types `keys` through XTEST (no window named, so they go where the keyboard's would).
    static int type(const std::string& keys) {
        return std::system(("xdotool " + keys + " > /dev/null 2>&1").c_str());
    }

    // The Tab events the window reports within two seconds, until `count` came.
    std::vector<TabEvent> tabEvents(std::size_t count) {
        std::vector<TabEvent> seen;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (seen.size() < count && std::chrono::steady_clock::now() < until) {
            WindowEvent event;
            if (!window_.waitEvent(event, 20)) {
                continue;
            }
            const bool key = event.type == WindowEvent::Type::KEY_DOWN ||
                             event.type == WindowEvent::Type::KEY_UP;
            if (key && (event.key == eg::KEY_TAB || event.key == eg::KEY_BACK_TAB)) {
                seen.push_back({event.type == WindowEvent::Type::KEY_DOWN, event.key});
            }
        }
        return seen;
    }

    void drain() {
        WindowEvent event;
        for (int i = 0; i < 25; ++i) {
            window_.waitEvent(event, 20);
        }
    }

    GlWindow window_;
};

TEST_F(GlWindowTest, TabAndTabWithShiftArriveAsTabAndBackTabWhicheverKeyIsLetGoFirst) {
    const int tab = eg::KEY_TAB;
    const int back = eg::KEY_BACK_TAB;
    const struct {
        const char* what;
        const char* keys;
        std::vector<TabEvent> events;
    } cases[] = {
        {"Tab", "key Tab", {{true, tab}, {false, tab}}},
        {"Shift+Tab", "key shift+Tab", {{true, back}, {false, back}}},
        {"Shift let go before Tab",
         "keydown shift keydown Tab keyup shift keyup Tab",
         {{true, back}, {false, back}}},
        {"Shift pressed while Tab is held",
         "keydown Tab keydown shift keyup Tab keyup shift",
         {{true, tab}, {false, tab}}},
        {"Tab again after a back-tab",
         "key shift+Tab key Tab",
         {{true, back}, {false, back}, {true, tab}, {false, tab}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(type(c.keys), 0) << c.keys;
        EXPECT_EQ(tabEvents(c.events.size()), c.events);
        drain();
    }
}

}  // namespace
