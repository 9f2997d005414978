/*
 * Checks a simulated in-app store by scripting the answer to a purchase and comparing the reports
 * it makes. StoreRun owns a store and turns its callbacks into strings, which arrive on the
 * store's thread and are kept under a mutex; finish() waits for the store to go idle before they
 * are read. Order ids depend on a seed and receipts on the clock, so the fixture fixes the clock
 * and the tests choose the seed to make whole sessions comparable.
 */
#include "host/SimulatedStore.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "base/QXClock.h"

namespace {

using Answer = SimulatedStore::Answer;

// Runs a store and writes down its reports, with the thread each came from.
class StoreRun {
public:
    explicit StoreRun(std::uint64_t seed) : store_([] { return catalogue(); }, reports(), seed) {}

    static SimulatedStore::Catalogue catalogue() {
        return {{"coins_250", {"$0.99", "Handful of coins", "250 coins"}},
                {"coins_900", {"$2.99", "Bag of coins", "900 coins"}}};
    }

    // Sets the script just before the purchase, which keeps the one it was made with: later calls
    // may set another while this purchase is still waiting. The 1 ms delay keeps the tests quick.
    void buy(const std::string& id, Answer answer, bool replay = false) {
        SimulatedStore::Script script;
        script.answer = answer;
        script.replayCompleted = replay;
        script.delay = std::chrono::milliseconds(1);
        store_.setScript(script);
        store_.buy(id);
    }
    SimulatedStore& store() { return store_; }

    // Returns a copy and clears nothing, so a second call repeats the earlier reports in front of
    // the new ones.
    std::vector<std::string> finish() {
        store_.waitUntilIdle();
        std::lock_guard<std::mutex> lock(mutex_);
        return reports_;
    }
    std::set<std::thread::id> threads() {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

private:
    // Called on the store's thread while the test may be reading, hence the lock here and in both
    // readers.
    void note(std::string report) {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_.push_back(std::move(report));
        threads_.insert(std::this_thread::get_id());
    }
    SimulatedStore::Reports reports() {
        SimulatedStore::Reports r;
        r.products = [this](const SimulatedStore::Catalogue* products) {
            std::string text = "products";
            for (const auto& [id, product] : *products) {
                text += " " + id + "=" + product.price;
            }
            note(text);
        };
        r.completedLocally = [this](const orvsdk::OrvIapTransaction& t) {
            note("local " + t.orderId + " " + t.sku);
        };
        r.verified = [this](const orvsdk::OrvIapTransaction& t) {
            note("verified " + t.orderId + " " + t.sku + " " + t.receipt);
        };
        r.failed = [this](const orvsdk::OrvIapTransaction* t) { note("failed " + t->sku); };
        r.cancelled = [this](const orvsdk::OrvIapTransaction* t) { note("cancelled " + t->sku); };
        return r;
    }

    std::mutex mutex_;
    std::vector<std::string> reports_;
    std::set<std::thread::id> threads_;
    // Declared last: its callbacks use the members above, which must exist before it and outlive
    // it.
    SimulatedStore store_;
};

// Purchases are made without waiting in between, so the result also shows that the store reports
// them in the order they were made.
std::vector<std::string> scriptedSession(std::uint64_t seed) {
    StoreRun run(seed);
    run.buy("coins_250", Answer::Verified);
    run.buy("coins_900", Answer::Cancelled);
    run.buy("coins_900", Answer::Failed);
    run.buy("no_such_product", Answer::Verified);
    return run.finish();
}

// Cuts out the id from "GPA." to the next space: "local GPA.x coins_250" gives "GPA.x". The report
// must contain an id, since substr throws when find returns npos.
std::string orderIdOf(const std::string& report) {
    const std::size_t start = report.find("GPA.");
    return report.substr(start, report.find(' ', start) - start);
}

class SimulatedStoreTest : public ::testing::Test {
protected:
    // The fixed time shows up in the receipt in milliseconds, 1766500000 becoming 1766500000000.
    // It is set through static calls and would outlast the test, so TearDown clears it.
    void SetUp() override { QXClock::setFixed(1766500000); }
    void TearDown() override { QXClock::clearFixed(); }
};

}  // namespace

TEST_F(SimulatedStoreTest, AFixedSeedGivesTheSameReportSequence) {
    const std::vector<std::string> first = scriptedSession(42);
    // Four purchases give five reports, as a verified one is reported twice: 2 + 1 + 1 + 1. The
    // ASSERT protects the indexing below.
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0].rfind("local GPA.", 0), 0u) << first[0];
    EXPECT_EQ(first[1].rfind("verified GPA.", 0), 0u) << first[1];
    EXPECT_EQ(orderIdOf(first[0]), orderIdOf(first[1])) << "one transaction, two reports";
    // Stops at the opening quote of the token, whose value is covered by comparing two whole
    // sessions further down.
    const std::string receipt = "{\"orderId\":\"" + orderIdOf(first[0]) +
                                "\",\"productId\":\"coins_250\",\"purchaseTime\":1766500000000,"
                                "\"purchaseToken\":\"";
    EXPECT_NE(first[1].find(receipt), std::string::npos) << first[1];
    EXPECT_EQ(first[2], "cancelled coins_900");
    EXPECT_EQ(first[3], "failed coins_900");
    EXPECT_EQ(first[4], "failed no_such_product") << "an unknown product fails";

    EXPECT_EQ(scriptedSession(42), first);
    // The first report holds just the order id and the sku, and the sku is the same, so a
    // difference must lie in the id.
    EXPECT_NE(scriptedSession(43)[0], first[0]) << "the seed chooses the ids";
}

