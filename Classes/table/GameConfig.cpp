#include "table/GameConfig.h"

#include "engine/core/Context.h"
#include "table/TableManager.h"

namespace {

// The configuration read from the table once per engine context.
struct GameConfigSlot {
    std::shared_ptr<TableConfig> config = [] {
        auto made = std::make_shared<TableConfig>();
        made->init(TableManager::GAME_CONFIG);
        return made;
    }();
};

}  // namespace

std::shared_ptr<TableConfig> GameConfig::getInstacne() {
    return eg::Context::current().get<GameConfigSlot>().config;
}
