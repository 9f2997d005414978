/*
 * Tests the dialog stack against small scene files whose dialogs write each callback to a journal;
 * taken() hands over the lines since its last call, so a bare taken() discards the setup noise. A
 * push creates or reuses a cached dialog, attaches it to the scene root, covers the one below and
 * moves the shade between them. A pop reverses this at once, while the dialog itself stays in the
 * scene to play its disappear timeline. Input counts only after the appear timeline, so most tests
 * step frames before tapping. The manager's state is static, shared with the waiting and tip
 * layers.
 */
#include "view/common/CCBDialogManager.h"

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"
#include "engine/scenefile/TimelineSet.h"
#include "support/DialogFixture.h"
#include "view/common/QXWaitingLayer.h"
#include "view/common/TipLayer.h"

namespace {

using dialogtest::DialogTest;
using dialogtest::journal;
using dialogtest::StackEvents;
using Lines = std::vector<std::string>;

class CCBDialogManagerTest : public DialogTest {
protected:
    // Pushes `file` and lets its appear timeline end.
    CCBDialog* open(const std::string& file) {
        CCBDialog* dialog = CCBDialogManager::PushDialog(file);
        // Two frames outlast the appear timeline of the test screens; before that, taps and Escape
        // are ignored.
        frames(2);
        return dialog;
    }
};

TEST_F(CCBDialogManagerTest, PushingStacksEachDialogAboveTheShadeAndPoppingUncoversTheOneBelow) {
    StackEvents events;
    CCBDialog* a = CCBDialogManager::PushDialog(A);
    EXPECT_EQ(taken(),
              (Lines{"AfterCreate a_layer", "OnLoad a_layer", "OnEnableInput(true) a_layer",
                     "registerEvents a_layer", "push ccbs/a_layer.ccbi"}));
    CCBDialog* b = CCBDialogManager::PushDialog(B);
    // The new dialog is created and loaded before the old one loses input, and it gets input only
    // after the old one is covered. The stack event comes last, so a listener sees the finished
    // change.
    EXPECT_EQ(taken(),
              (Lines{"AfterCreate b_layer", "OnLoad b_layer", "OnEnableInput(false) a_layer",
                     "OnCovered a_layer", "OnEnableInput(true) b_layer", "registerEvents b_layer",
                     "push ccbs/b_layer.ccbi"}));
    eg::SolidLayer* shade = CCBDialogManager::GetShadeLayer();
    // The shade sits directly below the top dialog. With one dialog the orders are 1000 for the
    // shade and 1001 for the dialog; the second push moves the shade to 1002 and puts b at 1003,
    // so a is dimmed too.
    EXPECT_EQ(a->localZOrder(), 1001);
    EXPECT_EQ(shade->localZOrder(), 1002);
    EXPECT_EQ(b->localZOrder(), 1003);
    EXPECT_EQ(a->parent(), root);
    EXPECT_EQ(CCBDialogManager::GetTopDialog(), b);

    EXPECT_EQ(CCBDialogManager::PopDialog(), b);
    // The popped dialog loses its input and event subscriptions before the uncovered one gets
    // input back, so the two never accept input together.
    EXPECT_EQ(taken(), (Lines{"OnEnableInput(false) b_layer", "unRegisterEvents b_layer",
                              "OnEnableInput(true) a_layer", "OnUncovered a_layer",
                              "pop ccbs/b_layer.ccbi"}));
    EXPECT_EQ(shade->localZOrder(), 1000);
    EXPECT_EQ(b->parent(), root) << "popping leaves the dialog in the scene";
    EXPECT_TRUE(CCBDialogManager::IsTopDialog(a));
    EXPECT_FALSE(CCBDialogManager::IsInActiveStack(b));
}

TEST_F(CCBDialogManagerTest, PushingADialogAlreadyOpenOrPoppingAnEmptyStackChangesNothing) {
    CCBDialog* a = CCBDialogManager::PushDialog(A);
    StackEvents events;
    taken();
    // This pushes the dialog object itself, not its file. Being in the stack already, it is
    // neither stacked twice nor given its callbacks again.
    CCBDialogManager::PushDialog(a);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1);
    EXPECT_TRUE(taken().empty());
    CCBDialogManager::PopDialog();
    taken();
    EXPECT_EQ(CCBDialogManager::PopDialog(), nullptr);
    EXPECT_TRUE(taken().empty());
}

