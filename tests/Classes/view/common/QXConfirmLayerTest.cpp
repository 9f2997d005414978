/*
 * Opens yes/no dialogs from scene files and follows each answer from button or key to the
 * callback. Show pushes the dialog; an accepted answer pops it, calls back with true or false, and
 * leaves the Disappear timeline to finish before the dialog is gone. The tests note events in a
 * shared journal, which taken() reads and empties, so it must be drained before the step under
 * test. Frames are needed after opening and after answering to let those timelines end.
 */
#include "view/common/QXConfirmLayer.h"

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "engine/nodes/TextNode.h"
#include "engine/scenefile/TimelineSet.h"
#include "support/DialogFixture.h"

namespace {

using dialogtest::DialogTest;
using dialogtest::journal;
using dialogtest::StackEvents;
using Lines = std::vector<std::string>;

constexpr const char* kSuggest = "ccbs/version_suggest_update_layer.ccbi";
constexpr const char* kForced = "ccbs/version_force_update_layer.ccbi";

class QXConfirmLayerTest : public DialogTest {
protected:
    // Opens `file` with a callback that notes its answer and the stack size it sees, and lets
    // the appear timeline end.
    QXConfirmLayer* ask(const char* file) {
        QXConfirmLayer* layer = QXConfirmLayer::Show(file, "Update now?", [](bool confirmed) {
            // The stack size is read inside the callback, so "with 0 open" proves that the dialog
            // was popped before its answer was given.
            journal().push_back(std::string("answer ") + (confirmed ? "true" : "false") + " with " +
                                std::to_string(CCBDialogManager::GetStackSize()) + " open");
        });
        frames(2);
        // Drops what opening the dialog noted, so that a test sees only the lines of its own step.
        taken();
        return layer;
    }
};

// Every confirmation file the game opens, and whether it may be declined.
struct ConfirmFile {
    // The test name is cut out of this path, which therefore has to begin with "ccbs/" and end
    // with ".ccbi".
    const char* file;
    bool declinable;
    bool notice = false;  // one button that only acknowledges: Esc presses it
};

class ShippedConfirmTest : public QXConfirmLayerTest,
                           public ::testing::WithParamInterface<ConfirmFile> {};

// Guards the scene files themselves: a file that lacks a label, a button or a usable Disappear
// fails here under its own test name.
TEST_P(ShippedConfirmTest, BuildsAConfirmationWithItsLabelsButtonsAndAFiniteDisappear) {
    const ConfirmFile& param = GetParam();
    // Loads without showing. The cast gives null when the file's root is of another dialog class.
    auto* layer = dynamic_cast<QXConfirmLayer*>(CCBDialogManager::PreLoadCCB(param.file));
    ASSERT_NE(layer, nullptr) << param.file;
    EXPECT_NE(layer->text(), nullptr);
    EXPECT_NE(layer->titleText(), nullptr);
    EXPECT_NE(layer->buttonOK(), nullptr);
    EXPECT_EQ(layer->buttonCancel() != nullptr, param.declinable);
    // Title and captions in the bold face of every other card's.
    EXPECT_EQ(layer->titleText()->font(), "DejaVuSans-Bold");
    EXPECT_EQ(layer->buttonOK()->font(), "DejaVuSans-Bold");
    if (layer->buttonCancel() != nullptr) {
        EXPECT_EQ(layer->buttonCancel()->font(), "DejaVuSans-Bold");
    }
    EXPECT_NE(find(layer, "ok"), nullptr);
    // Both ways to decline, cancel and close, must be present or absent together.
    EXPECT_EQ(find(layer, "cancel") != nullptr, param.declinable);
    EXPECT_EQ(find(layer, "close") != nullptr, param.declinable);
    // A forced question has neither flag and so must leave Esc without effect.
    EXPECT_EQ(layer->hasEscapeCallback(), param.declinable || param.notice);
    eg::TimelineSet* timelines = layer->getAnimationManager();
    ASSERT_TRUE(timelines->has("Disappear"));
    // The dialog is removed when Disappear ends, so the timeline has to exist and have a length.
    EXPECT_GT(timelines->length("Disappear"), 0.0f);
    EXPECT_TRUE(layer->isRemoveOnDisappear());
    EXPECT_TRUE(layer->isKeyboardEnabledImpl());
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedConfirmTest,
                         ::testing::Values(ConfirmFile{"ccbs/lock_dc_notice.ccbi", false, true},
                                           ConfirmFile{kForced, false}, ConfirmFile{kSuggest, true},
                                           ConfirmFile{"ccbs/app_force_update_layer.ccbi", false},
                                           ConfirmFile{"ccbs/app_suggest_update_layer.ccbi", true},
                                           ConfirmFile{"ccbs/app_sync_fail_layer.ccbi", false,
                                                       true},
                                           ConfirmFile{"ccbs/turnon_notification_layer.ccbi", true},
                                           ConfirmFile{"ccbs/donate_succ_layer.ccbi", false, true}),
                         [](const ::testing::TestParamInfo<ConfirmFile>& tested) {
                             std::string name = tested.param.file;
                             // Cuts the 5 characters of "ccbs/" and the 5 of ".ccbi":
                             // "ccbs/lock_dc_notice.ccbi" has 24, so 14 remain, "lock_dc_notice".
                             // The underscores go next because GoogleTest names should be
                             // alphanumeric, giving "lockdcnotice".
                             name = name.substr(5, name.size() - 10);
                             std::erase(name, '_');
                             return name;
                         });

TEST_F(QXConfirmLayerTest, OKAnswersYesAfterThePopAndASecondTapDuringDisappearIsIgnored) {
    // While this object lives, pops are noted in the journal too; tests without it see only the
    // answers.
    StackEvents events;
    QXConfirmLayer* layer = ask(kSuggest);
    EXPECT_EQ(layer->text()->text(), "Update now?");
    tap(find(layer, "ok"));
    EXPECT_EQ(taken(),
              (Lines{"pop ccbs/version_suggest_update_layer.ccbi", "answer true with 0 open"}));
    EXPECT_EQ(clicks(), 1);
    // The popped dialog still exists while it disappears, so its button can be tapped again; this
    // must not answer twice.
    tap(find(layer, "ok"));
    EXPECT_TRUE(taken().empty()) << "Disappear is running";
    frames(2);
    // Once Disappear has ended, the dialog is no longer found by its file name.
    EXPECT_EQ(CCBDialogManager::FindCachedDialog(kSuggest), nullptr);
}

TEST_F(QXConfirmLayerTest, CancelAndCloseAnswerNo) {
    for (const char* button : {"cancel", "close"}) {
        QXConfirmLayer* layer = ask(kSuggest);
        tap(find(layer, button));
        EXPECT_EQ(taken(), Lines{"answer false with 0 open"}) << button;
        // Lets the first dialog finish disappearing before the same file is opened for the next
        // button.
        frames(2);
    }
    EXPECT_EQ(clicks(), 2);
}

TEST_F(QXConfirmLayerTest, EscapeDeclinesWhereTheQuestionCanBeDeclinedAndOnlyThere) {
    eg::InputRouter& input = eg::Stage::instance().input();
    ask(kSuggest);
    input.keyReleased(eg::KEY_ESCAPE);
    EXPECT_EQ(taken(), Lines{"answer false with 0 open"});
    frames(2);

    // The forced dialog stays open to the end: neither key may answer it or take it off the stack.
    ask(kForced);
    input.keyReleased(eg::KEY_ESCAPE);
    input.keyReleased(eg::KEY_BACK);
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1);
}

