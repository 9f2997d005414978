#pragma once

#include <memory>

// What one hint costs. Hints are the game's main way to spend cash, so their price is the
// lever for a timed discount: while a discount runs, the cheaper configured price applies.
// The logic keeps no state of its own; the discount's start lives in the player's records so
// that it survives restarts.
class HintDiscountLogic {
public:
    static std::shared_ptr<HintDiscountLogic> create();

    // Starts a discount now; a discount already running starts over with the full duration.
    void discount();

    // The normal price ("hintCash").
    int getOriginPrice() const;
    // The price while a discount runs ("hintDiscountCash").
    int getDiscountPrice() const;
    // Seconds the discount still runs; negative once it is over (a large negative number when
    // none was ever started).
    int getDiscountLeftTime() const;
    // A discount is running, still in its last second at zero seconds left.
    bool isInDiscount() const;
    // The price to charge now.
    int getPrice() const;

private:
    HintDiscountLogic() = default;
};
