/*
 * Starts the hint discount when the dialog loads, fills in its prices once, and then refreshes the
 * remaining time every frame until the player confirms. The figures come from the shared discount
 * logic, so the dialog keeps no copy of its own.
 */
#include "view/ccb_layers/HintDiscountLayer.h"

#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "base/TimeHelper.h"
#include "logic/HintDiscountLogic.h"
#include "logic/LogicManager.h"

namespace {

std::shared_ptr<HintDiscountLogic> discount() {
    return GameRuntime::GetInstance()->getLogicManager()->getHintDiscountLogic();
}

}  // namespace

HintDiscountLayer::HintDiscountLayer() {
    m_bRemoveOnDisappear = true;
}

CCBDialog::Action HintDiscountLayer::buttonAction(const std::string& name) {
    return findAction<HintDiscountLayer>(this, name,
                                         {{"onConfirm", &HintDiscountLayer::onConfirm}});
}

int HintDiscountLayer::percentOff(int oldPrice, int newPrice) {
    if (oldPrice == 0) {
        return 0;
    }
    // From 30 to 20 this is 10 / 30 * 100 = 33.3, shown as 33.
    return static_cast<int>(static_cast<float>(oldPrice - newPrice) / static_cast<float>(oldPrice) *
                            100.0f);
}

void HintDiscountLayer::OnLoad() {
    std::shared_ptr<HintDiscountLogic> logic = discount();
    // Comes before the reads below, so the labels describe the discount that has just been
    // started.
    logic->discount();
    const int oldPrice = logic->getOriginPrice();
    const int newPrice = logic->getDiscountPrice();
    m_helper.SetLabelText("m_pOldPrice", FormatStr("%d", oldPrice));
    m_helper.SetLabelText("m_pNewPrice", FormatStr("%d", newPrice));
    m_helper.SetLabelText("m_pPercentOff", FormatStr("%d", percentOff(oldPrice, newPrice)));
    showLeftTime();
    onEachFrame();
}

void HintDiscountLayer::update(float) {
    showLeftTime();
}

void HintDiscountLayer::showLeftTime() {
    m_helper.SetLabelText("m_pLeftTime", SecondsToTimeString(discount()->getDiscountLeftTime()));
}

void HintDiscountLayer::onConfirm() {
    // Ends the per-frame refresh first, so the time label stands still during the closing
    // animation.
    stopEachFrame();
    PlayDisappear();
}
