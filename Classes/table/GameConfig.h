#pragma once

#include <memory>

#include "table/TableConfig.h"

// The game configuration (table 1): cash, prices, levels at which features open, ad and offer
// timing. Built from its table on first use and kept for the life of the engine context.
class GameConfig {
public:
    // Kept as spelled: bound by every configuration lookup (docs/contract-names.md).
    static std::shared_ptr<TableConfig> getInstacne();
};
