#pragma once
// Asynchronous HTTP GET. Transfers run on one worker thread; each completion
// callback runs on the main thread from Poll, in a frame after the one in which
// the request was made, never inside Get. A request with an owner is dropped,
// its callback never called, once the owner is destroyed. The destructor
// cancels what is in flight and joins the worker; no callback runs after it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace clackrun {

struct HttpOptions {
    double timeoutSeconds = 5;          // whole transfer, connecting included
    size_t maxBodyBytes = 1024 * 1024;  // a longer body fails the request
    int maxRedirects = 5;               // followed only to http and https
};

struct HttpResponse {
    bool ok = false;    // a whole body arrived with a 2xx status
    int status = 0;     // the server's status; 0 when no answer arrived (refused, timed out, bad address)
    std::string body;   // empty unless ok
    std::string error;  // why it failed; empty when ok
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestId = uint64_t;  // 0 is never an id

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. Only http:// and https:// URLs are fetched; anything else
    // fails (through the callback, like every other failure). Certificates are
    // always verified.
    RequestId Get(std::string_view url, Callback callback, const HttpOptions& options = {});
    // The same, for a requester: no callback once the owner is gone.
    RequestId Get(std::string_view url, Ref<Object> owner, Callback callback, const HttpOptions& options = {});
    // Drops a request: its callback will not run. Harmless on a finished id.
    void Cancel(RequestId id);

    // Runs the callbacks of finished requests; the frame loop calls it once a
    // frame on the main thread. An exception from a callback is logged.
    void Poll();
    // Requests whose callback has not yet run or been dropped.
    size_t Pending() const { return requests_.size(); }

    // Cancels everything and joins the worker; Get afterwards fails at once.
    void Shutdown();

    // The process's client, made on first use. SetCurrent(nullptr) goes back
    // to it; a tool or test may install its own.
    static HttpClient& Current();
    static void SetCurrent(HttpClient* client);

private:
    struct Worker;
    struct Request {
        Callback callback;
        Ref<Object> owner;
        bool owned = false;
        uint64_t frame = 0;                         // frame of the Get; the callback waits for a later one
        std::shared_ptr<std::atomic<bool>> cancel;  // read by the worker
    };

    RequestId Start(std::string_view url, Ref<Object> owner, bool owned, Callback callback, const HttpOptions& options);

    std::unordered_map<RequestId, Request> requests_;           // main thread only
    std::vector<std::pair<RequestId, HttpResponse>> finished_;  // waiting for a frame after their Get
    RequestId nextId_ = 1;
    bool shutDown_ = false;
    std::unique_ptr<Worker> worker_;
};

}  // namespace clackrun
