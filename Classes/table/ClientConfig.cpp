#include "table/ClientConfig.h"

#include "table/TableManager.h"

std::shared_ptr<TableConfig> ClientConfig::getInstacne() {
    static const std::shared_ptr<TableConfig> instance = [] {
        auto config = std::make_shared<TableConfig>();
        config->init(TableManager::CLIENT_CONFIG);
        return config;
    }();
    return instance;
}
