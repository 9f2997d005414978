#pragma once

#include <memory>

#include "table/TableConfig.h"

// The client configuration (table 2): the server address and the ad network ids.
// Built from its table on first use and kept for the life of the engine context.
class ClientConfig {
public:
    // Kept as spelled: bound by every configuration lookup (docs/contract-names.md).
    static std::shared_ptr<TableConfig> getInstacne();
};
