/*
 * Drives HttpClient against a real socket server on the loopback interface, so outcomes, limits
 * and callback timing are checked over actual TCP. A test starts requests, then pumps frames, each
 * a clock step followed by a Poll, until a callback has left its result in a captured local. The
 * server answers from its own threads, while the callbacks run on the test's thread inside Poll,
 * so the captured locals need no lock.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"

namespace clackrun {
namespace {

using namespace std::chrono_literals;

// A tiny HTTP server on 127.0.0.1 and an ephemeral port, one thread per connection.
//   /ok       200 "hello"
//   /missing  404
//   /slow     never answers
//   /big      200 with a 2000-byte body and its length
//   /stream   200 with a 2000-byte body and no length, ended by closing
class LoopbackServer {
public:
    // The zeroed address carries port 0, which makes the kernel pick a free port; getsockname
    // reads the choice back for Url. The socket is listening before the acceptor thread starts, so
    // a client can connect as soon as the constructor returns.
    LoopbackServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listen_, 16);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    // The order matters. Setting stop_ releases both the accept loop and any /slow handler. The
    // acceptor is joined before connections_ is walked, because it may still be adding to it, and
    // listen_ is closed last because the acceptor polls it.
    ~LoopbackServer() {
        stop_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        close(listen_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void Accept() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms timeout bounds how long stop_ goes unread. A bare accept would block until
            // another client came, and the destructor's join with it.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept(listen_, nullptr, nullptr);
            if (fd >= 0) connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    // Reads one request, answers by its path and closes. In "GET /ok HTTP/1.1" the path runs from
    // index 4 to the space at index 7, three characters, "/ok".
    void Serve(int fd) {
        std::string request;
        char buf[1024];
        // TCP may deliver the request in pieces, so bytes are gathered until the blank line that
        // ends the headers.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // A client that gave up may have sent nothing.
        std::string path = request.size() > 4 ? request.substr(4, request.find(' ', 4) - 4) : "";
        std::string big(2000, 'b');
        std::string reply;
        if (path == "/ok") reply = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
        if (path == "/missing") reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope";
        if (path == "/big") reply = "HTTP/1.1 200 OK\r\nContent-Length: 2000\r\nConnection: close\r\n\r\n" + big;
        // With no length in the headers the client can't tell the size in advance; it has to count
        // the bytes as they arrive to enforce its limit.
        if (path == "/stream") reply = "HTTP/1.0 200 OK\r\n\r\n" + big;
        if (path == "/slow") {
            while (!stop_) std::this_thread::sleep_for(5ms);
        }
        // Without MSG_NOSIGNAL, writing to a client that has already hung up would raise SIGPIPE
        // and end the test process.
        send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(fd);
    }

    int listen_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it while the acceptor and connection threads read it.
    std::atomic<bool> stop_ = false;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // touched by the acceptor only until it is joined
};

// A port with nothing listening on it.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Runs frames (clock, then Poll) until the condition holds or 5 s of wall time pass.
template <class F>
bool RunFramesUntil(HttpClient& client, F done) {
    // A wall-clock deadline turns a callback that does not come into a failed check instead of a
    // hang.
    auto end = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < end) {
        Time::BeginFrame(1.0 / 60);
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    // Asked once more, so a result delivered by the last Poll counts even if the time ran out with
    // it.
    return done();
}

class HttpClientTest : public ::testing::Test {
protected:
    // Pumps frames until the response is in. The result is empty if the deadline passes first, so
    // callers check it before use.
    std::optional<HttpResponse> Fetch(const std::string& url, const HttpOptions& options = {}) {
        std::optional<HttpResponse> got;
        client.Get(
            url, [&](const HttpResponse& r) { got = r; }, options);
        RunFramesUntil(client, [&] { return got.has_value(); });
        return got;
    }

    // Declared before the client, so it is destroyed after it and is still up while the client
    // shuts down.
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, ReportsEachOutcome) {
    HttpOptions small;
    small.maxBodyBytes = 1000;
    HttpOptions quick;
    quick.timeoutSeconds = 0.3;
    struct Case {
        std::string url;
        HttpOptions options;
        bool ok;
        int status;
        std::string body;
        std::string errorHas;
    };
    // Both oversize rows keep status 200, since the headers did arrive, but lose the body. Status
    // 0 marks the rows where no HTTP response came. /big appears again with default options to
    // show that the 1000-byte limit alone made it fail.
    const Case cases[] = {
        {server.Url("/ok"), {}, true, 200, "hello", ""},
        {server.Url("/missing"), {}, false, 404, "", "404"},
        {server.Url("/big"), small, false, 200, "", "larger than 1000"},
        {server.Url("/stream"), small, false, 200, "", "larger than 1000"},
        {server.Url("/big"), {}, true, 200, std::string(2000, 'b'), ""},
        {server.Url("/slow"), quick, false, 0, "", "timed out"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", {}, false, 0, "", ""},
        {"ftp://127.0.0.1/x", {}, false, 0, "", "http"},
        {"file:///etc/hostname", {}, false, 0, "", "http"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = Fetch(c.url, c.options);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok, c.ok);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.body);
        EXPECT_EQ(r->error.empty(), c.ok);
        EXPECT_NE(r->error.find(c.errorHas), std::string::npos) << r->error;
    }
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, CallbackRunsOnlyFromPollInALaterFrame) {
    int calls = 0;
    // A default id equals no running thread's, so the last check also fails if the callback left
    // it unset.
    std::thread::id thread;
    client.Get(server.Url("/ok"), [&](const HttpResponse&) {
        ++calls;
        thread = std::this_thread::get_id();
    });
    // An unsupported scheme gets its callback the same way, from a later Poll and not from inside
    // Get.
    client.Get("gopher://x", [&](const HttpResponse&) { ++calls; });
    std::this_thread::sleep_for(300ms);  // long enough for the transfer to finish
    EXPECT_EQ(calls, 0);
    client.Poll();  // same frame as the requests
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(RunFramesUntil(client, [&] { return calls == 2; }));
    EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, NoCallbackOnceTheOwnerOrTheRequestIsGone) {
    auto owner = std::make_unique<Object>();
    bool ownedCalled = false, cancelledCalled = false, control = false;
    client.Get(server.Url("/ok"), Ref<Object>(owner.get()), [&](const HttpResponse&) { ownedCalled = true; });
    auto id = client.Get(server.Url("/ok"), [&](const HttpResponse&) { cancelledCalled = true; });
    // Its callback ends the wait. Without it, two flags still false could just mean that nothing
    // had arrived yet.
    client.Get(server.Url("/ok"), [&](const HttpResponse&) { control = true; });
    owner.reset();
    client.Cancel(id);
    ASSERT_TRUE(RunFramesUntil(client, [&] { return control; }));
    EXPECT_FALSE(ownedCalled);
    EXPECT_FALSE(cancelledCalled);
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, ShutdownWithATransferInFlightReturnsPromptly) {
    bool called = false;
    auto local = std::make_unique<HttpClient>();
    local->Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
    std::this_thread::sleep_for(50ms);
    auto start = std::chrono::steady_clock::now();
    local.reset();
    // /slow holds its reply until the server stops, which is after this test body, so a destructor
    // that waited for the transfer would not return.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ACallbackMayStartAnotherRequest) {
    std::optional<HttpResponse> second;
    // The inner Get runs while Poll is delivering the outer response, so the client has to accept
    // a new request in the middle of delivery.
    client.Get(server.Url("/missing"),
               [&](const HttpResponse&) { client.Get(server.Url("/ok"), [&](const HttpResponse& r) { second = r; }); });
    ASSERT_TRUE(RunFramesUntil(client, [&] { return second.has_value(); }));
    EXPECT_EQ(second->body, "hello");
}

}  // namespace
}  // namespace clackrun
