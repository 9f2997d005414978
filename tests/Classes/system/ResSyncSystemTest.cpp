/*
 * Tests the resource sync from the server's list to the installed files, in a temporary folder.
 * Files whose digests differ are downloaded and staged under names ending in ".new", and a later
 * call to switchToNewIfNeed puts them in place. check plays one round against a fake server whose
 * files are in server_; the tests then look at the folder before and after the switch. Tables need
 * a reload on top of that before their new values are read.
 */
#include "system/ResSyncSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "base/AppConfig.h"
#include "common/CompactJson.h"
#include "engine/services/Files.h"
#include "libOrvSDK/core/OrvCrypto.h"
#include "network/GameNetwork.h"
#include "support/FakeServerTransport.h"
#include "support/SavedFileSettings.h"
#include "support/TableTestSupport.h"
#include "support/TempDir.h"
#include "system/ResList.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"

namespace fs = std::filesystem;
using testsupport::FakeServerTransport;

namespace {

Json::Value parse(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(CompactJson::parse(text, value)) << text;
    return value;
}

// Uses the same MD5 of the content as the fake server, so listOf(server_) is also the list a
// successful sync should leave on disk.
ResList listOf(const std::map<std::string, std::string>& files) {
    ResList list;
    for (const auto& [name, content] : files) {
        list.add(name, OrvCrypto::CalcMD5(content));
    }
    return list;
}

TEST(ResList, ComparesSubtractsAndWritesTheCompactForm) {
    ResList a, b;
    // The explicit std::string selects the overload for text; there is another for a Json::Value,
    // which a bare literal could convert to as well.
    ASSERT_TRUE(a.parse(std::string(R"({"x.txt":"1","tables/a.txt":"2"})")));
    b.add("tables/a.txt", "2");
    EXPECT_FALSE(a == b);
    b.add("x.txt", "1");
    EXPECT_TRUE(a == b);
    // Adding a known name replaces its digest. The difference b - a then holds the changed x.txt
    // and the new new.txt, while tables/a.txt drops out because its digest is the same.
    b.add("x.txt", "9");
    b.add("new.txt", "3");
    EXPECT_EQ((b - a).getResNames(), (std::vector<std::string>{"new.txt", "x.txt"}));
    EXPECT_TRUE((a - a).getResNames().empty());
    // The text is sorted by name whatever the order of insertion, without spaces and with a
    // closing newline.
    EXPECT_EQ(a.toString(), "{\"tables/a.txt\":\"2\",\"x.txt\":\"1\"}\n");

    for (const char* bad : {"[1]", R"({"a":1})", "not json", ""}) {
        ResList list;
        list.add("kept", "0");
        EXPECT_FALSE(list.parse(std::string(bad))) << bad;
        // Text that cannot be used empties the list, including the entry it had before.
        EXPECT_TRUE(list.getResNames().empty()) << bad;
    }
    ResList kept;
    kept.add("kept", "0");
    // The overload for a parsed value behaves differently on failure: it leaves the existing
    // entries alone.
    EXPECT_FALSE(kept.parse(parse(R"({"a":true})")));
    EXPECT_EQ(kept.getResNames(), std::vector<std::string>{"kept"});
}

// The sync folder in a fresh writable directory, the real tables of this build, and a fake
// server answering the game's resource requests from `server_`.
class ResSyncSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setSearchPaths({});
        ASSERT_TRUE(eg::Files::instance().setWritablePath(dir_.path().string()));
        AppConfig::overrideSetting("serverUrl", "http://127.0.0.1:8780");
        network_ = GameNetwork::getInstance();
        // GameNetwork is shared, so requests still queued from elsewhere are answered first and
        // their posts dropped. Tests can then compare the routes exactly.
        fake_.serve(*network_, [](const std::string&, const Json::Value&) { return ""; });
        fake_.posts.clear();
    }
    void TearDown() override {
        AppConfig::overrideSetting("serverUrl", "");
        // The downloaded tables have to go before the reload, or the shared TableManager would
        // take them along into later tests.
        fs::remove_all(dir_.path() / "dynamic");
        TableManager::getInstance()->reload();
    }

    // Plays the server: its list and files, changed as `shape` says.
    std::vector<std::string> check(
        const std::function<void(Json::Value& list, Json::Value& files)>& shape = {}) {
        // This merely queues the request; the answers below come while serve runs, and the routes
        // asked are returned in order.
        sync_->downloadIfNeed();
        return fake_.serve(*network_, [&](const std::string& route, const Json::Value& request) {
            Json::Value answer(Json::objectValue);
            Json::Value list(Json::objectValue), files(Json::objectValue);
            for (const auto& [name, content] : server_) {
                list[name] = OrvCrypto::CalcMD5(content);
            }
            // Just the requested names that the server knows are sent. A request without resNames
            // leaves files empty.
            for (const Json::Value& name : request["msg"]["resNames"]) {
                if (server_.count(name.asString()) != 0) {
                    files[name.asString()] = server_.at(name.asString());
                }
            }
            // Runs for both routes before one of the two objects is chosen, so a shape that
            // changes the files has no effect on the list request.
            if (shape) {
                shape(list, files);
            }
            if (route == "res/fetchList") {
                answer["resList"] = list;
            } else {
                answer["resFiles"] = files;
            }
            return FakeServerTransport::sealed(answer);
        });
    }
    std::string file(const std::string& name) const {
        std::ifstream in(dir_.path() / "dynamic" / name, std::ios::binary);
        // A marker for an absent file, so that it can be told from an empty one.
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<none>";
    }
    void write(const std::string& name, const std::string& content) const {
        fs::create_directories((dir_.path() / "dynamic" / name).parent_path());
        std::ofstream(dir_.path() / "dynamic" / name, std::ios::binary) << content;
    }
    // Writes the files and a list with their true digests, the state an earlier sync would have
    // left.
    void install(const std::map<std::string, std::string>& files) const {
        for (const auto& [name, content] : files) {
            write(name, content);
        }
        write("res_list.txt", listOf(files).toString());
    }
    // The staged list stands for the whole staged set.
    bool staged() const { return fs::exists(dir_.path() / "dynamic/res_list.txt.new"); }

    // The shop table's source with the first pack's cash changed to `cash`, enciphered as a
    // downloaded table in the text form (the packaged one is in the binary form).
    static std::string shopWithCash(const std::string& cash) {
        std::ifstream in(WORDLOOM_TEST_DATA_DIR "/../../Resources/tables/iap_shop.tsv");
        std::string plain(std::istreambuf_iterator<char>(in), {});
        // Used just for its length. It differs from the searched text in the first character
        // alone, so exactly the found text is replaced.
        const std::string row = "\nHandful of coins\tcash\t250\t";
        const std::size_t at = plain.find("\tHandful of coins\tcash\t250\t");
        EXPECT_NE(at, std::string::npos);
        plain.replace(at, row.size(), "\tHandful of coins\tcash\t" + cash + "\t");
        return table_test::encipherTable(plain);
    }

    testsupport::SavedFileSettings savedFiles_;
    testsupport::TempDir dir_{"ressync"};
    FakeServerTransport fake_;
    std::shared_ptr<GameNetwork> network_;
    std::shared_ptr<ResSyncSystem> sync_ = ResSyncSystem::create();
    std::map<std::string, std::string> server_;
};

