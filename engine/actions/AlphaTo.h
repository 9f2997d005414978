#pragma once

#include <cstdint>

#include "engine/actions/TimedAction.h"

namespace eg {

// Fades the node's own opacity from its start value to a target value (0–255).
class AlphaTo : public TimedAction {
public:
    AlphaTo(float duration, std::uint8_t opacity);

    AlphaTo* clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

}  // namespace eg
