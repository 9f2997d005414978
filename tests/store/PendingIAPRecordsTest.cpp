/*
 * Follows purchase records from being added, through being granted, to being confirmed, and checks
 * what survives a reload. Adding and deleting change memory until save() is called, whereas
 * marking an order as granted or confirmed writes at once. The order id is the key throughout: it
 * decides which record is replaced, the order of the list and the member name in the stored JSON.
 */
#include "store/PendingIAPRecords.h"

#include "support/StoreTestSupport.h"

namespace {

class PendingIAPRecordsTest : public testsupport::StoreTest {};

using Record = PendingIAPRecords::Record;

}  // namespace

TEST_F(PendingIAPRecordsTest, RecordsAreKeptByIdInIdOrderAndWrittenOnlyWhenSaved) {
    auto records = PendingIAPRecords::create();
    records->addRecord({"GPA.3", "coins_small", "receipt three", false});
    records->addRecord({"GPA.1", "coins_big", "receipt one", false});
    records->addRecord({"GPA.2", "donate", "r2", false});
    // An id that is already there replaces the earlier record, so GPA.1 ends with the later
    // receipt and appears once.
    records->addRecord({"GPA.1", "coins_big", "receipt one again", false});
    records->delRecord("GPA.2");
    // Deleting an id that is not held is harmless and changes nothing.
    records->delRecord("GPA.unknown");
    EXPECT_EQ(records->getRecords(),
              (std::vector<Record>{{"GPA.1", "coins_big", "receipt one again", false},
                                   {"GPA.3", "coins_small", "receipt three", false}}));
    // Four additions and two deletions have written nothing so far; a caller that needs them kept
    // must call save().
    EXPECT_EQ(stored("PendingIAPRecords"), "<none>");

    records->save();
    EXPECT_EQ(stored("PendingIAPRecords"),
              "{\"GPA.1\":{\"confirmed\":false,\"granted\":false,\"productId\":\"coins_big\","
              "\"receipt\":\"receipt one again\",\"transactionId\":\"GPA.1\"},\"GPA.3\":{"
              "\"confirmed\":false,\"granted\":false,\"productId\":\"coins_small\",\"receipt\":"
              "\"receipt three\",\"transactionId\":\"GPA.3\"}}\n");
    auto loaded = PendingIAPRecords::create();
    loaded->load();
    EXPECT_EQ(loaded->getRecords(), records->getRecords());
}

TEST_F(PendingIAPRecordsTest, AGrantedOrderIsRememberedAtOnce) {
    auto records = PendingIAPRecords::create();
    records->addRecord({"GPA.7", "coins_big", "receipt", false});
    EXPECT_FALSE(records->isGranted("GPA.7"));
    // The order is already known, so its own product "coins_big" and its receipt stay and the
    // product passed here is ignored.
    records->setGranted("GPA.7", "other");
    // An order that was not added first gets a new record with the given product and an empty
    // receipt, so the grant is remembered all the same.
    records->setGranted("GPA.8", "coins_small");

    // No save() was called on the first object, so whatever is read here was written by setGranted
    // itself.
    auto loaded = PendingIAPRecords::create();
    loaded->load();
    EXPECT_TRUE(loaded->isGranted("GPA.7"));
    EXPECT_TRUE(loaded->isGranted("GPA.8"));
    EXPECT_FALSE(loaded->isGranted("GPA.9"));
    EXPECT_EQ(loaded->getRecords(), (std::vector<Record>{{"GPA.7", "coins_big", "receipt", true},
                                                         {"GPA.8", "coins_small", "", true}}));
}

TEST_F(PendingIAPRecordsTest, TheMemberNameIsTheIdAndOlderValuesReadAsNotGranted) {
    store("PendingIAPRecords",
          "{\"T1\":{\"productId\":\"coins\",\"receipt\":\"r\",\"transactionId\":\"T1\"},"
          "\"T2\":{\"productId\":\"gems\"},\"T3\":\"not a record\"}");
    auto records = PendingIAPRecords::create();
    records->load();
    // T2 has no transactionId and takes its id from the member name, with an empty receipt. T3 is
    // a string, not an object, and is left out without affecting the others.
    EXPECT_EQ(records->getRecords(),
              (std::vector<Record>{{"T1", "coins", "r", false}, {"T2", "gems", "", false}}));
}

// A delivered order stored without the confirmation mark comes from a version that reported
// every confirmation: it reads as confirmed. A mark that is there is read as it is.
TEST_F(PendingIAPRecordsTest, AConfirmationIsMarkedOnceForADeliveredOrder) {
    store("PendingIAPRecords",
          "{\"OLD\":{\"granted\":true},\"NEW\":{\"granted\":true,\"confirmed\":false},"
          "\"DONE\":{\"granted\":true,\"confirmed\":true},\"OPEN\":{\"granted\":false},"
          "\"ODD\":{\"granted\":false,\"confirmed\":true}}");
    auto records = PendingIAPRecords::create();
    records->load();
    const struct {
        const char* id;
        // The result expected from the first call: true for an order that is granted and not yet
        // confirmed, which here is NEW alone.
        bool marked;
    } cases[] = {{"OLD", false},  {"NEW", true},  {"DONE", false},
                 {"OPEN", false}, {"ODD", false}, {"UNKNOWN", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(records->markConfirmed(c.id), c.marked);
        // The first call has either set the mark or found nothing to mark, so a repeat returns
        // false for every id, and a caller acting on true acts once.
        EXPECT_FALSE(records->markConfirmed(c.id)) << "a second time";
    }
    // The mark was saved at once, as the next launch reads it.
    auto loaded = PendingIAPRecords::create();
    loaded->load();
    for (const Record& record : loaded->getRecords()) {
        // OLD is confirmed by the rule for older values, NEW by the call above, and DONE and ODD
        // by their stored marks. OPEN was not granted, so the attempt to mark it left it
        // unconfirmed.
        EXPECT_EQ(record.confirmed, record.transactionId != "OPEN") << record.transactionId;
    }
    // Six ids were tried but five records remain: asking about UNKNOWN must not create one.
    EXPECT_EQ(loaded->getRecords().size(), 5u);
}
