#pragma once

#include <chrono>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/culture_info.h"
#include "analytics/ordered_dictionary.h"

namespace analytics {

/// The text conversions of events: dictionaries to the JSON fragments of an event, and times to
/// timestamps. Pure functions, safe from any thread; numbers never follow the device's locale.
class AnalyticsUtil {
public:
    static constexpr CultureInfo US_CULTURE_INFO{"en-US", '.', ':'};

    /// The event (or data) object: each present entry in order, then the data, custom and
    /// context fragments under "data", "cvars" and "context" when each passes ValidateJson.
    static std::string ConvertDictionaryToJson(
        const Dictionary& eventCustomData, const std::optional<std::string>& dataJson = {},
        const std::optional<std::string>& customVariables = {},
        const std::optional<std::string>& contextVariables = {});
    /// {"c0_key":"<key>","c0_val":"<value text>",...}; every value is written as a string.
    static std::string ConvertDictionaryToCustomVarJson(const Dictionary& eventCustomVariables);
    /// The context object with lower-cased keys. Keys outside [a-z_]+ and values without a JSON
    /// form are dropped and reported through the custom logger; absent values are dropped.
    static std::string ConvertDictionaryToContextVarJson(const Dictionary& eventContextVariables);

    /// "yyyy-MM-ddTHH:mm:ss.fffZ" of the given (UTC) time, milliseconds truncated, under the
    /// "fr-FR" rules; the time is not converted.
    static std::string ToIsoFormat(std::chrono::system_clock::time_point dateTime);
    static std::string ToIsoFormat(std::chrono::system_clock::time_point dateTime,
                                   const CultureInfo& cultureInfo);

    /// True when the text is non-empty, begins with "{" and ends with "}".
    static bool ValidateJson(const std::optional<std::string>& json);

    /// Adds the name of the enumeration value (found as ToString(value)); when it is absent,
    /// the name of defaultValue, unless that is absent too.
    template <typename E>
    requires requires(E e) {
        { ToString(e) } -> std::convertible_to<std::string_view>;
    }
    static void AddParameterEnum(Dictionary& data, std::string key, std::optional<E> variable,
                                 std::optional<E> defaultValue) {
        std::optional<E> chosen = variable ? variable : defaultValue;
        if (chosen) data.Set(std::move(key), Value(std::string_view(ToString(*chosen))));
    }
    /// Adds the text when it is neither absent nor empty.
    static void AddParameterString(Dictionary& data, std::string key,
                                   const std::optional<std::string>& variable);
};

}  // namespace analytics
