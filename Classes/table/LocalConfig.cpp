#include "table/LocalConfig.h"

#include "engine/core/Context.h"
#include "table/TableManager.h"

namespace {

// The configuration read from the table once per engine context.
struct LocalConfigSlot {
    std::shared_ptr<TableConfig> config = [] {
        auto made = std::make_shared<TableConfig>();
        made->init(TableManager::LOCAL_CONFIG);
        return made;
    }();
};

}  // namespace

std::shared_ptr<TableConfig> LocalConfig::getInstacne() {
    return eg::Context::current().get<LocalConfigSlot>().config;
}
