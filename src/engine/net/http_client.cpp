/*
 * Sends HTTP requests through libcurl, either blocking on the caller's thread or on one shared
 * worker thread. Both ways fill a Transfer and let Prepare set up its easy handle. Post and Get
 * then run it through Perform, while PostAsync and GetAsync pass it to Start, which queues it and
 * wakes the worker. Run takes over queued transfers, drives them and hands each response to its
 * completion. Completions run on the worker, or on the calling thread when a request cannot be
 * prepared or the client is stopping.
 */
#include "engine/net/http_client.h"

#include "engine/net/curl_library.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

namespace engine::net {
namespace {

// One request with everything curl points into while it runs.
struct Transfer {
    std::string url;
    // curl reads the body from here without copying it, so it must stay unchanged until the
    // transfer ends.
    std::string body;
    bool post = false;
    HttpClient::Completion done;
    HttpResponse response;
    size_t maxBodyBytes = 0;
    bool overLimit = false;
    const CurlLibrary* curl = nullptr;
    curl_slist* headerList = nullptr;
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    // curl holds pointers to this object and its buffers, so it must keep its address; the queue
    // moves the unique_ptr, not the Transfer.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // Without the library neither a handle nor a header list was made.
        if (!curl) return;
        // The handle goes first because it still refers to the header list.
        if (easy) curl->easyCleanup(easy);
        curl->slistFreeAll(headerList);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // The body held so far never exceeds the limit, so the subtraction cannot wrap, while adding
    // the sizes could. With a limit of 100 and 90 bytes held, 10 more are accepted and 11 abort.
    if (t->maxBodyBytes > 0 && bytes > t->maxBodyBytes - t->response.body.size()) {
        t->overLimit = true;
        return 0;  // anything but `bytes` makes curl abort the transfer
    }
    t->response.body.append(data, bytes);
    return bytes;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 404 Not Found").
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        auto& response = static_cast<Transfer*>(user)->response;
        // Clearing first keeps an earlier response's phrase from surviving when the next status
        // line has none.
        response.reason.clear();
        size_t codeStart = line.find(' ');
        if (codeStart != std::string_view::npos) {
            // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the phrase starts at 13.
            size_t reasonStart = line.find(' ', codeStart + 1);
            if (reasonStart != std::string_view::npos) {
                std::string_view reason = line.substr(reasonStart + 1);
                while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) {
                    reason.remove_suffix(1);
                }
                response.reason = reason;
            }
        }
    }
    return size * count;
}

// Sets up the easy handle for one request. On false, response.error says why and the transfer must
// not be run.
bool Prepare(Transfer& t, const HttpClientOptions& options, const HttpClient::Headers& headers) {
    std::string error;
    t.curl = CurlLibrary::Get(&error);
    if (!t.curl) {
        t.response.error = error;
        return false;
    }
    t.easy = t.curl->easyInit();
    if (!t.easy) {
        t.response.error = "could not create a curl handle";
        return false;
    }
    for (const std::string& h : headers)
        t.headerList = t.curl->slistAppend(t.headerList, h.c_str());
    // curl would otherwise wait for "100 Continue" before sending larger bodies.
    if (t.post) t.headerList = t.curl->slistAppend(t.headerList, "Expect:");

    CURL* e = t.easy;
    t.curl->easySetopt(e, CURLOPT_URL, t.url.c_str());
    // Keeps curl from following a URL into its other protocols, such as file or ftp.
    t.curl->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // curl must not use signals for its timeouts, because transfers run on several threads.
    t.curl->easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    t.curl->easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate match the host name, in addition to the check of its chain.
    t.curl->easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    t.curl->easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    t.curl->easySetopt(e, CURLOPT_PROXY, options.proxy.c_str());
    if (!options.proxy.empty()) t.curl->easySetopt(e, CURLOPT_NOPROXY, "");
    t.curl->easySetopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    t.maxBodyBytes = options.maxBodyBytes;
    // 0 means no limit. curl can refuse early when the server announces the length; OnBody catches
    // answers that come without one.
    if (t.maxBodyBytes > 0) {
        t.curl->easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBodyBytes));
    }
    t.curl->easySetopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    t.curl->easySetopt(e, CURLOPT_WRITEDATA, &t);
    t.curl->easySetopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    t.curl->easySetopt(e, CURLOPT_HEADERDATA, &t);
    t.curl->easySetopt(e, CURLOPT_PRIVATE, &t);
    if (t.headerList) t.curl->easySetopt(e, CURLOPT_HTTPHEADER, t.headerList);
    if (t.post) {
        t.curl->easySetopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain null characters.
        t.curl->easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        t.curl->easySetopt(e, CURLOPT_POSTFIELDS, t.body.data());
    } else {
        t.curl->easySetopt(e, CURLOPT_HTTPGET, 1L);
    }
    return true;
}

