#pragma once

#include <string>

// One ad network the host offers for interstitials, with the share of ads it should get.
class OrvAdChannel {
public:
    OrvAdChannel(std::string name, int weight, bool crossPromotion);

    // False for a channel that cannot take part in the pick (a negative weight).
    bool Initialize();

    const std::string& GetName() const { return name_; }
    int GetWeight() const { return weight_; }
    bool IsCrossPromotion() const { return crossPromotion_; }

private:
    std::string name_;
    int weight_;
    bool crossPromotion_;
};