TEST_F(SimulatedStoreTest, ReportsComeLaterFromTheStoresOwnThread) {
    StoreRun run(7);
    // Asked for in another order than they are reported: the text follows the iteration order of
    // the Catalogue passed to the callback.
    run.store().requestProducts({"coins_900", "unknown", "coins_250"});
    run.buy("coins_250", Answer::Verified);
    EXPECT_EQ(run.finish()[0], "products coins_250=$0.99 coins_900=$2.99")
        << "only the products the shop has";
    const std::set<std::thread::id> threads = run.threads();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST_F(SimulatedStoreTest, AConfirmedPurchaseFollowsTheScriptAndACancelledOneIsCancelled) {
    StoreRun run(9);
    // The answers are stored so that the test can give them later and out of order. The list has
    // no lock and is read straight after buy(), so the question has to be asked within that call.
    std::vector<std::function<void(bool)>> questions;
    run.store().setConfirm(
        [&](const orvsdk::OrvIapProduct& product, std::function<void(bool)> answer) {
            EXPECT_EQ(product.title, "Bag of coins");
            questions.push_back(std::move(answer));
        });
    run.buy("coins_900", Answer::Failed);
    run.buy("coins_900", Answer::Verified);
    run.buy("no_such_product", Answer::Verified);
    ASSERT_EQ(questions.size(), 2u) << "an unknown product fails without asking";
    // The store counts as idle although two purchases are still unanswered; otherwise this call
    // would not return.
    EXPECT_EQ(run.finish(), std::vector<std::string>{"failed no_such_product"});
    // Refusing cancels the second purchase despite its Verified script, while accepting the first
    // lets its own Failed script decide. The reports follow the order of the answers.
    questions[1](false);
    questions[0](true);
    EXPECT_EQ(run.finish(), (std::vector<std::string>{"failed no_such_product",
                                                      "cancelled coins_900", "failed coins_900"}));
}

TEST_F(SimulatedStoreTest, OrderIdsAreUniqueAndAReplayRepeatsBothReports) {
    StoreRun run(1);
    for (int i = 0; i < 20; ++i) {
        run.buy("coins_250", Answer::Verified, i == 19);
    }
    const std::vector<std::string> reports = run.finish();
    // Twenty purchases with two reports each make 40, and the replay of the last one adds two.
    ASSERT_EQ(reports.size(), 42u);
    std::set<std::string> orders;
    // Steps over pairs and reads the first report of each, at 0, 2 and so on to 40. That is 21
    // reads for 20 ids, since the replay at 40 repeats the id at 38.
    for (std::size_t i = 0; i + 1 < reports.size(); i += 2) {
        orders.insert(orderIdOf(reports[i]));
    }
    EXPECT_EQ(orders.size(), 20u);
    EXPECT_EQ(reports[40], reports[38]) << "the same completed transaction, once more";
    EXPECT_EQ(reports[41], reports[39]) << "and its verification";
}
