#include "table/LocalConfig.h"

#include "table/TableManager.h"

std::shared_ptr<TableConfig> LocalConfig::getInstacne() {
    static const std::shared_ptr<TableConfig> instance = [] {
        auto config = std::make_shared<TableConfig>();
        config->init(TableManager::LOCAL_CONFIG);
        return config;
    }();
    return instance;
}
