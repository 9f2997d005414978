/*
 * Builds the shared helper objects on the first getInstance call in an engine context and hands
 * out that same object afterwards.
 */
#include "common/CommonLogic.h"

#include "common/EngineLogic.h"
#include "common/FacebookLogic.h"
#include "common/LocalStorageLogic.h"
#include "common/LogLogic.h"
#include "common/SecurityLogic.h"
#include "common/UserClearLogic.h"
#include "common/UtilsLogic.h"
#include "engine/core/Context.h"

CommonLogic* CommonLogic::getInstance() {
    // The store stays open until the engine context ends.
    return &eg::Context::current().get<CommonLogic>([] { return new CommonLogic(); });
}

// Members are built in the order the class declares them, so security_ must stay declared before
// localStorage_, which is constructed from it.
CommonLogic::CommonLogic()
    : facebook_(std::make_unique<FacebookLogic>()),
      security_(std::make_unique<SecurityLogic>()),
      localStorage_(std::make_unique<LocalStorageLogic>(*security_)),
      log_(&LogLogic::shared()),
      engine_(std::make_unique<EngineLogic>()),
      utils_(std::make_unique<UtilsLogic>()),
      userClear_(std::make_unique<UserClearLogic>()) {}

CommonLogic::~CommonLogic() = default;
