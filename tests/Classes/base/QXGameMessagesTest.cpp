/*
 * Drives the message queue by hand, with one HandleMessages call standing for one frame. Messages
 * append their id to a vector when they run, so its content shows both which ones ran and in what
 * order. The tests cover the delay until the next frame, the dropping of duplicates by code,
 * messages added during handling and the release of handled messages. The last two cover a message
 * type that can't be built without a handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/QXCustomMessage.h"
#include "base/QXGameMessages.h"
#include "base/QXIAPFailMessage.h"
#include "support/TempDir.h"

namespace {

// The id is copied into the callback but calls is held by reference, so the vector must outlive
// the handling. Code 0 leaves the message out of the duplicate check.
std::shared_ptr<QXCustomMessage> recording(std::vector<int>& calls, int id, int code = 0) {
    auto message = std::make_shared<QXCustomMessage>([&calls, id] { calls.push_back(id); });
    message->SetUniqueCode(code);
    return message;
}

}  // namespace

TEST(QXGameMessages, HandlesEachMessageOnceInArrivalOrderOnTheNextFrame) {
    QXGameMessages queue;
    std::vector<int> calls;
    queue.AddMessage(recording(calls, 1));
    // A message with a null callback must be accepted and must not stop those queued behind it.
    queue.AddMessage(std::make_shared<QXCustomMessage>(nullptr));
    queue.AddMessage(recording(calls, 2));
    queue.AddMessage(recording(calls, 3));
    EXPECT_TRUE(calls.empty()) << "adding runs nothing";
    queue.HandleMessages();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    // A second frame adds nothing, since the first one emptied the queue.
    queue.HandleMessages();
    EXPECT_EQ(calls.size(), 3u);
}

TEST(QXGameMessages, SecondMessageWithTheSameNonZeroCodeIsDroppedAndLogged) {
    testsupport::TempDir dir("messages-duplicate");
    testsupport::LogCapture log(dir.file("log.txt"));
    QXGameMessages queue;
    std::vector<int> calls;
    queue.AddMessage(recording(calls, 1, 77));
    // Dropped, because message 1 with code 77 is still waiting; the two messages with code 0 below
    // both stay.
    queue.AddMessage(recording(calls, 2, 77));
    queue.AddMessage(recording(calls, 3, 0));
    queue.AddMessage(recording(calls, 4, 0));
    queue.AddMessage(recording(calls, 5, 78));
    queue.HandleMessages();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4, 5}));
    EXPECT_NE(log.text().find("QXGameMessages: Duplicate message: 77\r\n"), std::string::npos);

    queue.AddMessage(recording(calls, 6, 77));
    queue.HandleMessages();
    EXPECT_EQ(calls.back(), 6) << "a handled message no longer blocks its code";
}

TEST(QXGameMessages, MessageAddedWhileHandlingWaitsForTheNextFrame) {
    QXGameMessages queue;
    std::vector<int> calls;
    queue.AddMessage(std::make_shared<QXCustomMessage>([&] {
        calls.push_back(1);
        // Adding from inside a callback changes the queue while it is being worked through.
        // Message 2 must wait, or a message that adds another could keep one frame running
        // forever.
        queue.AddMessage(recording(calls, 2));
    }));
    queue.HandleMessages();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    queue.HandleMessages();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(QXGameMessages, MessageIsReleasedOnceHandled) {
    QXGameMessages queue;
    std::vector<int> calls;
    auto message = recording(calls, 1);
    std::weak_ptr<QXCustomMessage> watch = message;
    // Moving the pointer leaves the queue as the sole owner, so the weak pointer expires as soon
    // as the queue lets go.
    queue.AddMessage(std::move(message));
    EXPECT_FALSE(watch.expired());
    queue.HandleMessages();
    EXPECT_TRUE(watch.expired());
}

TEST(QXIAPFailMessage, HandlerRunsWhenHandled) {
    QXGameMessages queue;
    int hidden = 0;
    auto message = std::make_shared<QXIAPFailMessage>("cancelled", [&] { ++hidden; });
    EXPECT_EQ(message->GetText(), "cancelled");
    queue.AddMessage(message);
    EXPECT_EQ(hidden, 0);
    queue.HandleMessages();
    EXPECT_EQ(hidden, 1);
}

TEST(QXIAPFailMessageDeathTest, MessageWithoutHandlerStopsTheProgram) {
    // The check sits in the constructor, so the program stops before such a message could be
    // queued.
    EXPECT_DEATH(QXIAPFailMessage("error", nullptr),
                 "Classes/base/QXIAPFailMessage:[0-9]+\nError: must be valid handler!");
}
