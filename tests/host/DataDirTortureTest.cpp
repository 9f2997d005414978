// The real game against damaged data directories: each one must start, say what happened and
// keep the player's original bytes somewhere (moved aside, copied to the backup table, or
// left untouched).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "common/LocalStorageLogic.h"
#include "common/SecurityLogic.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

// User and group id that the child switches to for an unprivileged run.
constexpr uid_t kNobody = 65534;

struct GameRun {
    // Stays -1 when no pipe could be made, so such a run cannot pass for a clean exit.
    int exitCode = -1;
    std::string errors;
};

struct Limits {
    rlim_t fileSize = RLIM_INFINITY;  // bytes any file of the game may reach
    // Root is not held back by permission bits, so without this a read-only directory would still
    // be writable when the tests run as root. It has no effect for any other user.
    bool unprivileged = false;        // run as "nobody", so that permissions hold
};

// Runs the game headless for a few frames on `dataDir`; standard error is collected.
GameRun runGame(const std::string& dataDir, const Limits& limits) {
    const std::string binary = std::string(WORDLOOM_BIN_DIR) + "/wordloom";
    std::vector<std::string> args = {binary, "--headless", "--frames", "3", "--data-dir", dataDir};
    // execve wants mutable, null-terminated pointer arrays. These point into the strings of args,
    // so args must not grow or change after this loop. Everything is built before the fork, which
    // leaves the child little to do but system calls.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // The child gets this list instead of the test's own environment: an empty DISPLAY plus the
    // sanitizer options and PATH where they are set. HOME is not passed on.
    std::vector<std::string> env = {"DISPLAY="};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "PATH"}) {
        if (const char* value = std::getenv(name)) {
            env.push_back(std::string(name) + "=" + value);
        }
    }
    std::vector<char*> envp;
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        // Past the size limit a write fails (EFBIG) instead of ending the process.
        ::signal(SIGXFSZ, SIG_IGN);
        // Set in the child after the fork, so the test process keeps its own limits. Both the
        // limit and the ignored signal survive execve and therefore apply to the game.
        const rlimit size{limits.fileSize, limits.fileSize};
        ::setrlimit(RLIMIT_FSIZE, &size);
        // The group has to change first, because a process that has given up root may no longer
        // change its group. Exit code 126 marks a failed switch and 127 a failed execve.
        if (limits.unprivileged && ::geteuid() == 0 &&
            (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(126);
        }
        ::execve(binary.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    GameRun run;
    char buffer[4096];
    ssize_t n = 0;
    // End of file comes once no write end is open, which is why the parent closed its own copy
    // first. Reading before waitpid matters too: a child that fills the pipe would block and never
    // exit.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        run.errors.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A run ended by a signal gives 128 plus the signal number, as in a shell, so a crash with
    // signal 11 shows up as 139 and never as 0.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed assertion leaves just this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// The raw values kept in the backup table of the store in `dir`.
std::vector<std::string> backups(const std::string& dir) {
    std::vector<std::string> values;
    sqlite3* db = nullptr;
    // Opened read-only, so that looking at the store neither creates nor alters it. If the table
    // is not there, the prepare below fails and the list comes back empty.
    sqlite3_open_v2((dir + "/local.storage").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM backup;", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    // Finalizing a null statement is a harmless no-op, so a failed prepare needs no branch of its
    // own.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return values;
}

// The bytes of the file beside the store moved aside as `kind` ("foreign", "damaged").
std::string movedAside(const std::string& dir, const std::string& kind) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 tests the start of the name. SQLite's -wal and -shm
        // side files can share that prefix and are skipped, so that the database file itself is
        // compared.
        if (name.rfind(std::string("local.storage.") + kind + "-", 0) == 0 &&
            name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
            return readFile(entry.path().string());
        }
    }
    // Differs from the original bytes of every case, so a missing file counts as not kept.
    return "<none>";
}

class DataDirTortureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AppConfig::loadSettings(std::string(WORDLOOM_RESOURCE_DIR) + "/settings.json"));
        // Copied after the settings are loaded, since the key comes from them; the cases encipher
        // their rows with it.
        key_ = AppConfig::SECURITY_STORAGE_KEY;
    }

    // A store as the game writes it, holding a player at level 30 with 900 coins, plus
    // `rows` (key → raw value column).
    void writeStore(const std::string& dir,
                    const std::vector<std::pair<std::string, std::string>>& rows = {}) {
        fs::create_directories(dir);
        SecurityLogic cipher;
        cipher.setKey(key_);
        {
            // The inner scope closes this store before runSql opens the same file through a
            // connection of its own.
            LocalStorageLogic store(cipher, dir + "/local.storage");
            ASSERT_TRUE(store.setValue("UserData", "{\"level\":30,\"cash\":900}\n"));
        }
        // The values bypass the cipher, so a row can hold text the game would not write. They are
        // pasted between single quotes without escaping and must not contain one.
        for (const auto& [key, value] : rows) {
            runSql(dir + "/local.storage",
                   "REPLACE INTO data VALUES('" + key + "','" + value + "');");
        }
    }
    std::string encipher(const std::string& text, const std::string& key) const {
        SecurityLogic cipher;
        cipher.setKey(key);
        return cipher.encrypt(text);
    }

    std::string key_;
};

}  // namespace

