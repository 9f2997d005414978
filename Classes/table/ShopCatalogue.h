#pragma once

#include <string>
#include <vector>

// The shop table's products as a store needs them. The host's store stands in for a real one
// and offers exactly these, so it asks the game for them instead of reading the table itself.
class ShopCatalogue {
public:
    struct Product {
        int id = 0;
        std::string name;
        int cash = 0;
        // The price text as the shop shows it.
        std::string price;
        std::string iosId;
        std::string googlePlayId;
        std::string amazonId;
    };

    // Every row of the shop table in table order; empty when the table is not loaded.
    static std::vector<Product> products();
};
