/*
 * Checks that stored values survive the sudden death of the writing process. Each round forks a
 * child that writes numbered values and reports every number through a pipe, kills it, and then
 * compares the reopened database with the reported numbers. The number alone determines both key
 * and value, so the parent can rebuild what each row should hold. What a round finds becomes the
 * starting point of the next, because all rounds share one database file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <random>
#include <string>

#include "common/LocalStorageLogic.h"
#include "common/SecurityLogic.h"
#include "support/TempDir.h"

namespace {

constexpr int kKeys = 4;
// Spaces the rounds so far apart that a stored number shows which round wrote it.
constexpr long kRoundStride = 1000000;

// Number 1000005 goes to "record1", as 1000005 % 4 is 1.
std::string keyFor(long n) {
    return "record" + std::to_string(n % kKeys);
}

// Values grow and shrink so that writes span several pages and the log gets checkpointed.
std::string valueFor(long n) {
    // The padding runs from 0 to 36 * 97 = 3492 characters; number 1000000 leaves 1 after the
    // division and gets 97.
    return "n=" + std::to_string(n) +
           ";pad=" + std::string(static_cast<std::size_t>(n % 37) * 97, 'x');
}

// Skips "n=" and reads up to the first semicolon.
long numberIn(const std::string& value) {
    return std::stol(value.substr(2, value.find(';') - 2));
}

// The child: writes numbered values round-robin over the keys for ever and reports each
// number on `ackFd` once its write has returned.
[[noreturn]] void writeUntilKilled(const std::string& path, long first, int ackFd) {
    SecurityLogic cipher;
    cipher.setKey("crash-test-key");
    LocalStorageLogic store(cipher, path);
    // A store that opened elsewhere would not be testing this file. Exiting by itself makes the
    // parent's signal check fail and show status 3.
    if (store.path() != path) {
        ::_exit(3);
    }
    for (long n = first;; ++n) {
        store.setValue(keyFor(n), valueFor(n));
        if (::write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            ::_exit(4);
        }
    }
}

// Gives false at the end of the pipe, which comes once the child is dead and the parent has closed
// its own writing end.
bool readAck(int fd, long& n) {
    return ::read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n);
}

std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &statement, nullptr);
    std::string result = sqlite3_step(statement) == SQLITE_ROW
                             ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                             : "no answer";
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

}  // namespace

// A child process writes records and is killed with SIGKILL at random moments; after every
// kill the store reopens readable and holds every value whose write had returned (or, for
// the one write in flight, possibly its new value).
TEST(LocalStorageCrashSafety, EveryReturnedWriteSurvivesSigkill) {
    testsupport::TempDir dir("crash-safety");
    const std::string path = dir.file("local.storage");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::array<long, kKeys> lastAcked{};
    // -1 marks a key that has no reported value yet.
    lastAcked.fill(-1);

    for (int round = 1; round <= 12; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const long first = round * kRoundStride;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Does not return, so the child never runs on into the parent's checks.
            writeUntilKilled(path, first, fds[1]);
        }
        ::close(fds[1]);

        // Waiting for 1 to 300 reports and then up to 3000 microseconds more lets the kill land at
        // varying points of a write.
        const int acksBeforeKill = std::uniform_int_distribution<int>(1, 300)(random);
        long n = -1;
        for (int i = 0; i < acksBeforeKill && readAck(fds[0], n); ++i) {
            lastAcked[n % kKeys] = n;
        }
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        long lastNumber = n;
        // Reports already in the pipe outlive the child and must be drained, or finished writes
        // would look like unexpected values.
        while (readAck(fds[0], n)) {
            lastAcked[n % kKeys] = n;
            lastNumber = n;
        }
        ::close(fds[0]);

        ASSERT_EQ(integrityOf(path), "ok") << "round " << round;
        SecurityLogic cipher;
        cipher.setKey("crash-test-key");
        LocalStorageLogic store(cipher, path);
        ASSERT_EQ(store.path(), path) << "round " << round;
        // The child writes one value at a time, so only the number after the last report can be
        // unreported. If that was 1000006, then 1000007 may stand in record3 and in no other key.
        const long inFlight = lastNumber + 1;
        for (int k = 0; k < kKeys; ++k) {
            if (lastAcked[k] < 0) {
                continue;
            }
            std::string value;
            ASSERT_TRUE(store.getValue(keyFor(k), value)) << "round " << round << " key " << k;
            const long stored = numberIn(value);
            EXPECT_TRUE(stored == lastAcked[k] || (stored == inFlight && inFlight % kKeys == k))
                << "round " << round << " key " << k << ": stored " << stored << ", last returned "
                << lastAcked[k];
            EXPECT_EQ(value, valueFor(stored));
            // An unreported value that did reach the table is now the one to keep; a later round
            // may be killed before it writes this key again.
            lastAcked[k] = stored;
        }
    }
}
