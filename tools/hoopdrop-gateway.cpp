// A small analytics gateway on loopback: accepts the event batches the game posts to
// "/push-analytics", checks each is a JSON array of objects, and appends the accepted events to
// a file, one per line. With --fail-rate it answers 500 to that share of the batches, to show
// the retries working. Senders retry a batch whose answer they never saw, so an event whose
// "id" was already accepted (in this run or earlier in the --out file) is dropped and counted.
// Pages from other origins may post: it answers CORS preflights, for the --allow-origin
// origins or, by default, for any.
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

struct Options {
    int port = -1;
    double failRate = 0.0;
    std::optional<std::string> out;
    std::vector<std::string> allowedOrigins;  ///< empty: any origin ("*")
};

constexpr const char* kUsage =
    "usage: hoopdrop-gateway --port P [--fail-rate R] [--out FILE] [--allow-origin ORIGIN]...";

[[noreturn]] void Refuse(const std::string& reason) {
    std::cerr << "hoopdrop-gateway: " << reason << "\n" << kUsage << "\n";
    std::exit(1);
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) Refuse(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--port") {
            std::string_view v = value();
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.port);
            if (ec != std::errc() || end != v.data() + v.size() || o.port < 0 || o.port > 65535) {
                Refuse("--port: '" + std::string(v) +
                       "' is not a port number (0 picks a free one)");
            }
        } else if (arg == "--fail-rate") {
            std::string v(value());
            size_t used = 0;
            try {
                o.failRate = std::stod(v, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != v.size() || !(o.failRate >= 0.0 && o.failRate <= 1.0)) {
                Refuse("--fail-rate: '" + v + "' is not a number from 0 to 1");
            }
        } else if (arg == "--out") {
            o.out = std::string(value());
        } else if (arg == "--allow-origin") {
            std::string v(value());
            if (v.empty() || v.back() == '/' || v.find("://") == std::string::npos) {
                Refuse("--allow-origin: '" + v +
                       "' is not an origin (scheme://host[:port], no path)");
            }
            o.allowedOrigins.push_back(std::move(v));
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << "\n";
            std::exit(0);
        } else {
            Refuse("unknown argument '" + std::string(arg) + "'");
        }
    }
    if (o.port < 0) Refuse("--port is required");
    return o;
}

// A JSON array whose every element is an object, or nothing.
std::optional<nlohmann::json> Batch(const std::string& body) {
    nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
    if (batch.is_discarded() || !batch.is_array()) return std::nullopt;
    for (const auto& e : batch) {
        if (!e.is_object()) return std::nullopt;
    }
    return batch;
}

// The event's "id" when it has a text one.
std::optional<std::string> EventId(const nlohmann::json& e) {
    auto it = e.find("id");
    if (it == e.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Ids of the events already in an --out file, so a restarted gateway still drops repeats.
std::unordered_set<std::string> IdsInFile(const std::string& path) {
    std::unordered_set<std::string> ids;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object()) continue;
        if (std::optional<std::string> id = EventId(e)) ids.insert(std::move(*id));
    }
    return ids;
}

// CORS: which value of Access-Control-Allow-Origin answers this request, if any.
std::optional<std::string> AllowedOrigin(const Options& options, const httplib::Request& req) {
    if (options.allowedOrigins.empty()) return std::string("*");
    if (!req.has_header("Origin")) return std::nullopt;
    std::string origin = req.get_header_value("Origin");
    for (const std::string& allowed : options.allowedOrigins) {
        if (allowed == origin) return origin;
    }
    return std::nullopt;
}

// A request from a page whose origin is not allowed. Requests with no Origin (native clients,
// tools) are always served.
bool ForeignPage(const Options& options, const httplib::Request& req) {
    return req.has_header("Origin") && !AllowedOrigin(options, req);
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);

    std::ofstream file;
    if (options.out) {
        file.open(*options.out, std::ios::app | std::ios::binary);
        if (!file) Refuse("--out: cannot open '" + *options.out + "' for appending");
    }
    std::ostream& events = options.out ? static_cast<std::ostream&>(file) : std::cout;
    std::unordered_set<std::string> acceptedIds;
    if (options.out) acceptedIds = IdsInFile(*options.out);

    // Signals are taken by one thread, so that the server can be stopped cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::mutex mutex;
    std::mt19937 random(std::random_device{}());
    std::bernoulli_distribution fails(options.failRate);
    long accepted = 0, acceptedEvents = 0, duplicates = 0, failed = 0, refused = 0;

    httplib::Server server;
    // Clients keep connections open between batches; enough threads that none waits on them.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    // Headers and body go out in two writes; without this the body waits for the client's
    // delayed acknowledgement of the headers.
    server.set_tcp_nodelay(true);
    // Every answer carries the CORS headers its origin is allowed, so a page reads the real
    // status of a refusal or a failure too.
    server.set_post_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
        std::optional<std::string> origin = AllowedOrigin(options, req);
        if (!origin) return;
        res.set_header("Access-Control-Allow-Origin", *origin);
        if (*origin != "*") res.set_header("Vary", "Origin");
    });
    server.Options("/push-analytics", [&](const httplib::Request& req, httplib::Response& res) {
        if (ForeignPage(options, req)) {
            res.status = 403;
            return;
        }
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "POST, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
        // A page on a public host posting to this loopback gateway asks first (Chromium's
        // private network access).
        if (req.get_header_value("Access-Control-Request-Private-Network") == "true") {
            res.set_header("Access-Control-Allow-Private-Network", "true");
        }
    });
    server.Post("/push-analytics", [&](const httplib::Request& req, httplib::Response& res) {
        if (ForeignPage(options, req)) {
            std::lock_guard lock(mutex);
            ++refused;
            res.status = 403;
            res.set_content("this origin may not post here\n", "text/plain");
            return;
        }
        std::optional<nlohmann::json> batch = Batch(req.body);
        std::lock_guard lock(mutex);
        if (!batch) {
            ++refused;
            res.status = 400;
            res.set_content("the body must be a JSON array of objects\n", "text/plain");
            return;
        }
        if (fails(random)) {
            ++failed;
            res.status = 500;
            res.set_content("simulated failure\n", "text/plain");
            return;
        }
        long dropped = 0;
        for (const auto& e : *batch) {
            std::optional<std::string> id = EventId(e);
            if (id && !acceptedIds.insert(*id).second) {
                ++dropped;
                continue;
            }
            events << e.dump() << '\n';
            ++acceptedEvents;
        }
        events.flush();
        ++accepted;
        duplicates += dropped;
        if (dropped > 0) {
            std::cerr << "hoopdrop-gateway: dropped " << dropped << " of " << batch->size()
                      << " events as duplicates" << std::endl;
        }
        res.set_content("OK\n", "text/plain");
    });

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port < 0) Refuse("cannot listen on 127.0.0.1:" + std::to_string(options.port));
    std::cerr << "hoopdrop-gateway: listening on http://127.0.0.1:" << port << "/push-analytics"
              << std::endl;

    std::atomic<bool> signalled{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        signalled = true;
        server.stop();
    });
    server.listen_after_bind();
    // The server may also end on its own; the stopper then gets a signal of our own.
    if (!signalled) kill(getpid(), SIGTERM);
    stopper.join();
    std::cerr << "hoopdrop-gateway: accepted " << accepted << " batches (" << acceptedEvents
              << " events, " << duplicates << " duplicates dropped), failed " << failed
              << ", refused " << refused << std::endl;
    return 0;
}
