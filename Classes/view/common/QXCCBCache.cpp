#include "view/common/QXCCBCache.h"

void QXCCBCache::Initialize() {}

void QXCCBCache::Update() {}
