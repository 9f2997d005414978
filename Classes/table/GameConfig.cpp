/*
 * Forwards to TableConfig's per-context instance, selected at compile time by GAME_CONFIG.
 */
#include "table/GameConfig.h"

#include "table/TableManager.h"

std::shared_ptr<TableConfig> GameConfig::getInstacne() {
    return TableConfig::shared<TableManager::GAME_CONFIG>();
}
