/*
 * Builds one analytics event from a provider's context values and up to three JSON fragments, and
 * turns it into text on request. Create fills an insertion-ordered dictionary, screens the
 * fragments and passes the finished event to the callback before it returns. The fragments stay
 * separate texts beside the dictionary and are joined with it only in ToJson.
 */
#include "analytics/kel_event.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "analytics/analytics_constant.h"
#include "analytics/analytics_log.h"
#include "analytics/analytics_util.h"
#include "analytics/json_reader.h"
#include "analytics/kel_event_name.h"

namespace analytics {
namespace {

constexpr std::string_view kTag = "Analytics - Event";

std::string NewEventId() {
    // Each thread has its own generator, seeded from the system's entropy, so that identifiers
    // stay unique across threads and processes.
    thread_local std::mt19937_64 generator = [] {
        // Runs on a thread's first call only. Six device values go into the seed sequence; a
        // single 32-bit seed would leave far fewer possible starting states.
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    // Version 4, variant 1: a standard random identifier.
    high = (high & ~0xF000ULL) | 0x4000ULL;
    // Sets the top two bits of the low word to 10, so the digit after the third hyphen is 8, 9, a
    // or b.
    low = (low & ~(0xC000ULL << 48)) | (0x8000ULL << 48);
    constexpr char kHex[] = "0123456789abcdef";
    std::string id(36, '-');
    // Position of the digit's lowest bit in the 128-bit value, high word first. It falls from 124
    // to 0 over the 32 digits: the digit at index 19 has bit 60 and is read from the top of low.
    int bit = 124;
    for (size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        std::uint64_t word = bit >= 64 ? high : low;
        int shift = bit >= 64 ? bit - 64 : bit;
        id[i] = kHex[(word >> shift) & 0xF];
        bit -= 4;
    }
    return id;
}

// A fragment that would make the event line invalid JSON is left out at creation.
std::optional<std::string> CheckedFragment(std::optional<std::string> fragment,
                                           std::string_view eventName, std::string_view what) {
    if (fragment && AnalyticsUtil::ValidateJson(fragment) && !JsonReader::IsObject(*fragment)) {
        AnalyticsLog::LogW(kTag, std::string(what) + " of event " + std::string(eventName) +
                                     " is not a JSON object and is left out");
        return std::nullopt;
    }
    return fragment;
}

// Absent and empty texts alike get no entry. The direct Set calls in Create make no such check, so
// there an empty text still gets its key.
void AddIfNotEmpty(Dictionary& values, std::string_view key,
                   const std::optional<std::string>& text) {
    if (text && !text->empty()) values.Set(std::string(key), Value(*text));
}

}  // namespace

// Checks nothing itself: Create has already passed the fragments through CheckedFragment. The
// parameters arrive by value and are moved on, so the dictionary is not copied.
KelEvent::KelEvent(Dictionary values, std::string name, std::optional<std::string> jsonData,
                   std::optional<std::string> customVariablesData,
                   std::optional<std::string> contextVariablesData)
    : _values(std::move(values)),
      _name(std::move(name)),
      _jsonData(std::move(jsonData)),
      _customVariablesData(std::move(customVariablesData)),
      _contextVariablesData(std::move(contextVariablesData)) {}

void KelEvent::Create(std::string name, const KelEventBasicParameters& parameters,
                      std::optional<std::string> dataJson,
                      std::optional<std::string> customVariablesJson,
                      std::optional<std::string> contextVariablesJson,
                      std::optional<std::string> type, const Completion& complete,
                      std::optional<std::string> eventId) {
    using C = AnalyticsConstant;
    const KelEventBasicParameters& p = parameters;
    Dictionary values;
    // 25 unconditional entries plus at most 11 from AddIfNotEmpty make 36, so filling never
    // reallocates; raise the number with each added key.
    values.Reserve(36);
    // Only absence triggers a generated identifier; a supplied one, even empty, is stored as it
    // stands.
    values.Set(std::string(C::ID), eventId ? std::move(*eventId) : NewEventId());
    values.Set(std::string(C::NAME), name);
    values.Set(std::string(C::TYPE), type ? std::move(*type) : std::string(GetType(name)));
    // Taken once at creation, so the time of a later ToJson call does not show in the text.
    values.Set(std::string(C::CREATED_AT),
               AnalyticsUtil::ToIsoFormat(std::chrono::system_clock::now()));
    values.Set(std::string(C::SESSION_ID), p.GetSessionId());
    values.Set(std::string(C::SESSION_LENGTH), p.GetSessionLength());
    values.Set(std::string(C::SESSION_COUNT), p.GetSessionCount());
    values.Set(std::string(C::ZQ_VERSION), p.GetZQVersion());
    values.Set(std::string(C::USER_ID), p.GetUserId());
    values.Set(std::string(C::BUNDLE_ID), p.GetAppBundleId());
    values.Set(std::string(C::APP_VERSION), p.GetAppVersion());
    values.Set(std::string(C::LOCALE), p.GetLocale());
    values.Set(std::string(C::CONNECTIVITY), p.GetConnectivity());
    values.Set(std::string(C::APP_OPEN_COUNT), p.GetAppLaunchCount());
    values.Set(std::string(C::USER_GAME_COUNT), p.GetGameCount());
    values.Set(std::string(C::SCREEN_RESOLUTION), p.GetScreenResolution());
    values.Set(std::string(C::OS_VERSION), p.GetOSVersion());
    values.Set(std::string(C::MANUFACTURER), p.GetManufacturer());
    values.Set(std::string(C::MODEL), p.GetModel());
    values.Set(std::string(C::DEVELOPER_DEVICE_ID), p.GetDeveloperDeviceId());
    values.Set(std::string(C::ADS_CONSENT_GIVEN), p.GetAdsConsentGiven());
    values.Set(std::string(C::ANALYTICS_CONSENT_GIVEN), p.GetAnalyticsConsentGiven());
    values.Set(std::string(C::PLATFORM), p.GetPlatform());
    values.Set(std::string(C::ADVERTISING_ID), p.GetAdvertisingId());
    values.Set(std::string(C::LIMIT_AD_TRACKING), p.HasLimitAdTrackingEnabled());
    AddIfNotEmpty(values, C::CURRENT_LEVEL, p.GetCurrentLevel());
    AddIfNotEmpty(values, C::IDFA_AUTHORIZATION_STATUS, p.GetIdfaAuthorizationStatus());
    AddIfNotEmpty(values, C::MEDIATION, p.GetMediation());
    AddIfNotEmpty(values, C::SEGMENT_UUID, p.GetSegmentationUuid());
    AddIfNotEmpty(values, C::AB_TEST_UUID, p.GetAbTestUuid());
    AddIfNotEmpty(values, C::COHORT_UUID, p.GetAbTestCohortUuid());
    AddIfNotEmpty(values, C::INSTALL_STORE, p.GetInstallStore());
    AddIfNotEmpty(values, C::FIRST_APP_LAUNCH_DATE, p.GetFirstAppLaunchDate());
    AddIfNotEmpty(values, C::VERSION_UUID, p.GetAbTestVersionUuid());
    AddIfNotEmpty(values, C::ATTRIBUTION_PROVIDER_NAME, p.GetAttributionDataName());
    AddIfNotEmpty(values, C::ATTRIBUTION_USER_ID, p.GetAttributionDataUserId());

    // name is still read by these three calls for the log message, so it must not be moved before
    // the final statement.
    dataJson = CheckedFragment(std::move(dataJson), name, "data");
    customVariablesJson = CheckedFragment(std::move(customVariablesJson), name, "cvars");
    contextVariablesJson = CheckedFragment(std::move(contextVariablesJson), name, "context");
    // The callback receives an event of its own that does not refer back to parameters. An empty
    // complete throws std::bad_function_call here.
    complete(KelEvent(std::move(values), std::move(name), std::move(dataJson),
                      std::move(customVariablesJson), std::move(contextVariablesJson)));
}

// The built-in check comes first, so a new impression name must be added to the enum, its name
// table and ImpressionEvents; in the last alone it would still be "custom". For example,
// "fs_shown" gives "impression", "game_start" gives "app" and "Game_Start" gives "custom".
std::string_view KelEvent::GetType(std::string_view name) {
    if (!ParseKelEventName(name)) return EVENT_TYPE_CUSTOM;
    bool impression =
        std::find(ImpressionEvents.begin(), ImpressionEvents.end(), name) != ImpressionEvents.end();
    return impression ? EVENT_TYPE_IMPRESSION : EVENT_TYPE_APP;
}

std::string KelEvent::ToJson() const {
    return AnalyticsUtil::ConvertDictionaryToJson(_values, _jsonData, _customVariablesData,
                                                  _contextVariablesData);
}

}  // namespace analytics
