/*
 * Exercises the poster against real sockets: a loopback HTTP server with switchable behaviour, and
 * an openssl process for the TLS case. A test posts a request, and the poster hands its answer as
 * a function to the MainQueue, which runs it on the test thread while pumpUntil() waits. Answers
 * collects the results there, so the checks need no lock of their own. The queue is declared
 * before the poster in each test that uses it for delivery, because the delivery function points
 * back to it.
 */
#include "engine/services/HttpPoster.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "LoopbackHttpServer.h"
#include "engine/app/Stage.h"

namespace {

using namespace std::chrono_literals;
using Answer = eg::HttpPoster::Answer;

// Stands in for the scheduler's main-thread queue: any thread may post, and the test thread
// runs what was posted when it pumps.
class MainQueue {
public:
    // The returned function holds a pointer to this queue, so the queue must outlive every poster
    // that was given it.
    eg::HttpPoster::Delivery delivery() {
        return [this](std::function<void()> fn) {
            std::lock_guard<std::mutex> lock(mutex_);
            posted_.push_back(std::move(fn));
        };
    }
    // Runs posted functions on this thread until `done` holds or `limit` passes.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        // The condition is tested before the clock and before any function runs, so one that
        // already holds returns true at once. The limit is looked at only between batches, so a
        // slow batch can overrun it.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            // Taking the whole batch out under the lock lets the functions run without it. One
            // that posts again does not deadlock; its function waits for the next pass.
            std::vector<std::function<void()>> batch;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                batch.swap(posted_);
            }
            for (auto& fn : batch) {
                fn();
            }
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

// Collects answers and the thread each one arrived on.
struct Answers {
    std::vector<Answer> got;
    std::vector<std::thread::id> threads;
    // The function keeps a pointer to this object, so the object must still exist when an answer
    // is run. Each call makes a new function, but they all append to the same two lists, where
    // equal indexes belong together.
    eg::HttpPoster::Done collector() {
        return [this](const Answer& answer) {
            got.push_back(answer);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

// An "openssl s_server" on 127.0.0.1 with a freshly made self-signed certificate: a TLS peer
// whose certificate no trusted authority signed. Stopped with the test.
class SelfSignedTlsServer {
public:
    // Makes the key and certificate first and waits for that to finish, since the server reads
    // both files when it starts. If the command fails, pid_ stays -1 and ready() returns false
    // without trying to connect.
    SelfSignedTlsServer() {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/wordloom-tls-XXXXXX";
        dir_ = mkdtemp(pattern);
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
            "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
            dir_ + "/key.pem -out " + dir_ + "/cert.pem >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            return;
        }
        port_ = freePort();
        const std::string accept = "127.0.0.1:" + std::to_string(port_);
        const std::string cert = dir_ + "/cert.pem", key = dir_ + "/key.pem";
        // The entries borrow the text of the strings above, which must live until the spawn call
        // returns; the null pointer ends the list.
        const char* argv[] = {"openssl", "s_server",     "-quiet", "-www",
                              "-accept", accept.c_str(), "-cert",  cert.c_str(),
                              "-key",    key.c_str(),    nullptr};
        if (posix_spawnp(&pid_, "openssl", nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            pid_ = -1;
        }
    }
    ~SelfSignedTlsServer() {
        // kill() with -1 would signal every process this one may signal, so a server that did not
        // start must be skipped. Waiting for the child afterwards reaps it before its files are
        // removed.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(dir_);
    }
    // Waits (bounded) until the server accepts connections.
    bool ready() const {
        // With 10 ms between attempts, 300 attempts wait about three seconds. Each attempt takes a
        // new socket, since one whose connect failed cannot be relied on for another try.
        for (int attempt = 0; pid_ > 0 && attempt < 300; ++attempt) {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address = loopback(port_);
            const bool up =
                connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
            close(fd);
            if (up) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    static sockaddr_in loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        return address;
    }
    // Binding to port 0 makes the kernel choose a free port, and getsockname reads the number
    // back. The socket is closed again so that openssl can bind that port itself.
    static int freePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof(address);
        bind(fd, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }

    std::string dir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

const std::vector<std::string> kTextHeader = {"Content-Type: text/plain; charset=utf-8"};

}  // namespace

TEST(HttpPoster, PostsBodyAndHeadersAndAnswersOnTheMainThread) {
    LoopbackHttpServer server;
    // The explicit length of 7 counts two letters, the zero byte and four letters; without it the
    // string would end after "ok".
    server.setAnswer(200, std::string("ok\0body", 7));
    MainQueue main;
    eg::HttpPoster poster(main.delivery());
    Answers answers;

    const std::string body("a1b2\0ff", 7);  // the length counts, not a terminator
    poster.post(server.url("/save"), kTextHeader, body, answers.collector());
    // This has to be an ASSERT, because the lines below index the first answer and must not run
    // when there is none.
    ASSERT_TRUE(main.pumpUntil([&] { return answers.got.size() == 1; }));

    EXPECT_TRUE(answers.got[0].ok);
    EXPECT_EQ(answers.got[0].status, 200);
    EXPECT_EQ(answers.got[0].body, std::string("ok\0body", 7));
    EXPECT_EQ(answers.threads[0], std::this_thread::get_id());

    // The server records a request before it sends the answer, so once the answer is here the
    // request is in the list.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/save");
    // The server stores header names in lower case, so the lookup must use lower case whatever the
    // poster sent.
    EXPECT_EQ(requests[0].headers.at("content-type"), "text/plain; charset=utf-8");
    EXPECT_EQ(requests[0].body, body);
}

TEST(HttpPoster, AnErrorStatusStillDeliversItsBody) {
    LoopbackHttpServer server;
    server.setAnswer(500, "broken");
    MainQueue main;
    eg::HttpPoster poster(main.delivery());
    Answers answers;
    poster.post(server.url("/x"), {}, "", answers.collector());
    ASSERT_TRUE(main.pumpUntil([&] { return answers.got.size() == 1; }));
    // Here ok means that an HTTP answer came back, not that its status was a good one; callers
    // have to look at the status too.
    EXPECT_TRUE(answers.got[0].ok);
    EXPECT_EQ(answers.got[0].status, 500);
    EXPECT_EQ(answers.got[0].body, "broken");
}

TEST(HttpPoster, RequestsGoOutInTheOrderPosted) {
    LoopbackHttpServer server;
    server.setAnswer(200, "fine");
    MainQueue main;
    eg::HttpPoster poster(main.delivery());
    Answers answers;
    const std::string large(200'000, 'z');  // large enough to need several reads
    // All three are posted without waiting for an answer. The large one in the middle would give
    // the third a chance to overtake it if requests were sent side by side.
    for (const std::string& body : {std::string("first"), large, std::string("third")}) {
        poster.post(server.url("/save"), kTextHeader, body, answers.collector());
    }
    ASSERT_TRUE(main.pumpUntil([&] { return answers.got.size() == 3; }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, "first");
    EXPECT_EQ(requests[1].body, large);
    EXPECT_EQ(requests[2].body, "third");
}

TEST(HttpPoster, FailuresAnswerWithAnEmptyBody) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Mode mode;
    };
    for (const Case& c : {Case{"no answer within the time-out", LoopbackHttpServer::Mode::Stall},
                          Case{"connection closed", LoopbackHttpServer::Mode::HangUp}}) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.setMode(c.mode);
        MainQueue main;
        // The stalling server accepts at once, so it is the 300 ms total that ends that case. Both
        // limits are well below the five seconds pumpUntil() waits by default.
        eg::HttpPoster poster(main.delivery(), {.connect = 1000ms, .total = 300ms});
        Answers answers;
        poster.post(server.url("/slow"), kTextHeader, "body", answers.collector());
        ASSERT_TRUE(main.pumpUntil([&] { return answers.got.size() == 1; }));
        EXPECT_FALSE(answers.got[0].ok);
        EXPECT_EQ(answers.got[0].status, 0);
        EXPECT_TRUE(answers.got[0].body.empty());
    }
}

TEST(HttpPoster, AnAnswerAboveTheBodyCapFails) {
    // A declared length shows the excess before the body is read. Without one the body ends when
    // the connection closes, so only counting the received bytes can find it.
    for (auto mode : {LoopbackHttpServer::Mode::Answer, LoopbackHttpServer::Mode::Unsized}) {
        SCOPED_TRACE(mode == LoopbackHttpServer::Mode::Answer ? "with a length" : "unsized");
        LoopbackHttpServer server;
        server.setMode(mode);
        server.setAnswer(200, std::string(eg::HttpPoster::MAX_BODY_BYTES + 1, 'x'));
        MainQueue main;
        eg::HttpPoster poster(main.delivery());
        Answers answers;
        poster.post(server.url("/big"), kTextHeader, "body", answers.collector());
        ASSERT_TRUE(main.pumpUntil([&] { return answers.got.size() == 1; }, 20s));
        EXPECT_FALSE(answers.got[0].ok);
        EXPECT_TRUE(answers.got[0].body.empty());

        // Exactly the cap must pass, one byte more must not. Using the same poster again also
        // shows that a refused answer does not stop later requests.
        server.setAnswer(200, std::string(eg::HttpPoster::MAX_BODY_BYTES, 'x'));
        poster.post(server.url("/at-cap"), kTextHeader, "body", answers.collector());
        ASSERT_TRUE(main.pumpUntil([&] { return answers.got.size() == 2; }, 20s));
        EXPECT_TRUE(answers.got[1].ok) << answers.got[1].error;
        EXPECT_EQ(answers.got[1].body.size(), eg::HttpPoster::MAX_BODY_BYTES);
    }
}

TEST(HttpPoster, NothingListeningIsAFailure) {
    std::string url;
    {
        LoopbackHttpServer closed;  // take a free port, then free it again
        url = closed.url("/gone");
    }
    MainQueue main;
    eg::HttpPoster poster(main.delivery());
    Answers answers;
    poster.post(url, {}, "x", answers.collector());
    ASSERT_TRUE(main.pumpUntil([&] { return answers.got.size() == 1; }));
    EXPECT_FALSE(answers.got[0].ok);
    EXPECT_TRUE(answers.got[0].body.empty());
}

TEST(HttpPoster, PlainHttpIsOnlyForLoopbackHosts) {
    // Plain http passes for the loopback address, localhost and the bracketed IPv6 form, with or
    // without a port. Other schemes are refused even for a loopback host, and so is a URL without
    // a scheme.
    const struct {
        const char* url;
        bool permitted;
    } cases[] = {
        {"https://game.example.com/api/save", true},
        {"http://game.example.com/api/save", false},
        {"http://127.0.0.1:8080/save", true},
        {"http://localhost/save", true},
        {"http://[::1]:9000/save", true},
        {"http://127.0.0.1@game.example.com/save", false},  // user info, not the host
        {"http://127.0.0.1.example.com/save", false},
        {"ftp://127.0.0.1/save", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1/save", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eg::HttpPoster::isPermittedUrl(c.url), c.permitted) << c.url;
    }
}

TEST(HttpPoster, ARefusedUrlIsAnsweredWithoutBeingSent) {
    MainQueue main;
    eg::HttpPoster poster(main.delivery());
    Answers answers;
    bool deliveredAtOnce = false;
    poster.post("http://game.example.com/save", kTextHeader, "secret", [&](const Answer& a) {
        answers.collector()(a);
        deliveredAtOnce = true;
    });
    // The flag is checked before the queue is pumped, so a callback made from inside post() would
    // show up here.
    EXPECT_FALSE(deliveredAtOnce) << "answers come through the main-thread queue";
    ASSERT_TRUE(main.pumpUntil([&] { return answers.got.size() == 1; }));
    EXPECT_FALSE(answers.got[0].ok);
    EXPECT_TRUE(answers.got[0].body.empty());
}

TEST(HttpPoster, HttpsToAPlainServerFails) {
    LoopbackHttpServer server;
    MainQueue main;
    // The server takes the TLS greeting for the start of a header and goes on waiting for the
    // blank line that ends one. The two second total bounds that wait, and no request is recorded.
    eg::HttpPoster poster(main.delivery(), {.connect = 1000ms, .total = 2000ms});
    Answers answers;
    poster.post("https://127.0.0.1:" + std::to_string(server.port()) + "/save", {}, "x",
                answers.collector());
    ASSERT_TRUE(main.pumpUntil([&] { return answers.got.size() == 1; }));
    EXPECT_FALSE(answers.got[0].ok);
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpPoster, DestroyingCutsTheTransferShortAndDropsItsAnswer) {
    LoopbackHttpServer server;
    server.setMode(LoopbackHttpServer::Mode::Stall);
    MainQueue main;
    Answers answers;
    auto poster = std::make_unique<eg::HttpPoster>(main.delivery());  // 30 s time-out
    poster->post(server.url("/stall"), {}, "x", answers.collector());
    poster->post(server.url("/queued"), {}, "y", answers.collector());
    // Once the server has recorded the first request, that transfer is known to be under way and
    // the second is still waiting behind it.
    ASSERT_TRUE(main.pumpUntil([&] { return server.requests().size() == 1; }));

    const auto start = std::chrono::steady_clock::now();
    poster.reset();
    // The bound lies far below the poster's default time-out, so passing it means the transfer was
    // cut and not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // The condition is never true, so this pumps for the full 100 ms and would run an answer that
    // was posted late. The false result is expected and ignored.
    main.pumpUntil([] { return false; }, 100ms);
    EXPECT_TRUE(answers.got.empty());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpPoster, AnUntrustedCertificateIsRefused) {
    SelfSignedTlsServer server;
    ASSERT_TRUE(server.ready()) << "openssl s_server did not start";
    MainQueue main;
    eg::HttpPoster poster(main.delivery(), {.connect = 2000ms, .total = 3000ms});
    Answers answers;
    poster.post(server.url(), kTextHeader, "x", answers.collector());
    ASSERT_TRUE(main.pumpUntil([&] { return answers.got.size() == 1; }));
    EXPECT_FALSE(answers.got[0].ok);
    EXPECT_TRUE(answers.got[0].body.empty());
    // A time-out or a failed connection would also give no ok and an empty body, so the error text
    // is what ties the failure to the certificate.
    EXPECT_NE(answers.got[0].error.find("certificate"), std::string::npos) << answers.got[0].error;
}

TEST(HttpPoster, OnTheStageAnswersArriveDuringAFrame) {
    LoopbackHttpServer server;
    server.setAnswer(200, "staged");
    // The stage is shared by the whole process, so it is reset before the test and again at its
    // end.
    eg::Stage::instance().reset();
    eg::HttpPoster poster(eg::Stage::instance().delivery());
    Answers answers;
    poster.post(server.url("/save"), kTextHeader, "x", answers.collector());
    // This temporary queue only serves to wait. The poster delivers to the stage, so pumping here
    // cannot run its answer.
    ASSERT_TRUE(MainQueue().pumpUntil([&] { return server.requests().size() == 1; }));
    // Gives the answer time to travel back, so that the empty list below means it is being held
    // for a frame.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(answers.got.empty()) << "nothing arrives between frames";
    // Sleeping 4 ms in up to 250 frames allows at least a second of real time for the answer; the
    // loop stops at the first one.
    for (int frame = 0; frame < 250 && answers.got.empty(); ++frame) {
        eg::Stage::instance().tick(1.0f / 60);
        std::this_thread::sleep_for(4ms);
    }
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].body, "staged");
    EXPECT_EQ(answers.threads[0], std::this_thread::get_id());
    eg::Stage::instance().reset();
}