TEST_F(CCBDialogManagerTest, TheShadeFadesOutAfterTheLastPopAndBackInFromWhereverItIs) {
    eg::SolidLayer* shade = CCBDialogManager::GetShadeLayer();
    EXPECT_FALSE(shade->isVisible());
    // With no dialog open the shade waits at order -10.
    EXPECT_EQ(shade->localZOrder(), -10);
    EXPECT_EQ(shade->contentSize(), eg::Size(540, 960));

    CCBDialogManager::PushDialog(A);
    EXPECT_TRUE(shade->isVisible());
    frames(4);
    EXPECT_EQ(shade->opacity(), 180);

    CCBDialogManager::PopDialog();
    // The order drops back at once, while the opacity takes several frames to reach 0; the shade
    // is hidden only at the end of the fade.
    EXPECT_EQ(shade->localZOrder(), -10);
    frames(2);
    EXPECT_TRUE(shade->isVisible()) << "still fading out";
    // Kept to tell a fade that resumes from here from one that starts again at 0, which would be
    // darker than this only later.
    const int halfway = shade->opacity();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 180);

    CCBDialogManager::PushDialog(A);
    frames(1);
    EXPECT_GT(shade->opacity(), halfway) << "the fade-in starts from the current opacity";
    frames(3);
    EXPECT_EQ(shade->opacity(), 180);
    EXPECT_EQ(shade->localZOrder(), 1000);

    CCBDialogManager::PopDialog();
    frames(4);
    EXPECT_EQ(shade->opacity(), 0);
    EXPECT_FALSE(shade->isVisible());
}

TEST_F(CCBDialogManagerTest, TapsActOnlyWhenTheDialogIsTheOperableTopWithNothingRunning) {
    CCBDialog* a = CCBDialogManager::PushDialog(A);
    taken();
    tap(find(a, "tap"));
    EXPECT_TRUE(taken().empty()) << "the appear timeline is still running";
    EXPECT_EQ(clicks(), 0);

    frames(2);
    tap(find(a, "tap"));
    EXPECT_EQ(taken(), Lines{"tap a_layer"});
    EXPECT_EQ(clicks(), 1);

    CCBDialogManager::ShowWaitingLayer();
    // The waiting layer makes even the top dialog inoperable, without changing its own
    // SetCanOperate flag.
    EXPECT_FALSE(a->IsCanOperate());
    tap(find(a, "tap"));
    CCBDialogManager::HideWaitingLayer();
    frames(1);
    a->SetCanOperate(false);
    tap(find(a, "tap"));
    a->SetCanOperate(true);
    EXPECT_TRUE(taken().empty()) << "under the waiting layer, or not operable";

    CCBDialog* b = open(B);
    // Both screens have their buttons in the same place, so b's panel is moved up; otherwise the
    // tap would land on b and prove nothing about a.
    find(b, "panel")->setPosition({270.0f, 900.0f});  // uncover a's buttons
    taken();
    tap(find(a, "tap"));
    EXPECT_FALSE(a->IsCanOperate());
    EXPECT_TRUE(taken().empty()) << "a dialog below the top hears nothing";
    // Still 1 from the earlier tap: a refused tap does not count as a click either.
    EXPECT_EQ(clicks(), 1);
    tap(find(b, "tap"));
    EXPECT_EQ(taken(), Lines{"tap b_layer"});
}

TEST_F(CCBDialogManagerTest, TheNameIsTheFileWithoutFolderAndExtension) {
    for (const char* file : {"ccbs/main_layer.ccbi", A}) {
        writeScreen(file, "TestScreen");
    }
    EXPECT_EQ(CCBDialogManager::PreLoadCCB("ccbs/main_layer.ccbi")->getName(), "main_layer");
    EXPECT_EQ(CCBDialogManager::PreLoadCCB(A)->getName(), "a_layer");
    // Only the name is shortened; the file name keeps folder and extension, as it is the key the
    // cache is searched by.
    EXPECT_EQ(CCBDialogManager::PreLoadCCB(A)->getFileName(), A);
}

