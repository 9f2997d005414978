#pragma once

#include <memory>

#include "table/FIELD.h"

// The extra-word jar: every valid word a player finds beyond a level's own words drops one
// more word into a jar that pays cash when full. The jar reaches across levels and sessions,
// so its counter lives in the player's records; this logic holds only the rules. Each
// collection moves the jar to the next stage of the extra_word table, whose last stage then
// repeats for good.
class ExtraWordLogic {
public:
    static std::shared_ptr<ExtraWordLogic> create();

    // The first regular level on which extra words fill the jar ("extraBeginLevel").
    int getBeginLevel() const;
    // The words in the jar.
    int getCurNum() const;
    // One more word in the jar. Kept as spelled: bound by the regular puzzle
    // (docs/contract-names.md).
    void findExtrWord();
    // The extra_word row of the current stage: collections so far + 1, capped at the last
    // stage. Null (logged) when the table lacks it.
    const FIELD* getCurExtraWordTableLine() const;
    // Words that fill the jar at the current stage; 0 without a stage row.
    int getCurRequire() const;
    // Cash the current stage pays; 0 without a stage row.
    int getCurRewardCash() const;
    // The jar holds at least the current requirement. Never full without a stage row.
    bool isFull() const;
    // Pays the current stage's reward, keeps the surplus words in the jar and moves to the
    // next stage. Collecting a jar that is not full stops the process; without a stage row
    // nothing is collected.
    void claimReward();

private:
    ExtraWordLogic() = default;
};
