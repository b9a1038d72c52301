/*
 * Turns event dictionaries into JSON text and times into timestamps. The custom and context
 * converters each produce an object as text, which ConvertDictionaryToJson then splices into the
 * event unparsed, so those fragments have to be built first. Two value writers serve them: one
 * keeps JSON types, the other flattens a value to plain text. Nothing is shared between calls
 * except constants; rejected context entries are reported through AnalyticsLog and do not stop the
 * conversion.
 */
#include "analytics/analytics_util.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "analytics/analytics_log.h"
#include "analytics/json_writer.h"

namespace analytics {
namespace {

constexpr std::string_view kUtilTag = "Analytics - Util";
// ToIsoFormat reads only the time separator of a culture, so the comma here does not reach a
// timestamp.
constexpr CultureInfo kFrenchCulture{"fr-FR", ',', ':'};

// Merges several lambdas into one object whose call operators overload each other, so std::visit
// picks the one for the type held. Giving each alternative its exact type avoids silent
// conversions between the number types.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// clang 14 does not deduce aggregate template arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Appends the JSON text of a value of the event writer; false when the value is absent.
bool AppendEventValue(std::string& out, const Value& value) {
    // std::visit needs one return type from all the lambdas, hence the comma expressions that
    // append and then yield true. The fixed culture keeps a decimal comma, which would break the
    // JSON, out of the numbers.
    const CultureInfo& us = AnalyticsUtil::US_CULTURE_INFO;
    return std::visit(
        Overloaded{
            [](std::monostate) { return false; },
            [&](const std::string& s) { return json::AppendString(out, s), true; },
            [&](char c) { return json::AppendString(out, std::string_view(&c, 1)), true; },
            [&](bool b) { return out += b ? "true" : "false", true; },
            [&](float f) { return json::AppendFloatTwoDecimals(out, f, us), true; },
            [&](double d) { return json::AppendDouble(out, d, us), true; },
            [&](std::int64_t n) { return json::AppendInteger(out, n), true; },
            [&](std::uint64_t n) { return json::AppendInteger(out, n), true; },
            // Written as a string: its text is not JSON, and the line must stay valid.
            [&](const Value::Object& o) { return json::AppendString(out, o.text), true; },
        },
        value.Get());
}

// The default text form of a value, as custom variables write it.
std::string DefaultText(const Value& value) {
    // Differs from AppendEventValue in more than quoting: booleans become "True" and "False",
    // floats go through another formatter, and an absent value gives an empty text. The result is
    // raw, so the caller must escape it.
    const CultureInfo& us = AnalyticsUtil::US_CULTURE_INFO;
    std::string out;
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](const std::string& s) { out = s; },
                   [&](char c) { out.assign(1, c); },
                   [&](bool b) { out = b ? "True" : "False"; },
                   [&](float f) { json::AppendFloatText(out, f, us); },
                   [&](double d) { json::AppendDoubleText(out, d, us); },
                   [&](std::int64_t n) { json::AppendInteger(out, n); },
                   [&](std::uint64_t n) { json::AppendInteger(out, n); },
                   [&](const Value::Object& o) { out = o.text; },
               },
               value.Get());
    return out;
}

// The exception is built only to carry the message and is not thrown. With no custom logger the
// first call falls back to the error log and the second does nothing.
void ReportUtilError(const std::string& message) {
    std::invalid_argument error(message);
    AnalyticsLog::CustomLoggerLogE(kUtilTag, error);
    AnalyticsLog::CustomLoggerReportE(error);
}

// Expects a key already lower-cased. "user_level" passes; "level2", "user-level" and the empty key
// do not.
bool IsContextKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
    }
    return true;
}

// Works on ASCII bytes alone, independent of locale; the bytes of other UTF-8 letters stay as they
// are, and IsContextKey then refuses them.
std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The fragment is copied in as it stands, without escaping, so it becomes a nested object and not
// a string. ValidateJson also rules out an absent fragment, which makes the dereference below
// valid.
void AppendFragment(std::string& out, std::string_view name,
                    const std::optional<std::string>& fragment) {
    if (!AnalyticsUtil::ValidateJson(fragment)) return;
    out += ",\"";
    out += name;
    out += "\":";
    out += *fragment;
}

// Pads to width but does not cut: 7 with width 3 gives "007", and 12345 with width 4 keeps its
// five digits. The value must not be negative.
void AppendDigits(std::string& out, int value, int width) {
    char buf[12];
    int n = 0;
    // A do loop, so that 0 still produces one digit; the digits are collected lowest first and
    // written out in reverse.
    do {
        buf[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i)
        out.push_back('0');
    while (n > 0)
        out.push_back(buf[--n]);
}

}  // namespace

std::string AnalyticsUtil::ConvertDictionaryToJson(
    const Dictionary& eventCustomData, const std::optional<std::string>& dataJson,
    const std::optional<std::string>& customVariables,
    const std::optional<std::string>& contextVariables) {
    std::string out;
    // A guess that only saves reallocations. The 12 added for each fragment covers its name and
    // punctuation, at most 11 characters for "context" with its quotes, comma and colon.
    size_t estimate = 16 + eventCustomData.Size() * 48;
    for (const auto* f : {&dataJson, &customVariables, &contextVariables}) {
        if (*f) estimate += (*f)->size() + 12;
    }
    out.reserve(estimate);
    out.push_back('{');
    bool first = true;
    for (const auto& [key, value] : eventCustomData) {
        // Skipped before the key is written, since a key without a value would spoil the object.
        // This is also why commas follow a flag and not the position in the dictionary.
        if (value.IsAbsent()) continue;
        if (!first) out.push_back(',');
        first = false;
        json::AppendString(out, key);
        out.push_back(':');
        AppendEventValue(out, value);
    }
    AppendFragment(out, "data", dataJson);
    AppendFragment(out, "cvars", customVariables);
    AppendFragment(out, "context", contextVariables);
    out.push_back('}');
    return out;
}