TEST_F(CCBDialogManagerTest, DisappearRemovesAThrowAwayDialogAndTheNextOpeningRebuildsIt) {
    StackEvents events;
    CCBDialog* a = open(A);
    a->PlayAnimation("pulse");
    frames(2);
    EXPECT_EQ(a->parent(), root) << "other timelines leave the dialog in place";
    taken();

    tap(find(a, "close"));
    // The pop happens as soon as the button is tapped, not when the disappear timeline ends.
    EXPECT_EQ(taken(), (Lines{"close a_layer", "OnEnableInput(false) a_layer",
                              "unRegisterEvents a_layer", "pop ccbs/a_layer.ccbi"}));
    EXPECT_EQ(a->parent(), root) << "drawn while it disappears";
    // The dialog is still drawn but no longer in the stack, so a second tap on its button must not
    // pop again.
    tap(find(a, "close"));
    EXPECT_TRUE(taken().empty());
    frames(2);
    EXPECT_EQ(root->childCount(), 4u)
        << "only the shade, the waiting and tip layers and the focus ring are left";
    // The end of the disappear timeline takes the dialog out of both scene and cache, so the old
    // pointer must not be used from here on.
    EXPECT_EQ(CCBDialogManager::FindCachedDialog(A), nullptr);

    CCBDialog* again = CCBDialogManager::PushDialog(A);
    EXPECT_EQ(taken().front(), "AfterCreate a_layer") << "built again from its file";
    EXPECT_EQ(again->parent(), root);
}

TEST_F(CCBDialogManagerTest, ADialogWithoutTheFlagStaysCachedAndIsReattachedOnItsNextOpening) {
    CCBDialog* kept = open(KEPT);
    tap(find(kept, "close"));
    frames(2);
    EXPECT_EQ(CCBDialogManager::FindCachedDialog(KEPT), kept);
    EXPECT_EQ(kept->parent(), root);
    taken();

    CCBDialog* again = CCBDialogManager::PushDialog(KEPT);
    EXPECT_EQ(again, kept);
    EXPECT_EQ(taken().front(), "OnLoad kept_layer") << "no second AfterCreate";
    // The kept dialog never left the root, so opening it again must not add it as a child a second
    // time.
    EXPECT_EQ(std::count(root->children().begin(), root->children().end(), kept), 1);
    // A reused dialog plays its appear timeline again, just like a newly built one.
    EXPECT_EQ(eg::TimelineSet::of(kept)->runningName(), "appear");
}

TEST_F(CCBDialogManagerTest, PopAndRemoveAllDialogEmptiesTheStackTheSceneAndTheCache) {
    open(A);
    open(B);
    CCBDialogManager::PopAndRemoveAllDialog();
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    // Both cache entries are gone straight away, without waiting for a disappear timeline.
    EXPECT_EQ(CCBDialogManager::FindCachedDialog(A), nullptr);
    EXPECT_EQ(CCBDialogManager::FindCachedDialog(B), nullptr);
    frames(1);
    EXPECT_EQ(root->childCount(), 4u);
}

TEST_F(CCBDialogManagerTest, EscapeAndTheBackKeyCloseTheTopDialogThroughItsCloseButton) {
    CCBDialog* a = open(A);
    CCBDialog* b = open(B);
    taken();
    eg::InputRouter& input = eg::Stage::instance().input();
    input.keyPressed(eg::KEY_ESCAPE);
    EXPECT_TRUE(taken().empty()) << "the release closes";
    input.keyReleased(eg::KEY_ESCAPE);
    EXPECT_EQ(taken().front(), "close b_layer");
    EXPECT_EQ(clicks(), 1);
    // One release closes one dialog; a, whose appear timeline ended earlier, can take the next key
    // at once.
    EXPECT_TRUE(CCBDialogManager::IsTopDialog(a));
    EXPECT_TRUE(b->hasEscapeCallback());

    input.keyReleased(eg::KEY_BACK);
    EXPECT_EQ(taken().front(), "close a_layer");
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    // With the stack empty, further releases find no dialog to act on.
    input.keyReleased(eg::KEY_BACK);
    input.keyReleased(eg::KEY_SPACE);
    EXPECT_TRUE(taken().empty());
}

