#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

/// What came back from one request.
struct HttpResponse {
    /// The status code of the last status line received, or 0 when none arrived.
    long status = 0;
    /// The reason phrase of that status line ("Not Found"); may be empty (HTTP/2 has none).
    std::string reason;
    std::string body;
    /// Empty when a whole response arrived; otherwise why the exchange failed (no connection,
    /// time-out, connection closed before the end of the answer, certificate refused, shut down).
    std::string error;
    /// The body went past HttpClientOptions::maxBodyBytes: the transfer ended there (status and
    /// headers had arrived), body holds what came before and error says so.
    bool overLimit = false;

    bool Completed() const { return error.empty(); }
};

struct HttpClientOptions {
    /// The most a whole exchange may take, connecting included.
    std::chrono::milliseconds timeout{std::chrono::seconds(100)};
    /// Proxy URL such as "http://proxy:8888", used for every host; empty for direct
    /// connections (proxy environment variables are then ignored, so a setting is never
    /// overridden from outside).
    std::string proxy;
    /// The largest answer body accepted, in bytes; 0 for no limit. A longer body ends the
    /// transfer as soon as it goes past the limit (or at once, when its announced length does),
    /// and the response is an error with the bytes received so far.
    size_t maxBodyBytes = 0;
};

/// An HTTP client: libcurl on the desktop, the browser's fetch in the page (which has only the
/// asynchronous calls: the waiting ones answer with an error there). TLS peers and host names are
/// always verified; redirects are not followed; only http and https are spoken. Every call is safe
/// from any thread.
class HttpClient {
public:
    /// Extra request headers, each "Name: value".
    using Headers = std::vector<std::string>;
    using Completion = std::function<void(HttpResponse response)>;

    explicit HttpClient(HttpClientOptions options = {});
    /// Stops the transfer thread; requests still under way complete with an error first.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// POSTs body and waits for the answer on the calling thread.
    HttpResponse Post(const std::string& url, std::string body, const Headers& headers);
    /// GETs url and waits for the answer; the body holds the bytes as received.
    HttpResponse Get(const std::string& url);
    /// POSTs body without waiting. done is called exactly once, on the client's transfer thread,
    /// which serves every request under way at the same time: keep it short and never wait in it
    /// for another request of this client. At most 8 connections are open to one host; further
    /// requests wait for one of them (the time-out counts from the call).
    void PostAsync(std::string url, std::string body, Headers headers, Completion done);
    /// GETs url without waiting; done is called as for PostAsync.
    void GetAsync(std::string url, Completion done);

    const HttpClientOptions& Options() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
