// The JSON of a typical event: our writer against building the same object with nlohmann::json
// and dumping it, in the same run.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "analytics_bench_support.h"

namespace {

using analytics_bench::FullParameters;

// The event is made once, before the loop, so the timed part is ToJson and the release of its
// string. The nlohmann benchmark also pays for filling its object on each pass.
void BM_KelEventToJson(benchmark::State& state) {
    FullParameters parameters;
    analytics::KelEvent event = analytics_bench::TypicalEvent(parameters);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string json = event.ToJson();
        bytes += json.size();
        // Marks the string as used, so that the compiler can't drop the work that made it.
        benchmark::DoNotOptimize(json);
    }
    // Expects the total over all iterations, not the size of one: 1,000 passes over a 2,000-byte
    // event would report 2,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // One more call after the timed loop, to show the size of a single event beside the speed.
    state.counters["json_bytes"] = static_cast<double>(event.ToJson().size());
}
BENCHMARK(BM_KelEventToJson);

// The same members, values and nesting, built as a nlohmann::json object and dumped.
void BM_NlohmannBuildAndDump(benchmark::State& state) {
    // Made outside the loop, but its getters are called inside it, so their returned values are
    // part of the measured time.
    FullParameters p;
    for (auto _ : state) {
        // A new object on each pass, so allocating and freeing its nodes is timed too. It starts
        // as null and becomes an object at the first key. The default nlohmann object sorts its
        // keys, so the dump is in alphabetical order and not in the order below.
        nlohmann::json j;
        // These first four members are literals, as they don't come from the parameters object.
        // The texts after them are dereferenced, which needs each getter to hold a value.
        j["id"] = "0b7e4c52-3f1d-4a8e-9c2b-6d5e4f3a2b1c";
        j["name"] = "game_finish";
        j["type"] = "app";
        j["created_at"] = "2024-03-09T07:05:09.987Z";
        j["session_id"] = *p.GetSessionId();
        j["session_length"] = p.GetSessionLength();
        j["session_count"] = p.GetSessionCount();
        j["zq_version"] = *p.GetZQVersion();
        j["user_id"] = *p.GetUserId();
        j["bundle_id"] = *p.GetAppBundleId();
        j["app_version"] = *p.GetAppVersion();
        j["locale"] = *p.GetLocale();
        j["connectivity"] = *p.GetConnectivity();
        j["app_open_count"] = p.GetAppLaunchCount();
        j["user_game_count"] = p.GetGameCount();
        j["screen_resolution"] = *p.GetScreenResolution();
        j["os_version"] = *p.GetOSVersion();
        j["manufacturer"] = *p.GetManufacturer();
        j["model"] = *p.GetModel();
        j["developer_device_id"] = *p.GetDeveloperDeviceId();
        j["ads_consent_given"] = p.GetAdsConsentGiven();
        j["analytics_consent_given"] = p.GetAnalyticsConsentGiven();
        j["platform"] = *p.GetPlatform();
        j["advertising_id"] = *p.GetAdvertisingId();
        j["limit_ad_tracking"] = p.HasLimitAdTrackingEnabled();
        j["current_level"] = *p.GetCurrentLevel();
        j["idfa_authorization_status"] = *p.GetIdfaAuthorizationStatus();
        j["mediation"] = *p.GetMediation();
        j["segment_uuid"] = *p.GetSegmentationUuid();
        j["ab_test_uuid"] = *p.GetAbTestUuid();
        j["cohort_uuid"] = *p.GetAbTestCohortUuid();
        j["install_store"] = *p.GetInstallStore();
        j["first_app_launch_date"] = *p.GetFirstAppLaunchDate();
        j["version_uuid"] = *p.GetAbTestVersionUuid();
        j["attribution_platform"] = *p.GetAttributionDataName();
        j["attribution_user_id"] = *p.GetAttributionDataUserId();
        // A braced list whose elements are all pairs starting with a string becomes an object; one
        // element of another form would turn the whole list into an array.
        j["data"] = {{"level", "27"},
                     {"score", 1840},
                     {"completion", 0.75f},
                     {"perfects", 12},
                     {"revived", false}};
        // The numbering follows the order of TypicalCustomVariables, and the chain value is the
        // text "4" here while the context below keeps it a number.
        j["cvars"] = {{"c0_key", "skin"}, {"c0_val", "ball_lava"}, {"c1_key", "chain"},
                      {"c1_val", "4"},    {"c2_key", "mode"},      {"c2_val", "levels"}};
        j["context"] = {
            {"cohort", "ball_on_rope_b"}, {"skin", "ball_lava"}, {"chain", 4}, {"mode", "levels"}};
        std::string json = j.dump();
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_NlohmannBuildAndDump);

}  // namespace

BENCHMARK_MAIN();
