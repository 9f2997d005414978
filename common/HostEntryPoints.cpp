/*
 * Forwards plain function calls to the logic objects reached through the CommonLogic singleton,
 * looking them up on each call and turning a false result into an empty optional. Store and cipher
 * calls run at once in the caller's thread, while the deep link goes through EngineLogic's task
 * queue.
 */
#include "common/HostEntryPoints.h"

#include "common/CommonLogic.h"
#include "common/EngineLogic.h"
#include "common/FacebookLogic.h"
#include "common/LocalStorageLogic.h"
#include "common/SecurityLogic.h"

namespace libcommon {

void localStorageSet(const std::string& key, const std::string& value) {
    CommonLogic::getInstance()->getLocalStorageLogic()->setValue(key, value);
}

std::optional<std::string> localStorageGet(const std::string& key) {
    std::string value;
    if (!CommonLogic::getInstance()->getLocalStorageLogic()->getValue(key, value)) {
        return std::nullopt;
    }
    return value;
}

void localStorageRemove(const std::string& key) {
    CommonLogic::getInstance()->getLocalStorageLogic()->remove(key);
}

void facebookOnDeferredDeepLink(const std::string& link) {
    CommonLogic* common = CommonLogic::getInstance();
    // The link is captured by copy because the task can run after this call has returned and the
    // caller's string is gone.
    common->getEngineLogic()->run([common, link] {
        common->getFacebookLogic()->getEventManager()->onDeferredDeepLink(link);
    });
}

std::string securityEncrypt(const std::string& text) {
    return CommonLogic::getInstance()->getSecurityLogic()->encrypt(text);
}

std::optional<std::string> securityDecrypt(const std::string& hex) {
    std::string text;
    if (!CommonLogic::getInstance()->getSecurityLogic()->decrypt(hex, text)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace libcommon
