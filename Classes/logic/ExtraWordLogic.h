#pragma once

#include <memory>

// The extra-word jar: every valid word a player finds beyond a level's own words drops one
// more word into a jar that pays cash when full. The jar reaches across levels and sessions,
// so its counter lives in the player's records; this logic holds only the rules.
class ExtraWordLogic {
public:
    static std::shared_ptr<ExtraWordLogic> create();

    // The first regular level on which extra words fill the jar ("extraBeginLevel").
    int getBeginLevel() const;
    // One more word in the jar.
    void findExtrWord();

private:
    ExtraWordLogic() = default;
};
