/*
 * Fills the shared scene class registry with a name, a kind and a creation function for each node
 * class, so that a class name in a scene file can be turned into a node. registe() is a flat table
 * of add() calls; add() packs the kind and the address of that class's own loadNode() into a
 * factory and files it under the name. Registering only stores function pointers, so no node is
 * built by the table itself. When a factory's function is called, it returns either a fully
 * initialised node or null, never a half-built one.
 */
#include "view/common/CCBRegister.h"

#include <new>

#include "engine/scenefile/SceneClassRegistry.h"
#include "view/ccb_items/CharNode.h"
#include "view/ccb_items/DCMedalTipNode.h"
#include "view/ccb_items/DailyChallengeCalendarNode.h"
#include "view/ccb_items/DailyChallengeDayNode.h"
#include "view/ccb_items/ExtraWordNode.h"
#include "view/ccb_items/HintNode.h"
#include "view/ccb_items/IAPShopNode.h"
#include "view/ccb_items/IAPShopOfferNode.h"
#include "view/ccb_items/LevelListChapterNode.h"
#include "view/ccb_items/LevelListLevelNode.h"
#include "view/ccb_items/OfferNode.h"
#include "view/ccb_items/PuzzleDCProgressNode.h"
#include "view/ccb_items/PuzzleDCWordPointNode.h"
#include "view/ccb_items/UserCashNode.h"
#include "view/ccb_layers/AppUpdateRewardLayer.h"
#include "view/ccb_layers/ChapterClearLayer.h"
#include "view/ccb_layers/DCLevelClearLayer.h"
#include "view/ccb_layers/DCNewFeatureLayer.h"
#include "view/ccb_layers/DCStartLayer.h"
#include "view/ccb_layers/DailyBonusLayer.h"
#include "view/ccb_layers/DailyChallengeCalendarLayer.h"
#include "view/ccb_layers/DefinitionLayer.h"
#include "view/ccb_layers/DisplaySettingLayer.h"
#include "view/ccb_layers/DonateLayer.h"
#include "view/ccb_layers/DonateRejectLayer.h"
#include "view/ccb_layers/ExtraWordLayer.h"
#include "view/ccb_layers/GuideLayer.h"
#include "view/ccb_layers/HintDiscountLayer.h"
#include "view/ccb_layers/IAPShopLayer.h"
#include "view/ccb_layers/LevelClearLayer.h"
#include "view/ccb_layers/LevelListLayer.h"
#include "view/ccb_layers/MainLayer.h"
#include "view/ccb_layers/OfferLayer.h"
#include "view/ccb_layers/PauseLayer.h"
#include "view/ccb_layers/PuzzleLayer.h"
#include "view/ccb_layers/RateLayer.h"
#include "view/ccb_layers/RateRewardLayer.h"
#include "view/ccb_layers/SettingLayer.h"
#include "view/ccb_layers/TransitionLayer.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/CCBDialog.h"
#include "view/common/QXClippingNode.h"
#include "view/common/QXConfirmLayer.h"
#include "view/common/QXExitLayer.h"
#include "view/common/QXStencilNode.h"
#include "view/common/QXTouchActionNode.h"
#include "view/common/QXWaitingLayer.h"
#include "view/common/TipLayer.h"

namespace {

// Allocates without throwing and initialises; a failed init frees the node again.
template <class T>
eg::Node* loadNode() {
    // The nothrow form turns only a failed allocation into null; an exception thrown by T's
    // constructor would still pass through. T needs a default constructor, so whatever a node has
    // to be given must arrive after it is built.
    T* node = new (std::nothrow) T();
    if (node == nullptr) {
        return nullptr;
    }
    if (!node->init()) {
        // The node has not been put in the autorelease pool yet, so the reference from its
        // creation is still held here and has to be dropped by hand.
        node->release();
        return nullptr;
    }
    // Hands the creation reference to the autorelease pool. The caller gets a node it does not own
    // and must retain it, or add it to a parent, to keep it past the pool's next drain.
    node->autorelease();
    return node;
}

// Each T makes the compiler generate a separate loadNode<T>, which is how a plain function pointer
// without arguments knows which class to build. T must derive from eg::Node, because loadNode
// returns the T pointer as one.
template <class T>
void add(const char* className, eg::SceneFileFactory::Kind kind) {
    eg::SceneClassRegistry::shared().add(className, eg::SceneFileFactory(kind, &loadNode<T>));
}

}  // namespace