TEST_F(ResSyncSystemTest, EqualListsMakeNoFileRequest) {
    // The same map serves as installed and server state, so the digests agree and the round ends
    // after the list.
    server_ = {{"a.txt", "alpha"}, {"b/c.txt", "gamma"}};
    install(server_);
    EXPECT_EQ(check(), std::vector<std::string>{"res/fetchList"});
    EXPECT_FALSE(staged());
}

TEST_F(ResSyncSystemTest, OneChangedDigestDownloadsAndStagesExactlyThatFile) {
    install({{"a.txt", "alpha"}, {"b/c.txt", "gamma"}});
    server_ = {{"a.txt", "alpha"}, {"b/c.txt", "GAMMA"}};
    EXPECT_EQ(check(), (std::vector<std::string>{"res/fetchList", "res/fetchFiles"}));
    // Only the file with the changed digest is named, so the unchanged a.txt is not transferred.
    EXPECT_EQ(fake_.envelope(fake_.posts.size() - 1)["msg"], parse(R"({"resNames":["b/c.txt"]})"));
    EXPECT_EQ(file("b/c.txt.new"), "GAMMA");
    EXPECT_EQ(file("a.txt.new"), "<none>");
    // The staged list covers the server's full set, including a.txt, which was not downloaded.
    EXPECT_EQ(file("res_list.txt.new"), listOf(server_).toString());
    EXPECT_EQ(file("b/c.txt"), "gamma") << "installed files stay until the switch";

    EXPECT_TRUE(sync_->switchToNewIfNeed());
    EXPECT_EQ(file("b/c.txt"), "GAMMA");
    EXPECT_EQ(file("a.txt"), "alpha");
    EXPECT_EQ(file("res_list.txt"), listOf(server_).toString());
    EXPECT_FALSE(staged());
    // The first switch used up the staged list, so a second one has nothing to do and says so.
    EXPECT_FALSE(sync_->switchToNewIfNeed());
}

