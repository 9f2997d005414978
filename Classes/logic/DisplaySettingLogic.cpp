/*
 * Changes display settings in the stored record and passes them on to the tiles, labels and
 * animations. Except for the dictionary choice, each change is written first and apply() then
 * reads the record again, so the order matters.
 */
#include "logic/DisplaySettingLogic.h"

#include <memory>

#include "base/GameRuntime.h"
#include "engine/nodes/TextNode.h"
#include "store/ClientStoreData.h"
#include "store/DisplaySettingData.h"
#include "view/ccb_items/CharNode.h"
#include "view/common/ReducedMotion.h"

namespace {

std::shared_ptr<DisplaySettingData> settings() {
    return GameRuntime::GetInstance()->getClientStoreData()->getDisplaySettingData();
}

}  // namespace

void DisplaySettingLogic::apply() {
    const std::shared_ptr<DisplaySettingData> record = settings();
    CharNode::setHighContrast(record->isHighContrast());
    // The record holds a percentage and the label takes a factor: 125 becomes 1.25.
    eg::TextNode::setTextScale(static_cast<float>(record->getTextScale()) / 100.0f);
    ReducedMotion::setOn(record->isReducedMotion());
}

void DisplaySettingLogic::switchDictionary() {
    // Needs no apply(), which does not handle this setting.
    settings()->setDictionaryInGame(!settings()->isDictionaryInGame());
}

void DisplaySettingLogic::switchHighContrast() {
    settings()->setHighContrast(!settings()->isHighContrast());
    apply();
}

void DisplaySettingLogic::nextTextScale() {
    settings()->setTextScale(DisplaySettingData::nextTextScale(settings()->getTextScale()));
    apply();
}

void DisplaySettingLogic::switchReducedMotion() {
    settings()->setReducedMotion(!settings()->isReducedMotion());
    apply();
}