TEST_F(CCBDialogManagerTest, EscapeDuringTheAppearTimelineDoesNothing) {
    CCBDialogManager::PushDialog(A);
    taken();
    eg::Stage::instance().input().keyReleased(eg::KEY_ESCAPE);
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1);
}

TEST_F(CCBDialogManagerTest, EnterTakesTheCloseButtonOfADialogWithoutAConfirmingOne) {
    CCBDialog* a = open(A);
    taken();
    eg::InputRouter& input = eg::Stage::instance().input();
    input.keyPressed(eg::KEY_ENTER);
    EXPECT_TRUE(taken().empty()) << "the release presses";
    input.keyReleased(eg::KEY_ENTER);
    EXPECT_EQ(taken().front(), "close a_layer");
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    // Lets the first dialog finish disappearing, so the next open starts from a fresh one.
    frames(2);
    a = open(A);
    // Keys act through the button, so hiding it disables both Enter and Escape for this dialog.
    find(a, "close")->setVisible(false);
    taken();
    input.keyReleased(eg::KEY_ENTER);
    input.keyReleased(eg::KEY_ESCAPE);
    EXPECT_TRUE(taken().empty()) << "a hidden button is not pressed by a key";
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1);
}

TEST_F(CCBDialogManagerTest, TheWaitingLayerBlocksEveryTouchWithOneListenerHoweverOftenShown) {
    QXWaitingLayer* waiting = CCBDialogManager::GetWaitingLayer();
    EXPECT_EQ(waiting->localZOrder(), 1000000);
    EXPECT_FALSE(CCBDialogManager::IsShowWaitingLayer());
    CCBDialog* a = open(A);
    CCBDialogManager::ShowWaitingLayer();
    // Showing the layer directly is not counted, so the single hide below is enough. The counted
    // variant lives in ViewManager and is tested next.
    CCBDialogManager::ShowWaitingLayer();
    EXPECT_TRUE(CCBDialogManager::IsShowWaitingLayer());
    tap(find(a, "tap"));
    EXPECT_EQ(clicks(), 0);

    CCBDialogManager::HideWaitingLayer();
    EXPECT_FALSE(waiting->isBlocking());
    taken();
    tap(find(a, "tap"));
    EXPECT_EQ(taken(), Lines{"tap a_layer"}) << "one hide frees input";
}

// The time limit lies between 100 and 120.5. The first showing uses up 100 and the 50 after hiding
// is not added; had the 100 carried over, the next 100 would have ended the second showing early.
TEST_F(CCBDialogManagerTest, TheWaitingTimeOutCountsEachShowingAndResetsTheCountedWaiting) {
    ViewManager* views = ViewManager::GetInstance();
    views->showCountedWaiting();
    CCBDialogManager::UpdateWaitingLayer(100.0f);
    views->hideCountedWaiting();
    CCBDialogManager::UpdateWaitingLayer(50.0f);
    EXPECT_FLOAT_EQ(CCBDialogManager::GetWaitingTime(), 100.0f) << "counts only while shown";

    views->showCountedWaiting();
    views->showCountedWaiting();
    CCBDialogManager::UpdateWaitingLayer(100.0f);
    EXPECT_TRUE(CCBDialogManager::IsShowWaitingLayer()) << "the earlier showing does not count";
    CCBDialogManager::UpdateWaitingLayer(20.5f);
    EXPECT_FALSE(CCBDialogManager::IsShowWaitingLayer());
    // Two showings were counted, and the time-out drops both. Otherwise the single hide at the end
    // would leave the layer up.
    EXPECT_EQ(views->getTransactionCount(), 0);

    views->showCountedWaiting();
    EXPECT_TRUE(CCBDialogManager::IsShowWaitingLayer()) << "the next transaction shows it again";
    views->hideCountedWaiting();
    EXPECT_FALSE(CCBDialogManager::IsShowWaitingLayer());
}