// Numbers the entries in dictionary order: level = 3 and won = true give
// {"c0_key":"level","c0_val":"3","c1_key":"won","c1_val":"True"}. Absent values are kept, with an
// empty text, and use up a number.
std::string AnalyticsUtil::ConvertDictionaryToCustomVarJson(
    const Dictionary& eventCustomVariables) {
    std::string out = "{";
    int i = 0;
    for (const auto& [key, value] : eventCustomVariables) {
        if (i > 0) out.push_back(',');
        std::string number = std::to_string(i);
        out += "\"c" + number + "_key\":";
        json::AppendString(out, key);
        out += ",\"c" + number + "_val\":";
        json::AppendString(out, DefaultText(value));
        ++i;
    }
    out.push_back('}');
    return out;
}

std::string AnalyticsUtil::ConvertDictionaryToContextVarJson(
    const Dictionary& eventContextVariables) {
    // Keys that differ only in case ("Level", "level") name one member: the later value wins,
    // in the place of the first, so that every member name is unique.
    std::vector<std::pair<std::string, std::string>> members;
    // For "Level" = 1, "mode" = "x", "level" = 2 the result is {"level":2,"mode":"x"}. Members are
    // gathered first because a later entry may still replace an earlier one's text.
    for (const auto& [key, value] : eventContextVariables) {
        std::string lower = AsciiLower(key);
        // The key is tested before the value, so a bad name is reported even when its value is
        // absent.
        if (!IsContextKey(lower)) {
            ReportUtilError("Context Property name '" + key +
                            "' on ZarnikAnalytics event is invalid. Property name must match "
                            "pattern \"^[a-z_]*$\"");
            continue;
        }
        // An absent value leaves an earlier member of the same name untouched.
        if (value.IsAbsent()) continue;
        // This has to come before AppendEventValue, which would accept the object and write its
        // text as a string.
        if (const auto* object = std::get_if<Value::Object>(&value.Get())) {
            ReportUtilError(
                "Context Property value on ZarnikAnalytics event must not be an object of type " +
                object->typeName);
            continue;
        }
        std::string text;
        AppendEventValue(text, value);
        auto same = std::find_if(members.begin(), members.end(),
                                 [&](const auto& member) { return member.first == lower; });
        if (same != members.end()) {
            same->second = std::move(text);
        } else {
            members.emplace_back(std::move(lower), std::move(text));
        }
    }
    std::string out = "{";
    for (const auto& [name, text] : members) {
        // More than the opening brace in the output means a member has already been written.
        if (out.size() > 1) out.push_back(',');
        json::AppendString(out, name);
        out.push_back(':');
        out += text;
    }
    out.push_back('}');
    return out;
}

std::string AnalyticsUtil::ToIsoFormat(std::chrono::system_clock::time_point dateTime) {
    return ToIsoFormat(dateTime, kFrenchCulture);
}

std::string AnalyticsUtil::ToIsoFormat(std::chrono::system_clock::time_point dateTime,
                                       const CultureInfo& cultureInfo) {
    using std::chrono::floor;
    // Rounding down to the day keeps the time of day non-negative before 1970: one millisecond
    // before the epoch becomes 1969-12-31T23:59:59.999Z.
    auto day = floor<std::chrono::days>(dateTime);
    std::chrono::year_month_day ymd{day};
    std::chrono::hh_mm_ss time{floor<std::chrono::milliseconds>(dateTime - day)};
    std::string out;
    out.reserve(24);
    AppendDigits(out, static_cast<int>(ymd.year()), 4);
    out.push_back('-');
    AppendDigits(out, static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
    out.push_back('-');
    AppendDigits(out, static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
    out.push_back('T');
    AppendDigits(out, static_cast<int>(time.hours().count()), 2);
    out.push_back(cultureInfo.timeSeparator);
    AppendDigits(out, static_cast<int>(time.minutes().count()), 2);
    out.push_back(cultureInfo.timeSeparator);
    AppendDigits(out, static_cast<int>(time.seconds().count()), 2);
    // Fixed and not taken from the culture, so the fraction follows a point under the French rules
    // too.
    out.push_back('.');
    AppendDigits(out, static_cast<int>(time.subseconds().count()), 3);
    out.push_back('Z');
    return out;
}

// Looks at the first and last characters only, so "{x}" passes, while "{" alone or a text with a
// leading space fails. The order of the tests protects front() and back() from an absent or empty
// text.
bool AnalyticsUtil::ValidateJson(const std::optional<std::string>& json) {
    return json && !json->empty() && json->front() == '{' && json->back() == '}';
}

void AnalyticsUtil::AddParameterString(Dictionary& data, std::string key,
                                       const std::optional<std::string>& variable) {
    // An absent or empty text leaves the dictionary as it was, including an entry already stored
    // under the key.
    if (variable && !variable->empty()) data.Set(std::move(key), Value(*variable));
}

}  // namespace analytics
