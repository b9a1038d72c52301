/*
 * Hands each request to the page under a number and keeps its completion in one table until the
 * page answers with that number. An entry leaves the table before its completion runs, whether
 * through an answer or through the client's destructor, so a completion runs once. The blocking
 * calls only return an error.
 */
#include <emscripten.h>

#include <map>
#include <memory>
#include <string>

#include "engine/net/http_client.h"
#include "platform/web/page_calls.h"

// The engine's HTTP client in the page: the browser's fetch. Completions run on the main thread
// from the page's event loop, between frames.
namespace engine::net {
namespace {

struct Pending {
    HttpClient::Completion done;
    // Only compared, to find a client's own requests; never dereferenced.
    const void* client;
};

// Shared by all clients, because the page's answer carries a number and no client.
std::map<int, Pending>& Requests() {
    static std::map<int, Pending> requests;
    return requests;
}

int nextRequest = 1;

}  // namespace

struct HttpClient::Impl {
    explicit Impl(HttpClientOptions o) : options(std::move(o)) {}
    HttpClientOptions options;

    void Start(bool post, const std::string& url, const std::string& body, const Headers& headers,
               Completion done) {
        HttpResponse refused;
        // A refused address completes at once, before PostAsync or GetAsync returns, so callers
        // must be ready for that.
        if (!url.starts_with("http://") && !url.starts_with("https://")) {
            refused.error = "only http and https addresses are fetched: " + url;
            done(std::move(refused));
            return;
        }
        std::string lines;
        for (const std::string& header : headers)
            lines += header + "\n";
        int id = nextRequest++;
        // Stored before the fetch starts, so that even an immediate answer finds its entry.
        Requests()[id] = {std::move(done), this};
        hoopdrop_fetch(id, post ? 1 : 0, url.c_str(), lines.c_str(), body.data(), body.size(),
                       static_cast<int>(options.timeout.count()),
                       static_cast<double>(options.maxBodyBytes));
    }
};

HttpClient::HttpClient(HttpClientOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

HttpClient::~HttpClient() {
    // Requests still under way complete with an error now; their answers are dropped.
    auto& requests = Requests();
    for (auto it = requests.begin(); it != requests.end();) {
        if (it->second.client != impl_.get()) {
            ++it;
            continue;
        }
        hoopdrop_fetch_abort(it->first);
        // The completion is taken out and its entry erased before it is called, so a late answer
        // for this number finds nothing. Requests it adds to the map leave `it` valid.
        Completion done = std::move(it->second.done);
        it = requests.erase(it);
        HttpResponse response;
        response.error = "the HTTP client was shut down";
        done(std::move(response));
    }
}

// Answers arrive through the page's event loop, which cannot run while this thread blocks.
HttpResponse HttpClient::Post(const std::string&, std::string, const Headers&) {
    HttpResponse response;
    response.error = "the page cannot wait for an answer: use PostAsync";
    return response;
}

HttpResponse HttpClient::Get(const std::string&) {
    HttpResponse response;
    response.error = "the page cannot wait for an answer: use GetAsync";
    return response;
}

void HttpClient::PostAsync(std::string url, std::string body, Headers headers, Completion done) {
    impl_->Start(true, url, body, headers, std::move(done));
}

void HttpClient::GetAsync(std::string url, Completion done) {
    impl_->Start(false, url, {}, {}, std::move(done));
}

const HttpClientOptions& HttpClient::Options() const {
    return impl_->options;
}

}  // namespace engine::net

// The page calls this by name; the attribute keeps it exported although no C++ code calls it.
extern "C" EMSCRIPTEN_KEEPALIVE void hoopdrop_fetch_done(int id, int status, const char* reason,
                                                         const char* body, size_t bodyLength,
                                                         const char* error) {
    auto& requests = engine::net::Requests();
    auto it = requests.find(id);
    // The number is gone when its client was destroyed first.
    if (it == requests.end()) return;
    // Moved out before erasing, so the completion may start new requests or destroy its client
    // without touching this entry.
    engine::net::HttpClient::Completion done = std::move(it->second.done);
    requests.erase(it);
    engine::net::HttpResponse response;
    response.status = status;
    response.reason = reason;
    // The explicit length lets a body contain zero bytes.
    response.body.assign(body, bodyLength);
    response.error = error;
    done(std::move(response));
}
