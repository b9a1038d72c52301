// The tracker side of the event-tracking soak test: tracks events from several threads into a
// data folder, sends them to a gateway, and records the identifier of every event whose append
// has completed in a ledger file. The test kills it at random moments and starts it again; an
// event in the ledger must reach the gateway in the end.
//
//   hoopdrop-tracker-soak --data DIR --url URL --ledger FILE --events N --run R
//                         [--threads T] [--interval S] [--pace-us U]
//
// After tracking its events it keeps sending until it is killed.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "analytics/analytics_config.h"
#include "analytics/analytics_log.h"
#include "analytics/kel_event.h"
#include "analytics/tracker.h"

namespace {

class SoakParameters : public analytics::KelEventBasicParameters {
public:
    Text GetSessionId() const override { return "soak-session"; }
    std::int32_t GetSessionLength() const override { return 1; }
    std::int32_t GetSessionCount() const override { return 1; }
    Text GetUserId() const override { return "soak-user"; }
    Text GetLocale() const override { return "en-US"; }
    Text GetConnectivity() const override { return "wifi"; }
    std::int32_t GetAppLaunchCount() const override { return 1; }
    std::int32_t GetGameCount() const override { return 1; }
    Text GetScreenResolution() const override { return "1080x1920"; }
    Text GetOSVersion() const override { return "Linux"; }
    Text GetManufacturer() const override { return std::nullopt; }
    Text GetModel() const override { return std::nullopt; }
    Text GetDeveloperDeviceId() const override { return "soak-device"; }
    bool GetAdsConsentGiven() const override { return false; }
    bool GetAnalyticsConsentGiven() const override { return true; }
    Text GetPlatform() const override { return "Linux"; }
    Text GetAdvertisingId() const override { return std::nullopt; }
    bool HasLimitAdTrackingEnabled() const override { return true; }
    Text GetCurrentLevel() const override { return "1"; }
    Text GetIdfaAuthorizationStatus() const override { return std::nullopt; }
    Text GetInstallStore() const override { return std::nullopt; }
    Text GetFirstAppLaunchDate() const override { return std::nullopt; }
    Text GetAttributionDataName() const override { return std::nullopt; }
    Text GetAttributionDataUserId() const override { return std::nullopt; }
};

[[noreturn]] void Usage(const char* why) {
    std::fprintf(stderr,
                 "hoopdrop-tracker-soak: %s\nusage: hoopdrop-tracker-soak --data DIR --url URL "
                 "--ledger FILE --events N --run R [--threads T] [--interval S] [--pace-us U]\n",
                 why);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string data, url, ledger;
    long events = -1, run = -1, threads = 4, interval = 1, paceUs = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--data")
            data = value;
        else if (arg == "--url")
            url = value;
        else if (arg == "--ledger")
            ledger = value;
        else if (arg == "--events")
            events = std::atol(value);
        else if (arg == "--run")
            run = std::atol(value);
        else if (arg == "--threads")
            threads = std::atol(value);
        else if (arg == "--interval")
            interval = std::atol(value);
        else if (arg == "--pace-us")
            paceUs = std::atol(value);
        else
            Usage("unknown argument");
    }
    if (data.empty() || url.empty() || ledger.empty() || events < 0 || run < 0 || threads < 1) {
        Usage("missing or bad arguments");
    }
    int ledgerFd = ::open(ledger.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (ledgerFd < 0) Usage("cannot open the ledger");

    analytics::AnalyticsLog::SetLogLevel(analytics::AnalyticsLogLevel::ERROR);
    analytics::Tracker tracker(data);
    tracker.Init(std::make_shared<analytics::AnalyticsConfig>(static_cast<int>(interval)),
                 std::nullopt, url);

    SoakParameters parameters;
    std::atomic<long> next{0};
    std::vector<std::thread> workers;
    for (long t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (long i = next++; i < events; i = next++) {
                std::string id = "r" + std::to_string(run) + "-" + std::to_string(i);
                std::future<void> appended;
                analytics::KelEvent::Create(
                    "soak_event", parameters, "{\"index\":" + std::to_string(i) + "}", std::nullopt,
                    std::nullopt, std::nullopt,
                    [&](analytics::KelEvent e) { appended = tracker.TrackEvent(e); }, id);
                appended.wait();
                // One write per identifier: a kill never leaves half of one behind.
                std::string line = id + "\n";
                if (::write(ledgerFd, line.data(), line.size()) !=
                    static_cast<ssize_t>(line.size())) {
                    std::perror("ledger");
                    std::_Exit(2);
                }
                if (paceUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(paceUs));
            }
        });
    }
    for (auto& w : workers)
        w.join();
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