TEST_F(ResSyncSystemTest, ABadDownloadStagesNothing) {
    const struct {
        const char* what;
        std::function<void(Json::Value&, Json::Value&)> shape;
    } cases[] = {
        {"a requested file is missing",
         [](Json::Value&, Json::Value& f) { f.removeMember("b.txt"); }},
        {"one digest does not match",
         [](Json::Value&, Json::Value& f) { f["b.txt"] = f["b.txt"].asString() + "!"; }},
        {"an extra file arrives", [](Json::Value&, Json::Value& f) { f["z.txt"] = "zeta"; }},
        {"a name climbs out of the folder",
         [](Json::Value& l, Json::Value&) { l["../evil.txt"] = OrvCrypto::CalcMD5(""); }},
        {"an absolute name",
         [](Json::Value& l, Json::Value&) { l["/etc/x"] = OrvCrypto::CalcMD5(""); }},
        {"a digest of the wrong type", [](Json::Value& l, Json::Value&) { l["a.txt"] = 5; }},
        {"file contents of the wrong type", [](Json::Value&, Json::Value& f) { f["a.txt"] = 1; }},
        {"files not an object", [](Json::Value&, Json::Value& f) { f = Json::Value("x"); }},
    };
    // Nothing is installed, so both files are requested in the cases whose list is accepted. Each
    // shape then spoils one part of an otherwise correct answer.
    server_ = {{"a.txt", "alpha"}, {"b.txt", "beta"}};
    for (const auto& c : cases) {
        check(c.shape);
        EXPECT_FALSE(staged()) << c.what;
        // a.txt is intact in several cases and must still not be staged: a set is taken as a whole
        // or not at all.
        EXPECT_EQ(file("a.txt.new"), "<none>") << c.what;
        EXPECT_FALSE(sync_->switchToNewIfNeed()) << c.what;
    }
}

