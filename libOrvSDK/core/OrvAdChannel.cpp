/*
 * Holds one channel's registration; a weight of zero still passes Initialize.
 */
#include "libOrvSDK/core/OrvAdChannel.h"

OrvAdChannel::OrvAdChannel(std::string name, int weight, bool crossPromotion)
    : name_(std::move(name)), weight_(weight), crossPromotion_(crossPromotion) {}

bool OrvAdChannel::Initialize() {
    return weight_ >= 0;
}