// The order is the table's order; classes still to come take their place in it.
void CCBRegister::registe() {
    using Kind = eg::SceneFileFactory::Kind;
    // The string and the template argument are matched by hand: the compiler checks that the class
    // exists, but not that the string spells it. Renaming a class therefore must not change the
    // string unless the scene files change with it.
    add<CCBAnimNode>("CCBAnimNode", Kind::NODE);
    add<QXTouchActionNode>("QXTouchActionNode", Kind::NODE);
    // The single SPRITE entry; the others are NODE or LAYER. The kind is not derived from T, so it
    // has to be chosen again for each new class.
    add<QXStencilNode>("QXStencilNode", Kind::SPRITE);
    add<QXClippingNode>("QXClippingNode", Kind::NODE);
    // Some names differ only in their ending, such as IAPShopNode and IAPShopLayer here or the
    // DailyChallengeCalendar pair below; they are separate classes with different kinds.
    add<IAPShopNode>("IAPShopNode", Kind::NODE);
    add<IAPShopLayer>("IAPShopLayer", Kind::LAYER);
    add<GuideLayer>("GuideLayer", Kind::LAYER);
    add<SettingLayer>("SettingLayer", Kind::LAYER);
    add<CCBDialog>("CCBDialog", Kind::LAYER);
    add<QXConfirmLayer>("QXConfirmLayer", Kind::LAYER);
    add<QXWaitingLayer>("QXWaitingLayer", Kind::LAYER);
    add<CharNode>("CharNode", Kind::NODE);
    add<UserCashNode>("UserCashNode", Kind::NODE);
    add<LevelListChapterNode>("LevelListChapterNode", Kind::NODE);
    add<LevelListLevelNode>("LevelListLevelNode", Kind::NODE);
    add<DailyChallengeCalendarNode>("DailyChallengeCalendarNode", Kind::NODE);
    add<DailyChallengeDayNode>("DailyChallengeDayNode", Kind::NODE);
    add<PuzzleDCWordPointNode>("PuzzleDCWordPointNode", Kind::NODE);
    add<PuzzleDCProgressNode>("PuzzleDCProgressNode", Kind::NODE);
    add<DCMedalTipNode>("DCMedalTipNode", Kind::NODE);
    add<OfferNode>("OfferNode", Kind::NODE);
    add<HintNode>("HintNode", Kind::NODE);
    add<ExtraWordNode>("ExtraWordNode", Kind::NODE);
    add<IAPShopOfferNode>("IAPShopOfferNode", Kind::NODE);
    // From here to the end of the table the entries are screens and dialogs, registered as LAYER.
    add<MainLayer>("MainLayer", Kind::LAYER);
    add<PuzzleLayer>("PuzzleLayer", Kind::LAYER);
    add<LevelClearLayer>("LevelClearLayer", Kind::LAYER);
    add<ChapterClearLayer>("ChapterClearLayer", Kind::LAYER);
    add<TransitionLayer>("TransitionLayer", Kind::LAYER);
    add<ExtraWordLayer>("ExtraWordLayer", Kind::LAYER);
    add<LevelListLayer>("LevelListLayer", Kind::LAYER);
    add<DailyChallengeCalendarLayer>("DailyChallengeCalendarLayer", Kind::LAYER);
    add<DCLevelClearLayer>("DCLevelClearLayer", Kind::LAYER);
    add<DCStartLayer>("DCStartLayer", Kind::LAYER);
    add<DCNewFeatureLayer>("DCNewFeatureLayer", Kind::LAYER);
    add<DailyBonusLayer>("DailyBonusLayer", Kind::LAYER);
    add<RateLayer>("RateLayer", Kind::LAYER);
    add<RateRewardLayer>("RateRewardLayer", Kind::LAYER);
    add<HintDiscountLayer>("HintDiscountLayer", Kind::LAYER);
    add<TipLayer>("TipLayer", Kind::LAYER);
    add<OfferLayer>("OfferLayer", Kind::LAYER);
    add<PauseLayer>("PauseLayer", Kind::LAYER);
    add<DonateLayer>("DonateLayer", Kind::LAYER);
    add<DonateRejectLayer>("DonateRejectLayer", Kind::LAYER);
    add<AppUpdateRewardLayer>("AppUpdateRewardLayer", Kind::LAYER);
    // The main screen's "leave the game?" question.
    add<QXExitLayer>("QXExitLayer", Kind::LAYER);
    // The definition card of a found word.
    add<DefinitionLayer>("DefinitionLayer", Kind::LAYER);
    // The display and accessibility settings.
    add<DisplaySettingLayer>("DisplaySettingLayer", Kind::LAYER);
}
