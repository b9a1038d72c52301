/*
 * Supplies fixed inputs for the analytics benchmarks: an event with constant field values and a
 * scratch folder for files. TypicalEvent takes the context from a FullParameters object, turns the
 * three Typical dictionaries into JSON through AnalyticsUtil and passes it all to
 * KelEvent::Create. BenchFolder is independent of the event code and ties the life of the files to
 * a scope.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "analytics/analytics_util.h"
#include "analytics/kel_event.h"
#include "analytics/kel_event_basic_parameters.h"

namespace analytics_bench {

/// A context provider with every getter filled, as on a phone with consent given.
class FullParameters : public analytics::KelEventBasicParameters {
public:
    // These eight values go in through setters of the base class; the rest of the context comes
    // from the overrides below.
    FullParameters() {
        SetAppBundleId("com.zarnik.hoopdrop");
        SetAppVersion("1.4.0");
        SetZQVersion("3.2.1");
        SetMediation("max");
        SetSegmentationUuid("3b0c5c8e-8a57-4bd4-9d59-0f3f0f3b8f01");
        SetAbTestUuid("a1b2c3d4-0000-4000-8000-000000000001");
        SetAbTestCohortUuid("a1b2c3d4-0000-4000-8000-000000000002");
        SetAbTestVersionUuid("a1b2c3d4-0000-4000-8000-000000000003");
    }
    Text GetSessionId() const override { return "5f0e3d4c-1b2a-4c3d-8e9f-0a1b2c3d4e5f"; }
    std::int32_t GetSessionLength() const override { return 734; }
    std::int32_t GetSessionCount() const override { return 12; }
    Text GetUserId() const override { return "0c9b8a7f-6e5d-4c3b-9a1f-2e3d4c5b6a70"; }
    Text GetLocale() const override { return "fr-FR"; }
    Text GetConnectivity() const override { return "wifi"; }
    std::int32_t GetAppLaunchCount() const override { return 41; }
    std::int32_t GetGameCount() const override { return 318; }
    Text GetScreenResolution() const override { return "1080x2400"; }
    Text GetOSVersion() const override { return "Android OS 13 / API-33"; }
    Text GetManufacturer() const override { return "samsung"; }
    Text GetModel() const override { return "SM-A536B"; }
    Text GetDeveloperDeviceId() const override { return "c0ffee00deadbeef"; }
    bool GetAdsConsentGiven() const override { return true; }
    bool GetAnalyticsConsentGiven() const override { return true; }
    Text GetPlatform() const override { return "Android"; }
    Text GetAdvertisingId() const override { return "38400000-8cf0-11bd-b23e-10b96e40000d"; }
    bool HasLimitAdTrackingEnabled() const override { return false; }
    Text GetCurrentLevel() const override { return "27"; }
    Text GetIdfaAuthorizationStatus() const override { return "not_determined"; }
    Text GetInstallStore() const override { return "com.android.vending"; }
    Text GetFirstAppLaunchDate() const override { return "2024-02-11T09:14:03.512Z"; }
    Text GetAttributionDataName() const override { return "adjust"; }
    Text GetAttributionDataUserId() const override { return "adj-8f7e6d5c4b3a"; }
};

inline analytics::Dictionary TypicalData() {
    return {{"level", "27"},
            {"score", 1840},
            {"completion", 0.75f},
            {"perfects", 12},
            {"revived", false}};
}
// Three entries, which the nlohmann benchmark spells out as six members, c0_key to c2_val, with
// the 4 as text.
inline analytics::Dictionary TypicalCustomVariables() {
    return {{"skin", "ball_lava"}, {"chain", 4}, {"mode", "levels"}};
}
inline analytics::Dictionary TypicalContext() {
    return {{"cohort", "ball_on_rope_b"}, {"skin", "ball_lava"}, {"chain", 4}, {"mode", "levels"}};
}

/// A game_finish event with every context getter, data, custom variables and context.
inline analytics::KelEvent TypicalEvent(const FullParameters& parameters) {
    using analytics::AnalyticsUtil;
    // Create hands the event to a callback instead of returning it, so an empty optional waits for
    // it here.
    std::optional<analytics::KelEvent> made;
    analytics::KelEvent::Create(
        "game_finish", parameters, AnalyticsUtil::ConvertDictionaryToJson(TypicalData()),
        AnalyticsUtil::ConvertDictionaryToCustomVarJson(TypicalCustomVariables()),
        AnalyticsUtil::ConvertDictionaryToContextVarJson(TypicalContext()), std::nullopt,
        [&](analytics::KelEvent e) { made.emplace(std::move(e)); }, std::nullopt);
    // Reading the optional at once relies on Create having run the callback before it returned.
    // *made is an lvalue, so without the move the event would be copied.
    return std::move(*made);
}

/// A fresh folder under the temporary directory, removed with its content.
class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer and not
        // a literal or a const string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hoopdrop-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    // Whatever writes below the folder has to be finished by now. Locals are destroyed in reverse
    // order, so declare the folder before the tracker that uses it.
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace analytics_bench
