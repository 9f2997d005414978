#pragma once

#include <memory>

// Sorts players into four types by whether they have ever bought anything and whether their
// balance still buys a hint, and turns the type into the reward multipliers of the daily
// bonus and the chapter reward: a player who is short of cash gets more, one who has plenty
// gets less. Stateless; everything it reads is in the player's records and the tables.
class UserTypeLogic {
public:
    static std::shared_ptr<UserTypeLogic> create();

    // 1 bought and cash-rich, 2 bought and cash-poor, 3 never bought and cash-rich, 4 never
    // bought and cash-poor; cash-rich means at least one hint's normal price ("hintCash").
    int getType() const;
    // A random draw from the daily-bonus range of the player's type.
    float getDailyBonusRatio() const;
    // A random draw from the chapter-bonus range (of type 2 for buyers, of type 4 for the
    // others) times getChapterAdjustRatio().
    float getChapterBonusRatio() const;
    // The chapter reward multiplier for the number of hints the balance would buy.
    float getChapterAdjustRatio() const;

private:
    UserTypeLogic() = default;

    // A uniform draw from the range "min,max" in `column` of the user_type row `type`; 1.0
    // when the row is missing.
    static float drawFromRange(int type, int column);
};
