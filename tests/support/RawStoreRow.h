#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace testsupport {

// Writes one row of the store's table straight through SQLite, bypassing the store's cipher:
// how a damaged or foreign value reaches the file in the tests that read it back.
inline void writeRawRow(sqlite3* db, const std::string& key, const std::string& value) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "REPLACE INTO data (key, value) VALUES (?,?);", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
}

}  // namespace testsupport
