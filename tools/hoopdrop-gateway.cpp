// A small analytics gateway on loopback: accepts the event batches the game posts to
// "/push-analytics", checks each is a JSON array of objects, and appends the accepted events to
// a file, one per line. With --fail-rate it answers 500 to that share of the batches, to show
// the retries working.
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

namespace {

struct Options {
    int port = -1;
    double failRate = 0.0;
    std::optional<std::string> out;
};

constexpr const char* kUsage = "usage: hoopdrop-gateway --port P [--fail-rate R] [--out FILE]";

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

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);

    std::ofstream file;
    if (options.out) {
        file.open(*options.out, std::ios::app | std::ios::binary);
        if (!file) Refuse("--out: cannot open '" + *options.out + "' for appending");
    }
    std::ostream& events = options.out ? static_cast<std::ostream&>(file) : std::cout;

    // Signals are taken by one thread, so that the server can be stopped cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::mutex mutex;
    std::mt19937 random(std::random_device{}());
    std::bernoulli_distribution fails(options.failRate);
    long accepted = 0, acceptedEvents = 0, failed = 0, refused = 0;

    httplib::Server server;
    // Clients keep connections open between batches; enough threads that none waits on them.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    // Headers and body go out in two writes; without this the body waits for the client's
    // delayed acknowledgement of the headers.
    server.set_tcp_nodelay(true);
    server.Post("/push-analytics", [&](const httplib::Request& req, httplib::Response& res) {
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
        for (const auto& e : *batch)
            events << e.dump() << '\n';
        events.flush();
        ++accepted;
        acceptedEvents += static_cast<long>(batch->size());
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
              << " events), failed " << failed << ", refused " << refused << std::endl;
    return 0;
}
