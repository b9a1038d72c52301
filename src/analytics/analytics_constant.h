/*
 * Fixes the text of each event member name as a compile-time view over a string literal. The texts
 * are the wire format: renaming a constant touches this program alone, while changing its text
 * changes the JSON that is sent, and events already recorded keep the old one.
 */
#pragma once

#include <string_view>

namespace analytics {

/// The member names of an event's JSON object.
struct AnalyticsConstant {
    // The literals live as long as the program, so these views can be copied and kept freely.
    // Being constexpr static members they are implicitly inline and need no definition in a .cpp
    // file.
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view NAME = "name";
    static constexpr std::string_view TYPE = "type";
    static constexpr std::string_view CREATED_AT = "created_at";
    // ConvertDictionaryToJson writes "data", "cvars" and "context" from its own literals, so a
    // change to one of those texts has to be made there as well.
    static constexpr std::string_view DATA = "data";
    static constexpr std::string_view CUSTOM_VARIABLES = "cvars";
    static constexpr std::string_view CONTEXT_VARIABLES = "context";
    static constexpr std::string_view ZQ_VERSION = "zq_version";

    // Lower-case letters and underscores are all that ConvertDictionaryToContextVarJson accepts in
    // a key; a name with a digit or hyphen would be dropped there.
    static constexpr std::string_view SESSION_ID = "session_id";
    static constexpr std::string_view SESSION_LENGTH = "session_length";
    static constexpr std::string_view SESSION_COUNT = "session_count";
    static constexpr std::string_view USER_ID = "user_id";
    static constexpr std::string_view BUNDLE_ID = "bundle_id";
    static constexpr std::string_view APP_VERSION = "app_version";
    static constexpr std::string_view LOCALE = "locale";
    static constexpr std::string_view CONNECTIVITY = "connectivity";
    static constexpr std::string_view APP_OPEN_COUNT = "app_open_count";
    static constexpr std::string_view USER_GAME_COUNT = "user_game_count";
    static constexpr std::string_view SCREEN_RESOLUTION = "screen_resolution";
    static constexpr std::string_view OS_VERSION = "os_version";
    static constexpr std::string_view MANUFACTURER = "manufacturer";
    static constexpr std::string_view MODEL = "model";
    static constexpr std::string_view DEVELOPER_DEVICE_ID = "developer_device_id";
    static constexpr std::string_view ADS_CONSENT_GIVEN = "ads_consent_given";
    static constexpr std::string_view ANALYTICS_CONSENT_GIVEN = "analytics_consent_given";
    static constexpr std::string_view PLATFORM = "platform";
    static constexpr std::string_view ADVERTISING_ID = "advertising_id";
    static constexpr std::string_view LIMIT_AD_TRACKING = "limit_ad_tracking";
    static constexpr std::string_view CURRENT_LEVEL = "current_level";
    static constexpr std::string_view IDFA_AUTHORIZATION_STATUS = "idfa_authorization_status";
    static constexpr std::string_view MEDIATION = "mediation";
    static constexpr std::string_view SEGMENT_UUID = "segment_uuid";
    static constexpr std::string_view AB_TEST_UUID = "ab_test_uuid";
    static constexpr std::string_view COHORT_UUID = "cohort_uuid";
    static constexpr std::string_view INSTALL_STORE = "install_store";
    static constexpr std::string_view FIRST_APP_LAUNCH_DATE = "first_app_launch_date";
    static constexpr std::string_view VERSION_UUID = "version_uuid";
    // The text differs from the constant's name, so search for both when tracing this member.
    static constexpr std::string_view ATTRIBUTION_PROVIDER_NAME = "attribution_platform";
    static constexpr std::string_view ATTRIBUTION_USER_ID = "attribution_user_id";
};

}  // namespace analytics
