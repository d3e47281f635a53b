/*
 * Hands each GET to a worker thread that drives curl, and brings the result back to the main
 * thread as a callback. Start records the request under a fresh id and queues a job; the worker
 * queues the response; Poll matches it to the record by id and calls back. A response whose record
 * has been erased by Cancel, a dead owner or Shutdown is discarded. The threads exchange data
 * through two mutex-guarded queues, a stop flag under the same mutex and an atomic cancel flag per
 * request.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace clackrun {
namespace {

std::once_flag curlInit;

bool AllowedScheme(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

struct Job {
    HttpClient::RequestId id = 0;
    std::string url;
    HttpOptions options;
    std::shared_ptr<std::atomic<bool>> cancel;
};

// Curl holds raw pointers to this object, its error buffer included, until End, so it lives on the
// heap and must not move while active.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // The size is tested before appending, so a body of exactly the limit passes: with a limit of
    // 10 and 8 bytes held, 2 more fit and 3 end the transfer.
    if (t->body.size() + n > t->job.options.maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

HttpClient* current = nullptr;
std::unique_ptr<HttpClient> processClient;

}  // namespace

// The worker owns the curl handles; the main thread talks to it through the
// two queues under the mutex.
struct HttpClient::Worker {
    Worker() {
        multi = curl_multi_init();
        // The thread starts in the body, after the multi handle and every member exist, because
        // Run uses them at once.
        thread = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        // Wakes a sleeping poll so the join need not wait for the timeout. The multi handle goes
        // last, since Run still removes transfers from it while stopping.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Add(Job job) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(job));
        }
        curl_multi_wakeup(multi);
    }

    std::vector<std::pair<RequestId, HttpResponse>> TakeDone() {
        std::lock_guard lock(mutex);
        return std::exchange(done, {});
    }

    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<Job> jobs;
            {
                std::lock_guard lock(mutex);
                if (stop) break;
                jobs.swap(incoming);
            }
            for (Job& job : jobs) active.push_back(Begin(std::move(job)));

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Copied out now because removing the handle from the multi invalidates msg.
                CURL* easy = msg->easy_handle;
                CURLcode result = msg->data.result;
                auto it = std::find_if(active.begin(), active.end(), [&](auto& t) { return t->easy == easy; });
                if (it == active.end()) continue;
                // Finish reads the status from the easy handle, so it must come before End frees
                // it.
                HttpResponse response = Finish(**it, result);
                {
                    std::lock_guard lock(mutex);
                    done.emplace_back((*it)->job.id, std::move(response));
                }
                End(**it);
                active.erase(it);
            }
            // A dropped request stops at once rather than running to its timeout.
            std::erase_if(active, [&](std::unique_ptr<Transfer>& t) {
                if (!t->job.cancel->load()) return false;
                End(*t);
                return true;
            });
            // Socket activity or a wakeup ends the sleep early; a cancellation does neither, so it
            // may wait up to kPollMs to be noticed.
            curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        }
        for (auto& t : active) End(*t);
    }

    std::unique_ptr<Transfer> Begin(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        CURL* easy = t->easy = curl_easy_init();
        const HttpOptions& o = t->job.options;
        // Zero would mean no limit to curl.
        long timeoutMs = std::max(1L, static_cast<long>(o.timeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_URL, t->job.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Curl reads a negative redirect limit as unlimited, but following is already off for zero
        // and below.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Clackrun");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
        curl_multi_add_handle(multi, easy);
        return t;
    }

    HttpResponse Finish(Transfer& t, CURLcode result) {
        HttpResponse r;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        // Checked first because a stop from WriteBody arrives as a plain write error, which would
        // hide the real cause.
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            r.error = fmt::format("the body is larger than {} bytes", t.job.options.maxBodyBytes);
        } else if (result != CURLE_OK) {
            r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
        } else if (status < 200 || status > 299) {
            // With redirects turned off a 302 ends up here: status 302, ok false and an empty
            // body.
            r.error = fmt::format("HTTP status {}", status);
        } else {
            r.ok = true;
            r.body = std::move(t.body);
        }
        return r;
    }

    void End(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    // Longest sleep between looks at cancellations, milliseconds.
    static constexpr int kPollMs = 50;

    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::vector<Job> incoming;
    std::vector<std::pair<RequestId, HttpResponse>> done;
    bool stop = false;
};

HttpClient::HttpClient() {
    // curl_global_init has to run before the other curl calls, and once per process however many
    // clients are made.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() {
    Shutdown();
    if (current == this) current = nullptr;
}

HttpClient::RequestId HttpClient::Get(std::string_view url, Callback callback, const HttpOptions& options) {
    return Start(url, nullptr, false, std::move(callback), options);
}

HttpClient::RequestId HttpClient::Get(std::string_view url, Ref<Object> owner, Callback callback,
                                      const HttpOptions& options) {
    return Start(url, std::move(owner), true, std::move(callback), options);
}

HttpClient::RequestId HttpClient::Start(std::string_view url, Ref<Object> owner, bool owned, Callback callback,
                                        const HttpOptions& options) {
    RequestId id = nextId_++;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // Recorded before any check so that a rejected URL also reports through Poll. The flag is
    // shared with the job so either side may let go of it first.
    requests_[id] = Request{std::move(callback), std::move(owner), owned, Time::Frame(), cancel};
    auto fail = [&](std::string why) {
        HttpResponse r;
        r.error = std::move(why);
        finished_.emplace_back(id, std::move(r));
        return id;
    };
    if (!AllowedScheme(url)) return fail(fmt::format("only http and https URLs are fetched, not '{}'", url));
    if (shutDown_) return fail("the HTTP client has shut down");
    if (!worker_) worker_ = std::make_unique<Worker>();
    worker_->Add(Job{id, std::string(url), options, std::move(cancel)});
    return id;
}

void HttpClient::Cancel(RequestId id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    // The worker stops the transfer when it sees the flag; erasing the record is what silences the
    // callback, even if the response is already queued.
    it->second.cancel->store(true);
    requests_.erase(it);
}

void HttpClient::Poll() {
    if (requests_.empty()) return;
    for (auto it = requests_.begin(); it != requests_.end();) {
        // Owners are checked before results are collected, so a response that arrives after its
        // owner died is discarded.
        if (it->second.owned && !it->second.owner) {
            it->second.cancel->store(true);
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    if (worker_) {
        for (auto& d : worker_->TakeDone()) finished_.push_back(std::move(d));
    }
    // Callbacks may call Get or Cancel, so take the ready ones out first.
    uint64_t frame = Time::Frame();
    std::vector<std::pair<Request, HttpResponse>> ready;
    std::erase_if(finished_, [&](std::pair<RequestId, HttpResponse>& f) {
        auto it = requests_.find(f.first);
        if (it == requests_.end()) return true;  // cancelled
        // Stays queued until a later frame. A URL rejected in frame 7 is held by a Poll in frame 7
        // and delivered by one in frame 8.
        if (it->second.frame == frame) return false;
        ready.emplace_back(std::move(it->second), std::move(f.second));
        requests_.erase(it);
        return true;
    });
    for (auto& [request, response] : ready) {
        if (request.owned && !request.owner) continue;  // died in an earlier callback of this poll
        try {
            if (request.callback) request.callback(response);
        } catch (...) {
            ReportHandlerError("HTTP callback");
        }
    }
}

void HttpClient::Shutdown() {
    shutDown_ = true;
    // Running this twice is harmless, as the second pass has no worker left to join. The
    // destructor relies on that after an explicit shutdown.
    for (auto& [id, request] : requests_) request.cancel->store(true);
    requests_.clear();
    finished_.clear();
    worker_.reset();
}

HttpClient& HttpClient::Current() {
    if (current) return *current;
    if (!processClient) processClient = std::make_unique<HttpClient>();
    return *processClient;
}

void HttpClient::SetCurrent(HttpClient* client) {
    current = client;
}

}  // namespace clackrun
