#include "table/GameConfig.h"

#include "table/TableManager.h"

std::shared_ptr<TableConfig> GameConfig::getInstacne() {
    static const std::shared_ptr<TableConfig> instance = [] {
        auto config = std::make_shared<TableConfig>();
        config->init(TableManager::GAME_CONFIG);
        return config;
    }();
    return instance;
}
