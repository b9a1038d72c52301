/*
 * Keeps event parameters in memory and mirrors the cached ones in the preference store, as a JSON
 * list of keys plus one entry per value. The constructor follows the list to restore the values,
 * and DeleteAllCachedValues follows it to find what to delete. A stored value whose key is not in
 * the list is therefore neither restored nor deleted.
 */
#include "analytics/global_context.h"

#include "analytics/analytics_log.h"
#include "analytics/json_reader.h"
#include "analytics/json_writer.h"
#include "engine/prefs/prefs.h"

namespace analytics {
namespace {

constexpr std::string_view kTag = "Analytics - GlobalContext";

std::string KeyListJson(const std::vector<std::string>& keys) {
    std::string json = "{\"keys\":[";
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) json.push_back(',');
        json::AppendString(json, keys[i]);
    }
    json += "]}";
    return json;
}

}  // namespace

GlobalContext::GlobalContext(engine::Prefs& prefs) : prefs_(prefs) {
    for (const std::string& key : ReadKeyList()) {
        std::string value = prefs_.GetString(ValueKey(key));
        // An empty stored value is not restored, although Add accepts one.
        if (value.empty()) continue;
        _parameters.Set(key, std::move(value));
    }
}

void GlobalContext::Add(std::string key, std::string value, bool cached) {
    if (cached) {
        std::vector<std::string> keys = ReadKeyList();
        // Adding "a" twice stores ["a","a"]; the constructor then just sets the same value twice.
        keys.push_back(key);
        prefs_.SetString(K_PREFS_CACHED_PARAMETERS, KeyListJson(keys));
        prefs_.SetString(ValueKey(key), value);
        prefs_.Save();
    }
    _parameters.Set(std::move(key), std::move(value));
}

void GlobalContext::DeleteAllCachedValues() {
    for (const std::string& key : ReadKeyList())
        prefs_.DeleteKey(ValueKey(key));
    // Goes last, because the list is the only record of which value entries exist.
    prefs_.DeleteKey(K_PREFS_CACHED_PARAMETERS);
}

std::vector<std::string> GlobalContext::ReadKeyList() const {
    std::string json = prefs_.GetString(K_PREFS_CACHED_PARAMETERS);
    if (json.empty()) return {};
    auto keys = JsonReader::ReadStringArrayMember(json, "keys");
    if (!keys) {
        AnalyticsLog::LogW(kTag, std::string("The stored ") +
                                     std::string(K_PREFS_CACHED_PARAMETERS) +
                                     " is not a key list and is read as empty");
        return {};
    }
    return *keys;
}

std::string GlobalContext::ValueKey(std::string_view key) {
    std::string pattern(K_PREFS_CACHED_PARAMETERS_KEY);
    // Replaces the three characters "{0}", so key "user" gives
    // "GlobalContext_CachedParameters_Key_user".
    return pattern.replace(pattern.find("{0}"), 3, key);
}

}  // namespace analytics
