#include "libOrvSDK/core/OrvSDKUtil.h"

#include "libOrvSDK/core/OrvSDKUtilListener.h"

OrvSDKUtil* OrvSDKUtil::getInstance() {
    static OrvSDKUtil* instance = new OrvSDKUtil();
    return instance;
}

void OrvSDKUtil::Init(OrvSDKUtilListener* listener) {
    if (listener == nullptr) {
        return;
    }
    listener_ = listener;
    gameOptions_ = listener->CreateGameOptions();
}

void OrvSDKUtil::PrepareAD() {}
