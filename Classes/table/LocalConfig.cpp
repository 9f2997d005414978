/*
 * Forwards to TableConfig's per-context instance, selected at compile time by LOCAL_CONFIG.
 */
#include "table/LocalConfig.h"

#include "table/TableManager.h"

std::shared_ptr<TableConfig> LocalConfig::getInstacne() {
    return TableConfig::shared<TableManager::LOCAL_CONFIG>();
}