// Names that cannot all be files of the sync folder side by side: the folder's own list or a
// staged name (which the next staging would delete), or a resource that is another's folder.
// Such a set is refused before anything is downloaded, never staged when it arrives anyway, and
// never switched in from a staged list; names that only look alike are fine.
TEST_F(ResSyncSystemTest, NamesThatCannotLiveSideBySideRejectTheSet) {
    // Folders are compared by whole path parts: "a" clashes with "a/b" but not with "a-b/c" or
    // "ab/c". The list's own name is reserved at the top of the folder only, so "b/res_list.txt"
    // fits.
    const struct {
        std::map<std::string, std::string> files;
        bool fits;
    } cases[] = {
        {{{"res_list.txt", "a list?"}}, false},
        {{{"a.txt", "alpha"}, {"a.txt.new", "staged?"}}, false},
        {{{"tables/x.txt.new", "staged?"}}, false},
        {{{"a", "alpha"}, {"a/b", "beta"}}, false},
        {{{"a/b", "beta"}, {"a/b/c", "gamma"}}, false},
        {{{"a", "alpha"}, {"a-b/c", "gamma"}, {"ab/c", "delta"}, {"b/res_list.txt", "e"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.begin()->first + (c.fits ? " fits" : " does not fit"));
        fs::remove_all(dir_.path() / "dynamic");
        server_ = c.files;
        // One route means the set was refused on its list alone; two mean that the files were
        // fetched as well.
        EXPECT_EQ(check().size(), c.fits ? 2u : 1u) << "the files are asked for only when fit";
        EXPECT_EQ(staged(), c.fits);
        EXPECT_EQ(sync_->switchToNewIfNeed(), c.fits);

        // Emptied again so that the second half cannot pass on files left by the first.
        fs::remove_all(dir_.path() / "dynamic");
        std::vector<std::string> names;
        for (const auto& [name, content] : c.files) {
            names.push_back(name);
        }
        // Calling the handler directly goes past the check made before the download, which shows
        // that the handler tests the names itself.
        sync_->onFinishDownloadServerRes(listOf(c.files), names, c.files);
        EXPECT_EQ(staged(), c.fits) << "arriving without being asked for";
        if (!c.fits) {
            // A refused set leaves nothing staged, so it is written by hand here to show that the
            // switch makes the same check.
            for (const auto& [name, content] : c.files) {
                write(name + ".new", content);
            }
            write("res_list.txt.new", listOf(c.files).toString());
        }
        EXPECT_EQ(sync_->switchToNewIfNeed(), c.fits) << "a staged list left on disk";
        // The installed list equals the set's list exactly when the set fits.
        EXPECT_EQ(file("res_list.txt") == listOf(c.files).toString(), c.fits);
    }
}

TEST_F(ResSyncSystemTest, ATableThatDoesNotLoadIsNeverStaged) {
    // The list's digest is correct for this content, so the refusal has to come from trying to
    // load the table. The harmless readme.txt is held back with it.
    server_ = {{"tables/iap_shop.txt", table_test::encipherTable("int\n-\n-\n-\n1\n1\n")},
               {"readme.txt", "hello"}};
    check();
    EXPECT_FALSE(staged());
    // This text is not even enciphered, while the one before was a properly enciphered table with
    // unusable contents.
    server_["tables/iap_shop.txt"] = "not a table at all";
    check();
    EXPECT_FALSE(staged());
}

TEST_F(ResSyncSystemTest, StaleStagedFilesAreRemovedBeforeANewSetIsStaged) {
    write("tables/old.txt.new", "left over");
    // This staged list names old.txt, which is not part of the new set. Its staged file must still
    // go, so that remains of two sets never mix.
    write("res_list.txt.new", "{\"tables/old.txt\":\"x\"}\n");
    server_ = {{"a.txt", "alpha"}};
    check();
    EXPECT_EQ(file("tables/old.txt.new"), "<none>");
    EXPECT_EQ(file("a.txt.new"), "alpha");
    EXPECT_EQ(file("res_list.txt.new"), listOf(server_).toString());
}

TEST_F(ResSyncSystemTest, AStagedFileChangedAfterStagingIsNeverSwitchedIn) {
    install({{"a.txt", "alpha"}});
    server_ = {{"a.txt", "ALPHA"}};
    check();
    // The content no longer has the digest in the staged list. The switch has to compare again,
    // since the check made while staging cannot see this change.
    write("a.txt.new", "tampered");
    EXPECT_FALSE(sync_->switchToNewIfNeed());
    EXPECT_EQ(file("a.txt"), "alpha");
    // The whole staged set is dropped after the mismatch and the installed file stays in use.
    EXPECT_FALSE(staged());
}

TEST_F(ResSyncSystemTest, AListThatOnlyDropsAnEntryIsInstalledAndKeepsTheFile) {
    install({{"a.txt", "alpha"}, {"b.txt", "beta"}});
    // No digest changed, yet the lists differ, so the round still goes through the file request
    // and stages the shorter list.
    server_ = {{"a.txt", "alpha"}};
    EXPECT_EQ(check(), (std::vector<std::string>{"res/fetchList", "res/fetchFiles"}));
    EXPECT_TRUE(sync_->switchToNewIfNeed());
    EXPECT_EQ(file("res_list.txt"), listOf(server_).toString());
    // Leaving the list does not delete a file; it just is no longer listed.
    EXPECT_EQ(file("b.txt"), "beta");
}

TEST_F(ResSyncSystemTest, ANetworkFailureWritesNothing) {
    sync_->downloadIfNeed();
    // An empty answer plays the network failure. No earlier step of this test writes to the
    // folder, so its absence afterwards proves that nothing was stored.
    fake_.serve(*network_, [](const std::string&, const Json::Value&) { return ""; });
    EXPECT_FALSE(fs::exists(dir_.path() / "dynamic"));
}

TEST_F(ResSyncSystemTest, ASwitchedInShopTableChangesTheProductAmountAfterTheReload) {
    // Looks the table up again on each call, so no pointer from before a reload is used after it.
    const auto cashOfFirstPack = [] {
        return Singleton<CTableSystem>::GetInstancePtr()
            ->GetTableById(TableManager::IAP_SHOP)
            ->GetlineById(1)[3]
            .iValue;
    };
    // Starts from the packaged tables, where the first pack gives 250.
    TableManager::getInstance()->reload();
    ASSERT_EQ(cashOfFirstPack(), 250);
    server_ = {{"tables/iap_shop.txt", shopWithCash("4321")}};
    check();
    ASSERT_TRUE(staged());
    // Reloading between staging and switch shows that a ".new" table is not read early.
    TableManager::getInstance()->reload();
    EXPECT_EQ(cashOfFirstPack(), 250) << "the staged table waits for the switch";
    ASSERT_TRUE(sync_->switchToNewIfNeed());
    TableManager::getInstance()->reload();
    EXPECT_EQ(cashOfFirstPack(), 4321);
}

}  // namespace
