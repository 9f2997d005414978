#pragma once

#include "base/FatalAssert.h"
#include "libOrvSDK/core/OrvLog.h"

// A table or row that the shipped tables always hold is missing (a broken download): the
// source position is logged at error level and the caller goes on with its fallback.
#define QX_LOG_MISSING_ROW() OrvLog(2, "%s:%d", ::fatalSourcePosition(__FILE__).c_str(), __LINE__)
