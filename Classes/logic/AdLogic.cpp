#include "logic/AdLogic.h"

#include "base/Logger.h"

namespace {

const Logger& logger() {
    static const Logger instance("AdLogic");
    return instance;
}

}  // namespace

std::shared_ptr<AdLogic> AdLogic::create() {
    return std::make_shared<AdLogic>();
}

void AdLogic::init() {}

void AdLogic::OnAdFinished(const std::string&, int, int result) {
    logger().info("!!Ad result : %d", result);
}

void AdLogic::tryShowInterstitialAd(int, const std::string&, std::function<void()> done) {
    if (done) {
        done();
    }
}

void AdLogic::tryShowBannerAd() {}

void AdLogic::tryHideBannerAd() {}