// Fills in the status and, on failure, the error text. An HTTP status such as 404 is not a failure
// here: the error stays empty and the caller has to look at the status.
void Finish(Transfer& t, CURLcode result) {
    t.curl->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
    // Checked first, because an abort by OnBody reaches us as a general write error that would
    // hide the real reason.
    if (t.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        t.response.overLimit = true;
        t.response.error =
            "the answer is longer than the limit of " + std::to_string(t.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        // The buffer often has more detail than the fixed text for the code, but curl may leave it
        // empty.
        t.response.error = t.errorText[0] ? t.errorText : t.curl->easyStrerror(result);
    }
}

HttpResponse Perform(Transfer& t, const HttpClientOptions& options,
                     const HttpClient::Headers& headers) {
    if (Prepare(t, options, headers)) Finish(t, t.curl->easyPerform(t.easy));
    return std::move(t.response);
}

}  // namespace

struct HttpClient::Impl {
    explicit Impl(HttpClientOptions o) : options(std::move(o)) {}

    HttpClientOptions options;
    // Guards pending and stopping. The first Start also sets curl, multi and worker under it,
    // before the worker thread begins.
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> pending;
    bool stopping = false;
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    std::thread worker;

    void Run();
    void Start(std::unique_ptr<Transfer> t, const HttpClient::Headers& headers);
};

// The transfer thread: one multi handle drives every request under way, so that many requests
// are in flight at once on one thread and connections to the same host are reused.
void HttpClient::Impl::Run() {
    // Owned by the worker alone and so used without the lock; the key is the handle by which curl
    // reports a finished transfer.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    auto complete = [](std::unique_ptr<Transfer> t) {
        if (t->done) t->done(std::move(t->response));
    };
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> fresh;
        bool stop;
        {
            std::lock_guard lock(mutex);
            // Taking the whole queue at once keeps the lock short, and completions later run
            // without it, so they may start new requests.
            fresh.swap(pending);
            stop = stopping;
        }
        for (auto& t : fresh) {
            CURL* easy = t->easy;
            curl->multiAddHandle(multi, easy);
            active.emplace(easy, std::move(t));
        }
        // Transfers taken from the queue in this round are already in active, so they get their
        // completion too.
        if (stop) {
            for (auto& [easy, t] : active) {
                curl->multiRemoveHandle(multi, easy);
                t->response.error = "the HTTP client was shut down";
                complete(std::move(t));
            }
            return;
        }
        int running = 0;
        curl->multiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl->multiInfoRead(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Read before the handle is removed, since removing it invalidates the message.
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            auto it = active.find(easy);
            curl->multiRemoveHandle(multi, easy);
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            // The entry leaves the map before the completion runs; the handle was taken out of the
            // multi handle above, as must happen before its cleanup.
            active.erase(it);
            Finish(*t, result);
            complete(std::move(t));
        }
        // Sleeps until there is socket activity, a wakeup or 1000 ms have passed. A wakeup sent
        // before the poll begins still ends it, so a request queued in between does not wait.
        curl->multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
}

HttpClient::HttpClient(HttpClientOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

// Blocks until the worker has ended the open transfers and run their completions. A completion
// must therefore not destroy the client, as the worker would have to join itself.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    if (impl_->worker.joinable()) {
        impl_->curl->multiWakeup(impl_->multi);
        impl_->worker.join();
    }
    // Only after the join, since the worker uses the multi handle until it returns; it is null
    // when no asynchronous request got that far.
    if (impl_->multi) impl_->curl->multiCleanup(impl_->multi);
}

HttpResponse HttpClient::Post(const std::string& url, std::string body, const Headers& headers) {
    // Can live on the stack because Perform returns only when curl is done with it.
    Transfer t;
    t.url = url;
    t.body = std::move(body);
    t.post = true;
    return Perform(t, impl_->options, headers);
}

HttpResponse HttpClient::Get(const std::string& url) {
    Transfer t;
    t.url = url;
    return Perform(t, impl_->options, {});
}

void HttpClient::PostAsync(std::string url, std::string body, Headers headers, Completion done) {
    auto t = std::make_unique<Transfer>();
    t->url = std::move(url);
    t->body = std::move(body);
    t->post = true;
    t->done = std::move(done);
    impl_->Start(std::move(t), headers);
}

void HttpClient::GetAsync(std::string url, Completion done) {
    auto t = std::make_unique<Transfer>();
    t->url = std::move(url);
    t->done = std::move(done);
    impl_->Start(std::move(t), {});
}

void HttpClient::Impl::Start(std::unique_ptr<Transfer> t, const Headers& headers) {
    // Done before taking the lock, so loading the library or setting up a handle does not hold up
    // the worker.
    if (!Prepare(*t, options, headers)) {
        t->done(std::move(t->response));
        return;
    }
    std::unique_lock lock(mutex);
    if (stopping) {
        // Released before the completion runs, which may call the client again and would otherwise
        // deadlock.
        lock.unlock();
        t->response.error = "the HTTP client was shut down";
        t->done(std::move(t->response));
        return;
    }
    // The worker starts with the first asynchronous request; a client used only for blocking calls
    // has no thread.
    if (!worker.joinable()) {
        // Prepare loaded the library.
        curl = t->curl;
        multi = curl->multiInit();
        // Requests beyond this many to one host wait for a free connection, which they then
        // reuse: a burst of requests does not open a connection each.
        curl->multiSetopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
        worker = std::thread([impl = this] { impl->Run(); });
    }
    pending.push_back(std::move(t));
    lock.unlock();
    curl->multiWakeup(multi);
}

const HttpClientOptions& HttpClient::Options() const {
    return impl_->options;
}

}  // namespace engine::net
