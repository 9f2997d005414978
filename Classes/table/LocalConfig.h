#pragma once

#include <memory>

#include "table/TableConfig.h"

// The local configuration (table 3): donation switch, contact mail and analytics ids.
// Built from its table on first use and kept for the life of the engine context.
class LocalConfig {
public:
    // Kept as spelled: bound by every configuration lookup (docs/contract-names.md).
    static std::shared_ptr<TableConfig> getInstacne();
};
