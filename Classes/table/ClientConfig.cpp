/*
 * Forwards to TableConfig's per-context instance, selected at compile time by CLIENT_CONFIG.
 */
#include "table/ClientConfig.h"

#include "table/TableManager.h"

std::shared_ptr<TableConfig> ClientConfig::getInstacne() {
    return TableConfig::shared<TableManager::CLIENT_CONFIG>();
}
