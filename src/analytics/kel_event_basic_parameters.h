/*
 * Supplies the context values that KelEvent::Create reads afresh for each event. Pure virtual
 * getters leave the value to the concrete provider, while the others return a text stored here
 * through the matching setter. Stored texts are absent until set. Nothing here locks, so a setter
 * must not run while another thread is creating an event.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace analytics {

/// The provider of the context values every event carries. The publisher services supply a
/// concrete one; an absent text leaves its member out of the event. Getters are called on the
/// thread that tracks events.
class KelEventBasicParameters {
public:
    using Text = std::optional<std::string>;

    // Lets a concrete provider be deleted through a pointer to this base.
    virtual ~KelEventBasicParameters() = default;

    virtual Text GetSessionId() const = 0;
    // Numbers and flags have no absent state, so a provider must return some value even before it
    // knows the real one, and the event will carry it.
    virtual std::int32_t GetSessionLength() const = 0;
    virtual std::int32_t GetSessionCount() const = 0;
    // Still virtual although it has a stored value: a provider that overrides such a getter makes
    // the matching setter ineffective unless the override reads the base version.
    virtual Text GetZQVersion() const { return zqVersion_; }
    virtual Text GetUserId() const = 0;
    virtual Text GetAppBundleId() const { return bundleId_; }
    virtual Text GetAppVersion() const { return appVersion_; }
    virtual Text GetLocale() const = 0;
    virtual Text GetConnectivity() const = 0;
    virtual std::int32_t GetAppLaunchCount() const = 0;
    virtual std::int32_t GetGameCount() const = 0;
    virtual Text GetScreenResolution() const = 0;
    virtual Text GetOSVersion() const = 0;
    virtual Text GetManufacturer() const = 0;
    virtual Text GetModel() const = 0;
    virtual Text GetDeveloperDeviceId() const = 0;
    virtual bool GetAdsConsentGiven() const = 0;
    virtual bool GetAnalyticsConsentGiven() const = 0;
    virtual Text GetPlatform() const = 0;
    virtual Text GetAdvertisingId() const = 0;
    virtual bool HasLimitAdTrackingEnabled() const = 0;
    virtual Text GetCurrentLevel() const = 0;
    virtual Text GetIdfaAuthorizationStatus() const = 0;
    virtual Text GetMediation() const { return mediation_; }
    virtual Text GetSegmentationUuid() const { return segmentationUuid_; }
    virtual Text GetAbTestUuid() const { return abTestUuid_; }
    virtual Text GetAbTestCohortUuid() const { return abTestCohortUuid_; }
    virtual Text GetInstallStore() const = 0;
    virtual Text GetFirstAppLaunchDate() const = 0;
    virtual Text GetAbTestVersionUuid() const { return abTestVersionUuid_; }
    virtual Text GetAttributionDataName() const = 0;
    virtual Text GetAttributionDataUserId() const = 0;

    // A setter affects only events created afterwards, since earlier ones hold their own copies.
    // Passing std::nullopt makes the text absent again.
    void SetAppBundleId(Text value) { bundleId_ = std::move(value); }
    void SetAppVersion(Text value) { appVersion_ = std::move(value); }
    void SetZQVersion(Text value) { zqVersion_ = std::move(value); }
    void SetMediation(Text value) { mediation_ = std::move(value); }
    void SetSegmentationUuid(Text value) { segmentationUuid_ = std::move(value); }
    void SetAbTestUuid(Text value) { abTestUuid_ = std::move(value); }
    void SetAbTestCohortUuid(Text value) { abTestCohortUuid_ = std::move(value); }
    void SetAbTestVersionUuid(Text value) { abTestVersionUuid_ = std::move(value); }

private:
    Text bundleId_;
    Text appVersion_;
    Text zqVersion_;
    Text mediation_;
    Text segmentationUuid_;
    Text abTestUuid_;
    Text abTestCohortUuid_;
    Text abTestVersionUuid_;
};

}  // namespace analytics
