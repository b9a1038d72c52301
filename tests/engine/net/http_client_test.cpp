/*
 * Runs the HTTP client against real servers on the loopback address and checks what it reports for
 * answers, oversized bodies, timeouts, dead ports, proxies and certificates. LoopbackServer
 * listens on its own thread from construction to destruction, so a test only has to keep it in
 * scope. Throughout, an answer with any status counts as completed, while a failed transfer does
 * not. The asynchronous tests count callbacks, which must arrive even when the client is destroyed
 * first.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

namespace {

using engine::net::HttpClient;
using engine::net::HttpClientOptions;
using engine::net::HttpResponse;

// A loopback server answering /echo with the request body, /status/<n> with that status and
// /slow after a pause.
class LoopbackServer {
public:
    LoopbackServer() {
        // Connections the client keeps alive hold a server thread each.
        server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
        // Joins the body and two headers with bars so that one comparison covers all three, as in
        // "[1,2]|application/json; charset=utf-8|yes".
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("X-Extra"),
                            "text/plain");
        });
        server_.Post(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        server_.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Holds the answer for up to ten seconds, or until the destructor sets the flag. The
            // predicate also covers a stop that came before the wait began.
            done_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the data contains a zero byte, at which a plain C string
            // would end after four of the six bytes.
            res.set_content(std::string("\x89PNG\0\x01", 6), "image/png");
        });
        // /sized/<n> announces its length; /chunked/<n> does not, so only counting stops it.
        server_.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "text/plain", [total](size_t offset, httplib::DataSink& sink) {
                    // The library calls this again with the offset moved on by what was written. A
                    // total of 4097 goes out as four pieces of 1000 and one of 97, and the next
                    // call ends the body.
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    std::string piece(std::min<size_t>(1000, total - offset), 'x');
                    return sink.write(piece.data(), piece.size());
                });
        });
        // The system picks a free port, so several servers can run at once. Binding before the
        // thread starts means the port is known when the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Tests send requests, and the destructor calls stop, on the assumption that the server is
        // already running.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Waiting /slow handlers are woken before the server is stopped; otherwise the join could last
    // until their ten seconds ran out. The flag changes under the mutex so that a handler about to
    // wait cannot miss it.
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        done_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

private:
    httplib::Server server_;
    int port_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool stopping_ = false;
};

TEST(HttpClient, PostsTheBodyWithItsHeaders) {
    LoopbackServer server;
    HttpClient client;
    HttpResponse r = client.Post(server.Url("/echo"), "[1,2]",
                                 {"Content-Type: application/json; charset=utf-8", "X-Extra: yes"});
    EXPECT_TRUE(r.Completed()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.reason, "OK");
    EXPECT_EQ(r.body, "[1,2]|application/json; charset=utf-8|yes");
}

TEST(HttpClient, ReportsTheStatusAndReasonOfAnyAnswer) {
    LoopbackServer server;
    HttpClient client;
    // Client and server errors are complete answers too: the body arrives and the error state
    // stays clear.
    for (int status : {201, 404, 500, 503}) {
        HttpResponse r = client.Post(server.Url("/status/" + std::to_string(status)), "x", {});
        EXPECT_TRUE(r.Completed());
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.body, "status body");
    }
    EXPECT_EQ(client.Post(server.Url("/status/404"), "x", {}).reason, "Not Found");
}

TEST(HttpClient, GetsBytes) {
    LoopbackServer server;
    HttpResponse r = HttpClient().Get(server.Url("/bytes"));
    EXPECT_EQ(r.body, std::string("\x89PNG\0\x01", 6));
}

TEST(HttpClient, ABodyOverTheLimitEndsTheTransferAsAnError) {
    LoopbackServer server;
    HttpClientOptions options;
    // The limit is inclusive: 4096 bytes pass and 4097 fail, whether or not the length was
    // announced.
    options.maxBodyBytes = 4096;
    HttpClient client(options);
    struct Case {
        std::string path;
        bool accepted;
    };
    const Case cases[] = {
        {"/sized/4096", true},   {"/sized/4097", false},   {"/sized/1000000", false},
        {"/chunked/4096", true}, {"/chunked/4097", false}, {"/chunked/1000000", false},
    };
    for (const Case& c : cases) {
        HttpResponse r = client.Get(server.Url(c.path));
        EXPECT_EQ(r.Completed(), c.accepted) << c.path << ": " << r.error;
        if (c.accepted) {
            EXPECT_EQ(r.body.size(), 4096u) << c.path;
        } else {
            EXPECT_EQ(r.error, "the answer is longer than the limit of 4096 bytes") << c.path;
            // Part of the body may remain after a refusal, but never more than the limit.
            EXPECT_LE(r.body.size(), 4096u) << c.path;
        }
    }
}

TEST(HttpClient, TransportFailuresAreErrorsNotStatuses) {
    LoopbackServer server;
    // 200 milliseconds is far below the ten seconds /slow may wait, so the client gives up first.
    HttpClient quick(HttpClientOptions{std::chrono::milliseconds(200), ""});
    HttpResponse timedOut = quick.Post(server.Url("/slow"), "x", {});
    EXPECT_FALSE(timedOut.Completed());
    EXPECT_EQ(timedOut.status, 0);

    std::string closedPort = server.Url("/echo");
    {
        // This server has a port of its own and is destroyed at the end of the block, which leaves
        // an address where nobody listens any more.
        LoopbackServer gone;
        closedPort = gone.Url("/echo");
    }
    EXPECT_FALSE(quick.Post(closedPort, "x", {}).Completed());
    EXPECT_FALSE(quick.Post("ftp://127.0.0.1/x", "x", {}).Completed());
}

TEST(HttpClient, AnUnreachableProxyFailsInsteadOfGoingDirect) {
    LoopbackServer server;
    // Nothing is expected to listen on port 1. The target itself is up, so a client that bypassed
    // the proxy would complete and fail the check.
    HttpClient proxied(HttpClientOptions{std::chrono::seconds(2), "http://127.0.0.1:1"});
    EXPECT_FALSE(proxied.Post(server.Url("/echo"), "x", {}).Completed());
}

TEST(HttpClient, AsyncRequestsRunTogetherAndCompleteOnce) {
    LoopbackServer server;
    HttpClient client;
    constexpr int kRequests = 30;
    // Atomic because callbacks may run at the same time on other threads. Just one increment
    // reaches 30, so the promise is set once; setting it twice would throw.
    std::atomic<int> completed{0};
    std::promise<void> all;
    for (int i = 0; i < kRequests; ++i) {
        // The index is captured by value because the loop moves on before the callback runs; the
        // rest is shared by reference and outlives the wait.
        client.PostAsync(server.Url("/echo"), std::to_string(i), {}, [&, i](HttpResponse r) {
            EXPECT_EQ(r.body.substr(0, r.body.find('|')), std::to_string(i));
            if (++completed == kRequests) all.set_value();
        });
    }
    // The time limit turns a lost callback into a failure instead of a hang.
    EXPECT_EQ(all.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(completed, kRequests);
}

TEST(HttpClient, RequestsUnderWayCompleteWithAnErrorWhenTheClientCloses) {
    LoopbackServer server;
    std::atomic<int> failed{0};
    {
        HttpClient client;
        client.PostAsync(server.Url("/slow"), "x", {}, [&](HttpResponse r) {
            if (!r.Completed()) ++failed;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(failed, 1);
}

TEST(HttpClient, HttpsRefusesACertificateNoAuthoritySigned) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hoopdrop-tls-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer and not a constant
    // string.
    std::filesystem::path dir = mkdtemp(pattern.data());
    std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    // The certificate names the address the client connects to, which leaves its being self-signed
    // as the reason to refuse it.
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate";
    httplib::SSLServer server(cert.c_str(), key.c_str());
    server.Post("/echo", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    HttpResponse r = HttpClient(HttpClientOptions{std::chrono::seconds(5), ""})
                         .Post("https://127.0.0.1:" + std::to_string(port) + "/echo", "x", {});
    EXPECT_FALSE(r.Completed());
    EXPECT_NE(r.body, "secret");
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;

    // The thread must be joined before its captured server goes out of scope, and stop is what
    // makes listening return.
    server.stop();
    thread.join();
    std::filesystem::remove_all(dir);
}

}  // namespace
