#pragma once

#include <memory>
#include <vector>

#include "libOrvSDK/core/OrvEventListener.h"

class OrvEvent;

// Runs the two limited-time offers: the beginner offer for players who never bought, the sale
// offer for buyers. Whenever the main or the game screen shows, an offer opens if the pause
// since the last one (by the player's type) has passed; it shows one product of its kind for
// a configured time. Buying an offer product closes it at once, and the pause counts from
// then. Only one offer exists at a time; its product and end time live in the player's
// records, so an offer survives restarts.
class OfferLogic : public OrvEventListener {
public:
    enum Type {
        NONE = 0,  // kinds "cash" and "donate"
        BEGINNER = 1,
        SALE = 2,
    };

    static std::shared_ptr<OfferLogic> create();

    void registerEvents();
    void unRegisterEvents();

    // The type of the stored offer product; NONE without one, or when its row is missing.
    Type getType() const;
    int getOfferIAPId() const;
    // The stored end time (Unix seconds); an unset one is set to now first.
    int getOfferEndTime() const;
    // Seconds the offer still runs (negative once it is over) / since it ended.
    int getLeftTime() const;
    int getCDTime() const;
    bool isInOffer() const;
    // The configured length of an offer of the stored type; another type stops the game.
    int getDuration() const;
    // Row ids of the shop products of `type`, in table order.
    std::vector<int> getIAPIdsByType(int type) const;

    // Starts an offer of `type` with one of its products at random and queues its pop-up.
    void openOffer(Type type);
    // Opens an offer when none runs and the player's pause has passed.
    void openOfferIfNeeded();
    // Ends the running offer now (its product was bought).
    void closeOffer();
    // A purchase: buying an offer product closes the offer.
    void onBuySucc(const OrvEvent& event);

    // The offer kind of a shop kind text; an unknown text stops the game.
    static Type typeOfKind(const char* kind);

private:
    OfferLogic() = default;

    // The offer to open now for the player's type, or NONE.
    Type dueOffer() const;
};
