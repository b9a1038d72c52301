#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/kel_event_basic_parameters.h"
#include "analytics/ordered_dictionary.h"

namespace analytics {

/// One analytics event: its top-level values in writing order, its name and its data, custom
/// and context fragments. Immutable once created, so any thread may read it.
class KelEvent {
public:
    static constexpr std::string_view EVENT_TYPE_APP = "app";
    static constexpr std::string_view EVENT_TYPE_IMPRESSION = "impression";
    static constexpr std::string_view EVENT_TYPE_CUSTOM = "custom";
    static constexpr std::array<std::string_view, 15> ImpressionEvents = {
        "fs_shown",   "fs_click",      "fs_watched", "fs_trigger",         "rv_shown",
        "rv_click",   "rv_watched",    "rv_trigger", "banner_shown",       "banner_click",
        "ad_revenue", "cp_impression", "cp_click",   "cp_response_status", "attribution_changed",
    };

    using Completion = std::function<void(KelEvent event)>;

    /// Builds the event and hands it to complete, synchronously, on the calling thread. An
    /// absent eventId gets a fresh random identifier (36 characters, 8-4-4-4-12 lower-case
    /// hexadecimal digits); an absent type is GetType(name). A fragment that is not one JSON
    /// object is left out.
    static void Create(std::string name, const KelEventBasicParameters& parameters,
                       std::optional<std::string> dataJson,
                       std::optional<std::string> customVariablesJson,
                       std::optional<std::string> contextVariablesJson,
                       std::optional<std::string> type, const Completion& complete,
                       std::optional<std::string> eventId);

    /// "impression" or "app" for the built-in names (exact case), "custom" for any other.
    static std::string_view GetType(std::string_view name);

    const std::string& GetName() const { return _name; }
    /// The event's JSON text, one line without a line break.
    std::string ToJson() const;

private:
    KelEvent(Dictionary values, std::string name, std::optional<std::string> jsonData,
             std::optional<std::string> customVariablesData,
             std::optional<std::string> contextVariablesData);

    Dictionary _values;
    std::string _name;
    std::optional<std::string> _jsonData;
    std::optional<std::string> _customVariablesData;
    std::optional<std::string> _contextVariablesData;
};

}  // namespace analytics
