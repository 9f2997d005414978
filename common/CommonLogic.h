#pragma once

#include <memory>

class EngineLogic;
class FacebookLogic;
class LocalStorageLogic;
class LogLogic;
class SecurityLogic;
class UserClearLogic;
class UtilsLogic;
namespace eg {
class Context;
}

// The maker's common library as one object per engine context: the value cipher, the local store,
// the log sink and the main-thread function queue, reached from anywhere in the game. It is
// created on first use (which opens the local store) and lives until the engine context ends.
class CommonLogic {
public:
    static CommonLogic* getInstance();

    CommonLogic(const CommonLogic&) = delete;
    CommonLogic& operator=(const CommonLogic&) = delete;

    SecurityLogic* getSecurityLogic() const { return security_.get(); }
    LocalStorageLogic* getLocalStorageLogic() const { return localStorage_.get(); }
    // The process-wide log sink (the same one the game's loggers write to).
    LogLogic* getLogLogic() const { return log_; }
    EngineLogic* getEngineLogic() const { return engine_.get(); }
    UtilsLogic* getUtilsLogic() const { return utils_.get(); }
    FacebookLogic* getFacebookLogic() const { return facebook_.get(); }

private:
    // Made and ended by the engine context that keeps it.
    friend class eg::Context;
    CommonLogic();
    ~CommonLogic();

    std::unique_ptr<FacebookLogic> facebook_;
    std::unique_ptr<SecurityLogic> security_;
    std::unique_ptr<LocalStorageLogic> localStorage_;
    LogLogic* log_ = nullptr;
    std::unique_ptr<EngineLogic> engine_;
    std::unique_ptr<UtilsLogic> utils_;
    std::unique_ptr<UserClearLogic> userClear_;
};
