#pragma once

#include <string>

#include "base/QXClock.h"
#include "engine/nodes/TextNode.h"
#include "store/PendingIAPRecords.h"
#include "support/ScreenFixture.h"
#include "view/common/CCBAnimNode.h"

namespace shopscreentest {

// The screens' stage for the shop, offer and donation screens: the clock fixed at kNow and no
// order delivered yet when a test starts, both put back when it ends.
class ShopScreenTest : public screentest::ScreenTest {
protected:
    static constexpr int kNow = 1'767'348'000;

    void SetUp() override {
        ScreenTest::SetUp();
        QXClock::setFixed(kNow);
        store()->getPendingIAPRecords()->reset();
    }
    void TearDown() override {
        store()->getPendingIAPRecords()->reset();
        QXClock::clearFixed();
        ScreenTest::TearDown();
    }

    // The text of the label `member` of a screen or an item.
    static std::string text(CCBDialog* dialog, const char* member) {
        return label(dialog->helper().GetVar(member));
    }
    static std::string text(eg::Node* item, const char* member) {
        return label(dynamic_cast<CCBAnimNode*>(item)->helper().GetVar(member));
    }
    static bool shown(CCBDialog* dialog, const char* member) {
        return dialog->helper().GetVar(member)->isVisible();
    }
    static bool shown(eg::Node* item, const char* member) {
        return dynamic_cast<CCBAnimNode*>(item)->helper().GetVar(member)->isVisible();
    }

private:
    static std::string label(eg::Node* node) {
        const auto* text = dynamic_cast<const eg::TextNode*>(node);
        EXPECT_NE(text, nullptr);
        return text != nullptr ? text->text() : "";
    }
};

}  // namespace shopscreentest