TEST_F(DataDirTortureTest, EveryDamagedDirectoryStartsSaysWhatHappenedAndKeepsTheOriginal) {
    TempDir root("torture");
    // Well-formed JSON, but 1001 arrays deep; the case that uses it expects the game to refuse it
    // as unreadable.
    const std::string deep = std::string(1001, '[') + std::string(1001, ']');
    struct Case {
        // Names the case in failure messages and, with spaces turned into underscores, its folder.
        const char* name;
        // Prepares the directory and returns the original bytes that must be kept.
        std::function<std::string(const std::string&)> prepare;
        // A fragment that must occur in the game's standard error.
        const char* said;
        // Where the original must be found afterwards.
        std::function<bool(const std::string&, const std::string&)> kept;
        Limits limits;
    };
    auto aside = [](const char* kind) {
        return [kind](const std::string& dir, const std::string& original) {
            return movedAside(dir, kind) == original;
        };
    };
    auto inBackup = [](const std::string& dir, const std::string& original) {
        const auto values = backups(dir);
        return std::find(values.begin(), values.end(), original) != values.end();
    };
    auto untouched = [](const std::string& dir, const std::string& original) {
        return readFile(dir + "/local.storage") == original;
    };
    const Case cases[] = {
        {"truncated",
         [&](const std::string& dir) {
             writeStore(dir, {{"GuideData", std::string(20000, 'a')}});
             const std::string whole = readFile(dir + "/local.storage");
             // The extra 100 bytes make the cut fall inside a database page: a file of 40960 bytes
             // keeps 20580, which is no multiple of 4096. The long row above spreads the store
             // over several pages.
             const std::string cut = whole.substr(0, whole.size() / 2 + 100);
             testsupport::writeFile(dir + "/local.storage", cut);
             return cut;
         },
         "it was moved unchanged to", aside("damaged"), Limits{}},
        {"zero-filled",
         [&](const std::string& dir) {
             fs::create_directories(dir);
             const std::string zeros(8192, '\0');
             testsupport::writeFile(dir + "/local.storage", zeros);
             return zeros;
         },
         "it was moved unchanged to", aside("damaged"), Limits{}},
        {"foreign schema",
         [&](const std::string& dir) {
             fs::create_directories(dir);
             // A sound SQLite database that merely has another program's table, which the game
             // must tell apart from a damaged one.
             runSql(dir + "/local.storage", "CREATE TABLE accounts(id INTEGER, owner TEXT);");
             return readFile(dir + "/local.storage");
         },
         "(foreign); it was moved unchanged to", aside("foreign"), Limits{}},
        {"wrong types",
         [&](const std::string& dir) {
             // Enciphered with the right key and valid as JSON, so the fault lies in the type
             // alone: level is text instead of a number.
             const std::string raw = encipher("{\"level\":\"thirty\",\"cash\":900}\n", key_);
             writeStore(dir, {{"UserData", raw}});
             return raw;
         },
         "the stored UserData cannot be read (members of the wrong type)", inBackup, Limits{}},
        {"deep JSON",
         [&](const std::string& dir) {
             const std::string raw = encipher(deep, key_);
             writeStore(dir, {{"GuideData", raw}});
             return raw;
         },
         "the stored GuideData cannot be read (not JSON under the storage key)", inBackup,
         Limits{}},
        {"wrong key",
         [&](const std::string& dir) {
             // Deciphering this with the game's key does not give back the JSON, hence the same
             // message as for the deep document.
             const std::string raw = encipher("{\"level\":30,\"cash\":900}\n", "old-key");
             writeStore(dir, {{"UserData", raw}});
             return raw;
         },
         "the stored UserData cannot be read (not JSON under the storage key)", inBackup, Limits{}},
        {"full disk",
         [&](const std::string& dir) {
             writeStore(dir);
             return readFile(dir + "/local.storage");
         },
         "the local storage is kept in memory for this run", untouched,
         Limits{.fileSize = 16 * 1024}},
        {"read-only",
         [&](const std::string& dir) {
             writeStore(dir);
             // Mode 0555: the files can be read, but none can be created, renamed or removed in
             // the directory.
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
             return readFile(dir + "/local.storage");
         },
         "the local storage is kept in memory for this run", untouched,
         Limits{.unprivileged = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = c.name;
        std::replace(folder.begin(), folder.end(), ' ', '_');
        const std::string dir = root.file(folder);
        // The original is captured before the game runs, as the run may move or rewrite the store.
        const std::string original = c.prepare(dir);
        const GameRun run = runGame(dir, c.limits);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        EXPECT_TRUE(c.kept(dir, original)) << "the original bytes are not kept";
        // Gives the owner write permission back, so that the read-only directory can be emptied
        // and deleted. The checks above do not abort the test, so this is reached even when they
        // fail.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    }
}