TEST_F(CCBDialogManagerTest, ATipShowsItsTextOnceAndEndsInvisible) {
    TipLayer* tip = CCBDialogManager::GetTipLayer();
    EXPECT_EQ(tip->localZOrder(), 100000);
    EXPECT_FALSE(tip->isVisible());
    ViewManager::GetInstance()->showTip("Chapter locked");
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->message()->text(), "Chapter locked");
    eg::TimelineSet* timelines = tip->getAnimationManager();
    EXPECT_EQ(timelines->runningName(), "show");
    frames(2);
    EXPECT_TRUE(tip->message()->visibleInTree());
    // The division gives the frames the timeline needs, the cast cuts off any fraction, and the
    // extra frame makes up for it.
    frames(static_cast<int>(timelines->length("show") / FRAME) + 1);
    EXPECT_FALSE(timelines->isRunning());
    EXPECT_FALSE(tip->message()->visibleInTree());
    EXPECT_EQ(tip->parent(), root) << "the tip layer stays for the next tip";
}

TEST_F(CCBDialogManagerTest, FinalSceneForgetsTheSceneAndFinalizeWarnsAboutAnOpenStack) {
    open(A);
    CCBDialogManager::FinalScene();
    EXPECT_FALSE(CCBDialogManager::IsInit());
    ASSERT_EQ(root->childCount(), 1u) << "every cached dialog left the scene";
    EXPECT_NE(dynamic_cast<eg::SolidLayer*>(root->children()[0]), nullptr)
        << "the shade is only forgotten";
    // Without a scene root a push fails with null instead of stopping the program, unlike a file
    // that can't be loaded.
    EXPECT_EQ(CCBDialogManager::PushDialog(B), nullptr) << "no scene root, no parent";
    EXPECT_EQ(CCBDialogManager::LoadFromFile(B, nullptr), nullptr);

    // The scene is set up again so that Finalize meets a stack that still holds a dialog, the case
    // it warns about.
    CCBDialogManager::InitScene(root);
    open(A);
    testsupport::TempDir logs("dialog-logs");
    {
        // The inner block ends the capture before the log file is read.
        testsupport::LogCapture capture(logs.file("log.txt"));
        CCBDialogManager::Finalize();
    }
    EXPECT_NE(testsupport::readFile(logs.file("log.txt"))
                  .find("WARN CCBDialogManager: Dialog stack is not clean"),
              std::string::npos);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    // Finalize tore down the static manager, so it is initialised again for whatever runs after
    // this test.
    CCBDialogManager::Initialize();
}

TEST_F(CCBDialogManagerTest, LoadingAttachesUnderTheGivenParentWithoutTheStack) {
    eg::Node* holder = eg::create<eg::Node>();
    root->addChild(holder);
    CCBDialog* a = CCBDialogManager::LoadFromFile(A, holder);
    EXPECT_EQ(a->parent(), holder);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    // The appear timeline starts on loading, so it does not depend on a push.
    EXPECT_EQ(eg::TimelineSet::of(a)->runningName(), "appear");
}

using CCBDialogManagerDeathTest = CCBDialogManagerTest;

TEST_F(CCBDialogManagerDeathTest, AFileWhoseRootIsNotADialogStopsTheProgram) {
    // A valid scene file whose root is a plain node, so the load fails on the root's type and not
    // on reading the file.
    std::ofstream(screens.path() / "ccbs/plain.ccbi")
        << R"({"scene": 1, "root": {"class": "Node"}})";
    EXPECT_DEATH(CCBDialogManager::PushDialog("ccbs/plain.ccbi"),
                 "szFileName ccbs/plain.ccbi(.|\n)*Error: error loading target layer");
    // A missing file ends in the same error as a wrong root.
    EXPECT_DEATH(CCBDialogManager::PushDialog("ccbs/missing.ccbi"), "error loading target layer");
}

}  // namespace