// A notice's one button only acknowledges it: Esc and the back key press it as Enter does.
TEST_F(QXConfirmLayerTest, EscapeAcknowledgesANotice) {
    for (const int key : {eg::KEY_ESCAPE, eg::KEY_BACK}) {
        for (const char* file : {"ccbs/donate_succ_layer.ccbi", "ccbs/lock_dc_notice.ccbi"}) {
            ask(file);
            eg::Stage::instance().input().keyReleased(key);
            EXPECT_EQ(taken(), Lines{"answer true with 0 open"}) << file << " " << key;
            frames(2);
            EXPECT_EQ(CCBDialogManager::GetStackSize(), 0) << file;
        }
    }
}

// The OK button is present in both kinds of file, so Enter confirms in both, unlike Esc.
TEST_F(QXConfirmLayerTest, EnterAnswersYesWhetherOrNotTheQuestionCanBeDeclined) {
    for (const char* file : {kSuggest, kForced}) {
        ask(file);
        eg::Stage::instance().input().keyReleased(eg::KEY_ENTER);
        EXPECT_EQ(taken(), Lines{"answer true with 0 open"}) << file;
        frames(2);
    }
    // One click for each Enter press, the same count that taps on the buttons give.
    EXPECT_EQ(clicks(), 2);
}

// Works because the answer comes after the pop: the second dialog goes onto a stack that the first
// has already left, even though the first is still disappearing.
TEST_F(QXConfirmLayerTest, TheCallbackCanAskTheNextQuestion) {
    QXConfirmLayer* first = nullptr;
    first = QXConfirmLayer::Show(kSuggest, [&](bool) {
        QXConfirmLayer::Show(kForced, "Really?", [](bool confirmed) {
            journal().push_back(confirmed ? "second yes" : "second no");
        });
    });
    frames(2);
    tap(find(first, "ok"));
    EXPECT_EQ(CCBDialogManager::GetTopDialog()->getFileName(), kForced);
    // Ends the appear timeline of the second dialog before its button is tapped.
    frames(2);
    taken();
    tap(find(CCBDialogManager::GetTopDialog(), "ok"));
    EXPECT_EQ(taken(), Lines{"second yes"});
}

TEST_F(QXConfirmLayerTest, TheCaptionVariantSetsTheOKCaption) {
    // The empty braces make an empty callback, which answering must tolerate.
    QXConfirmLayer* layer = QXConfirmLayer::Show(kSuggest, "Text", "Sure", {});
    EXPECT_EQ(layer->buttonOK()->text(), "Sure");
    frames(2);
    tap(find(layer, "ok"));
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0) << "no callback is fine";
}

// A null result does not mean that nothing opened: the dialog is on top of the stack and has to be
// closed in its own way. The callback is not attached to it, so closing it gives no answer.
TEST_F(QXConfirmLayerTest, AFileOfAnotherDialogClassIsPushedButGivesNoConfirmation) {
    bool called = false;
    EXPECT_EQ(QXConfirmLayer::Show(A, [&](bool) { called = true; }), nullptr);
    EXPECT_EQ(CCBDialogManager::GetTopDialog()->getFileName(), A);
    frames(2);
    tap(find(CCBDialogManager::GetTopDialog(), "close"));
    frames(2);
    EXPECT_FALSE(called);
}

}  // namespace
