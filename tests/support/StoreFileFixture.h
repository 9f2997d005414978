#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/SecurityLogic.h"
#include "support/TempDir.h"

namespace testsupport {

// A fresh directory per test for a store file of its own, and the cipher such a store is
// opened with: for tests that open, damage and reopen store files themselves rather than
// using the process-wide store.
class StoreFileTest : public ::testing::Test {
protected:
    StoreFileTest() : dir_(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        cipher_.setKey("store-test-key");
    }
    std::string dbPath() const { return dir_.file("local.storage"); }

    TempDir dir_;
    SecurityLogic cipher_;
};

}  // namespace testsupport
