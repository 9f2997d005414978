#include "table/ClientConfig.h"

#include "engine/core/Context.h"
#include "table/TableManager.h"

namespace {

// The configuration read from the table once per engine context.
struct ClientConfigSlot {
    std::shared_ptr<TableConfig> config = [] {
        auto made = std::make_shared<TableConfig>();
        made->init(TableManager::CLIENT_CONFIG);
        return made;
    }();
};

}  // namespace

std::shared_ptr<TableConfig> ClientConfig::getInstacne() {
    return eg::Context::current().get<ClientConfigSlot>().config;
}
