#pragma once

#include <chrono>
#include <string>

#include "analytics/kel_event_basic_parameters.h"

namespace engine {
class Prefs;
}

/// The context every event carries, read from this machine and session. Called on the main
/// thread only (where events are tracked). Values the machine has none of stay absent.
class BrimbleEventParameters : public analytics::KelEventBasicParameters {
public:
    static constexpr const char* kUserIdKey = "Brimble_UserId";
    static constexpr const char* kSessionCountKey = "Brimble_SessionCount";
    static constexpr const char* kGameCountKey = "Brimble_GameCount";
    static constexpr const char* kAppLaunchCountKey = "Brimble_AppLaunchCount";
    static constexpr const char* kFirstLaunchDateKey = "Brimble_FirstLaunchDate";

    using Clock = std::chrono::steady_clock;

    /// sessionRenewalSeconds: inactivity after which the next event starts a new session.
    BrimbleEventParameters(engine::Prefs& prefs, int sessionRenewalSeconds);

    /// Records activity now; renews the session after a long enough silence. The facade calls
    /// it before every event.
    void Touch(Clock::time_point now = Clock::now());
    void SetCurrentLevel(std::string level) { currentLevel_ = std::move(level); }

    Text GetSessionId() const override { return sessionId_; }
    std::int32_t GetSessionLength() const override;
    std::int32_t GetSessionCount() const override;
    Text GetUserId() const override;
    Text GetLocale() const override;
    Text GetConnectivity() const override { return std::nullopt; }
    std::int32_t GetAppLaunchCount() const override;
    std::int32_t GetGameCount() const override;
    Text GetScreenResolution() const override;
    Text GetOSVersion() const override;
    Text GetManufacturer() const override;
    Text GetModel() const override;
    Text GetDeveloperDeviceId() const override { return std::nullopt; }
    bool GetAdsConsentGiven() const override;
    bool GetAnalyticsConsentGiven() const override;
    Text GetPlatform() const override;
    Text GetAdvertisingId() const override { return std::nullopt; }
    bool HasLimitAdTrackingEnabled() const override { return true; }
    Text GetCurrentLevel() const override;
    Text GetIdfaAuthorizationStatus() const override { return std::nullopt; }
    Text GetInstallStore() const override { return std::nullopt; }
    Text GetFirstAppLaunchDate() const override;
    Text GetAttributionDataName() const override { return std::nullopt; }
    Text GetAttributionDataUserId() const override { return std::nullopt; }

    /// A random version-4 identifier from the system's entropy (not the seeded game source).
    static std::string NewUuid();

private:
    engine::Prefs& prefs_;
    std::chrono::seconds renewal_;
    std::string sessionId_;
    Clock::time_point sessionStart_;
    Clock::time_point lastActivity_;
    bool started_ = false;
    std::string currentLevel_;
};
